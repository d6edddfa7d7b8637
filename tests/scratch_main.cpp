// The unit tests' main: runs the tests in a child process whose TMPDIR is a
// fresh folder, and removes that folder when the child has ended, however it
// ended. A sanitizer that aborts a test skips every destructor, so the
// cleanup has to come from outside the process that failed.

#include <gtest/gtest.h>

#include <ftw.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
	return ::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
	const char* tmp = std::getenv("TMPDIR");
	std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
			  "/corvelle-unit-XXXXXX";
	if (mkdtemp(dir.data()) == nullptr) {
		std::perror("mkdtemp");
		return 1;
	}
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child == 0) {
		setenv("TMPDIR", dir.c_str(), 1);
		testing::InitGoogleTest(&argc, argv);
		return RUN_ALL_TESTS();
	}
	int status = 0;
	while (child > 0 && waitpid(child, &status, 0) < 0) {
	}
	nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
	if (child < 0) {
		std::perror("fork");
		return 1;
	}
	if (WIFSIGNALED(status)) {
		// End the same way, so that the caller sees what the tests saw.
		signal(WTERMSIG(status), SIG_DFL);
		raise(WTERMSIG(status));
	}
	return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

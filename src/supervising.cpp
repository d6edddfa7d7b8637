#include "supervising.h"

#include "daemon_process.h"
#include "keeping.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// How often the marks are looked at while corvelle runs.
static constexpr time_t MARKS_LOOK_SECONDS = 60;

const char* manager_mark_word(manager_mark mark)
{
	switch (mark) {
	case manager_mark::none:
		return "none";
	case manager_mark::disable:
		return "disable";
	case manager_mark::remove:
		return "remove";
	}
	return "none";
}

manager_mark mark_of(bool remove, bool disable)
{
	if (remove)
		return manager_mark::remove;
	return disable ? manager_mark::disable : manager_mark::none;
}

manager_mark manager_mark_now()
{
	// The second file is looked at only where the first is not there.
	return module_has("remove") ? manager_mark::remove : mark_of(false, module_has("disable"));
}

int shell_status(int wait_status)
{
	if (WIFSIGNALED(wait_status))
		return 128 + WTERMSIG(wait_status);
	return WEXITSTATUS(wait_status);
}

// In the child: corvelle in place of the guard, or the status of a shell
// that could not run it.
[[noreturn]] static void become_daemon(const char* source, const sigset_t& mask, int report)
{
	sigprocmask(SIG_SETMASK, &mask, nullptr);
	signal(SIGPIPE, SIG_DFL);
	// Its line goes to descriptor 3 (nowhere when the caller gave none),
	// its errors nowhere.
	const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
	if (dup2(3, STDOUT_FILENO) < 0 && nowhere >= 0)
		dup2(nowhere, STDOUT_FILENO);
	if (nowhere >= 0)
		dup2(nowhere, STDERR_FILENO);
	close(3);
	char* const argv[] = {const_cast<char*>(daemon_executable()), const_cast<char*>(source),
			      nullptr};
	execv(argv[0], argv);
	const int why = errno;
	[[maybe_unused]] const ssize_t told = write(report, &why, sizeof why);
	_exit(why == ENOENT ? 127 : 126);
}

void run_daemon(const char* source)
{
	signal(SIGPIPE, SIG_IGN);
	// The start's lock is the guard's alone: corvelle never holds it.
	const int lock_flags = fcntl(9, F_GETFD);
	if (lock_flags >= 0)
		fcntl(9, F_SETFD, lock_flags | FD_CLOEXEC);

	sigset_t child_ended;
	sigset_t before;
	sigemptyset(&child_ended);
	sigaddset(&child_ended, SIGCHLD);
	sigprocmask(SIG_BLOCK, &child_ended, &before);

	// A pipe that an exec closes: it says whether corvelle runs.
	int report[2];
	if (pipe2(report, O_CLOEXEC) != 0) {
		tell_number("ended", 126);
		return;
	}
	const pid_t pid = fork();
	if (pid == 0)
		become_daemon(source, before, report[1]);
	close(report[1]);
	if (pid < 0) {
		close(report[0]);
		tell_number("ended", 126);
		return;
	}
	int why = 0;
	ssize_t got;
	while ((got = read(report[0], &why, sizeof why)) < 0 && errno == EINTR) {
	}
	close(report[0]);
	if (got <= 0)
		tell_number("running", pid);

	manager_mark mark = manager_mark::none;
	for (bool first = true;; first = false) {
		int status = 0;
		const pid_t ended = waitpid(pid, &status, WNOHANG);
		if (ended == pid) {
			tell_number("ended", shell_status(status));
			return;
		}
		if (ended < 0 && errno == ECHILD)
			return; // not ours to wait for
		const manager_mark now = manager_mark_now();
		if (now != mark || (first && now != manager_mark::none))
			tell("manager", manager_mark_word(now));
		mark = now;
		const struct timespec look = {MARKS_LOOK_SECONDS, 0};
		sigtimedwait(&child_ended, nullptr, &look);
	}
}

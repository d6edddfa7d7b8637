#include "supervising.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// How a child ends: with an exit status, or killed by a signal.
struct end_case {
	const char* name;
	int exit_status; // used when signal is 0
	int signal;
	int shell_status;
};

// The wait status of a real child that ended as `c` says.
int wait_status_of(const end_case& c)
{
	const pid_t child = fork();
	if (child == 0) {
		if (c.signal != 0) {
			signal(c.signal, SIG_DFL);
			raise(c.signal);
		}
		_exit(c.exit_status);
	}
	int status = 0;
	waitpid(child, &status, 0);
	return status;
}

TEST(Supervising, TheStatusAShellReports)
{
	const end_case cases[] = {
		{"ExitZero", 0, 0, 0},
		{"ExitFour", 4, 0, 4},
		{"FileMissing", 231, 0, 231},
		{"Terminated", 0, SIGTERM, 143},
		{"Killed", 0, SIGKILL, 137},
		// a crash dumps its core: the signal all the same
		{"Segfault", 0, SIGSEGV, 139},
		{"Aborted", 0, SIGABRT, 134},
	};
	for (const end_case& c : cases)
		EXPECT_EQ(shell_status(wait_status_of(c)), c.shell_status) << c.name;
}

} // namespace

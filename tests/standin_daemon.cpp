// The daemon's stand-in in the module's fixture roots: a real executable,
// so that the module knows it by /proc/<pid>/exe as it knows corvelle.
// Started with a real-capacity path, it notes how it was started and that
// it runs (its pid, written whole), then runs until the test writes an exit
// status into /tmp/stop: it prints /tmp/stop-message, as the daemon prints
// its line, and ends with that status. Started with "idle", it only waits
// to be killed, its pid in /tmp/idle: a process that merely calls itself
// corvelle.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void append_line(const char* path, const char* text)
{
	FILE* file = fopen(path, "a");
	if (file == nullptr)
		exit(90);
	fprintf(file, "%s\n", text);
	fclose(file);
}

// The pid goes to a temporary name first: a reader never sees it half written.
static void note_pid(const char* path)
{
	char temporary[64];
	snprintf(temporary, sizeof temporary, "%s.new", path);
	FILE* file = fopen(temporary, "w");
	if (file == nullptr)
		exit(91);
	fprintf(file, "%d\n", static_cast<int>(getpid()));
	fclose(file);
	if (rename(temporary, path) != 0)
		exit(92);
}

int main(int argc, char** argv)
{
	if (argc == 2 && strcmp(argv[1], "idle") == 0) {
		note_pid("/tmp/idle");
		for (;;)
			pause();
	}
	append_line("/tmp/started", argc > 1 ? argv[1] : "");
	note_pid("/tmp/running");
	char status[16] = "";
	for (;;) {
		FILE* stop = fopen("/tmp/stop", "r");
		if (stop != nullptr) {
			const bool read = fgets(status, sizeof status, stop) != nullptr;
			fclose(stop);
			if (read)
				break;
		}
		usleep(50 * 1000);
	}
	FILE* message = fopen("/tmp/stop-message", "r");
	if (message != nullptr) {
		char buffer[4096];
		size_t length;
		while ((length = fread(buffer, 1, sizeof buffer, message)) > 0)
			fwrite(buffer, 1, length, stdout);
		fclose(message);
	}
	fflush(stdout);
	unlink("/tmp/running");
	return atoi(status);
}

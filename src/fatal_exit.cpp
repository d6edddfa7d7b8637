#include "fatal_exit.h"

#include <cstdio>
#include <cstdlib>

// exit() flushes standard output, so the line is out before the process ends.

void fatal_exit(int status, const char* text)
{
	std::fputs(text, stdout);
	std::fputc('\n', stdout);
	std::exit(status);
}

void fatal_exit_with_path(int status, const char* format, const char* path)
{
	std::printf(format, path);
	std::exit(status);
}

#include "fatal_exit.h"

#include <stdio.h>
#include <stdlib.h>

// exit() flushes standard output, so the line is out before the process ends.

void fatal_exit(int status, const char* text)
{
	fputs(text, stdout);
	fputc('\n', stdout);
	exit(status);
}

void fatal_exit_with_path(int status, const char* format, const char* path)
{
	printf(format, path);
	exit(status);
}

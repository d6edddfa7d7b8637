#include "fuzz_file.h"

#include "power_supply_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char scratch_path[64];
static int scratch_fd = -1;

const char* scratch_file_holding(const uint8_t* data, size_t size)
{
	if (scratch_fd < 0) {
		// In memory when the machine has a tmpfs for it: the file is
		// rewritten for every input. Its name goes at once, so that a run
		// that aborts on a finding leaves nothing behind; the readers reach
		// it through this process's descriptor.
		char name[256];
		const char* tmp = getenv("TMPDIR");
		if (tmp == nullptr || *tmp == '\0')
			tmp = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
		snprintf(name, sizeof name, "%s/corvelle-fuzz-XXXXXX", tmp);
		scratch_fd = mkstemp(name);
		if (scratch_fd < 0 || unlink(name) != 0)
			abort();
		snprintf(scratch_path, sizeof scratch_path, "/proc/self/fd/%d", scratch_fd);
	}
	if (ftruncate(scratch_fd, 0) != 0 ||
	    pwrite(scratch_fd, data, size, 0) != static_cast<ssize_t>(size))
		abort();
	return scratch_path;
}

char* read_scratch_line(const uint8_t* data, size_t data_size, size_t size)
{
	const char* path = scratch_file_holding(data, data_size);
	char* buffer = static_cast<char*>(malloc(size));
	// What an earlier line left behind must never show through.
	memset(buffer, 'x', size);
	if (!read_line(path, buffer, size))
		abort();

	// A string that ends inside the buffer: the file's bytes up to and with
	// the first newline, at most size - 1 of them, as fgets stores them; a
	// NUL among them ends the string there.
	const size_t length = strnlen(buffer, size);
	if (length >= size)
		abort();
	size_t want = 0;
	while (want < data_size && want + 1 < size && data[want] != '\0') {
		++want;
		if (data[want - 1] == '\n')
			break;
	}
	if (length != want || memcmp(buffer, data, length) != 0)
		abort();
	return buffer;
}

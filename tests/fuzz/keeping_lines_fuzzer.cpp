// Any bytes as the files the guard reads once corvelle has ended: the
// gauge's own bms/capacity and real_capacity, each read as the keeping reads
// it, and a process's executable link. The level a round writes is a whole
// percent, the gauge's whenever it gives one, and never a 0 that the gauge
// does not say; a link names the module's corvelle only where it ends in
// its path.

#include "daemon_process.h"
#include "fuzz_file.h"
#include "keeping.h"
#include "sync_cycle.h"

#include <stdlib.h>
#include <string.h>

// A file's figure as the keeping takes it: the line read at its size, or
// the file absent.
static int figure_of(const uint8_t* data, size_t size, bool present)
{
	if (!present)
		return NO_GAUGE;
	char* line = read_scratch_line(data, size, 8);
	const int figure = gauge_percent(line);
	free(line);
	return figure;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 1)
		return 0;
	const bool gauge_present = (data[0] & 1) != 0;
	const bool real_present = (data[0] & 2) != 0;
	const size_t half = (size - 1) / 2;
	const int gauge = figure_of(data + 1, half, gauge_present);
	const int real = figure_of(data + 1 + half, size - 1 - half, real_present);
	if (gauge < NO_GAUGE || gauge > 100 || real < NO_GAUGE || real > 100)
		abort();

	const int level = kept_level(gauge, real);
	if (level != NO_LEVEL && (level < 0 || level > 100))
		abort();
	if (gauge >= 0 && level != gauge)
		abort();
	// Only the gauge says 0, or real_capacity on a phone without one.
	if (level == 0 && gauge != 0 && !(gauge == NO_GAUGE && real == 0))
		abort();

	// The whole input as an executable link's text.
	static const char path[] = "/data/adb/modules/corvelle/corvelle";
	char* link = static_cast<char*>(malloc(size + 1));
	memcpy(link, data, size);
	link[size] = '\0';
	if (names_executable(link, path)) {
		const size_t length = strlen(link);
		const char* end = link + length;
		if (length >= 10 && strcmp(end - 10, " (deleted)") == 0)
			end -= 10;
		if (static_cast<size_t>(end - link) < sizeof path - 1 ||
		    strncmp(end - (sizeof path - 1), path, sizeof path - 1) != 0)
			abort();
	}
	free(link);
	return 0;
}

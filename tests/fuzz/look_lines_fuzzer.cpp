// Any bytes as the files the guard's look reads: capacity_raw,
// real_capacity, the gauge's own bms/capacity and battery/capacity, each
// read as the look reads it, each there or not, and battery/capacity
// writable or not. The look follows capacity_raw only where its figure lies
// within a few points of every percent of the gauge's own that tells a
// scale, real_capacity only where it holds a whole percent, and nothing
// where battery/capacity cannot be written.

#include "fuzz_file.h"
#include "power_supply_files.h"
#include "source_choice.h"

#include <stdlib.h>
#include <string.h>

// A whole percent as the look reads one: digits only, 0 to 100 (a minus
// before a 0 changes nothing).
static long percent_in(const char* line)
{
	if (line != nullptr && line[0] == '-' && line[1] != '\0' &&
	    strspn(line + 1, "0") == strlen(line + 1))
		return 0;
	if (line == nullptr || line[0] == '\0' || strspn(line, "0123456789") != strlen(line))
		return NO_FIGURE;
	const long figure = strtol(line, nullptr, 10);
	return figure <= 100 ? figure : NO_FIGURE;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 1)
		return 0;
	const uint8_t flags = data[0];
	const size_t quarter = (size - 1) / 4;
	char* lines[4];
	for (size_t i = 0; i < 4; ++i) {
		const size_t length = i < 3 ? quarter : size - 1 - 3 * quarter;
		lines[i] = read_scratch_line(data + 1 + i * quarter, length, 64);
	}
	const auto present = [&](int i) -> const char* {
		return (flags & (1 << i)) != 0 ? look_line(lines[i]) : nullptr;
	};
	look_lines look = {};
	look.capacity_there = (flags & 0x10) != 0;
	look.capacity_writable = look.capacity_there && (flags & 0x20) != 0;
	look.raw = present(0);
	look.real = present(1);
	look.gauge = present(2);
	look.shown = look.capacity_there ? look_line(lines[3]) : nullptr;
	const source_choice choice = choose_source(look);

	if (choice.verdict == look_verdict::follow) {
		if (!look.capacity_writable || choice.source == nullptr)
			abort();
		if (strcmp(choice.source, BMS_REAL_CAPACITY_PATH) == 0) {
			if (percent_in(look.real) == NO_FIGURE)
				abort();
		} else if (strcmp(choice.source, BMS_CAPACITY_RAW_PATH) == 0) {
			// Hundredths: within the tolerance of every percent that
			// tells a scale, and at least one of them tells it; near
			// empty a figure a few points under the percent may be
			// hundredths too.
			const long percents[] = {
				percent_in(look.gauge != nullptr ? look.gauge : look.shown),
				percent_in(look.real)};
			bool told = false;
			for (const long percent : percents) {
				if (percent == NO_FIGURE || percent <= SCALE_LOW)
					continue;
				const long off = choice.raw - percent * 100;
				if (off > SCALE_TOLERANCE * 100 || off < -SCALE_AHEAD * 100)
					abort();
				told = told || (off >= -SCALE_TOLERANCE * 100);
			}
			if (!told || percents[0] == NO_FIGURE)
				abort();
		} else {
			abort();
		}
	} else if (choice.source != nullptr) {
		abort();
	}
	if (!look.capacity_writable && choice.verdict != look_verdict::never)
		abort();
	// The lines the look names for its words are the files' own, whole.
	if (choice.line != nullptr && strchr(choice.line, '\n') != nullptr)
		abort();
	for (char* line : lines)
		free(line);
	return 0;
}

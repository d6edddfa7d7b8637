// The daemon's heart: every five seconds, read the real capacity, derive
// the text to publish, and write it into battery/capacity.
#pragma once

#include "power_supply_files.h"

inline constexpr unsigned SYNC_INTERVAL_SECONDS = 5;

// What one reading turns into.
struct derived_text {
	const char* text;   // what to publish; nullptr when the full-charge hold decides
	bool clears_latch;  // the reading is below full and releases the hold
	bool skips = false; // no level at all: this cycle writes nothing
};

// Derives the text to publish from the line just read into `value_text`
// (a NUL-terminated string in a buffer of at least 3 bytes). In raw mode a
// figure below full is converted in place; otherwise the line is published
// as read, or the answer is "100", or the hold is asked. An empty line, or
// a negative figure (a driver's error code), is no level: nothing is
// published for it.
derived_text derive_text(source_mode mode, bool marker_absent, char* value_text);

// The gauge's own line (bms/capacity as read) says 0 %: one or more zeros,
// then the end or a newline. Nothing else counts, an empty line included.
bool gauge_reads_empty(const char* gauge_line);

// Runs the cycle on `source_path` until a fatal exit ends the process.
[[noreturn]] void run_sync_cycle(source_mode mode, const char* source_path);

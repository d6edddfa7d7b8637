// The daemon's heart: every five seconds, read the real capacity, derive
// the text to publish, and write it into battery/capacity.
#pragma once

#include "power_supply_files.h"

inline constexpr unsigned SYNC_INTERVAL_SECONDS = 5;

// On a phone without bms/capacity, how many cycles apart the daemon looks
// whether it has appeared (a driver registered late): once a minute.
inline constexpr unsigned GAUGE_LOOK_CYCLES = 12;

// What one reading turns into.
struct derived_text {
	const char* text;        // what to publish; nullptr when the full-charge hold decides
	bool clears_latch;       // the reading is below full and releases the hold
	bool skips = false;      // no level at all: this cycle writes nothing
	bool below_full = false; // a reading below full, marker or not: the end of
				 // a charge may still show 100 beside the gauge's own
};

// Derives the text to publish from the line just read into `value_text`
// (a NUL-terminated string in a buffer of at least 3 bytes). In raw mode a
// figure below full is converted in place; otherwise the line is published
// as read, or the answer is "100", or the hold is asked. A line with no
// figure (empty, a bare newline, a word), or a negative figure (a driver's
// error code), is no reading: nothing is published for it.
derived_text derive_text(source_mode mode, bool marker_absent, char* value_text);

// Writes a whole percent, 0 to 100, into `out` as its plain decimal digits
// and a NUL (four bytes at most), and returns `out`.
char* write_level(char* out, long level);

// The gauge's own figure in a cycle: on a phone without bms/capacity, or
// with one whose line this cycle is no whole percent.
inline constexpr int NO_GAUGE = -2;
inline constexpr int GAUGE_UNREAD = -1;

// The gauge's own line (bms/capacity as read) as a whole percent: digits
// from 0 to 100, then the end or a newline. Anything else, an empty line
// or a sign included, is GAUGE_UNREAD.
int gauge_percent(const char* gauge_line);

// What the cycle publishes, from derive_text's answer and the gauge's own
// figure (NO_GAUGE, GAUGE_UNREAD or 0 to 100), given how many cycles just
// before this one had no reading (0 or 1). The gauge's 0 wins, as "0";
// where the phone has the gauge, nothing else publishes 0 (a 0 becomes
// "1"); a second cycle in a row without a reading publishes the gauge's
// percent, written into `gauge_text` (at least 4 bytes).
derived_text settle_text(derived_text derived, int gauge, unsigned missed_before, char* gauge_text);

// Runs the cycle on `source_path` until a fatal exit ends the process.
[[noreturn]] void run_sync_cycle(source_mode mode, const char* source_path);

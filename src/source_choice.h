// Which real-capacity file corvelle follows on this phone, from what the
// files hold at one look: capacity_raw only where it reads as hundredths of
// every figure of the gauge's own (bms/capacity, or where the phone has
// none, battery/capacity before corvelle writes it; and real_capacity where
// the phone has it); otherwise real_capacity where it holds a whole
// percent. The install and every boot take the same look.
#pragma once

#include <stddef.h>

// How many points of percent capacity_raw, read on a scale, may lie from the
// gauge's own percent and still count as that scale. The gauges that give
// hundredths smooth them apart from their whole percent by a point or two
// (QGauge's sys_soc against its msoc; gen 1's jittering battery SOC), so
// five keeps them; the 0-255 byte lies far beyond (docs/phones.md gives its
// figures).
inline constexpr long SCALE_TOLERANCE = 5;
// How many points more bms/capacity may lag below the gauge's state of
// charge: fg-gen4 in scale mode reports several points below it. A byte is
// read as one as far below as that.
inline constexpr long SCALE_LAG = 20;
// How many points a hundredths gauge's own percent may run above
// capacity_raw near empty (QGauge holds 1 % while sys_soc is below it, and
// its msoc may lead sys_soc by a few points): a byte that low cannot be
// told from such hundredths yet, and is waited for, never refused.
inline constexpr long SCALE_AHEAD = 10;
// A gauge's own percent at this or below tells no scale, no more than its
// 0: drivers hold it there whatever the charge (vbatt_low's 1 % beside a
// byte of 200, 78 %), and hundredths near empty cannot be told from a
// byte. The module waits for a figure above it.
inline constexpr long SCALE_LOW = 5;

// The scales capacity_raw's figure may be on beside a percent of the
// gauge's own: hundredths, the 0-255 byte, both (not yet to tell) or
// neither.
enum class raw_scale { hundredths, byte, both, neither };

// The scale `raw` is on beside the gauge's own `percent`. Hundredths lie
// within SCALE_TOLERANCE points of it; a byte as well, or up to SCALE_LAG
// points more above it, since a gauge's percent may lag below its charge:
// so a lagging percent never turns a byte into hundredths. A percent of
// SCALE_LOW or less tells no scale, and a byte no more than SCALE_AHEAD
// points below the percent may still be hundredths near empty: both, for
// now.
raw_scale scale_of(long raw, long percent);

// The scale `raw` is on beside every one of `count` percents: a scale
// counts only where each of them allows it.
raw_scale scale_against(long raw, const long* percents, size_t count);

// What a look concludes.
enum class look_verdict {
	follow = 0,     // corvelle can start on `source`
	look_again = 1, // the figures cannot tell yet: worth looking again
	never = 2,      // no file here can ever serve
};

// What a look found: on battery/capacity (no_capacity, read_only_capacity),
// on the real-capacity files (no_files), or on capacity_raw: no reading
// yet (raw_error, an error code; raw_unread), no figure (raw_not_number),
// nothing to check it by (gauge_unread, real_unread), or its scale.
enum class look_finding {
	none, // capacity_raw not looked at: the phone has real_capacity alone
	no_capacity,
	read_only_capacity,
	no_files,
	raw_error,
	raw_unread,
	raw_not_number,
	gauge_unread,
	real_unread,
	hundredths,
	byte,
	both,
	neither,
};

// The module's word for each, as its state file's `found` holds it
// (nullptr for none).
const char* finding_word(look_finding finding);

// What real_capacity holds where capacity_raw is not followed.
enum class percent_finding {
	none,        // not looked at
	absent,      // the phone has no real_capacity
	not_percent, // its line is no whole percent
	alone,       // a whole percent: followed
};

// The module's words for each ("none", "not_percent", "alone"; nullptr for
// none).
const char* percent_finding_word(percent_finding finding);

// The first lines of the files a look reads, as the look takes them: the
// text before the newline, "?" for a file that gives none (an empty file,
// or a read that fails), nullptr for a file the phone does not have.
struct look_lines {
	bool capacity_there;    // battery/capacity exists
	bool capacity_writable; // and opens for writing
	const char* raw;        // bms/capacity_raw
	const char* real;       // bms/real_capacity
	const char* gauge;      // bms/capacity
	const char* shown;      // battery/capacity
};

// A figure the look did not read.
inline constexpr long NO_FIGURE = -1;

// What a look found, in the module's words for it (the state file's
// `found` and the figures its sentences give).
struct source_choice {
	look_verdict verdict;
	const char* source; // the file to follow; nullptr for none
	look_finding finding;
	percent_finding percent;
	const char* name;      // the gauge's own file that capacity_raw was checked against
	long raw;              // capacity_raw's figure
	long gauge;            // the gauge's own percent
	long real;             // real_capacity's percent, where the scale was checked against it
	const char* line;      // the line found wrong (capacity_raw's or the gauge's)
	const char* real_line; // real_capacity's line
};

// The look's choice from `lines`; the texts it points to are `lines`' own
// and static words.
source_choice choose_source(const look_lines& lines);

// The boot's looks so far, for what a file missing or a reading not there
// yet is worth waiting for.
struct boot_looks {
	long first_reading; // looks that found capacity_raw with no reading yet beside
			    // real_capacity
	long first_limit;   // how many of them wait for its reading
	long late;          // looks since the boot completed that found a file missing
	long late_limit;    // how many of them wait for it
};

// What the boot's wait makes of a look.
enum class wait_word {
	none,
	first_reading, // capacity_raw's first reading waited for, real_capacity standing by
	given_up,      // no longer: real_capacity is followed
	not_yet,       // a file missing, maybe a driver not up yet
};

// The module's words for each ("-" for none).
const char* wait_word_text(wait_word word);

// The look at a boot, after the `looks` before it, on a phone whose boot
// has completed (`booted`) or not: capacity_raw with no reading yet beside
// real_capacity is waited for `first_limit` looks before real_capacity
// serves, for hundredths are worth a few minutes' wait; a file missing
// (battery/capacity, or both real-capacity files) is worth looking again
// until the boot has completed and `late_limit` looks since have found it
// missing. Changes `choice`'s verdict accordingly and counts the look.
wait_word at_boot(source_choice& choice, boot_looks& looks, bool booted);

// A line as read_line gave it, as a look takes it: cut at its newline, and
// "?" where it holds no text.
const char* look_line(char* line);

// Room for the lines a look reads.
struct look_buffers {
	char raw[64];
	char real[64];
	char gauge[64];
	char shown[64];
};

// Reads the phone's files into `buffers` and chooses from them.
source_choice look_at_the_files(look_buffers& buffers);

// The level once corvelle has ended. No figure written into battery/capacity
// clears a charger driver's override safely (a negative one is kept as 0 by
// some, which shuts an unplugged phone down), so the gauge's own whole
// percent is given back there, and kept in step with the gauge every five
// seconds until the next boot: the phone then shows what it would without
// corvelle, its low-battery warning and its shutdown included.
#pragma once

#include <sys/types.h>

inline constexpr unsigned KEEP_INTERVAL_SECONDS = 5;

// A round without a level to write.
inline constexpr int NO_LEVEL = -1;

// The level a round writes, from the gauge's own bms/capacity and from
// real_capacity, each as gauge_percent read it (0 to 100, GAUGE_UNREAD for
// a line that is no whole percent, NO_GAUGE for a file the phone does not
// have). The gauge whenever it reads as a percent, its 0 included; else
// real_capacity, whose 0 beside a gauge that the phone has is no 0 (the
// gauge would say it), and the level shown stays. NO_LEVEL when neither
// gives a level.
int kept_level(int gauge, int real);

// What became of the level at a stop.
enum class level_after {
	kept,        // the gauge's own level, kept in step from now on
	unchanged,   // battery/capacity refused it: the keeping tries again
	frozen,      // neither file on this phone: corvelle's last figure stays
	not_written, // corvelle wrote nothing, and nothing is written for it
};

// The word the module's state file holds for each.
const char* level_after_word(level_after after);

// A daemon that ended with `status` (as a shell reports it: 128 + the
// signal for a signal) after `seconds` wrote no level: it stopped at its
// start, its executable could not run, or its first write failed (3 or 4
// within its first cycle).
bool wrote_nothing(int status, long seconds);

// What the give-back found and did, and the file its level came from
// (nullptr where none).
struct give_back_result {
	level_after after;
	const char* from;
};

// Once corvelle has ended with `status` after `seconds`: battery/capacity
// takes kept_level's figure, in one write; nothing while a copy of corvelle
// started by hand still runs, which the keeping then waits for.
give_back_result give_back(int status, long seconds);

// One line to the module on the output, in one write: an event and what
// it is about (nothing where `what` is nullptr, a number for tell_number).
// The module may have stopped reading: the guard goes on all the same.
void tell(const char* event, const char* what);
void tell_number(const char* event, long number);

// What a round of the keeping tells the module, one line each on the
// output: the level written for the first time after a refused give-back
// ("kept FILE"), a copy of corvelle started by hand that runs or has ended
// ("copy_runs PID", "copy_ended PID"), the state file gone ("state_gone"),
// and the module's own corvelle started again, which ends the keeping
// ("not_kept").
//
// How a keeping starts: after a give-back whose write went through (kept)
// or was refused (unchanged), or on a phone where the module's corvelle
// never ran (watching): there it writes nothing until a copy started by
// hand has run and ended, and keeps the level from then on.
enum class keep_start { kept, unchanged, watching };

// Keeps the level until the state file says that corvelle runs again.
void keep_level(keep_start start);

#include "keeping.h"

#include "daemon_process.h"
#include "power_supply_files.h"
#include "supervising.h"
#include "sync_cycle.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int kept_level(int gauge, int real)
{
	if (gauge >= 0)
		return gauge;
	if (real < 0 || (real == 0 && gauge == GAUGE_UNREAD))
		return NO_LEVEL;
	return real;
}

const char* level_after_word(level_after after)
{
	switch (after) {
	case level_after::kept:
		return "kept";
	case level_after::unchanged:
		return "unchanged";
	case level_after::frozen:
		return "frozen";
	case level_after::not_written:
		return "not_written";
	}
	return "unchanged";
}

bool wrote_nothing(int status, long seconds)
{
	switch (status) {
	case 7:   // no argument
	case 20:  // more than one
	case 231: // a file missing at start (999)
	case 6:   // an unsupported path
	case 126: // the executable could not run
	case 127: // or was not there
		return true;
	case 3: // battery/capacity refused: in its first cycle, before any write
	case 4:
		return seconds < static_cast<long>(KEEP_INTERVAL_SECONDS);
	default:
		return false;
	}
}

// A file's figure as gauge_percent reads it; NO_GAUGE where the file is not
// there at all (the open fails for want of it), GAUGE_UNREAD where it is
// there but gives no whole percent.
static int percent_in(const char* path)
{
	char line[8];
	if (!read_line(path, line, sizeof line))
		return errno == ENOENT ? NO_GAUGE : GAUGE_UNREAD;
	return gauge_percent(line);
}

// The round's level, and the file it comes from.
struct round_level {
	int level;
	const char* from;
};

// `gauge_absent` says that the phone had no bms/capacity when last looked
// at: then it is not opened, and where it turns out gone, it says so.
static round_level level_now(bool* gauge_absent = nullptr)
{
	// real_capacity is read only when the gauge gives no percent.
	const int gauge =
		gauge_absent != nullptr && *gauge_absent ? NO_GAUGE : percent_in(BMS_CAPACITY_PATH);
	if (gauge_absent != nullptr && gauge == NO_GAUGE)
		*gauge_absent = true;
	if (gauge >= 0)
		return {gauge, BMS_CAPACITY_PATH};
	const int real = percent_in(BMS_REAL_CAPACITY_PATH);
	const int level = kept_level(gauge, real);
	return {level, level == NO_LEVEL ? nullptr : BMS_REAL_CAPACITY_PATH};
}

// Writes `level` into battery/capacity in one write; false when the driver
// refuses the open or the write.
static bool write_shown(int level)
{
	char text[4];
	bool written = false;
	return write_text(BATTERY_CAPACITY_PATH, write_level(text, level), &written) && written;
}

give_back_result give_back(int status, long seconds)
{
	if (wrote_nothing(status, seconds))
		return {level_after::not_written, nullptr};
	const round_level now = level_now();
	if (now.level != NO_LEVEL) {
		// A copy started by hand that still runs writes the level: the
		// keeping takes over once it ends.
		if (learn_daemon_path() && find_daemon(getpid()) != 0)
			return {level_after::kept, now.from};
		return {write_shown(now.level) ? level_after::kept : level_after::unchanged,
			now.from};
	}
	// A file that is there but reads no percent yet: the keeping writes its
	// level once it does.
	if (file_exists(BMS_CAPACITY_PATH))
		return {level_after::kept, BMS_CAPACITY_PATH};
	if (file_exists(BMS_REAL_CAPACITY_PATH))
		return {level_after::kept, BMS_REAL_CAPACITY_PATH};
	return {level_after::frozen, nullptr};
}

void tell(const char* event, const char* what)
{
	char line[128];
	char* const end = line + sizeof line;
	char* at = put_text(line, end, event);
	if (what != nullptr)
		at = put_text(put_text(at, end, " "), end, what);
	at = put_text(at, end, "\n");
	if (at == nullptr)
		return;
	[[maybe_unused]] const ssize_t wrote =
		write(STDOUT_FILENO, line, static_cast<size_t>(at - line));
}

void tell_number(const char* event, long number)
{
	char text[24];
	if (put_number(text, text + sizeof text, number) != nullptr)
		tell(event, text);
}

// The state file as last seen: which file it is, and when it last changed.
struct state_mark {
	bool present;
	dev_t device;
	ino_t inode;
	struct timespec changed;
	off_t size;
};

static state_mark mark_of_state()
{
	struct stat seen;
	if (stat(STATE_PATH, &seen) != 0)
		return {false, 0, 0, {0, 0}, 0};
	return {true, seen.st_dev, seen.st_ino, seen.st_mtim, seen.st_size};
}

static bool same_mark(const state_mark& a, const state_mark& b)
{
	return a.present == b.present && a.device == b.device && a.inode == b.inode &&
	       a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec &&
	       a.size == b.size;
}

// The state file says that the module's corvelle no longer stands still:
// anything but stopped, waiting or not started (a new start says running).
// A file that cannot be read says nothing new.
static bool state_says_it_runs()
{
	static const char* const still[] = {"state=stopped", "state=waiting", "state=not_started"};
	char first[24];
	if (!read_line(STATE_PATH, first, sizeof first) || first[0] == '\0')
		return false;
	first[strcspn(first, "\n")] = '\0';
	for (const char* word : still)
		if (strcmp(first, word) == 0)
			return false;
	return true;
}

static void pause_a_round()
{
	struct timespec pause = {static_cast<time_t>(KEEP_INTERVAL_SECONDS), 0};
	while (clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, &pause) == EINTR) {
	}
}

// What a round of the keeping looks at besides the state, the level shown
// and the gauge, by its place in a minute of rounds: the root manager's
// marks, one file every third round, and on a phone without bms/capacity
// whether the gauge's driver has come up, once a minute (not opened in
// between). One look at most a round, so that no round makes more than one
// call more.
enum class round_look { none, disable_mark, remove_mark, gauge };
static constexpr round_look ROUND_LOOKS[GAUGE_LOOK_CYCLES] = {
	round_look::remove_mark,  round_look::gauge, round_look::none,
	round_look::disable_mark, round_look::none,  round_look::none,
	round_look::remove_mark,  round_look::none,  round_look::none,
	round_look::disable_mark, round_look::none,  round_look::none,
};

void keep_level(keep_start start)
{
	// The module reads these lines through a pipe that may be gone.
	signal(SIGPIPE, SIG_IGN);
	const bool knows_daemon = learn_daemon_path();

	// Nothing seen yet: the first round reads the state whatever it holds.
	state_mark mark = {true, 0, 0, {0, 0}, -1};
	bool gone_told = false;
	bool kept = start == keep_start::kept;
	// Watching, nothing is written until a copy has run: the level is the
	// phone's own until then.
	bool watching = start == keep_start::watching;
	int expected = NO_LEVEL; // the level this keeping last wrote or found
	int looked = -2;         // the level shown when it last looked for a copy
	// A copy started by hand may already run: it writes, and this waits.
	pid_t copy = knows_daemon ? find_daemon(getpid()) : 0;
	if (copy != 0)
		tell_number("copy_runs", copy);
	if (watching && !knows_daemon)
		return; // no copy could ever be told from the phone's own
	bool marked_remove = false;
	bool marked_disable = false;
	unsigned round = 0;
	bool gauge_absent = false;

	for (;;) {
		const state_mark now = mark_of_state();
		if (!now.present) {
			// Removed under it (the data folder with it): the keeping
			// goes on, and the module writes the state again.
			if (!gone_told)
				tell("state_gone", nullptr);
			gone_told = true;
		} else if (!same_mark(now, mark)) {
			// Watching, a state another start wrote ends it: that start
			// watches or keeps for itself. The module's own rewrite
			// after the state was removed does not.
			const bool ours =
				gone_told || mark.size < 0; // the first look, or the rewrite
			gone_told = false;
			if (state_says_it_runs() || (watching && !ours)) {
				tell("not_kept", nullptr);
				return;
			}
		}
		mark = now;

		const round_look extra = ROUND_LOOKS[++round % GAUGE_LOOK_CYCLES];
		if (knows_daemon &&
		    (extra == round_look::disable_mark || extra == round_look::remove_mark)) {
			const manager_mark before = mark_of(marked_remove, marked_disable);
			if (extra == round_look::remove_mark)
				marked_remove = module_has("remove");
			else
				marked_disable = module_has("disable");
			const manager_mark after = mark_of(marked_remove, marked_disable);
			if (after != before)
				tell("manager", manager_mark_word(after));
		}

		char shown_line[8];
		const int shown = read_line(BATTERY_CAPACITY_PATH, shown_line, sizeof shown_line)
					  ? gauge_percent(shown_line)
					  : GAUGE_UNREAD;
		if (copy != 0) {
			if (!is_daemon(copy)) {
				tell_number("copy_ended", copy);
				copy = 0;
				expected = NO_LEVEL;
				looked = -2;
			}
		} else if (knows_daemon && (watching || expected != NO_LEVEL) &&
			   shown != expected && shown != looked) {
			// A level it did not write: a copy started by hand may run.
			// Watching, every change of the level shown is looked at
			// once, the first round's included.
			looked = shown;
			copy = find_daemon(getpid());
			if (copy != 0)
				tell_number("copy_runs", copy);
		}
		if (copy != 0)
			watching = false;

		if (copy == 0 && !watching) {
			if (gauge_absent && extra == round_look::gauge)
				gauge_absent = !file_exists(BMS_CAPACITY_PATH);
			const round_level level = level_now(&gauge_absent);
			if (level.level != NO_LEVEL) {
				const bool written =
					level.level == shown || write_shown(level.level);
				if (written) {
					expected = level.level;
					if (!kept)
						tell("kept", level.from);
					kept = true;
				}
			}
		}
		pause_a_round();
	}
}

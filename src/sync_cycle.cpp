#include "sync_cycle.h"

#include "fatal_exit.h"
#include "full_charge_hold.h"

#include <unistd.h>

char* write_level(char* out, long level)
{
	char* at = out;
	if (level >= 100)
		*at++ = '1';
	if (level >= 10)
		*at++ = static_cast<char>('0' + level / 10 % 10);
	*at++ = static_cast<char>('0' + level % 10);
	*at = '\0';
	return out;
}

// Hundredths of a percent: rounded to the nearest whole percent, full from
// 99.50 on. Below full the figure is written over the line as one or two
// digits, 0 for anything under 0.50.
static derived_text derive_raw(int reading, bool marker_absent, char* value_text)
{
	const long rounded = long{reading} + 50;
	if (rounded > 9999)
		return {marker_absent ? nullptr : "100", false};

	return {write_level(value_text, rounded < 100 ? 0 : rounded / 100), true, false, true};
}

// Whole percent: the line goes out as read, newline and all. With the
// marker present the latch is left as it stands.
static derived_text derive_percent(int reading, bool marker_absent, char* value_text)
{
	const bool below_full = reading != 100;
	if (!marker_absent)
		return {value_text, false, false, below_full};
	if (!below_full)
		return {nullptr, false};
	return {value_text, true, false, true};
}

derived_text derive_text(source_mode mode, bool marker_absent, char* value_text)
{
	// A line with no figure (empty, a bare newline, a word), or an error
	// code such as -10700 or INT_MIN, is no reading: publishing a stale or
	// zero level could make the system shut the phone down, so nothing is
	// published and the hold is left as it is.
	const int reading = parse_int(value_text);
	if (!holds_figure(value_text) || reading < 0)
		return {nullptr, false, true};
	return mode == source_mode::raw ? derive_raw(reading, marker_absent, value_text)
					: derive_percent(reading, marker_absent, value_text);
}

int gauge_percent(const char* gauge_line)
{
	int percent = 0;
	const char* digit = gauge_line;
	for (; *digit >= '0' && *digit <= '9' && percent <= 100; ++digit)
		percent = percent * 10 + (*digit - '0');
	const bool whole = digit != gauge_line && (*digit == '\0' || *digit == '\n');
	return whole && percent <= 100 ? percent : GAUGE_UNREAD;
}

derived_text settle_text(derived_text derived, int gauge, unsigned missed_before, char* gauge_text)
{
	// The gauge's own 0 is the driver asking for a clean shutdown before
	// the power is cut: it wins over any reading, and the phone sees it
	// within one cycle.
	if (gauge == 0)
		return {"0", true};
	if (derived.skips) {
		// One cycle without a reading keeps the level; from the second in
		// a row the gauge's own percent goes out, so that the level never
		// freezes while the gauge has a figure.
		if (missed_before == 0 || gauge < 0)
			return derived;
		return {write_level(gauge_text, gauge), false};
	}
	// Below 1 % the rounding says 0, while the gauge still shows 1 % (QGauge
	// holds it there above the cutoff): only the gauge's own 0 may say 0.
	if (gauge != NO_GAUGE && derived.text != nullptr && parse_int(derived.text) == 0)
		derived.text = "1";
	return derived;
}

static void publish(const char* text)
{
	if (!file_writable(BATTERY_CAPACITY_PATH))
		fatal_exit_with_path(STATUS_CAPACITY_NOT_WRITABLE, CANNOT_WRITE_FORMAT,
				     BATTERY_CAPACITY_PATH);
	if (!write_text(BATTERY_CAPACITY_PATH, text))
		fatal_exit_with_path(STATUS_CAPACITY_UNOPENABLE, CANNOT_READ_FORMAT,
				     BATTERY_CAPACITY_PATH);
}

void run_sync_cycle(source_mode mode, const char* source_path)
{
	// capacity_raw is read up to five characters, real_capacity up to three.
	const size_t read_size = mode == source_mode::raw ? 6 : 4;
	char value_text[6];
	// "100" and a newline at most; only a phone that has the file reads it.
	char gauge_text[5];
	bool has_gauge = file_exists(BMS_CAPACITY_PATH);
	unsigned cycles_unseen = 0; // cycles since the last look for a gauge
	unsigned missed = 0;        // 1 after a cycle without a reading, else 0
	full_charge_hold hold;

	for (;;) {
		const bool marker_absent = !file_exists(NO_TRICKLE_MARKER_PATH);
		if (!read_line(source_path, value_text, read_size))
			fatal_exit_with_path(STATUS_SOURCE_UNREADABLE, CANNOT_READ_FORMAT,
					     source_path);

		// A gauge whose driver registers after the start is read from
		// the cycle that finds it on: one look a minute, and no read,
		// while the phone has none.
		if (!has_gauge && ++cycles_unseen == GAUGE_LOOK_CYCLES) {
			cycles_unseen = 0;
			has_gauge = file_exists(BMS_CAPACITY_PATH);
		}

		// One read more a cycle, and none where the phone has no
		// bms/capacity.
		int gauge = NO_GAUGE;
		if (has_gauge)
			gauge = read_line(BMS_CAPACITY_PATH, gauge_text, sizeof gauge_text)
					? gauge_percent(gauge_text)
					: GAUGE_UNREAD;

		const derived_text derived = derive_text(mode, marker_absent, value_text);
		const derived_text settled = settle_text(derived, gauge, missed, gauge_text);
		missed = derived.skips ? 1 : 0;
		// A reading below full beside the gauge's own 100 asks the hold
		// whether the charge has ended; no read more a cycle elsewhere.
		const char* text = settled.text;
		if (settled.below_full && gauge == 100 && hold.charge_ended_below_full())
			text = "100";
		else if (settled.clears_latch)
			hold.clear_latch();
		if (!settled.skips)
			publish(text != nullptr ? text : hold.decide_full_text(mode));
		sleep(SYNC_INTERVAL_SECONDS);
	}
}

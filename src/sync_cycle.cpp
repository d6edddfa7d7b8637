#include "sync_cycle.h"

#include "fatal_exit.h"
#include "full_charge_hold.h"

#include <unistd.h>

// Hundredths of a percent: rounded to the nearest whole percent, full from
// 99.50 on. Below full the figure is written over the line as one or two
// digits, 0 for anything under 0.50.
static derived_text derive_raw(int reading, bool marker_absent, char* value_text)
{
	const long rounded = long{reading} + 50;
	if (rounded > 9999)
		return {marker_absent ? nullptr : "100", false};

	const long level = rounded < 100 ? 0 : rounded / 100;
	char* out = value_text;
	if (level >= 10)
		*out++ = static_cast<char>('0' + level / 10);
	*out++ = static_cast<char>('0' + level % 10);
	*out = '\0';
	return {value_text, true};
}

// Whole percent: the line goes out as read, newline and all. With the
// marker present nothing is tested, and the hold is left as it stands.
static derived_text derive_percent(int reading, bool marker_absent, char* value_text)
{
	if (!marker_absent)
		return {value_text, false};
	if (reading == 100)
		return {nullptr, false};
	return {value_text, true};
}

derived_text derive_text(source_mode mode, bool marker_absent, char* value_text)
{
	const int reading = parse_int(value_text);
	// A source that gave no text, or an error code such as -10700 or
	// INT_MIN, is no reading: publishing a stale or zero level could make
	// the system shut the phone down, so nothing is published and the
	// hold is left as it is.
	if (value_text[0] == '\0' || reading < 0)
		return {nullptr, false, true};
	return mode == source_mode::raw ? derive_raw(reading, marker_absent, value_text)
					: derive_percent(reading, marker_absent, value_text);
}

bool gauge_reads_empty(const char* gauge_line)
{
	const char* digit = gauge_line;
	while (*digit == '0')
		++digit;
	return digit != gauge_line && (*digit == '\0' || *digit == '\n');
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
	const bool has_gauge = file_exists(BMS_CAPACITY_PATH);
	full_charge_hold hold;

	for (;;) {
		const bool marker_absent = !file_exists(NO_TRICKLE_MARKER_PATH);
		if (!read_line(source_path, value_text, read_size))
			fatal_exit_with_path(STATUS_SOURCE_UNREADABLE, CANNOT_READ_FORMAT,
					     source_path);

		// The gauge's own 0 is the driver asking for a clean shutdown
		// before the power is cut: it wins over any other reading, so the
		// phone sees it within one cycle. One read more a cycle, and none
		// where the phone has no bms/capacity.
		if (has_gauge && read_line(BMS_CAPACITY_PATH, gauge_text, sizeof gauge_text) &&
		    gauge_reads_empty(gauge_text)) {
			hold.clear_latch();
			publish("0");
		} else {
			const derived_text derived = derive_text(mode, marker_absent, value_text);
			if (derived.clears_latch)
				hold.clear_latch();
			if (!derived.skips)
				publish(derived.text != nullptr ? derived.text
								: hold.decide_full_text(mode));
		}
		sleep(SYNC_INTERVAL_SECONDS);
	}
}

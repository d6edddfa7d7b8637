/*
 * Picks the text shown at or near full charge from the battery's status and current lines. The
 * free functions hold the rules and touch no files; the two methods read the files and feed them.
 * Both methods share full_latched, so an answer depends on earlier calls.
 */
#include "full_charge_hold.h"

#include "fatal_exit.h"

#include <string.h>

// The line, up to its first newline, is exactly `word`.
static bool line_is(const char* line, const char* word)
{
	const size_t length = strlen(word);
	// The comparison stops at a NUL, so line[length] is reached only when the line holds the whole
	// word.
	return strncmp(line, word, length) == 0 && (line[length] == '\0' || line[length] == '\n');
}

hold_answer answer_for_status(bool latched, const char* status_line)
{
	if (latched || line_is(status_line, "Full"))
		return hold_answer::show_100;
	if (line_is(status_line, "Charging"))
		return hold_answer::ask_current;
	return hold_answer::show_99;
}

bool full_below_full(bool latched, const char* status_line)
{
	if (line_is(status_line, "Full"))
		return true;
	return latched &&
	       (line_is(status_line, "Charging") || line_is(status_line, "Not charging"));
}

bool current_finished(const char* current_line)
{
	return current_line[0] != '\0' && parse_int(current_line) >= 0;
}

const char* full_charge_hold::decide_full_text(source_mode mode)
{
	if (!read_line(BATTERY_STATUS_PATH, status_text, sizeof status_text))
		fatal_exit(STATUS_STATUS_UNREADABLE, STATUS_UNREADABLE_TEXT);

	switch (answer_for_status(full_latched, status_text)) {
	case hold_answer::show_99:
		return "99";
	case hold_answer::show_100:
		full_latched = true;
		return "100";
	case hold_answer::ask_current:
		break;
	}

	if (!read_line(BATTERY_CURRENT_NOW_PATH, current_text, sizeof current_text))
		fatal_exit(mode == source_mode::raw ? STATUS_CURRENT_UNREADABLE_RAW
						    : STATUS_CURRENT_UNREADABLE_PERCENT,
			   CURRENT_UNREADABLE_TEXT);
	// Reached only while unlatched: "Charging" with -5 shows 99, with 0 it latches 100.
	full_latched = current_finished(current_text);
	return full_latched ? "100" : "99";
}

bool full_charge_hold::charge_ended_below_full()
{
	// The old latch is consulted before being replaced: "Not charging" keeps it, "Discharging" or
	// a failed read drops it.
	full_latched = read_line(BATTERY_STATUS_PATH, status_text, sizeof status_text) &&
		       full_below_full(full_latched, status_text);
	return full_latched;
}

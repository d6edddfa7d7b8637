// The hold at full charge: a battery that has just reached full is shown at
// 99 until it reports Charging or Full with a current of zero or more; then
// 100 is shown and stays (latched) until a reading below full clears it.
#pragma once

#include "power_supply_files.h"

// What a full reading shows, from the latch and the battery's status line.
// `ask_current` means that the current reading decides.
enum class hold_answer { show_99, show_100, ask_current };

// `status_line` is the status as read; it ends at its first newline.
hold_answer answer_for_status(bool latched, const char* status_line);

// The current line says that charging has finished: it holds text, and its
// figure is zero or more. An empty line is no evidence and says no.
bool current_finished(const char* current_line);

class full_charge_hold
{
public:
	// "100" or "99" for a full reading while the no-trickle marker is
	// absent. Reads the status every call, the current only when it decides.
	// Ends the process when either file cannot be opened; `mode` picks the
	// status for the current file.
	const char* decide_full_text(source_mode mode);

	void clear_latch() { full_latched = false; }

private:
	bool full_latched = false;
	char status_text[20] = {};
	char current_text[20] = {};
};

// The hold at full charge: a battery that has just reached full is shown at
// 99 until it reports Charging with a current of zero or more, or until the
// charger says Full; then 100 is shown and stays (latched) until a reading
// below full clears it.
//
// The end of a charge shows 100, hold or no hold, also where the reading
// itself never reaches full: gauges that flag full at the end of charge
// (QGauge's charge_full, fg-gen3/gen4 at 98.8 %, bq27z561 at 98 %) leave
// capacity_raw or real_capacity short of it while their own bms/capacity
// reads 100. Beside that 100, a reading below full shows 100 once the status
// says Full, and a latched 100 stays through a maintenance recharge for as
// long as the status says the charger is there; unplugged, the reading
// again.
#pragma once

#include "power_supply_files.h"

// What a full reading shows, from the latch and the battery's status line.
// `ask_current` means that the current reading decides.
enum class hold_answer { show_99, show_100, ask_current };

// `status_line` is the status as read; it ends at its first newline.
// Latched, or Full (the charger has ended the charge, whatever the current
// says: a termination that suspends the input discharges under Full):
// 100. Charging: the current decides. Anything else: 99.
hold_answer answer_for_status(bool latched, const char* status_line);

// The current line says that charging has finished: it holds text, and its
// figure is zero or more. An empty line is no evidence and says no.
bool current_finished(const char* current_line);

// Beside the gauge's own 100, a reading below full shows 100: the status
// says Full, or the hold is latched and the status says the charger is
// still there (Charging, Full or Not charging).
bool full_below_full(bool latched, const char* status_line);

class full_charge_hold
{
public:
	// "100" or "99" for a full reading while the no-trickle marker is
	// absent. Reads the status every call, the current only when it decides.
	// Ends the process when either file cannot be opened; `mode` picks the
	// status for the current file.
	const char* decide_full_text(source_mode mode);

	// A reading below full beside the gauge's own 100, marker or not:
	// whether 100 is shown (and latched) instead, from the status. A status
	// that cannot be read says no, and the reading is shown. A no releases
	// the latch, on either source and with the marker too: the charge it
	// ended is over once the phone is unplugged.
	bool charge_ended_below_full();

	void clear_latch() { full_latched = false; }

private:
	bool full_latched = false;
	char status_text[20] = {};
	char current_text[20] = {};
};

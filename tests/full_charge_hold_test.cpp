#include "full_charge_hold.h"

#include <gtest/gtest.h>

namespace
{

struct status_case {
	bool latched;
	const char* status_line;
	hold_answer answer;
};

TEST(FullChargeHold, StatusDecidesWhetherTheCurrentIsAsked)
{
	const status_case cases[] = {
		// unlatched: only Charging, whole and case-sensitive, goes on to the current
		{false, "Charging\n", hold_answer::ask_current},
		{false, "Charging", hold_answer::ask_current},
		// the charger has ended the charge: 100 whatever the current
		{false, "Full\n", hold_answer::show_100},
		{false, "Full", hold_answer::show_100},
		{false, "full\n", hold_answer::show_99},
		{false, "charging\n", hold_answer::show_99},
		{false, "Charging \n", hold_answer::show_99},
		{false, "Chargin", hold_answer::show_99},
		{false, "Full of charge\n", hold_answer::show_99},
		{false, "Discharging\n", hold_answer::show_99},
		{false, "Not charging\n", hold_answer::show_99},
		{false, "\n", hold_answer::show_99},
		{false, "", hold_answer::show_99},
		// latched: 100 whatever the status says
		{true, "Charging\n", hold_answer::show_100},
		{true, "Full\n", hold_answer::show_100},
		{true, "Discharging\n", hold_answer::show_100},
		{true, "", hold_answer::show_100},
	};
	for (const status_case& c : cases)
		EXPECT_EQ(answer_for_status(c.latched, c.status_line), c.answer)
			<< (c.latched ? "latched, \"" : "unlatched, \"") << c.status_line << '"';
}

struct below_full_case {
	bool latched;
	const char* status_line;
	bool shows_100;
};

// A reading short of full beside the gauge's own 100 (QGauge's sys_soc at
// 98.87 once charge_full is set, a bq27z561 latched full at 98 %).
TEST(FullChargeHold, BelowFullBesideTheGaugesHundred)
{
	const below_full_case cases[] = {
		// the charger's Full ends the charge, latched or not
		{false, "Full\n", true},
		{false, "Full", true},
		{true, "Full\n", true},
		// the gauge's 100 while the charge goes on is no end of it
		// (fast-charge smoothing raises it before termination)
		{false, "Charging\n", false},
		{false, "Not charging\n", false},
		// latched: a maintenance recharge, or the charger holding off,
		// keeps the 100 while the charger is there
		{true, "Charging\n", true},
		{true, "Not charging\n", true},
		// unplugged: the reading again
		{true, "Discharging\n", false},
		{false, "Discharging\n", false},
		{true, "Unknown\n", false},
		{true, "", false},
		{true, "Full of charge\n", false},
		{true, "charging\n", false},
	};
	for (const below_full_case& c : cases)
		EXPECT_EQ(full_below_full(c.latched, c.status_line), c.shows_100)
			<< (c.latched ? "latched, \"" : "unlatched, \"") << c.status_line << '"';
}

struct current_case {
	const char* current_line;
	bool finished;
};

TEST(FullChargeHold, AnyCurrentOfZeroOrMoreMeansFinished)
{
	// Large figures wrap at 32 bits before their sign counts: 2147483648 becomes -2147483648, so
	// not finished, while 4294967296 becomes 0 and -4294967295 becomes 1, both finished.
	const current_case cases[] = {
		{"0\n", true},
		{"12000\n", true},
		{"+5\n", true},
		{"-1\n", false},
		{"-250000\n", false},
		{"   -5\n", false},
		{"abc\n", true},
		{"- 5\n", true},
		{"\n", true}, // not a number: 0
		{"2147483648\n", false},
		{"4294967296\n", true},
		{"-4294967295\n", true}, // wrapped
		{"", false},             // no text is no evidence
	};
	for (const current_case& c : cases)
		EXPECT_EQ(current_finished(c.current_line), c.finished)
			<< '"' << c.current_line << '"';
}

} // namespace

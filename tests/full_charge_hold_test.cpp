/*
 * Checks the two decisions behind a full reading, each from a table of input lines and expected
 * results. The status line and the latch settle the answer outright or pass it on to the current,
 * and the sign of the current line then tells whether charging has finished. The tests share no
 * state, so rows can be added in any order.
 */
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
		// unlatched: only Charging and Full, whole and case-sensitive, go on to the current
		{false, "Charging\n", hold_answer::ask_current},
		{false, "Charging", hold_answer::ask_current},
		{false, "Full\n", hold_answer::ask_current},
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
	// EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row.
	for (const status_case& c : cases)
		EXPECT_EQ(answer_for_status(c.latched, c.status_line), c.answer)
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

// The look's rules on the lines a driver may give, as tables: what counts as
// a figure, and what each file's line makes of the choice. The module's
// case source_by_scale holds the scales themselves against the phones'
// figures, through the installed guard.
#include "power_supply_files.h"
#include "source_choice.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

namespace
{

const char* text_of(const char* word)
{
	return word != nullptr ? word : "-";
}

// The lines of bms/capacity_raw, bms/real_capacity and bms/capacity (nullptr:
// no such file; battery/capacity reads 50 and takes writes), and what the
// look makes of them.
struct line_case {
	const char* raw;
	const char* real;
	const char* gauge;
	look_verdict verdict;
	const char* finding;
	const char* percent;
	long raw_figure;
};

TEST(ChooseSource, WhatALineHolds)
{
	const line_case cases[] = {
		// Leading zeros are no octal; nine significant digits at most.
		{"007313", nullptr, "73", look_verdict::follow, "hundredths", nullptr, 7313},
		{"7313", nullptr, "073", look_verdict::follow, "hundredths", nullptr, 7313},
		{"0000000000007313", nullptr, "73", look_verdict::follow, "hundredths", nullptr,
		 7313},
		{"999999999", nullptr, "73", look_verdict::look_again, "neither", "none",
		 999999999},
		{"1000000000", nullptr, "73", look_verdict::look_again, "raw_not_number", "none",
		 NO_FIGURE},
		// Anything but digits after an optional minus is no figure.
		{"+7313", nullptr, "73", look_verdict::look_again, "raw_not_number", "none",
		 NO_FIGURE},
		{"7313 ", nullptr, "73", look_verdict::look_again, "raw_not_number", "none",
		 NO_FIGURE},
		{" 7313", nullptr, "73", look_verdict::look_again, "raw_not_number", "none",
		 NO_FIGURE},
		{"-", nullptr, "73", look_verdict::look_again, "raw_not_number", "none", NO_FIGURE},
		// A minus with a digit anywhere after it is a driver's error code.
		{"-0", nullptr, "73", look_verdict::look_again, "raw_error", "none", NO_FIGURE},
		{"-x1", "73", "73", look_verdict::follow, "raw_error", "alone", NO_FIGURE},
		{"?", "73", "73", look_verdict::follow, "raw_unread", "alone", NO_FIGURE},
		// The gauge's own line: a whole percent, 0 to 100.
		{"7313", "73", "101", look_verdict::follow, "gauge_unread", "alone", 7313},
		{"7313", "73", "-1", look_verdict::follow, "gauge_unread", "alone", 7313},
		{"7313", "73", "?", look_verdict::follow, "gauge_unread", "alone", 7313},
		{"1500", "15", "-0", look_verdict::follow, "hundredths", nullptr, 1500},
		// real_capacity's line: no whole percent beside a readable
		// capacity_raw cannot check it; alone it is not followed.
		{"7313", "73%", "73", look_verdict::look_again, "real_unread", nullptr, 7313},
		{nullptr, "073", nullptr, look_verdict::follow, nullptr, "alone", NO_FIGURE},
		{nullptr, "?", nullptr, look_verdict::look_again, nullptr, "not_percent",
		 NO_FIGURE},
		{nullptr, nullptr, "73", look_verdict::never, "no_files", nullptr, NO_FIGURE},
		// A byte with nothing but whole percent beside it is never followed.
		{"200", nullptr, "78", look_verdict::never, "byte", "none", 200},
	};
	for (const line_case& c : cases) {
		const look_lines lines = {true, true, c.raw, c.real, c.gauge, "50"};
		const source_choice choice = choose_source(lines);
		const char* label = c.raw != nullptr ? c.raw : "(no capacity_raw)";
		EXPECT_EQ(choice.verdict, c.verdict) << label;
		EXPECT_STREQ(text_of(finding_word(choice.finding)), text_of(c.finding)) << label;
		EXPECT_STREQ(text_of(percent_finding_word(choice.percent)), text_of(c.percent))
			<< label;
		EXPECT_EQ(choice.raw, c.raw_figure) << label;
		const char* source = c.verdict != look_verdict::follow ? nullptr
				     : c.finding != nullptr && strcmp(c.finding, "hundredths") == 0
					     ? BMS_CAPACITY_RAW_PATH
					     : BMS_REAL_CAPACITY_PATH;
		EXPECT_STREQ(text_of(choice.source), text_of(source)) << label;
	}
}

// battery/capacity decides before any real-capacity file is read.
TEST(ChooseSource, TheLevelShownMustTakeWrites)
{
	const look_lines missing = {false, false, "7313", "73", "73", nullptr};
	const look_lines read_only = {true, false, "7313", "73", "73", "73"};
	EXPECT_EQ(choose_source(missing).verdict, look_verdict::never);
	EXPECT_STREQ(finding_word(choose_source(missing).finding), "no_capacity");
	EXPECT_EQ(choose_source(read_only).verdict, look_verdict::never);
	EXPECT_STREQ(finding_word(choose_source(read_only).finding), "read_only_capacity");
}

// Without bms/capacity, capacity_raw is checked against battery/capacity
// before corvelle writes it, and the finding names that file.
TEST(ChooseSource, TheLevelShownStandsInForAMissingGauge)
{
	const look_lines lines = {true, true, "7313", nullptr, nullptr, "73"};
	const source_choice choice = choose_source(lines);
	EXPECT_STREQ(choice.name, "battery/capacity");
	EXPECT_STREQ(finding_word(choice.finding), "hundredths");
	EXPECT_EQ(choice.gauge, 73);
	const look_lines unread = {true, true, "7313", nullptr, nullptr, "?"};
	EXPECT_STREQ(finding_word(choose_source(unread).finding), "gauge_unread");
	EXPECT_STREQ(choose_source(unread).line, "?");
}

} // namespace

namespace
{

// The boot's looks, one after the other, on the same lines: what the wait
// makes of each, and its verdict.
struct boot_case {
	const char* what;
	const char* raw;  // capacity_raw's line, nullptr for none
	const char* real; // real_capacity's
	bool capacity;    // battery/capacity there
	bool booted;
	const char* words; // each look's wait word and verdict, in turn
};

TEST(AtBoot, WhatIsWaitedForAndForHowLong)
{
	const boot_case cases[] = {
		{"no reading yet beside real_capacity: three looks, then real_capacity", "-10700",
		 "50", true, false,
		 "first_reading 1, first_reading 1, first_reading 1, given_up 0, given_up 0"},
		{"unreadable beside real_capacity: the same", "?", "50", true, true,
		 "first_reading 1, first_reading 1, first_reading 1, given_up 0"},
		{"no reading yet and no real_capacity: looked at till it reads", "-10700", nullptr,
		 true, true, "- 1, - 1, - 1, - 1, - 1"},
		{"no real-capacity file while the boot goes on: looked at", nullptr, nullptr, true,
		 false, "not_yet 1, not_yet 1, not_yet 1, not_yet 1, not_yet 1"},
		{"nor once it has completed: three looks", nullptr, nullptr, true, true,
		 "not_yet 1, not_yet 1, - 2, - 2"},
		{"no battery/capacity: the same", "7313", "73", false, true,
		 "not_yet 1, not_yet 1, - 2"},
		{"a reading at once: no wait", "7313", "73", true, true, "- 0, - 0"},
	};
	for (const boot_case& c : cases) {
		boot_looks looks = {0, 3, 0, 3};
		char got[160] = "";
		for (const char* want = c.words; *want != '\0';) {
			const look_lines lines = {c.capacity, c.capacity, c.raw,
						  c.real,     "73",       "73"};
			source_choice choice = choose_source(lines);
			const wait_word word = at_boot(choice, looks, c.booted);
			char one[32];
			snprintf(one, sizeof one, "%s%s %d", got[0] != '\0' ? ", " : "",
				 wait_word_text(word), static_cast<int>(choice.verdict));
			strncat(got, one, sizeof got - strlen(got) - 1);
			want = strchr(want, ',');
			want = want != nullptr ? want + 1 : "";
		}
		EXPECT_STREQ(got, c.words) << c.what;
	}
}

} // namespace

#include "sync_cycle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// What a cycle does with one line: publish a text, or ask the hold.
struct derive_case {
	source_mode mode;
	bool marker_absent;
	const char* line;      // as read, already cut to the mode's size
	const char* published; // nullptr: the hold decides
	bool clears_latch;
};

std::string describe(const derive_case& c)
{
	return std::string(c.mode == source_mode::raw ? "raw" : "percent") +
	       (c.marker_absent ? ", no marker, \"" : ", marker, \"") + c.line + "\"";
}

class DeriveText : public testing::TestWithParam<derive_case>
{
};

TEST_P(DeriveText, PublishesTheModesFigure)
{
	const derive_case& c = GetParam();
	char value_text[6] = {};
	std::strcpy(value_text, c.line);
	const derived_text derived = derive_text(c.mode, c.marker_absent, value_text);
	if (c.published == nullptr)
		EXPECT_EQ(derived.text, nullptr) << describe(c);
	else
		EXPECT_STREQ(derived.text, c.published) << describe(c);
	EXPECT_EQ(derived.clears_latch, c.clears_latch) << describe(c);
}

constexpr auto raw = source_mode::raw;
constexpr auto percent = source_mode::percent;

INSTANTIATE_TEST_SUITE_P(
	Raw, DeriveText,
	testing::Values(
		// rounded to whole percent, full from 99.50 on
		derive_case{raw, true, "9949\n", "99", true},
		derive_case{raw, true, "9950\n", nullptr, false},
		derive_case{raw, true, "10000", nullptr, false},
		derive_case{raw, true, "99999", nullptr, false},
		derive_case{raw, true, "5000\n", "50", true},
		derive_case{raw, true, "950\n", "10", true},
		derive_case{raw, true, "949\n", "9", true},
		derive_case{raw, true, "50\n", "1", true},
		derive_case{raw, true, "49\n", "0", true}, derive_case{raw, true, "0\n", "0", true},
		derive_case{raw, true, "-51\n", "0", true},
		derive_case{raw, true, "-9999", "0", true},
		derive_case{raw, true, "abc\n", "0", true}, derive_case{raw, true, "\n", "0", true},
		derive_case{raw, true, " 994", "10", true},
		// with the marker a full reading is 100 at once; below full is the same
		derive_case{raw, false, "9950\n", "100", false},
		derive_case{raw, false, "10000", "100", false},
		derive_case{raw, false, "9949\n", "99", true},
		derive_case{raw, false, "abc\n", "0", true}));

INSTANTIATE_TEST_SUITE_P(Percent, DeriveText,
			 testing::Values(
				 // as read, newline and all; only exactly 100 is full
				 derive_case{percent, true, "85\n", "85\n", true},
				 derive_case{percent, true, "7\n", "7\n", true},
				 derive_case{percent, true, "100", nullptr, false},
				 derive_case{percent, true, "101", "101", true},
				 derive_case{percent, true, "99\n", "99\n", true},
				 derive_case{percent, true, "abc", "abc", true},
				 derive_case{percent, true, "\n", "\n", true},
				 derive_case{percent, true, "+10", "+10", true},
				 // with the marker nothing is tested and the hold keeps its state
				 derive_case{percent, false, "100", "100", false},
				 derive_case{percent, false, "85\n", "85\n", false},
				 derive_case{percent, false, "abc", "abc", false}));

} // namespace

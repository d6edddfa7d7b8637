#include "sync_cycle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace
{

// What a cycle does with one line: publish a text, or ask the hold.
struct derive_case {
	const char* name;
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

// A failing row names itself in the test's name and in its message.
void PrintTo(const derive_case& c, std::ostream* out)
{
	*out << describe(c);
}
std::string row_name(const testing::TestParamInfo<derive_case>& info)
{
	return info.param.name;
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
		derive_case{"Raw9949Publishes99", raw, true, "9949\n", "99", true},
		derive_case{"Raw9950IsFull", raw, true, "9950\n", nullptr, false},
		derive_case{"Raw10000IsFull", raw, true, "10000", nullptr, false},
		derive_case{"Raw99999IsFull", raw, true, "99999", nullptr, false},
		derive_case{"Raw5000Publishes50", raw, true, "5000\n", "50", true},
		derive_case{"Raw950Publishes10", raw, true, "950\n", "10", true},
		derive_case{"Raw949Publishes9", raw, true, "949\n", "9", true},
		derive_case{"Raw50Publishes1", raw, true, "50\n", "1", true},
		derive_case{"Raw49Publishes0", raw, true, "49\n", "0", true},
		derive_case{"Raw0Publishes0", raw, true, "0\n", "0", true},
		derive_case{"RawMinus51Publishes0", raw, true, "-51\n", "0", true},
		derive_case{"RawMinus9999Publishes0", raw, true, "-9999", "0", true},
		derive_case{"RawNotANumberPublishes0", raw, true, "abc\n", "0", true},
		derive_case{"RawBareNewlinePublishes0", raw, true, "\n", "0", true},
		derive_case{"RawLeadingSpaceIsSkipped", raw, true, " 994", "10", true},
		// with the marker a full reading is 100 at once; below full is the same
		derive_case{"MarkerRaw9950Publishes100", raw, false, "9950\n", "100", false},
		derive_case{"MarkerRaw10000Publishes100", raw, false, "10000", "100", false},
		derive_case{"MarkerRaw9949Publishes99", raw, false, "9949\n", "99", true},
		derive_case{"MarkerRawNotANumberPublishes0", raw, false, "abc\n", "0", true}),
	row_name);

INSTANTIATE_TEST_SUITE_P(
	Percent, DeriveText,
	testing::Values(
		// as read, newline and all; only exactly 100 is full
		derive_case{"Percent85AsRead", percent, true, "85\n", "85\n", true},
		derive_case{"Percent7AsRead", percent, true, "7\n", "7\n", true},
		derive_case{"Percent100IsFull", percent, true, "100", nullptr, false},
		derive_case{"Percent101AsRead", percent, true, "101", "101", true},
		derive_case{"Percent99AsRead", percent, true, "99\n", "99\n", true},
		derive_case{"PercentNotANumberAsRead", percent, true, "abc", "abc", true},
		derive_case{"PercentBareNewlineAsRead", percent, true, "\n", "\n", true},
		derive_case{"PercentSignedAsRead", percent, true, "+10", "+10", true},
		// with the marker nothing is tested and the hold keeps its state
		derive_case{"MarkerPercent100AsRead", percent, false, "100", "100", false},
		derive_case{"MarkerPercent85AsRead", percent, false, "85\n", "85\n", false},
		derive_case{"MarkerPercentNotANumberAsRead", percent, false, "abc", "abc", false}),
	row_name);

} // namespace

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
	const char* published; // nullptr: the hold decides; NOTHING: no publish at all
	bool clears_latch;
};

// An error code is no level: the cycle publishes nothing.
constexpr char NOTHING[] = "(nothing)";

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
	EXPECT_EQ(derived.skips, c.published == NOTHING) << describe(c);
	if (c.published == NOTHING)
		;
	else if (c.published == nullptr)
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
		// a negative figure is a driver's error code (bq27z561's -10700
		// after an I2C failure, QGauge's INT_MIN before its first reading)
		derive_case{"RawMinus1PublishesNothing", raw, true, "-1\n", NOTHING, false},
		derive_case{"RawMinus51PublishesNothing", raw, true, "-51\n", NOTHING, false},
		derive_case{"RawMinus10700PublishesNothing", raw, true, "-1070", NOTHING, false},
		derive_case{"RawIntMinPublishesNothing", raw, true, "-2147", NOTHING, false},
		derive_case{"MarkerRawNegativePublishesNothing", raw, false, "-1\n", NOTHING,
			    false},
		derive_case{"RawMinusZeroPublishes0", raw, true, "-0\n", "0", true},
		derive_case{"RawEmptyPublishesNothing", raw, true, "", NOTHING, false},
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
		derive_case{"PercentNegativePublishesNothing", percent, true, "-1\n", NOTHING,
			    false},
		derive_case{"PercentEmptyPublishesNothing", percent, true, "", NOTHING, false},
		derive_case{"MarkerPercentNegativePublishesNothing", percent, false, "-22", NOTHING,
			    false},
		// with the marker nothing is tested and the hold keeps its state
		derive_case{"MarkerPercent100AsRead", percent, false, "100", "100", false},
		derive_case{"MarkerPercent85AsRead", percent, false, "85\n", "85\n", false},
		derive_case{"MarkerPercentNotANumberAsRead", percent, false, "abc", "abc", false}),
	row_name);

// The gauge's own line: only a plain 0 is the driver's call for a shutdown.
struct gauge_case {
	const char* line;
	bool empty;
};

class GaugeReadsEmpty : public testing::TestWithParam<gauge_case>
{
};

TEST_P(GaugeReadsEmpty, OnlyAZeroFigure)
{
	EXPECT_EQ(gauge_reads_empty(GetParam().line), GetParam().empty)
		<< '"' << GetParam().line << '"';
}

INSTANTIATE_TEST_SUITE_P(Lines, GaugeReadsEmpty,
			 testing::Values(gauge_case{"0\n", true}, gauge_case{"0", true},
					 gauge_case{"00\n", true}, gauge_case{"1\n", false},
					 gauge_case{"10\n", false}, gauge_case{"100\n", false},
					 gauge_case{"01\n", false}, gauge_case{"-0\n", false},
					 gauge_case{" 0\n", false}, gauge_case{"0 \n", false},
					 gauge_case{"\n", false}, gauge_case{"", false},
					 gauge_case{"abc\n", false}, gauge_case{"-1\n", false}));

} // namespace

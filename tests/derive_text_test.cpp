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
	bool below_full; // the end of a charge may show 100 instead, beside the gauge's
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
	EXPECT_EQ(derived.below_full, c.below_full) << describe(c);
}

constexpr auto raw = source_mode::raw;
constexpr auto percent = source_mode::percent;

INSTANTIATE_TEST_SUITE_P(
	Raw, DeriveText,
	testing::Values(
		// rounded to whole percent, full from 99.50 on
		derive_case{"Raw9949Publishes99", raw, true, "9949\n", "99", true, true},
		derive_case{"Raw9950IsFull", raw, true, "9950\n", nullptr, false, false},
		derive_case{"Raw10000IsFull", raw, true, "10000", nullptr, false, false},
		derive_case{"Raw99999IsFull", raw, true, "99999", nullptr, false, false},
		derive_case{"Raw5000Publishes50", raw, true, "5000\n", "50", true, true},
		derive_case{"Raw950Publishes10", raw, true, "950\n", "10", true, true},
		derive_case{"Raw949Publishes9", raw, true, "949\n", "9", true, true},
		derive_case{"Raw50Publishes1", raw, true, "50\n", "1", true, true},
		derive_case{"Raw49Publishes0", raw, true, "49\n", "0", true, true},
		derive_case{"Raw0Publishes0", raw, true, "0\n", "0", true, true},
		// a negative figure is a driver's error code (bq27z561's -10700
		// after an I2C failure, QGauge's INT_MIN before its first reading)
		derive_case{"RawMinus1PublishesNothing", raw, true, "-1\n", NOTHING, false, false},
		derive_case{"RawMinus51PublishesNothing", raw, true, "-51\n", NOTHING, false,
			    false},
		derive_case{"RawMinus10700PublishesNothing", raw, true, "-1070", NOTHING, false,
			    false},
		derive_case{"RawIntMinPublishesNothing", raw, true, "-2147", NOTHING, false, false},
		derive_case{"MarkerRawNegativePublishesNothing", raw, false, "-1\n", NOTHING, false,
			    false},
		derive_case{"RawMinusZeroPublishes0", raw, true, "-0\n", "0", true, true},
		derive_case{"RawEmptyPublishesNothing", raw, true, "", NOTHING, false, false},
		derive_case{"RawNotANumberPublishesNothing", raw, true, "abc\n", NOTHING, false,
			    false},
		derive_case{"RawBareNewlinePublishesNothing", raw, true, "\n", NOTHING, false,
			    false},
		derive_case{"RawSignAlonePublishesNothing", raw, true, "-\n", NOTHING, false,
			    false},
		derive_case{"RawSpacesPublishNothing", raw, true, "   \n", NOTHING, false, false},
		derive_case{"RawLeadingSpaceIsSkipped", raw, true, " 994", "10", true, true},
		// with the marker a full reading is 100 at once; below full is the same
		derive_case{"MarkerRaw9950Publishes100", raw, false, "9950\n", "100", false, false},
		derive_case{"MarkerRaw10000Publishes100", raw, false, "10000", "100", false, false},
		derive_case{"MarkerRaw9949Publishes99", raw, false, "9949\n", "99", true, true},
		derive_case{"MarkerRawNotANumberPublishesNothing", raw, false, "abc\n", NOTHING,
			    false, false}),
	row_name);

INSTANTIATE_TEST_SUITE_P(
	Percent, DeriveText,
	testing::Values(
		// as read, newline and all; only exactly 100 is full
		derive_case{"Percent85AsRead", percent, true, "85\n", "85\n", true, true},
		derive_case{"Percent7AsRead", percent, true, "7\n", "7\n", true, true},
		derive_case{"Percent100IsFull", percent, true, "100", nullptr, false, false},
		derive_case{"Percent101AsRead", percent, true, "101", "101", true, true},
		derive_case{"Percent99AsRead", percent, true, "99\n", "99\n", true, true},
		derive_case{"PercentNotANumberPublishesNothing", percent, true, "abc", NOTHING,
			    false, false},
		derive_case{"PercentBareNewlinePublishesNothing", percent, true, "\n", NOTHING,
			    false, false},
		derive_case{"PercentSignedAsRead", percent, true, "+10", "+10", true, true},
		derive_case{"PercentNegativePublishesNothing", percent, true, "-1\n", NOTHING,
			    false, false},
		derive_case{"PercentEmptyPublishesNothing", percent, true, "", NOTHING, false,
			    false},
		derive_case{"MarkerPercentNegativePublishesNothing", percent, false, "-22", NOTHING,
			    false, false},
		// with the marker the line goes out as read and the latch stands
		derive_case{"MarkerPercent100AsRead", percent, false, "100", "100", false, false},
		derive_case{"MarkerPercent85AsRead", percent, false, "85\n", "85\n", false, true},
		derive_case{"MarkerPercentNotANumberPublishesNothing", percent, false, "abc",
			    NOTHING, false, false}),
	row_name);

// The gauge's own line: a whole percent, or no figure at all.
struct gauge_case {
	const char* line;
	int percent;
};

class GaugePercent : public testing::TestWithParam<gauge_case>
{
};

TEST_P(GaugePercent, OnlyAPlainWholePercent)
{
	EXPECT_EQ(gauge_percent(GetParam().line), GetParam().percent)
		<< '"' << GetParam().line << '"';
}

constexpr int UNREAD = GAUGE_UNREAD;
INSTANTIATE_TEST_SUITE_P(Lines, GaugePercent,
			 testing::Values(gauge_case{"0\n", 0}, gauge_case{"0", 0},
					 gauge_case{"00\n", 0}, gauge_case{"1\n", 1},
					 gauge_case{"10\n", 10}, gauge_case{"100\n", 100},
					 gauge_case{"01\n", 1}, gauge_case{"101\n", UNREAD},
					 gauge_case{"1000", UNREAD}, gauge_case{"-0\n", UNREAD},
					 gauge_case{" 0\n", UNREAD}, gauge_case{"0 \n", UNREAD},
					 gauge_case{"\n", UNREAD}, gauge_case{"", UNREAD},
					 gauge_case{"abc\n", UNREAD}, gauge_case{"-1\n", UNREAD}));

// What a cycle publishes once the gauge's own figure is beside the reading.
struct settle_case {
	const char* name;
	const char* line;      // the source line, raw mode, marker absent
	int gauge;             // NO_GAUGE, UNREAD or the gauge's percent
	unsigned missed;       // cycles just before without a reading
	const char* published; // nullptr: the hold decides; NOTHING: no publish
	bool clears_latch;
};

class SettleText : public testing::TestWithParam<settle_case>
{
};

TEST_P(SettleText, NeverBelowTheGaugeNorFrozen)
{
	const settle_case& c = GetParam();
	char value_text[6] = {};
	std::strcpy(value_text, c.line);
	char gauge_text[5] = "xxxx";
	const derived_text derived = derive_text(raw, true, value_text);
	const derived_text settled = settle_text(derived, c.gauge, c.missed, gauge_text);
	EXPECT_EQ(settled.skips, c.published == NOTHING) << c.name;
	if (c.published == nullptr) {
		EXPECT_EQ(settled.text, nullptr) << c.name;
	} else if (c.published != NOTHING) {
		EXPECT_STREQ(settled.text, c.published) << c.name;
	}
	EXPECT_EQ(settled.clears_latch, c.clears_latch) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
	Cycles, SettleText,
	testing::Values(
		// the gauge's 0 wins over any reading, none included
		settle_case{"GaugeZeroWinsOverAFigure", "1500\n", 0, 0, "0", true},
		settle_case{"GaugeZeroWinsOverFull", "10000", 0, 0, "0", true},
		settle_case{"GaugeZeroWinsOverNoReading", "-1070", 0, 0, "0", true},
		// QGauge holds 1 % while sys_soc is below 1 %: never 0 beside it
		settle_case{"RoundedZeroIsOneBesideTheGauge", "49\n", 1, 0, "1", true},
		settle_case{"RawZeroIsOneBesideTheGauge", "0\n", 1, 0, "1", true},
		settle_case{"RoundedZeroIsOneBesideAnUnreadGauge", "49\n", UNREAD, 0, "1", true},
		settle_case{"RoundedZeroIsZeroWithoutAGauge", "49\n", NO_GAUGE, 0, "0", true},
		settle_case{"AFigureIsKeptBesideTheGauge", "150\n", 5, 0, "2", true},
		settle_case{"FullGoesToTheHold", "9950\n", 100, 0, nullptr, false},
		// a reading that stays bad: kept one cycle, then the gauge's own
		settle_case{"FirstMissKeepsTheLevel", "-1070", 42, 0, NOTHING, false},
		settle_case{"SecondMissShowsTheGauge", "-1070", 42, 1, "42", false},
		settle_case{"SecondEmptyLineShowsTheGauge", "", 7, 1, "7", false},
		settle_case{"SecondMissShowsAFullGauge", "\n", 100, 1, "100", false},
		settle_case{"SecondMissWithoutAGaugeKeeps", "-1070", NO_GAUGE, 1, NOTHING, false},
		settle_case{"SecondMissBesideAnUnreadGaugeKeeps", "abc\n", UNREAD, 1, NOTHING,
			    false}),
	[](const testing::TestParamInfo<settle_case>& row) { return std::string(row.param.name); });

} // namespace

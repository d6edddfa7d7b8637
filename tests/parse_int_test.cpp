#include "power_supply_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace
{

struct parse_case {
	const char* name;
	const char* text;
	int value;
};

class ParseInt : public testing::TestWithParam<parse_case>
{
};

// A failing row names itself in the test's name and in its message.
void PrintTo(const parse_case& c, std::ostream* out)
{
	*out << '"' << c.text << '"';
}
std::string row_name(const testing::TestParamInfo<parse_case>& info)
{
	return info.param.name;
}

TEST_P(ParseInt, FollowsAtoiAndWrapsIn32Bits)
{
	EXPECT_EQ(parse_int(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
	Cases, ParseInt,
	testing::Values(
		// digits, and where they stop
		parse_case{"Digits9962", "9962\n", 9962}, parse_case{"Zero", "0", 0},
		parse_case{"LeadingZeros", "007", 7}, parse_case{"StopsAtALetter", "12ab", 12},
		parse_case{"StopsAtASpace", "1 2", 1}, parse_case{"StopsAtAPoint", "99.5", 99},
		// white space before the number, every kind of it
		parse_case{"EveryWhiteSpaceSkipped", " \t\n\v\f\r42", 42},
		parse_case{"NewlinesBeforeAMinus", "\n\n-3", -3},
		// one sign directly before the digits
		parse_case{"Plus", "+15", 15}, parse_case{"Minus", "-250000\n", -250000},
		parse_case{"MinusThenSpace", "- 5", 0}, parse_case{"PlusThenMinus", "+-5", 0},
		parse_case{"TwoMinuses", "--5", 0}, parse_case{"MinusZero", " -0", 0},
		// no digits at all
		parse_case{"Empty", "", 0}, parse_case{"Letters", "abc", 0},
		parse_case{"BareNewline", "\n", 0}, parse_case{"BarePlus", "+", 0},
		parse_case{"LetterFirst", "x12", 0},
		// the ends of the 32-bit range, and past them
		parse_case{"IntMax", "2147483647", INT_MAX},
		parse_case{"IntMin", "-2147483648", INT_MIN},
		parse_case{"IntMaxPlusOneWraps", "2147483648", INT_MIN},
		parse_case{"TwoTo32MinusOneWraps", "4294967295", -1},
		parse_case{"TwoTo32WrapsToZero", "4294967296", 0},
		parse_case{"MinusTwoTo32PlusOneWraps", "-4294967295", 1},
		parse_case{"TwoTo32PlusTenWraps", "4294967306", 10},
		parse_case{"ElevenDigitsWrap", "99999999999", 1215752191}),
	row_name);

} // namespace

#include "power_supply_files.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

struct parse_case {
	const char* text;
	int value;
};

class ParseInt : public testing::TestWithParam<parse_case>
{
};

TEST_P(ParseInt, FollowsAtoiAndWrapsIn32Bits)
{
	EXPECT_EQ(parse_int(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
	Cases, ParseInt,
	testing::Values(
		// digits, and where they stop
		parse_case{"9962\n", 9962}, parse_case{"0", 0}, parse_case{"007", 7},
		parse_case{"12ab", 12}, parse_case{"1 2", 1}, parse_case{"99.5", 99},
		// white space before the number, every kind of it
		parse_case{" \t\n\v\f\r42", 42}, parse_case{"\n\n-3", -3},
		// one sign directly before the digits
		parse_case{"+15", 15}, parse_case{"-250000\n", -250000}, parse_case{"- 5", 0},
		parse_case{"+-5", 0}, parse_case{"--5", 0}, parse_case{" -0", 0},
		// no digits at all
		parse_case{"", 0}, parse_case{"abc", 0}, parse_case{"\n", 0}, parse_case{"+", 0},
		parse_case{"x12", 0},
		// the ends of the 32-bit range, and past them
		parse_case{"2147483647", INT_MAX}, parse_case{"-2147483648", INT_MIN},
		parse_case{"2147483648", INT_MIN}, parse_case{"4294967295", -1},
		parse_case{"4294967296", 0}, parse_case{"-4294967295", 1},
		parse_case{"4294967306", 10}, parse_case{"99999999999", 1215752191}));

} // namespace

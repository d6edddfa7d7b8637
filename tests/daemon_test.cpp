// The shipped daemon as a black box: started chrooted in a fixture root laid
// out like the device, watched through the files it reads and writes.

#include "fixture_root.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using reads = std::vector<std::string>;

// The paths below power_supply, as the recorded reads spell them. The tests compare whole lists,
// so the order of the reads counts as well as their number.
const std::string RAW_READ = "bms/capacity_raw";
const std::string PERCENT_READ = "bms/real_capacity";
const std::string STATUS_READ = "battery/status";
const std::string CURRENT_READ = "battery/current_now";
const std::string GAUGE_READ = "bms/capacity";

// Names each case of a table after its `name`, in test names and messages.
template <class Case> std::string case_name(const testing::TestParamInfo<Case>& info)
{
	// gtest accepts only letters, digits and underscores here, and a name may occur once per
	// instantiation, so a new row needs a `name` that keeps to both.
	return info.param.name;
}
// gtest finds PrintTo through the namespace of the case type, so it has to stay beside the
// structs. The constraint limits it to types with a `name`; `step`, which has none, is left to
// gtest's own printing.
template <class Case>
requires requires(const Case& c)
{
	c.name;
}
void PrintTo(const Case& c, std::ostream* out)
{
	*out << c.name;
}

// ---------------------------------------------------------------------------
// Start-up: each failure stops the daemon with its own status and line.

struct start_case {
	const char* name;
	std::vector<std::string> args;
	// Runs on the fresh fixture before the daemon starts, since the start-up checks happen at
	// once.
	std::function<void(const fixture_root&)> prepare;
	// The status as a waiting parent sees it, so a missing file is listed as 231: 999 - 3 * 256.
	int status;
	std::string out;
};

// Leaves the fixture as it was built. In raw mode that state publishes 50, which
// StatusAndCurrentGoneBelowFull relies on.
void nothing(const fixture_root&) {}

// The wording is spelled out again here instead of being taken from FILE_MISSING_FORMAT, so a
// change to the daemon's text makes these tests fail.
std::string missing(const std::string& path)
{
	return "无法找到" + path + "文件，程序强制退出！\n";
}

std::string unsupported(const std::string& arg)
{
	return "不支持的真实电量文件路径：" + arg + "，程序强制退出！\n";
}

class StartUp : public testing::TestWithParam<start_case>
{
};

TEST_P(StartUp, StopsWithItsStatusAndLine)
{
	fixture_root root;
	GetParam().prepare(root);
	// Taken after `prepare`, because some cases remove this file; the last check then compares
	// against the state the daemon really started from.
	const std::string capacity = root.read(CAPACITY_FILE);
	daemon_run daemon(root, GetParam().args);
	const exit_report report = daemon.wait_exit();
	EXPECT_EQ(report.status, GetParam().status);
	EXPECT_EQ(report.out, GetParam().out);
	// The daemon prints its failures on standard output, so anything on standard error is
	// unexpected.
	EXPECT_EQ(report.err, "");
	EXPECT_EQ(root.read(CAPACITY_FILE), capacity)
		<< "nothing is published before the checks pass";
}

// The rows also pin the order of the checks in main: argument count, status, current_now,
// capacity, the path's spelling, then the source file. Where a row has two faults, the earlier
// check must win: "/nowhere" with the status file gone gives 231, not 6.
const start_case start_cases[] = {
	{"NoArgument", {}, nothing, 7, "请传入真实电量文件路径！\n"},
	{"TwoArguments",
	 {RAW_SOURCE, RAW_SOURCE},
	 nothing,
	 20,
	 "请传入真实电量文件路径，勿传入多余参数！\n"},
	{"ThreeArguments",
	 {PERCENT_SOURCE, "x", "y"},
	 nothing,
	 20,
	 "请传入真实电量文件路径，勿传入多余参数！\n"},
	// 999 reaches a waiting parent as its low eight bits
	{"StatusMissingBeforeTheArgumentIsJudged",
	 {"/nowhere"},
	 [](const fixture_root& r) { r.remove(STATUS_FILE); },
	 231,
	 missing("/sys/class/power_supply/battery/status")},
	{"AllThreeMissingNamesStatus",
	 {RAW_SOURCE},
	 [](const fixture_root& r) {
		 // With all three gone, the first require_file call ends the process, so the line names
		 // only battery/status.
		 r.remove(STATUS_FILE);
		 r.remove(CURRENT_FILE);
		 r.remove(CAPACITY_FILE);
	 },
	 231,
	 missing("/sys/class/power_supply/battery/status")},
	{"CurrentAndCapacityMissingNamesCurrent",
	 {RAW_SOURCE},
	 [](const fixture_root& r) {
		 r.remove(CURRENT_FILE);
		 r.remove(CAPACITY_FILE);
	 },
	 231,
	 missing("/sys/class/power_supply/battery/current_now")},
	{"CapacityMissing",
	 {PERCENT_SOURCE},
	 [](const fixture_root& r) { r.remove(CAPACITY_FILE); },
	 231,
	 missing("/sys/class/power_supply/battery/capacity")},
	// only the two paths exactly as written are accepted
	{"UnknownPath",
	 {"/sys/class/power_supply/bms/capacity"},
	 nothing,
	 6,
	 unsupported("/sys/class/power_supply/bms/capacity")},
	{"DoubledSlash",
	 {"/sys/class/power_supply//bms/capacity_raw"},
	 nothing,
	 6,
	 unsupported("/sys/class/power_supply//bms/capacity_raw")},
	{"TrailingSlash",
	 {"/sys/class/power_supply/bms/real_capacity/"},
	 nothing,
	 6,
	 unsupported("/sys/class/power_supply/bms/real_capacity/")},
	{"RawTrailingSlash",
	 {"/sys/class/power_supply/bms/capacity_raw/"},
	 nothing,
	 6,
	 unsupported("/sys/class/power_supply/bms/capacity_raw/")},
	// a longer name that starts like a supported one is another file
	{"RawWithSuffix",
	 {"/sys/class/power_supply/bms/capacity_raw2"},
	 [](const fixture_root& r) {
		 // The file exists and holds a plausible figure, so the refusal can come only from
		 // comparing the whole path; a prefix comparison would accept it.
		 r.write("sys/class/power_supply/bms/capacity_raw2", "5000\n");
	 },
	 6,
	 unsupported("/sys/class/power_supply/bms/capacity_raw2")},
	{"PercentWithSuffix",
	 {"/sys/class/power_supply/bms/real_capacity2"},
	 [](const fixture_root& r) {
		 r.write("sys/class/power_supply/bms/real_capacity2", "50\n");
	 },
	 6,
	 unsupported("/sys/class/power_supply/bms/real_capacity2")},
	{"RelativePath",
	 {"sys/class/power_supply/bms/capacity_raw"},
	 nothing,
	 6,
	 unsupported("sys/class/power_supply/bms/capacity_raw")},
	{"SymbolicLink",
	 {"/raw"},
	 [](const fixture_root& r) {
		 // Inside the chroot the link leads to an accepted file, but main compares the text of the
		 // argument and does not resolve it, so the answer is still status 6.
		 r.make_symlink("/sys/class/power_supply/bms/capacity_raw", "raw");
	 },
	 6,
	 unsupported("/raw")},
	{"EmptyArgument", {""}, nothing, 6, unsupported("")},
	// the argument is printed as it stands, never read as a format
	{"ArgumentWithFormatDirectives", {"/%s%n%d%%"}, nothing, 6, unsupported("/%s%n%d%%")},
	// the source's own file is checked last
	{"RawSourceMissing",
	 {RAW_SOURCE},
	 [](const fixture_root& r) { r.remove(CAPACITY_RAW_FILE); },
	 231,
	 missing(RAW_SOURCE)},
	{"PercentSourceMissing",
	 {PERCENT_SOURCE},
	 [](const fixture_root& r) { r.remove(REAL_CAPACITY_FILE); },
	 231,
	 missing(PERCENT_SOURCE)},
};

// Each row becomes a test of its own, such as Exits/StartUp.StopsWithItsStatusAndLine/NoArgument,
// and can be run alone by that name.
INSTANTIATE_TEST_SUITE_P(Exits, StartUp, testing::ValuesIn(start_cases), case_name<start_case>);

// Without a program name the argument count can be 0. main tests `argc <= 1`, so 0 ends with
// status 7 just as 1 does; a test for exactly 1 would let 0 fall through to status 20.
TEST(StartUpWithoutProgramName, StopsAsWithNoArgument)
{
	if (daemon_is_emulated())
		GTEST_SKIP() << "an emulator always hands the program its name";
	fixture_root root;
	daemon_run daemon(root, {}, false);
	const exit_report report = daemon.wait_exit();
	EXPECT_EQ(report.status, 7);
	EXPECT_EQ(report.out, "请传入真实电量文件路径！\n");
	EXPECT_EQ(report.err, "");
}

// ---------------------------------------------------------------------------
// The first cycle: what each reading publishes, and which files it reads.

struct first_cycle_case {
	const char* name;
	const char* source; // RAW_SOURCE or PERCENT_SOURCE
	std::string line;   // the source file's contents
	std::string status;
	std::string current;
	bool marker;
	std::string published;
	// In the order the daemon opens them: the source first, then the status, then the current if
	// the hold gets that far. The marker is only probed for existence, so it does not appear.
	reads files_read;
};

class FirstCycle : public testing::TestWithParam<first_cycle_case>
{
};

TEST_P(FirstCycle, PublishesTheReading)
{
	const first_cycle_case& c = GetParam();
	fixture_root root;
	// Compared as std::string so that the characters decide and not the two pointers.
	const bool raw = std::string(c.source) == RAW_SOURCE;
	root.write(raw ? CAPACITY_RAW_FILE : REAL_CAPACITY_FILE, c.line);
	root.write(STATUS_FILE, c.status);
	root.write(CURRENT_FILE, c.current);
	// An empty file is enough, as the daemon asks only whether the marker exists.
	if (c.marker)
		root.write(MARKER_FILE, "");
	daemon_run daemon(root, {c.source});
	const auto seen = daemon.next_cycle();
	// ASSERT leaves the test when no cycle was seen, so the lines below can use `seen` without a
	// further check.
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, c.published);
	EXPECT_EQ(seen->reads, c.files_read);
}

const std::string discharging = "Discharging\n";
const std::string charging = "Charging\n";
// A negative current makes current_finished say no, so a full battery that reports Charging or
// Full stays at 99. With Discharging the figure is not read at all.
const std::string drawing = "-250000\n";

// The three lists mirror how far a full reading goes: the source alone when the hold is not asked,
// the status when that settles it, and the current only for an unlatched Charging or Full.
const reads raw_only = {RAW_READ};
const reads raw_status = {RAW_READ, STATUS_READ};
const reads raw_both = {RAW_READ, STATUS_READ, CURRENT_READ};

const first_cycle_case raw_cases[] = {
	{"Half", RAW_SOURCE, "5000\n", discharging, drawing, false, "50", raw_only},
	{"JustBelowFull", RAW_SOURCE, "9949\n", charging, "0\n", false, "99", raw_only},
	{"TenRoundsUp", RAW_SOURCE, "950\n", discharging, drawing, false, "10", raw_only},
	{"NineRoundsDown", RAW_SOURCE, "949\n", discharging, drawing, false, "9", raw_only},
	{"OneRoundsUp", RAW_SOURCE, "50\n", discharging, drawing, false, "1", raw_only},
	{"ZeroRoundsDown", RAW_SOURCE, "49\n", discharging, drawing, false, "0", raw_only},
	// only five characters are read: 00050, then " 994"
	{"SixDigitsCut", RAW_SOURCE, "000500\n", discharging, drawing, false, "1", raw_only},
	{"LeadingSpacesCut", RAW_SOURCE, "  9949\n", discharging, drawing, false, "10", raw_only},
	// full: the hold answers
	{"FullDischarging", RAW_SOURCE, "9950\n", discharging, drawing, false, "99", raw_status},
	{"FullChargingDrawing", RAW_SOURCE, "10000\n", charging, drawing, false, "99", raw_both},
	{"FullChargingIdle", RAW_SOURCE, "10000\n", charging, "0\n", false, "100", raw_both},
	// the charger's Full ends the charge whatever the current: a termination
	// that suspends the input discharges under Full (PM8150B)
	{"FullStatusFull", RAW_SOURCE, "9990\n", "Full\n", "12000\n", false, "100", raw_status},
	{"FullStatusFullDischarging", RAW_SOURCE, "9960\n", "Full\n", "-50000\n", false, "100",
	 raw_status},
	{"FullStatusWithoutNewline", RAW_SOURCE, "10000\n", "Charging", "0\n", false, "100",
	 raw_both},
	{"FullStatusLowerCase", RAW_SOURCE, "10000\n", "charging\n", "0\n", false, "99",
	 raw_status},
	{"FullStatusTrailingSpace", RAW_SOURCE, "10000\n", "Charging \n", "0\n", false, "99",
	 raw_status},
	{"FullStatusEmpty", RAW_SOURCE, "10000\n", "", "0\n", false, "99", raw_status},
	{"FullCurrentNotANumber", RAW_SOURCE, "10000\n", charging, "abc\n", false, "100", raw_both},
	{"FullCurrentEmpty", RAW_SOURCE, "10000\n", charging, "", false, "99", raw_both},
	{"FullCurrentWrapsNegative", RAW_SOURCE, "10000\n", charging, "2147483648\n", false, "99",
	 raw_both},
	{"FullCurrentWrapsToZero", RAW_SOURCE, "10000\n", charging, "4294967296\n", false, "100",
	 raw_both},
	{"LongFigureIsFull", RAW_SOURCE, "123456\n", charging, "0\n", false, "100", raw_both},
	// the marker: 100 at once, neither battery file read
	{"MarkerFull", RAW_SOURCE, "9950\n", discharging, drawing, true, "100", raw_only},
	{"MarkerBelowFull", RAW_SOURCE, "9949\n", discharging, drawing, true, "99", raw_only},
};

const reads percent_only = {PERCENT_READ};
const reads percent_status = {PERCENT_READ, STATUS_READ};
const reads percent_both = {PERCENT_READ, STATUS_READ, CURRENT_READ};

const first_cycle_case percent_cases[] = {
	{"AsReadWithNewline", PERCENT_SOURCE, "85\n", discharging, drawing, false, "85\n",
	 percent_only},
	{"OneDigit", PERCENT_SOURCE, "7\n", discharging, drawing, false, "7\n", percent_only},
	{"NoNewline", PERCENT_SOURCE, "85", discharging, drawing, false, "85", percent_only},
	{"AboveFull", PERCENT_SOURCE, "101\n", charging, "0\n", false, "101", percent_only},
	{"FullDischarging", PERCENT_SOURCE, "100\n", discharging, drawing, false, "99",
	 percent_status},
	{"FullChargingDrawing", PERCENT_SOURCE, "100\n", charging, drawing, false, "99",
	 percent_both},
	{"FullChargingIdle", PERCENT_SOURCE, "100\n", charging, "0\n", false, "100", percent_both},
	// three characters only: 1000 reads as 100
	{"ThousandIsFull", PERCENT_SOURCE, "1000\n", charging, "5\n", false, "100", percent_both},
	{"FullStatusFull", PERCENT_SOURCE, "100\n", "Full\n", "-10\n", false, "100",
	 percent_status},
	// the marker: the line goes out as read, whatever it holds
	{"MarkerFull", PERCENT_SOURCE, "100\n", discharging, drawing, true, "100", percent_only},
	{"MarkerAsRead", PERCENT_SOURCE, "85\n", discharging, drawing, true, "85\n", percent_only},
};

// The prefixes Raw and Percent keep the two tables apart, which lets both have rows called
// BareNewline or FullDischarging.
INSTANTIATE_TEST_SUITE_P(Raw, FirstCycle, testing::ValuesIn(raw_cases),
			 case_name<first_cycle_case>);
INSTANTIATE_TEST_SUITE_P(Percent, FirstCycle, testing::ValuesIn(percent_cases),
			 case_name<first_cycle_case>);

TEST(Marker, ADirectoryCountsAsWell)
{
	fixture_root root;
	root.write(CAPACITY_RAW_FILE, "10000\n");
	// access with F_OK does not look at the file type, so a directory of that name switches the
	// hold off just as a file does.
	root.make_directory(MARKER_FILE);
	daemon_run daemon(root, {RAW_SOURCE});
	const auto seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, "100");
	EXPECT_EQ(seen->reads, raw_only);
}

// ---------------------------------------------------------------------------
// Several cycles: each step sets the battery up for the next cycle, which
// then publishes `published` after reading `files_read`.

struct step {
	// Changes only what it writes; the files keep everything that earlier steps put there.
	std::function<void(const fixture_root&)> prepare;
	std::string published;
	reads files_read;
};

// Runs one daemon through all the steps, so the latch carries over from each to the next. The
// first `prepare` comes before the start because the first cycle does not wait; each later one
// follows the cycle before it and must be done before the next begins. `steps` must not be empty.
void run_steps(const char* source, const std::vector<step>& steps)
{
	fixture_root root;
	steps.front().prepare(root);
	daemon_run daemon(root, {source});
	for (std::size_t i = 0; i < steps.size(); ++i) {
		if (i > 0)
			steps[i].prepare(root);
		const auto seen = daemon.next_cycle();
		// This ends run_steps but not the test that called it, so a caller that loops over sources
		// still goes on to the next one.
		ASSERT_TRUE(seen) << "cycle " << i + 1 << ": " << daemon.problem();
		EXPECT_EQ(seen->published, steps[i].published) << "cycle " << i + 1;
		EXPECT_EQ(seen->reads, steps[i].files_read) << "cycle " << i + 1;
	}
}

// Sets the files named, in order: battery/status, current_now, the source.
auto set(std::string status, std::string current, const char* source_file, std::string line)
{
	// The strings are captured by value because the returned function runs long after the
	// arguments are gone. `source_file` is copied as a pointer only, so it must point to text that
	// lasts, as the file name constants do.
	return [=](const fixture_root& r) {
		r.write(STATUS_FILE, status);
		r.write(CURRENT_FILE, current);
		r.write(source_file, line);
	};
}

// Status and current stay as an earlier step left them: after a Discharging step, a full figure
// set here still meets Discharging.
auto raw_at(std::string line)
{
	return [=](const fixture_root& r) { r.write(CAPACITY_RAW_FILE, line); };
}
auto percent_at(std::string line)
{
	return [=](const fixture_root& r) { r.write(REAL_CAPACITY_FILE, line); };
}
// The marker stays in place for the following steps as well, until marker_off removes it.
auto marker_on(std::function<void(const fixture_root&)> then)
{
	return [=](const fixture_root& r) {
		r.write(MARKER_FILE, "");
		then(r);
	};
}
// The marker has to exist at this point, so a marker_on step comes earlier in the sequence.
auto marker_off(std::function<void(const fixture_root&)> then)
{
	return [=](const fixture_root& r) {
		r.remove(MARKER_FILE);
		then(r);
	};
}

TEST(Sequence, RawLatchesAtFullAndReleasesBelowFull)
{
	// 9960 counts as full, but the negative current holds it at 99; a current of 0 then sets the
	// latch, which keeps 100 even while discharging. 9949 gives 99 and clears it.
	run_steps(
		RAW_SOURCE,
		{
			{set(charging, drawing, CAPACITY_RAW_FILE, "9960\n"), "99", raw_both},
			{set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n"), "100", raw_both},
			// latched: the status is still read, the current no more
			{set(discharging, drawing, CAPACITY_RAW_FILE, "9990\n"), "100", raw_status},
			{raw_at("9949\n"), "99", raw_only},
			// released: full again, but discharging, so back to 99
			{raw_at("9950\n"), "99", raw_status},
		});
}

TEST(Sequence, PercentLatchesAtFullAndReleasesBelowFull)
{
	run_steps(PERCENT_SOURCE,
		  {
			  {set(charging, "-10\n", REAL_CAPACITY_FILE, "100\n"), "99", percent_both},
			  {set(charging, "0\n", REAL_CAPACITY_FILE, "100\n"), "100", percent_both},
			  {set(discharging, drawing, REAL_CAPACITY_FILE, "100\n"), "100",
			   percent_status},
			  {percent_at("99\n"), "99\n", percent_only},
			  {percent_at("100\n"), "99", percent_status},
		  });
}

TEST(Sequence, MarkerFollowedFromTheNextCycle)
{
	// The marker is probed anew in each cycle, so no restart is needed. The 100 in the middle
	// comes from the marker and not from the hold, so no latch is set and 99 returns once the
	// marker is gone.
	run_steps(RAW_SOURCE, {
				      {set(discharging, drawing, CAPACITY_RAW_FILE, "10000\n"),
				       "99", raw_status},
				      {marker_on(raw_at("10000\n")), "100", raw_only},
				      {marker_off(raw_at("10000\n")), "99", raw_status},
			      });
}

TEST(Sequence, PercentLatchSurvivesADipWhileTheMarkerExists)
{
	// With the marker present derive_percent returns before it looks at the figure, so the 99 does
	// not release the hold. The last step shows it: discharging at 100 would give 99 without the
	// old latch.
	run_steps(PERCENT_SOURCE,
		  {
			  {set(charging, "0\n", REAL_CAPACITY_FILE, "100\n"), "100", percent_both},
			  {marker_on(percent_at("99\n")), "99\n", percent_only},
			  {percent_at("100\n"), "100", percent_only},
			  {marker_off(set(discharging, drawing, REAL_CAPACITY_FILE, "100\n")),
			   "100", percent_status},
		  });
}

TEST(Sequence, RawDipClearsTheLatchEvenWithTheMarker)
{
	// Unlike the percent mode, derive_raw looks at the figure before the marker. 9900 becomes
	// 9950, gives 99 and clears the latch, so the last step answers 99 for a discharging battery.
	run_steps(RAW_SOURCE,
		  {
			  {set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n"), "100", raw_both},
			  {marker_on(raw_at("9900\n")), "99", raw_only},
			  {raw_at("10000\n"), "100", raw_only},
			  {marker_off(set(discharging, drawing, CAPACITY_RAW_FILE, "10000\n")),
			   "99", raw_status},
		  });
}

TEST(Sequence, FullWithMarkerLeavesTheRawLatchAlone)
{
	// A full raw figure with the marker gives 100 without touching the latch in either direction.
	// The last step can show 100 while discharging only because the first one latched.
	run_steps(RAW_SOURCE,
		  {
			  {set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n"), "100", raw_both},
			  {marker_on(raw_at("9999\n")), "100", raw_only},
			  {marker_off(set(discharging, drawing, CAPACITY_RAW_FILE, "9999\n")),
			   "100", raw_status},
		  });
}

// A cycle whose source gives no text writes nothing and changes nothing:
// the latch set before it still holds after it.
TEST(NoText, EmptySourceSkipsTheCycleAndKeepsTheLatch)
{
	fixture_root root;
	set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n")(root);
	daemon_run daemon(root, {RAW_SOURCE});
	auto seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	// Makes sure that the latch is set; without it the rest of the test would prove nothing.
	ASSERT_EQ(seen->published, "100");

	set(discharging, drawing, CAPACITY_RAW_FILE, "")(root);
	// A skipped cycle publishes nothing that could be waited for, so its read of the source is
	// awaited instead. Only then is the figure put back, or the empty line might never be seen.
	ASSERT_TRUE(daemon.wait_for_reads(1)) << daemon.problem();
	root.write(CAPACITY_RAW_FILE, "10000\n");
	seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, "100");
	// The first read belongs to the skipped cycle, the other two to the one that published. The
	// current is absent because the latch answered.
	EXPECT_EQ(seen->reads, (reads{RAW_READ, RAW_READ, STATUS_READ}));
}

// The very first cycle has nothing earlier to fall back on: with no text,
// a line with no figure in it, or an error code, it publishes nothing, on
// either file and with the marker too. A 0 from such a line would shut an
// unplugged phone down.
class NoReadingAtStart : public testing::TestWithParam<std::tuple<const char*, const char*, bool>>
{
};

TEST_P(NoReadingAtStart, PublishesNothing)
{
	const auto [source, line, marker] = GetParam();
	const bool raw = std::string(source) == RAW_SOURCE;
	const char* file = raw ? CAPACITY_RAW_FILE : REAL_CAPACITY_FILE;
	const std::string read = raw ? RAW_READ : PERCENT_READ;
	fixture_root root;
	root.write(file, line);
	if (marker)
		root.write(MARKER_FILE, "");
	daemon_run daemon(root, {source});
	ASSERT_TRUE(daemon.wait_for_reads(1)) << daemon.problem();
	root.write(file, raw ? "8500\n" : "85\n");
	const auto seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, raw ? "85" : "85\n");
	EXPECT_EQ(seen->reads, (reads{read, read}));
}

INSTANTIATE_TEST_SUITE_P(Lines, NoReadingAtStart,
			 testing::Combine(testing::Values(RAW_SOURCE, PERCENT_SOURCE),
					  testing::Values("", "-1\n", "\n", "abc\n", "n/a\n", " \n",
							  "-\n"),
					  testing::Bool()));

// A negative capacity_raw is a driver's error code (-10700 after an I2C
// failure, INT_MIN before a gauge's first reading), not an empty battery:
// the cycle writes nothing, the latch holds, and the next figure goes out.
TEST(NoText, ErrorCodeSkipsTheCycleAndKeepsTheLatch)
{
	fixture_root root;
	set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n")(root);
	daemon_run daemon(root, {RAW_SOURCE});
	auto seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	ASSERT_EQ(seen->published, "100");

	// The awaited count runs on through all the skipped cycles, since nothing is published in
	// between to end the series: one read for the first code, three by the last.
	std::size_t skipped = 0;
	// Five characters reach the parser, so "-10700" arrives as "-1070" and "-2147483648" as
	// "-2147". The sign survives the cut, and the sign is what marks an error code.
	for (const char* code : {"-10700\n", "-2147483648\n", "-1\n"}) {
		set(discharging, drawing, CAPACITY_RAW_FILE, code)(root);
		ASSERT_TRUE(daemon.wait_for_reads(++skipped)) << code << ": " << daemon.problem();
	}
	root.write(CAPACITY_RAW_FILE, "10000\n");
	seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, "100");
	// Three reads for the three skipped codes and one for the figure that is published; the status
	// follows only in that last cycle.
	EXPECT_EQ(seen->reads, (reads{RAW_READ, RAW_READ, RAW_READ, RAW_READ, STATUS_READ}));
}

// A directory opens but cannot be read: no text either.
TEST(NoText, SourceThatIsADirectorySkipsTheCycle)
{
	fixture_root root;
	root.remove(CAPACITY_RAW_FILE);
	// The start-up check passes because the path exists. In the cycle open succeeds but read
	// fails, so read_line leaves an empty string and returns true, and the cycle is skipped
	// instead of ending with status 2.
	root.make_directory(CAPACITY_RAW_FILE);
	daemon_run daemon(root, {RAW_SOURCE});
	ASSERT_TRUE(daemon.wait_for_reads(1)) << daemon.problem();
	// The directory must go before a file can take its name. In between the source is absent, and
	// a cycle falling there would be fatal, so both steps belong between two cycles.
	root.remove(CAPACITY_RAW_FILE);
	root.write(CAPACITY_RAW_FILE, "4200\n");
	const auto seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, "42");
	EXPECT_EQ(seen->reads, (reads{RAW_READ, RAW_READ}));
}

// ---------------------------------------------------------------------------
// Files that fail while the daemon runs.

struct failure_case {
	const char* name;
	const char* source;
	std::function<void(const fixture_root&)> before; // set up the first cycle
	// Runs once the first cycle has been seen, so the start-up checks have passed and the failure
	// is met inside the cycle.
	std::function<void(const fixture_root&)> after;  // break something after it
	int status;
	std::string out;
	// The rows that depend on a set latch give "100" here, to prove that it was set before the
	// file goes; the default lets the other rows leave it out.
	std::string first_published = {}; // when given, what the first cycle must publish
};

class FailsMidRun : public testing::TestWithParam<failure_case>
{
};

TEST_P(FailsMidRun, StopsAtTheNextCycle)
{
	const failure_case& c = GetParam();
	fixture_root root;
	c.before(root);
	daemon_run daemon(root, {c.source});
	const auto first = daemon.next_cycle();
	ASSERT_TRUE(first) << daemon.problem();
	// Empty means that the row makes no claim about the first cycle, not that it published
	// nothing.
	if (!c.first_published.empty()) {
		ASSERT_EQ(first->published, c.first_published);
	}
	c.after(root);
	const exit_report report = daemon.wait_exit();
	EXPECT_EQ(report.status, c.status);
	EXPECT_EQ(report.out, c.out);
	EXPECT_EQ(report.err, "");
}

// Both modes print this same line; only the status tells them apart, 1 for raw and 30 for percent.
const std::string current_unreadable =
	"无法读取/sys/class/power_supply/battery/current_now文件，程序强制退出！\n";

// The daemon checks for write access before it opens battery/capacity, so a removed file gives 4
// and is not created again. The rows that remove the current start with a negative one: had the
// hold latched, the current would no longer be read and its loss would go unnoticed.
const failure_case failure_cases[] = {
	{"CapacityRemoved", RAW_SOURCE, nothing,
	 [](const fixture_root& r) { r.remove(CAPACITY_FILE); }, 4,
	 "无法向/sys/class/power_supply/battery/capacity文件写入数据，程序强制退出！\n"},
	{"CapacityBecomesADirectory", PERCENT_SOURCE, nothing,
	 [](const fixture_root& r) {
		 // A directory passes the check for write access but cannot be opened for writing, which
		 // leads past status 4 to status 3.
		 r.remove(CAPACITY_FILE);
		 r.make_directory(CAPACITY_FILE);
	 },
	 3, "无法读取/sys/class/power_supply/battery/capacity文件，程序强制退出！\n"},
	{"RawSourceRemoved", RAW_SOURCE, nothing,
	 [](const fixture_root& r) { r.remove(CAPACITY_RAW_FILE); }, 2,
	 "无法读取/sys/class/power_supply/bms/capacity_raw文件，程序强制退出！\n"},
	{"PercentSourceRemoved", PERCENT_SOURCE, nothing,
	 [](const fixture_root& r) { r.remove(REAL_CAPACITY_FILE); }, 2,
	 "无法读取/sys/class/power_supply/bms/real_capacity文件，程序强制退出！\n"},
	{"StatusRemovedWhenTheHoldNeedsIt", RAW_SOURCE, nothing,
	 [](const fixture_root& r) {
		 // The fixture starts below full, where the status is not read, so the same step raises
		 // the figure to 10000 to make the hold ask for it.
		 r.remove(STATUS_FILE);
		 r.write(CAPACITY_RAW_FILE, "10000\n");
	 },
	 10, "无法读取/sys/class/power_supply/battery/status文件，程序强制退出！\n"},
	// latched, the status is still read every cycle, and its loss is fatal
	{"StatusRemovedWhileLatchedRaw", RAW_SOURCE,
	 set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n"),
	 [](const fixture_root& r) { r.remove(STATUS_FILE); }, 10,
	 "无法读取/sys/class/power_supply/battery/status文件，程序强制退出！\n", "100"},
	{"StatusRemovedWhileLatchedPercent", PERCENT_SOURCE,
	 set("Full\n", "0\n", REAL_CAPACITY_FILE, "100\n"),
	 [](const fixture_root& r) { r.remove(STATUS_FILE); }, 10,
	 "无法读取/sys/class/power_supply/battery/status文件，程序强制退出！\n", "100"},
	{"CurrentRemovedRaw", RAW_SOURCE, set(charging, drawing, CAPACITY_RAW_FILE, "10000\n"),
	 [](const fixture_root& r) { r.remove(CURRENT_FILE); }, 1, current_unreadable},
	{"CurrentRemovedPercent", PERCENT_SOURCE,
	 set(charging, drawing, REAL_CAPACITY_FILE, "100\n"),
	 [](const fixture_root& r) { r.remove(CURRENT_FILE); }, 30, current_unreadable},
};

INSTANTIATE_TEST_SUITE_P(Files, FailsMidRun, testing::ValuesIn(failure_cases),
			 case_name<failure_case>);

// The battery files are only needed when the hold reads them.
TEST(NotNeededNotMissed, StatusAndCurrentGoneBelowFull)
{
	// The files are removed only in the second step because main requires them at the start. 6000
	// is below full, so the hold is not asked and their absence goes unnoticed.
	run_steps(RAW_SOURCE, {
				      {nothing, "50", raw_only},
				      {[](const fixture_root& r) {
					       r.remove(STATUS_FILE);
					       r.remove(CURRENT_FILE);
					       r.write(CAPACITY_RAW_FILE, "6000\n");
				       },
				       "60", raw_only},
			      });
}

TEST(NotNeededNotMissed, CurrentGoneWhileLatched)
{
	// Both sources share one hold, so the latched answer must spare the current in either mode.
	// The second step changes nothing else: status and figure stay as they were.
	for (const char* source : {RAW_SOURCE, PERCENT_SOURCE}) {
		const bool raw = std::string(source) == RAW_SOURCE;
		const char* file = raw ? CAPACITY_RAW_FILE : REAL_CAPACITY_FILE;
		const std::string full = raw ? "10000\n" : "100\n";
		const std::string read = raw ? RAW_READ : PERCENT_READ;
		run_steps(source, {
					  {set(charging, "0\n", file, full),
					   "100",
					   {read, STATUS_READ, CURRENT_READ}},
					  {[](const fixture_root& r) { r.remove(CURRENT_FILE); },
					   "100",
					   {read, STATUS_READ}},
				  });
	}
}

// ---------------------------------------------------------------------------
// The gauge's own bms/capacity: its 0 is the driver asking Android for a
// clean shutdown before the power is cut, and it wins within one cycle,
// whatever the source reads and whatever the hold had latched.

auto gauge_at(std::string line)
{
	return [=](const fixture_root& r) { r.write(GAUGE_FILE, line); };
}
auto with_gauge(std::string gauge, std::function<void(const fixture_root&)> then)
{
	// Whether bms/capacity exists is settled once, before the first cycle, so a test that needs
	// the gauge uses this in its first step; gauge_at alone serves for later ones.
	return [=](const fixture_root& r) {
		gauge_at(gauge)(r);
		then(r);
	};
}

TEST(GaugeEmpty, ItsZeroWinsOverTheRawFigure)
{
	// The source is read before the gauge, and is read even in the cycles where the gauge's 0
	// replaces it.
	const reads raw_gauge = {RAW_READ, GAUGE_READ};
	// The 0 has no lasting effect: at "1" the source's 1500 gives 15 again. An empty line holds no
	// zero and does not count, while "00" consists of zeros only and does.
	run_steps(RAW_SOURCE, {
				      {with_gauge("12\n", raw_at("1500\n")), "15", raw_gauge},
				      // vbatt_low: 0 while the SOC still reads 15 %
				      {gauge_at("0\n"), "0", raw_gauge},
				      {gauge_at("1\n"), "15", raw_gauge},
				      {gauge_at(""), "15", raw_gauge},
				      {gauge_at("00\n"), "0", raw_gauge},
			      });
}

TEST(GaugeEmpty, ItsZeroWinsOverThePercentFigure)
{
	const reads percent_gauge = {PERCENT_READ, GAUGE_READ};
	// The gauge is judged before derive_text runs, so neither the marker nor an empty source,
	// which alone would skip the cycle, keeps the 0 back. That third step still has the "0"
	// written by the second.
	run_steps(
		PERCENT_SOURCE,
		{
			{with_gauge("14\n", percent_at("17\n")), "17\n", percent_gauge},
			{gauge_at("0\n"), "0", percent_gauge},
			// with the marker too, and with a source that gives no text
			{marker_on(percent_at("")), "0", percent_gauge},
			{marker_off(with_gauge("3\n", percent_at("17\n"))), "17\n", percent_gauge},
		});
}

TEST(GaugeEmpty, ItsZeroClearsTheLatch)
{
	const reads raw_gauge = {RAW_READ, GAUGE_READ};
	// The last step tells by its reads as well as its answer that the latch is gone: a set latch
	// would give 100 and leave the current unread.
	run_steps(
		RAW_SOURCE,
		{
			{with_gauge("100\n", set(charging, "0\n", CAPACITY_RAW_FILE, "10000\n")),
			 "100",
			 {RAW_READ, GAUGE_READ, STATUS_READ, CURRENT_READ}},
			{gauge_at("0\n"), "0", raw_gauge},
			// the hold starts again from the beginning
			{with_gauge("100\n", set(charging, drawing, CAPACITY_RAW_FILE, "10000\n")),
			 "99",
			 {RAW_READ, GAUGE_READ, STATUS_READ, CURRENT_READ}},
		});
}

// A gauge that can no longer be opened is no 0: the reading goes out, and
// the phone is not shut down.
TEST(GaugeEmpty, ItsFileGoneIsNoZero)
{
	const reads raw_gauge = {RAW_READ, GAUGE_READ};
	run_steps(RAW_SOURCE,
		  {
			  {with_gauge("15\n", raw_at("1500\n")), "15", raw_gauge},
			  {[](const fixture_root& r) { r.remove(GAUGE_FILE); }, "15", raw_only},
			  {raw_at("1400\n"), "14", raw_only},
		  });
}

// A gauge whose driver registers after the start: the daemon looks for it
// once a minute, reads nothing more meanwhile, and from the twelfth cycle
// on the gauge's rules hold (its 1 % near empty, its 0).
TEST(GaugeEmpty, ReadFromTheMinuteItAppears)
{
	const reads raw_gauge = {RAW_READ, GAUGE_READ};
	std::vector<step> steps = {{raw_at("1500\n"), "15", raw_only},
				   {gauge_at("1\n"), "15", raw_only}};
	while (steps.size() < 11)
		steps.push_back({nothing, "15", raw_only});
	steps.push_back({raw_at("30\n"), "1", raw_gauge});
	steps.push_back({gauge_at("0\n"), "0", raw_gauge});
	run_steps(RAW_SOURCE, steps);
}

// ---------------------------------------------------------------------------
// The end of a charge on gauges whose precise reading stops short of full
// while their own bms/capacity reads 100: QGauge's sys_soc anywhere from
// 98.50 once charge_full is set, fg-gen3/gen4 flagging full at 98.8 %.
TEST(EndOfCharge, FullBesideTheGaugesHundredShows100)
{
	const reads raw_gauge = {RAW_READ, GAUGE_READ};
	const reads raw_gauge_status = {RAW_READ, GAUGE_READ, STATUS_READ};
	for (const bool marker : {false, true}) {
		SCOPED_TRACE(marker ? "hold off" : "hold on");
		const auto hold = [marker](std::function<void(const fixture_root&)> then) {
			return marker ? marker_on(then) : then;
		};
		run_steps(RAW_SOURCE,
			  {
				  {hold(with_gauge("99\n", set(charging, drawing, CAPACITY_RAW_FILE,
							       "9850\n"))),
				   "99", raw_gauge},
				  // fast-charge smoothing: the gauge's 100 while current
				  // still flows in is no end of charge
				  {with_gauge("100\n", raw_at("9887\n")), "99", raw_gauge_status},
				  // the charger has finished
				  {set("Full\n", "0\n", CAPACITY_RAW_FILE, "9887\n"), "100",
				   raw_gauge_status},
				  // a maintenance recharge, then the termination
				  // workaround discharging under Full
				  {set(charging, drawing, CAPACITY_RAW_FILE, "9880\n"), "100",
				   raw_gauge_status},
				  {set("Full\n", "-50000\n", CAPACITY_RAW_FILE, "9870\n"), "100",
				   raw_gauge_status},
				  // unplugged: the reading again, and no end of charge
				  // until the charger says so once more
				  {set(discharging, "350000\n", CAPACITY_RAW_FILE, "9860\n"), "99",
				   raw_gauge_status},
				  {set(charging, "0\n", CAPACITY_RAW_FILE, "9860\n"), "99",
				   raw_gauge_status},
				  {with_gauge("99\n", set(discharging, drawing, CAPACITY_RAW_FILE,
							  "9840\n")),
				   "98", raw_gauge},
			  });
	}
}

// A whole percent stuck short of full (a bq27z561 latched full at 98 %).
TEST(EndOfCharge, RealCapacityBesideTheGaugesHundred)
{
	const reads percent_gauge = {PERCENT_READ, GAUGE_READ};
	const reads percent_gauge_status = {PERCENT_READ, GAUGE_READ, STATUS_READ};
	run_steps(
		PERCENT_SOURCE,
		{
			{with_gauge("100\n", set(charging, drawing, REAL_CAPACITY_FILE, "98\n")),
			 "98\n", percent_gauge_status},
			{set("Full\n", "0\n", REAL_CAPACITY_FILE, "98\n"), "100",
			 percent_gauge_status},
			// the gauge leaves 100: its reading again, status unread
			{with_gauge("99\n", percent_at("98\n")), "98\n", percent_gauge},
			{with_gauge("100\n", set(discharging, drawing, REAL_CAPACITY_FILE, "98\n")),
			 "98\n", percent_gauge_status},
		});
}

// Unplugged beside a gauge that still reads 100 (a bq27z561 keeps its full
// flag until 97.50 %), the end of the charge is over, the marker there or
// not: plugged in again, the reading stays until the charger says Full once
// more. (With the marker a whole percent below full leaves the hold's latch
// alone; this is where it may not.)
TEST(EndOfCharge, UnpluggedBesideTheGaugesHundredEndsIt)
{
	const reads percent_gauge_status = {PERCENT_READ, GAUGE_READ, STATUS_READ};
	for (const bool marker : {false, true}) {
		SCOPED_TRACE(marker ? "hold off" : "hold on");
		const auto hold = [marker](std::function<void(const fixture_root&)> then) {
			return marker ? marker_on(then) : then;
		};
		run_steps(PERCENT_SOURCE,
			  {
				  {hold(with_gauge("100\n", set("Full\n", "0\n", REAL_CAPACITY_FILE,
								"98\n"))),
				   "100", percent_gauge_status},
				  {set(charging, drawing, REAL_CAPACITY_FILE, "98\n"), "100",
				   percent_gauge_status},
				  {set(discharging, "350000\n", REAL_CAPACITY_FILE, "98\n"), "98\n",
				   percent_gauge_status},
				  {set(charging, drawing, REAL_CAPACITY_FILE, "98\n"), "98\n",
				   percent_gauge_status},
				  {set("Full\n", "0\n", REAL_CAPACITY_FILE, "98\n"), "100",
				   percent_gauge_status},
			  });
	}
}
// Below full the status is only a hint: a status that can no longer be
// opened shows the reading, and ends nothing.
TEST(EndOfCharge, StatusGoneBelowFullShowsTheReading)
{
	run_steps(RAW_SOURCE,
		  {
			  {with_gauge("100\n", set("Full\n", "0\n", CAPACITY_RAW_FILE, "9887\n")),
			   "100",
			   {RAW_READ, GAUGE_READ, STATUS_READ}},
			  {[](const fixture_root& r) { r.remove(STATUS_FILE); },
			   "99",
			   {RAW_READ, GAUGE_READ}},
			  {raw_at("9870\n"), "99", {RAW_READ, GAUGE_READ}},
		  });
}

// ---------------------------------------------------------------------------
// Near empty, and a reading that stays bad: never below the gauge's own
// level, and never frozen while the gauge has a figure.

// QGauge holds bms/capacity at 1 % while sys_soc is below 1 %, as long as
// the voltage is above the cutoff: the rounding's 0 would shut the phone
// down early. Only the gauge's own 0 says 0.
TEST(NearEmpty, NeverZeroWhileTheGaugeShowsMore)
{
	const reads raw_gauge = {RAW_READ, GAUGE_READ};
	run_steps(RAW_SOURCE, {
				      {with_gauge("1\n", raw_at("120\n")), "1", raw_gauge},
				      {raw_at("49\n"), "1", raw_gauge},
				      {raw_at("0\n"), "1", raw_gauge},
				      // a gauge that fails its read is still there
				      {gauge_at("x\n"), "1", raw_gauge},
				      {gauge_at("0\n"), "0", raw_gauge},
				      {with_gauge("1\n", raw_at("50\n")), "1", raw_gauge},
			      });
	const reads percent_gauge = {PERCENT_READ, GAUGE_READ};
	run_steps(PERCENT_SOURCE,
		  {
			  {with_gauge("1\n", percent_at("0\n")), "1", percent_gauge},
			  {marker_on(percent_at("0\n")), "1", percent_gauge},
			  {gauge_at("0\n"), "0", percent_gauge},
		  });
	// a phone without the gauge keeps the rounding's 0
	run_steps(RAW_SOURCE, {{raw_at("49\n"), "0", raw_only}});
}

// bq27z561 gives -10700 for as long as its I2C fails, QGauge INT_MIN until
// its first reading: the first cycle keeps the level, each one after it
// publishes the gauge's own whole percent, so the level moves on with it
// and the low-battery warning comes; the first reading again takes over.
class BadReading : public testing::TestWithParam<const char*>
{
};

TEST_P(BadReading, TheGaugesOwnFromTheSecondCycle)
{
	const char* bad = GetParam();
	{
		fixture_root root;
		root.write(GAUGE_FILE, "43\n");
		root.write(CAPACITY_RAW_FILE, "4300\n");
		daemon_run daemon(root, {RAW_SOURCE});
		auto seen = daemon.next_cycle();
		ASSERT_TRUE(seen) << daemon.problem();
		ASSERT_EQ(seen->published, "43");

		root.write(CAPACITY_RAW_FILE, bad);
		ASSERT_TRUE(daemon.wait_for_reads(2)) << '"' << bad << "\": " << daemon.problem();
		root.write(GAUGE_FILE, "42\n");
		seen = daemon.next_cycle();
		ASSERT_TRUE(seen) << '"' << bad << "\": " << daemon.problem();
		EXPECT_EQ(seen->published, "42") << '"' << bad << '"';
		EXPECT_EQ(seen->reads, (reads{RAW_READ, GAUGE_READ, RAW_READ, GAUGE_READ}));
		for (const char* gauge : {"41\n", "100\n", "7\n"}) {
			root.write(GAUGE_FILE, gauge);
			seen = daemon.next_cycle();
			ASSERT_TRUE(seen) << daemon.problem();
			EXPECT_EQ(seen->published + "\n", gauge) << '"' << bad << '"';
		}
		// a gauge that gives no figure either: nothing, then its 0 wins
		root.write(GAUGE_FILE, "-1\n");
		ASSERT_TRUE(daemon.wait_for_reads(2)) << daemon.problem();
		root.write(GAUGE_FILE, "0\n");
		seen = daemon.next_cycle();
		ASSERT_TRUE(seen) << daemon.problem();
		EXPECT_EQ(seen->published, "0");
		root.write(GAUGE_FILE, "39\n");
		root.write(CAPACITY_RAW_FILE, "3850\n");
		seen = daemon.next_cycle();
		ASSERT_TRUE(seen) << daemon.problem();
		EXPECT_EQ(seen->published, "39");
	}
}

INSTANTIATE_TEST_SUITE_P(Lines, BadReading,
			 testing::Values("-10700\n", "-2147483648\n", "\n", "abc\n", ""));

// Without the gauge there is nothing to show instead: nothing is written.
TEST(BadReadingWithoutAGauge, NothingIsWritten)
{
	fixture_root root;
	root.write(CAPACITY_RAW_FILE, "4300\n");
	daemon_run daemon(root, {RAW_SOURCE});
	auto seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	root.write(CAPACITY_RAW_FILE, "-10700\n");
	ASSERT_TRUE(daemon.wait_for_reads(3)) << daemon.problem();
	root.write(CAPACITY_RAW_FILE, "4200\n");
	seen = daemon.next_cycle();
	ASSERT_TRUE(seen) << daemon.problem();
	EXPECT_EQ(seen->published, "42");
	EXPECT_EQ(seen->reads, (reads{RAW_READ, RAW_READ, RAW_READ, RAW_READ}));
}

} // namespace

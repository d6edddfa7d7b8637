// The guard's rules for the level once corvelle has ended, and how it knows
// the module's corvelle, as tables.
#include "daemon_process.h"
#include "keeping.h"
#include "sync_cycle.h"

#include <gtest/gtest.h>

namespace
{

// The level a round of the keeping writes, from the gauge's own percent and
// real_capacity's, each as gauge_percent reads its line.
struct level_case {
	int gauge;
	int real;
	int level;
};

TEST(KeptLevel, TheGaugeFirstAndNeverAZeroItDoesNotSay)
{
	const level_case cases[] = {
		{61, 55, 61},
		{100, 99, 100},
		{0, 55, 0}, // the gauge's 0: the driver asks for a shutdown
		{1, 0, 1},
		{GAUGE_UNREAD, 55, 55},      // a failed read: real_capacity meanwhile
		{GAUGE_UNREAD, 0, NO_LEVEL}, // its 0 beside a gauge that fails is no 0
		{GAUGE_UNREAD, 100, 100},    //
		{NO_GAUGE, 0, 0},            // no gauge on the phone: real_capacity is it
		{NO_GAUGE, 42, 42},          //
		{GAUGE_UNREAD, GAUGE_UNREAD, NO_LEVEL}, // nothing to follow this round
		{GAUGE_UNREAD, NO_GAUGE, NO_LEVEL},
		{NO_GAUGE, GAUGE_UNREAD, NO_LEVEL},
		{NO_GAUGE, NO_GAUGE, NO_LEVEL},
	};
	for (const level_case& c : cases)
		EXPECT_EQ(kept_level(c.gauge, c.real), c.level)
			<< "gauge " << c.gauge << ", real_capacity " << c.real;
}

// Whether a daemon that ended so wrote anything: the statuses of its start
// and of an executable that could not run wrote nothing; a refused write
// (3, 4) wrote nothing only within its first cycle.
struct stop_case {
	int status;
	long seconds;
	bool nothing;
};

TEST(WroteNothing, AtItsStartOrOnItsFirstWrite)
{
	const stop_case cases[] = {
		{7, 300, true},    {20, 300, true}, {231, 300, true}, {6, 300, true},
		{126, 0, true},    {127, 0, true},  {3, 0, true},     {3, 4, true},
		{4, 4, true},      {3, 5, false},   {4, 300, false},  {2, 0, false},
		{10, 0, false},    {1, 300, false}, {30, 300, false}, {143, 0, false},
		{137, 300, false}, {0, 300, false},
	};
	for (const stop_case& c : cases)
		EXPECT_EQ(wrote_nothing(c.status, c.seconds), c.nothing)
			<< "status " << c.status << " after " << c.seconds << " s";
}

// A process's executable link names the module's corvelle, also once an
// update has replaced the file by a rename.
struct link_case {
	const char* link;
	bool names;
};

TEST(NamesExecutable, TheFileOrTheFileReplaced)
{
	const char* path = "/data/adb/modules/corvelle/corvelle";
	const link_case cases[] = {
		{"/data/adb/modules/corvelle/corvelle", true},
		{"/data/adb/modules/corvelle/corvelle (deleted)", true},
		// as a process of another mount namespace's root is named
		{"/tmp/root/data/adb/modules/corvelle/corvelle (deleted)", true},
		{"/tmp/root/data/adb/modules/corvelle/corvelle", true},
		{"/data/adb/modules/corvelle/corvelle (deleted) (deleted)", false},
		{"/data/local/tmp/corvelle", false},
		{"/data/adb/modules/corvelle/corvelle.old", false},
		{"/data/adb/modules/corvelle/corvelle (deleted) ", false},
		{"/data/adb/modules/corvelle/corvell", false},
		{"/data/adb/modules/corvelle/guard", false},
		{"/system/bin/corvelle", false},
		{"", false},
	};
	for (const link_case& c : cases)
		EXPECT_EQ(names_executable(c.link, path), c.names) << c.link;
	EXPECT_FALSE(names_executable("/x", "")) << "no path learnt names nothing";
	EXPECT_FALSE(names_executable("corvelle", "corvelle")) << "a path is absolute";
}

} // namespace

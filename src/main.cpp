// corvelle: publishes the battery-management driver's real battery level
// into the battery's capacity attribute every five seconds.
//
// Usage: corvelle /sys/class/power_supply/bms/real_capacity
//        corvelle /sys/class/power_supply/bms/capacity_raw

#include "fatal_exit.h"
#include "power_supply_files.h"
#include "sync_cycle.h"

#include <string.h>

static void require_file(const char* path)
{
	if (!file_exists(path))
		fatal_exit_with_path(STATUS_FILE_MISSING, FILE_MISSING_FORMAT, path);
}

int main(int argc, char** argv)
{
	if (argc <= 1)
		fatal_exit(STATUS_NO_ARGUMENT, NO_ARGUMENT_TEXT);
	if (argc != 2)
		fatal_exit(STATUS_EXTRA_ARGUMENTS, EXTRA_ARGUMENTS_TEXT);

	require_file(BATTERY_STATUS_PATH);
	require_file(BATTERY_CURRENT_NOW_PATH);
	require_file(BATTERY_CAPACITY_PATH);

	// Only the two paths exactly as written are accepted.
	const char* source_path = argv[1];
	source_mode mode = source_mode::percent;
	if (strcmp(source_path, BMS_REAL_CAPACITY_PATH) == 0)
		mode = source_mode::percent;
	else if (strcmp(source_path, BMS_CAPACITY_RAW_PATH) == 0)
		mode = source_mode::raw;
	else
		fatal_exit_with_path(STATUS_UNSUPPORTED_SOURCE, UNSUPPORTED_SOURCE_FORMAT,
				     source_path);

	require_file(source_path);
	run_sync_cycle(mode, source_path);
}

// How corvelle stops: every failure is fatal on the spot. It prints one line
// on standard output and exits with a status that names the failure point.
#pragma once

// The exit statuses, one per failure point.
enum exit_status : int {
	STATUS_NO_ARGUMENT = 7,           // no real-capacity path given
	STATUS_EXTRA_ARGUMENTS = 20,      // more than the one path given
	STATUS_FILE_MISSING = 999,        // a file needed at start is absent (a parent sees 231)
	STATUS_UNSUPPORTED_SOURCE = 6,    // the path is neither real-capacity file
	STATUS_SOURCE_UNREADABLE = 2,     // the real-capacity file cannot be opened
	STATUS_CAPACITY_NOT_WRITABLE = 4, // battery/capacity may not be written
	STATUS_CAPACITY_UNOPENABLE = 3,   // battery/capacity cannot be opened for writing
	STATUS_STATUS_UNREADABLE = 10,    // battery/status cannot be opened
	// battery/current_now cannot be opened, following capacity_raw or real_capacity
	STATUS_CURRENT_UNREADABLE_RAW = 1,
	STATUS_CURRENT_UNREADABLE_PERCENT = 30,
};

// The lines they print. The formats take the path in place of %s and end in
// their own newline; the plain texts get one added.
inline constexpr char NO_ARGUMENT_TEXT[] = "请传入真实电量文件路径！";
inline constexpr char EXTRA_ARGUMENTS_TEXT[] = "请传入真实电量文件路径，勿传入多余参数！";
inline constexpr char FILE_MISSING_FORMAT[] = "无法找到%s文件，程序强制退出！\n";
inline constexpr char UNSUPPORTED_SOURCE_FORMAT[] =
	"不支持的真实电量文件路径：%s，程序强制退出！\n";
// Statuses 2 and 3 share this one; 3 is a failed open for writing all the same.
inline constexpr char CANNOT_READ_FORMAT[] = "无法读取%s文件，程序强制退出！\n";
inline constexpr char CANNOT_WRITE_FORMAT[] = "无法向%s文件写入数据，程序强制退出！\n";
inline constexpr char STATUS_UNREADABLE_TEXT[] =
	"无法读取/sys/class/power_supply/battery/status文件，程序强制退出！";
// Statuses 1 and 30 share this one.
inline constexpr char CURRENT_UNREADABLE_TEXT[] =
	"无法读取/sys/class/power_supply/battery/current_now文件，程序强制退出！";

// Prints `text` and a newline, then exits with `status`.
[[noreturn]] void fatal_exit(int status, const char* text);

// Prints `format` (one of the formats above) with `path` in place of its %s,
// then exits with `status`.
[[noreturn]] void fatal_exit_with_path(int status, const char* format, const char* path);

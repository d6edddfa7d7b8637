// The files corvelle touches, and the small helpers that touch them.
//
// Every helper opens, uses and closes its file within the one call; no
// descriptor outlives it.
#pragma once

#include <stddef.h>

// The only paths the daemon ever opens or probes.
inline constexpr char BATTERY_STATUS_PATH[] = "/sys/class/power_supply/battery/status";
inline constexpr char BATTERY_CURRENT_NOW_PATH[] = "/sys/class/power_supply/battery/current_now";
inline constexpr char BATTERY_CAPACITY_PATH[] = "/sys/class/power_supply/battery/capacity";
inline constexpr char BMS_REAL_CAPACITY_PATH[] = "/sys/class/power_supply/bms/real_capacity";
inline constexpr char BMS_CAPACITY_RAW_PATH[] = "/sys/class/power_supply/bms/capacity_raw";
// The gauge's own whole percent. Where the phone has it, its 0 is the
// driver asking for a clean shutdown, and it is what the phone shows.
inline constexpr char BMS_CAPACITY_PATH[] = "/sys/class/power_supply/bms/capacity";
inline constexpr char NO_TRICKLE_MARKER_PATH[] = "/data/adb/corvelle/no_trickle";
// The module's record of how corvelle stands, which the guard watches (the
// daemon never opens it).
inline constexpr char STATE_PATH[] = "/data/adb/corvelle/state";

// Which real-capacity file the daemon follows: bms/real_capacity holds a
// whole percentage, bms/capacity_raw hundredths of a percent.
enum class source_mode { percent, raw };

// Something exists at `path` (checked with the real user and group).
bool file_exists(const char* path);

// The process may write `path`; a missing file is not writable.
bool file_writable(const char* path);

// Reads the first line of `path` into `buffer` as fgets would: at most
// size - 1 bytes, stopping after the first newline, which is kept. The
// buffer always ends up holding a NUL-terminated string inside its `size`
// bytes; the string is empty when the file gave no text (an empty file, or
// a read error). Returns false only when the file cannot be opened.
// `size` must be at least 1.
bool read_line(const char* path, char* buffer, size_t size);

// Truncates or creates `path` (rw-rw-rw- less the umask) and writes `text`
// into it in one write, adding nothing. Returns false only when the file
// cannot be opened; a failed write is left for the next cycle to redo.
// Where `written` is given, it says whether the write took the whole text
// (a driver may refuse a figure in the write itself).
bool write_text(const char* path, const char* text, bool* written = nullptr);

// atoi's rules without its undefined overflow: leading white space, one
// optional sign, then decimal digits up to the first other character; no
// digits give 0. The digits wrap in 32-bit two's complement.
int parse_int(const char* text);

// parse_int finds a figure in `text`: after its white space and optional
// sign comes a digit. An empty line, a bare newline or a word holds none.
bool holds_figure(const char* text);

// Appends `text` at `at` with its NUL, within the buffer that ends at
// `end` (one past its last byte), and returns where the NUL went: the
// place for what comes next. nullptr where it does not fit or `at` is
// nullptr already, so that text built of several parts is whole or none.
char* put_text(char* at, char* end, const char* text);

// The same for a whole number in decimal digits, with its minus.
char* put_number(char* at, char* end, long number);

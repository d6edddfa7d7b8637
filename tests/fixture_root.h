// A temporary directory laid out like the device, and the daemon under test
// run chrooted inside it. Paths given to fixture_root are relative to the
// device's root: "sys/class/power_supply/battery/status".
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

inline constexpr char STATUS_FILE[] = "sys/class/power_supply/battery/status";
inline constexpr char CURRENT_FILE[] = "sys/class/power_supply/battery/current_now";
inline constexpr char CAPACITY_FILE[] = "sys/class/power_supply/battery/capacity";
inline constexpr char REAL_CAPACITY_FILE[] = "sys/class/power_supply/bms/real_capacity";
inline constexpr char CAPACITY_RAW_FILE[] = "sys/class/power_supply/bms/capacity_raw";
inline constexpr char GAUGE_FILE[] = "sys/class/power_supply/bms/capacity";
inline constexpr char MARKER_FILE[] = "data/adb/corvelle/no_trickle";

// The arguments the daemon accepts, as it sees them inside its root.
inline constexpr char PERCENT_SOURCE[] = "/sys/class/power_supply/bms/real_capacity";
inline constexpr char RAW_SOURCE[] = "/sys/class/power_supply/bms/capacity_raw";

// The daemon under test runs under an emulator (no empty argument vector
// can be handed through one).
bool daemon_is_emulated();

class fixture_root
{
public:
	// The phone of tests/lib/phone.layout: a battery discharging at 50 %,
	// both BMS files present, no marker.
	fixture_root();
	~fixture_root();
	fixture_root(const fixture_root&) = delete;
	fixture_root& operator=(const fixture_root&) = delete;

	const std::string& dir() const { return root_; }
	std::string path(const std::string& device_path) const;
	void write(const std::string& device_path, const std::string& text) const;
	std::string read(const std::string& device_path) const;
	void remove(const std::string& device_path) const; // a file or a whole directory
	void make_directory(const std::string& device_path) const;
	void make_symlink(const std::string& target, const std::string& device_path) const;

private:
	std::string root_;
};

// One cycle seen from outside: the power-supply files the daemon read since
// it last published ("bms/capacity_raw", "battery/status", ...) in order,
// and the bytes it then wrote into battery/capacity.
struct cycle {
	std::vector<std::string> reads;
	std::string published;
};

struct exit_report {
	int status = -1; // the exit status as a waiting parent sees it; -1: no exit
	std::string out;
	std::string err;
};

// How long a wait for something that must happen may last before it is a
// failure: the shell fixture library's patience too. A passing run never
// comes near it, even on a busy machine.
inline constexpr std::chrono::seconds patience{120};

class daemon_run
{
public:
	// Starts the daemon in `root` with `args`; `program_name` false hands it
	// an argument vector with nothing in it at all.
	daemon_run(const fixture_root& root, const std::vector<std::string>& args,
		   bool program_name = true);
	~daemon_run();
	daemon_run(const daemon_run&) = delete;
	daemon_run& operator=(const daemon_run&) = delete;

	// Waits for the next write of battery/capacity. Empty when the daemon
	// ends or the time runs out first; problem() then says which.
	std::optional<cycle> next_cycle(std::chrono::seconds timeout = patience);

	// Waits until `count` reads have been seen since the last publish, with
	// no publish in between; false otherwise, and problem() says why.
	bool wait_for_reads(std::size_t count, std::chrono::seconds timeout = patience);

	// Waits for the daemon to end, killing it when the time runs out.
	exit_report wait_exit(std::chrono::seconds timeout = patience);

	const std::string& problem() const { return problem_; }

private:
	struct event {
		std::string name;
		unsigned mask;
	};
	bool pump(std::chrono::steady_clock::time_point deadline);
	std::optional<cycle> watch(std::chrono::seconds timeout, std::size_t enough_reads);
	void drain_events();

	const fixture_root& root_;
	pid_t pid_ = -1;
	int out_fd_ = -1;
	int err_fd_ = -1;
	int inotify_fd_ = -1;
	int battery_wd_ = -1;
	std::deque<event> pending_;
	cycle partial_; // what the cycle under way has read so far
	exit_report report_;
	std::string problem_;
};

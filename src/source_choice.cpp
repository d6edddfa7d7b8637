/*
 * Decides which of two battery files the daemon should follow, from one look at their first lines.
 * look_at_the_files reads the lines into the caller's buffers and hands them to choose_source,
 * which judges capacity_raw's scale first and otherwise turns to real_capacity. at_boot may then
 * turn that verdict into another look, counting in a boot_looks that the caller keeps from look to
 * look. The choice can point into the buffers, so they must outlive it.
 */
#include "source_choice.h"

#include "power_supply_files.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

raw_scale scale_of(long raw, long percent)
{
	if (percent <= SCALE_LOW)
		return raw_scale::both;
	// Wide enough for any figure of nine digits times 100.
	const long long r = raw;
	const long long p = percent;
	// Measured in hundredths of a percent, so no division loses anything: 7630 beside 74 is 230
	// off, inside the 500 allowed.
	const long long off = r - p * 100;
	bool hundredths = off >= -SCALE_TOLERANCE * 100 && off <= SCALE_TOLERANCE * 100;
	bool byte = false;
	if (r >= 0 && r <= 255) {
		// Both sides are scaled to stay in whole numbers: 200 beside 60 gives 20000 - 15300 =
		// 4700, under the upper bound of 25 * 255 = 6375.
		const long long byte_off = r * 100 - p * 255;
		byte = byte_off >= -SCALE_TOLERANCE * 255 &&
		       byte_off <= (SCALE_TOLERANCE + SCALE_LAG) * 255;
		// 40 beside 10 passes as a byte and lies 960 hundredths below, within 1000, so it ends as
		// both; 200 beside 60 lies 5800 below and stays a byte.
		if (byte && p * 100 - r <= SCALE_AHEAD * 100)
			hundredths = true;
	}
	if (hundredths)
		return byte ? raw_scale::both : raw_scale::hundredths;
	return byte ? raw_scale::byte : raw_scale::neither;
}

raw_scale scale_against(long raw, const long* percents, size_t count)
{
	// A percent can only strike a scale out, never bring it back: one that says hundredths and one
	// that says byte leave neither. A count of 0 leaves both.
	bool hundredths = true;
	bool byte = true;
	for (size_t i = 0; i < count; ++i) {
		switch (scale_of(raw, percents[i])) {
		case raw_scale::hundredths:
			byte = false;
			break;
		case raw_scale::byte:
			hundredths = false;
			break;
		case raw_scale::neither:
			hundredths = byte = false;
			break;
		case raw_scale::both:
			break;
		}
	}
	if (hundredths)
		return byte ? raw_scale::both : raw_scale::hundredths;
	return byte ? raw_scale::byte : raw_scale::neither;
}

// The whole number a line holds: an optional minus, then digits and
// nothing else, of nine significant digits at most, which no battery
// reading exceeds. False for anything else.
static bool whole_figure(const char* line, long* figure)
{
	const char* digits = line[0] == '-' ? line + 1 : line;
	if (digits[0] == '\0' || strspn(digits, "0123456789") != strlen(digits))
		return false;
	// Leading zeros do not count. Nine digits keep parse_int from wrapping: 999999999 fits in 32
	// bits, while ten digits may not.
	if (strlen(digits + strspn(digits, "0")) > 9)
		return false;
	*figure = parse_int(line);
	return true;
}

// A line's whole number where it is a percentage, 0 to 100.
static bool percent_figure(const char* line, long* percent)
{
	// A line that fails leaves the caller's figure untouched; raw_finding relies on this to keep
	// choice.real at NO_FIGURE.
	long figure = 0;
	if (!whole_figure(line, &figure) || figure < 0 || figure > 100)
		return false;
	*percent = figure;
	return true;
}

const char* finding_word(look_finding finding)
{
	static const char* const words[] = {
		nullptr,          "no_capacity",  "read_only_capacity",
		"no_files",       "raw_error",    "raw_unread",
		"raw_not_number", "gauge_unread", "real_unread",
		"hundredths",     "byte",         "both",
		"neither",
	};
	// Catches a missing word but not two swapped ones: the table must keep look_finding's order.
	static_assert(sizeof words / sizeof *words == static_cast<int>(look_finding::neither) + 1);
	return words[static_cast<int>(finding)];
}

const char* percent_finding_word(percent_finding finding)
{
	// absent gives the word "none", while percent_finding::none gives nullptr.
	static const char* const words[] = {nullptr, "none", "not_percent", "alone"};
	static_assert(sizeof words / sizeof *words == static_cast<int>(percent_finding::alone) + 1);
	return words[static_cast<int>(finding)];
}

static look_finding finding_of(raw_scale scale)
{
	switch (scale) {
	case raw_scale::hundredths:
		return look_finding::hundredths;
	case raw_scale::byte:
		return look_finding::byte;
	case raw_scale::both:
		return look_finding::both;
	case raw_scale::neither:
		break;
	}
	return look_finding::neither;
}

// The finding on capacity_raw, with the figures it read, into `choice`.
static void raw_finding(const look_lines& lines, source_choice& choice)
{
	// A gauge file that is there but gives no text is "?", not nullptr, so it stays the reference
	// and ends in gauge_unread.
	const char* reference = lines.gauge != nullptr ? lines.gauge : lines.shown;
	choice.name = lines.gauge != nullptr ? "bms/capacity" : "battery/capacity";
	choice.line = lines.raw;
	// Noted here but reported last: trouble with capacity_raw or the reference takes precedence.
	bool real_unreadable = false;
	if (lines.real != nullptr && !percent_figure(lines.real, &choice.real))
		real_unreadable = true;
	// An error code: a minus and a digit anywhere after it.
	if (lines.raw[0] == '-' && strpbrk(lines.raw, "0123456789") != nullptr) {
		// Tested before whole_figure, which would accept -10700 as a number.
		choice.finding = look_finding::raw_error;
	} else if (strcmp(lines.raw, "?") == 0) {
		choice.finding = look_finding::raw_unread;
	} else if (!whole_figure(lines.raw, &choice.raw)) {
		choice.finding = look_finding::raw_not_number;
	} else if (reference == nullptr || !percent_figure(reference, &choice.gauge)) {
		choice.line = reference != nullptr ? reference : "?";
		choice.finding = look_finding::gauge_unread;
	} else if (real_unreadable) {
		choice.finding = look_finding::real_unread;
	} else {
		// NO_FIGURE here means real_capacity is absent, since an unreadable one was caught above;
		// the count then leaves it out.
		const long percents[] = {choice.gauge, choice.real};
		choice.finding = finding_of(
			scale_against(choice.raw, percents, choice.real == NO_FIGURE ? 1 : 2));
	}
}

source_choice choose_source(const look_lines& lines)
{
	// Starts as look_again, so a path below that settles nothing asks for another look.
	source_choice choice = {look_verdict::look_again,
				nullptr,
				look_finding::none,
				percent_finding::none,
				nullptr,
				NO_FIGURE,
				NO_FIGURE,
				NO_FIGURE,
				nullptr,
				nullptr};
	if (!lines.capacity_there) {
		choice.verdict = look_verdict::never;
		choice.finding = look_finding::no_capacity;
		return choice;
	}
	if (!lines.capacity_writable) {
		choice.verdict = look_verdict::never;
		choice.finding = look_finding::read_only_capacity;
		return choice;
	}
	if (lines.raw == nullptr && lines.real == nullptr) {
		choice.verdict = look_verdict::never;
		choice.finding = look_finding::no_files;
		return choice;
	}
	choice.real_line = lines.real;
	if (lines.raw != nullptr)
		raw_finding(lines, choice);
	if (choice.finding == look_finding::hundredths) {
		choice.verdict = look_verdict::follow;
		choice.source = BMS_CAPACITY_RAW_PATH;
	} else if (choice.finding != look_finding::real_unread) {
		long percent = 0;
		if (lines.real == nullptr) {
			choice.percent = percent_finding::absent;
			// With real_capacity absent, only a byte ends the search; both, neither or an error
			// code keeps look_again.
			if (choice.finding == look_finding::byte)
				choice.verdict = look_verdict::never;
		} else if (!percent_figure(lines.real, &percent)) {
			choice.percent = percent_finding::not_percent;
		} else {
			choice.percent = percent_finding::alone;
			choice.verdict = look_verdict::follow;
			choice.source = BMS_REAL_CAPACITY_PATH;
		}
	}
	return choice;
}

const char* wait_word_text(wait_word word)
{
	static const char* const words[] = {"-", "first_reading", "given_up", "not_yet"};
	static_assert(sizeof words / sizeof *words == static_cast<int>(wait_word::not_yet) + 1);
	return words[static_cast<int>(word)];
}

wait_word at_boot(source_choice& choice, boot_looks& looks, bool booted)
{
	const bool no_reading_yet = choice.finding == look_finding::raw_error ||
				    choice.finding == look_finding::raw_unread;
	if (choice.verdict == look_verdict::follow && no_reading_yet &&
	    choice.percent == percent_finding::alone) {
		// Compared before counting: with a first_limit of 3, looks one to three wait and the
		// fourth gives up.
		const bool waits = looks.first_reading < looks.first_limit;
		++looks.first_reading;
		if (!waits)
			return wait_word::given_up;
		choice.verdict = look_verdict::look_again;
		choice.source = nullptr;
		return wait_word::first_reading;
	}
	const bool missing = choice.finding == look_finding::no_capacity ||
			     choice.finding == look_finding::no_files;
	if (choice.verdict == look_verdict::never && missing) {
		if (booted)
			++looks.late;
		// Before the boot completes, late stands still. With a late_limit of 3, the first two
		// counted looks wait and the third leaves the verdict at never.
		if (looks.late < looks.late_limit) {
			choice.verdict = look_verdict::look_again;
			return wait_word::not_yet;
		}
	}
	return wait_word::none;
}

const char* look_line(char* line)
{
	line[strcspn(line, "\n")] = '\0';
	// Callers must use the returned pointer: for an empty line it is a static "?", not the buffer.
	return line[0] == '\0' ? "?" : line;
}

// `path`'s first line as a look takes it, in `buffer`: nullptr where the
// file is not there.
static const char* line_of(const char* path, char* buffer, size_t size)
{
	// read_line returns false only when its open fails, so errno is still that of the open.
	// Another error, such as EACCES, gives "?", and the file counts as present.
	if (!read_line(path, buffer, size))
		return errno == ENOENT || errno == ENOTDIR ? nullptr : "?";
	return look_line(buffer);
}

source_choice look_at_the_files(look_buffers& buffers)
{
	// Zeroed so that gauge and shown stay nullptr when they are not read.
	look_lines lines = {};
	lines.capacity_there = file_exists(BATTERY_CAPACITY_PATH);
	if (lines.capacity_there) {
		// Nothing is written: a read-only attribute refuses the open itself.
		const int fd = open(BATTERY_CAPACITY_PATH, O_WRONLY | O_APPEND);
		lines.capacity_writable = fd >= 0;
		if (fd >= 0)
			close(fd);
	}
	lines.raw = line_of(BMS_CAPACITY_RAW_PATH, buffers.raw, sizeof buffers.raw);
	lines.real = line_of(BMS_REAL_CAPACITY_PATH, buffers.real, sizeof buffers.real);
	// The gauge's own figures are read only to check capacity_raw by.
	if (lines.raw != nullptr) {
		lines.gauge = line_of(BMS_CAPACITY_PATH, buffers.gauge, sizeof buffers.gauge);
		if (lines.gauge == nullptr)
			lines.shown =
				line_of(BATTERY_CAPACITY_PATH, buffers.shown, sizeof buffers.shown);
	}
	return choose_source(lines);
}

// guard: what the module does for the phone's safety around corvelle,
// beside it in the module's folder: it runs and watches corvelle, gives the
// level back once it has ended and keeps it in step with the gauge.
//
// Usage: guard give-back STATUS SECONDS
//            battery/capacity takes the gauge's own whole percent, once
//            corvelle has ended with exit STATUS after SECONDS; prints what
//            became of the level (kept, unchanged, frozen or not_written)
//            and the file it came from ("-" for none)
//        guard keep kept|unchanged|watch
//            keeps battery/capacity in step with the gauge every five
//            seconds until corvelle runs again, after a give-back that
//            wrote (kept) or was refused (unchanged), or, where the
//            module's corvelle did not start (watch), once a copy started
//            by hand has run and ended; prints what it meets, a line each
//            (keeping.h names them)
//        guard run SOURCE
//            runs the module's corvelle on SOURCE, its output on descriptor
//            3, until it ends; prints "running PID", "manager
//            none|disable|remove" when the root manager's marks on the
//            module change (corvelle runs on until the reboot), and "ended
//            STATUS" (supervising.h)
//        guard find-daemon PID
//            prints the pid of the module's corvelle: PID when it runs it,
//            else any process that does (a copy started by hand); fails
//            with 1 when none does
//        guard look [LOOKS/LIMIT LATE/LIMIT booted|booting]
//            which real-capacity file corvelle can follow on this phone
//            now (source_choice.h): "VERDICT SOURCE FINDING PERCENT_FINDING
//            NAME RAW GAUGE REAL" (VERDICT 0 to follow SOURCE, 1 to look
//            again, 2 for never; "-" for what it did not find or read),
//            then the line it found wrong, real_capacity's line, and "end",
//            a line each. Given the boot's looks so far (those that found
//            capacity_raw with no reading yet beside real_capacity, and
//            those since the boot completed that found a file missing, each
//            against how many are waited for) and whether the boot has
//            completed, it is the boot's look: the first line goes on with
//            what the wait makes of it (first_reading, given_up, not_yet or
//            "-") and the looks counted with this one, in the same form
//        guard claim <FILE
//            takes the module's start for this boot: an exclusive lock on
//            the file open as its standard input, which the shell that ran
//            it keeps open for as long as it starts, waits for or runs
//            corvelle; fails with 1 while another start holds it

#include "daemon_process.h"
#include "keeping.h"
#include "power_supply_files.h"
#include "source_choice.h"
#include "supervising.h"

#include <string.h>
#include <sys/file.h>
#include <unistd.h>

static int usage()
{
	static const char text[] = "usage: guard give-back STATUS SECONDS\n"
				   "       guard keep kept|unchanged|watch\n"
				   "       guard run SOURCE\n"
				   "       guard find-daemon PID\n"
				   "       guard look [LOOKS/LIMIT LATE/LIMIT booted|booting]\n"
				   "       guard claim <FILE\n";
	[[maybe_unused]] const ssize_t wrote = write(STDERR_FILENO, text, sizeof text - 1);
	return 2;
}

// The text from `start` to `at` on the output, in one write; nothing where
// it did not fit (`at` nullptr).
static void print(const char* start, const char* at)
{
	if (at != nullptr) [[maybe_unused]]
		const ssize_t wrote = write(STDOUT_FILENO, start, static_cast<size_t>(at - start));
}

// A whole number with nothing else on the argument.
static bool number_in(const char* text, long* value)
{
	if (!holds_figure(text) || strspn(text, "0123456789") != strlen(text))
		return false;
	*value = parse_int(text);
	return true;
}

// A look's text for what it did not find or read.
static const char* or_none(const char* text)
{
	return text != nullptr ? text : "-";
}

// A look's word or figure after a space, as it prints them.
static char* put_word(char* at, char* end, const char* word)
{
	return put_text(put_text(at, end, " "), end, or_none(word));
}
static char* put_figure(char* at, char* end, long figure)
{
	if (figure == NO_FIGURE)
		return put_text(at, end, " -");
	return put_number(put_text(at, end, " "), end, figure);
}
static char* put_looks(char* at, char* end, long looks, long limit)
{
	return put_number(put_text(put_number(put_text(at, end, " "), end, looks), end, "/"), end,
			  limit);
}

// "LOOKS/LIMIT": two whole numbers.
static bool looks_in(const char* text, long* looks, long* limit)
{
	const char* slash = strchr(text, '/');
	if (slash == nullptr || slash == text || slash - text > 9 || strlen(slash + 1) > 9)
		return false;
	char number[10] = {};
	memcpy(number, text, static_cast<size_t>(slash - text));
	return number_in(number, looks) && number_in(slash + 1, limit);
}

// A look, the boot's where `looks` is given.
static int look(boot_looks* looks, bool booted)
{
	look_buffers buffers;
	source_choice choice = look_at_the_files(buffers);
	const wait_word word = looks != nullptr ? at_boot(choice, *looks, booted) : wait_word::none;
	char out[512];
	char* const end = out + sizeof out;
	char* at = put_number(out, end, static_cast<long>(choice.verdict));
	at = put_word(at, end, choice.source);
	at = put_word(at, end, finding_word(choice.finding));
	at = put_word(at, end, percent_finding_word(choice.percent));
	at = put_word(at, end, choice.name);
	at = put_figure(at, end, choice.raw);
	at = put_figure(at, end, choice.gauge);
	at = put_figure(at, end, choice.real);
	if (looks != nullptr) {
		at = put_word(at, end, wait_word_text(word));
		at = put_looks(at, end, looks->first_reading, looks->first_limit);
		at = put_looks(at, end, looks->late, looks->late_limit);
	}
	at = put_text(put_text(at, end, "\n"), end, choice.line != nullptr ? choice.line : "");
	at = put_text(put_text(at, end, "\n"), end,
		      choice.real_line != nullptr ? choice.real_line : "");
	print(out, put_text(at, end, "\nend\n"));
	return 0;
}

int main(int argc, char** argv)
{
	if (argc == 4 && strcmp(argv[1], "give-back") == 0) {
		long status = 0;
		long seconds = 0;
		if (!number_in(argv[2], &status) || !number_in(argv[3], &seconds))
			return usage();
		const give_back_result result = give_back(static_cast<int>(status), seconds);
		tell(level_after_word(result.after), or_none(result.from));
		return 0;
	}
	if (argc == 3 && strcmp(argv[1], "keep") == 0) {
		static const struct {
			const char* word;
			keep_start start;
		} starts[] = {{"kept", keep_start::kept},
			      {"unchanged", keep_start::unchanged},
			      {"watch", keep_start::watching}};
		for (const auto& s : starts)
			if (strcmp(argv[2], s.word) == 0) {
				keep_level(s.start);
				return 0;
			}
		return usage();
	}
	if (argc == 3 && strcmp(argv[1], "run") == 0) {
		if (!learn_daemon_path())
			return usage();
		run_daemon(argv[2]);
		return 0;
	}
	if (argc == 3 && strcmp(argv[1], "find-daemon") == 0) {
		long pid = 0;
		if (!number_in(argv[2], &pid) || !learn_daemon_path())
			return usage();
		pid_t found = static_cast<pid_t>(pid);
		if (!is_daemon(found))
			found = find_daemon(0);
		if (found == 0)
			return 1;
		char line[24];
		print(line, put_text(put_number(line, line + sizeof line, found),
				     line + sizeof line, "\n"));
		return 0;
	}
	if (argc == 2 && strcmp(argv[1], "look") == 0)
		return look(nullptr, false);
	if (argc == 5 && strcmp(argv[1], "look") == 0) {
		boot_looks looks = {};
		const bool booted = strcmp(argv[4], "booted") == 0;
		if (!looks_in(argv[2], &looks.first_reading, &looks.first_limit) ||
		    !looks_in(argv[3], &looks.late, &looks.late_limit) ||
		    (!booted && strcmp(argv[4], "booting") != 0))
			return usage();
		return look(&looks, booted);
	}
	if (argc == 2 && strcmp(argv[1], "claim") == 0) {
		// The lock belongs to the open file, which outlives this process
		// in the shell that opened it and in what that shell starts. The
		// standard input is handed on by every shell (mksh keeps the
		// descriptors its exec opened from the programs it runs).
		return flock(STDIN_FILENO, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
	}
	return usage();
}

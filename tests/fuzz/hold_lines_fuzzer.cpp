// Any bytes as the battery's status and current files, read as the hold
// reads them: what a full reading shows, latched or not, and what a reading
// below full shows beside the gauge's own 100.

#include "full_charge_hold.h"
#include "fuzz_file.h"

#include <stdlib.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	char* status_line = read_scratch_line(data, size, 20);
	// Latched, the answer is 100 whatever the status says; unlatched, Full
	// is 100, only Charging goes on to the current, and the rest is 99.
	if (answer_for_status(true, status_line) != hold_answer::show_100)
		abort();
	const auto is = [status_line](const char* word) {
		const size_t length = strlen(word);
		return strncmp(status_line, word, length) == 0 &&
		       (status_line[length] == '\0' ||
			(status_line[length] == '\n' && status_line[length + 1] == '\0'));
	};
	const hold_answer unlatched = answer_for_status(false, status_line);
	const hold_answer expected = is("Full")       ? hold_answer::show_100
				     : is("Charging") ? hold_answer::ask_current
						      : hold_answer::show_99;
	if (unlatched != expected)
		abort();
	// Beside the gauge's 100 below full: Full shows 100 either way; latched,
	// so do Charging and Not charging; nothing else does.
	if (full_below_full(false, status_line) != is("Full"))
		abort();
	if (full_below_full(true, status_line) !=
	    (is("Full") || is("Charging") || is("Not charging")))
		abort();
	free(status_line);

	// An empty current line is no evidence: it never latches.
	char* current_line = read_scratch_line(data, size, 20);
	if (current_line[0] == '\0' && current_finished(current_line))
		abort();
	free(current_line);
	return 0;
}

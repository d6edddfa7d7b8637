// Any bytes as the battery's status and current files, read as the hold
// reads them: what a full reading shows, latched or not.

#include "full_charge_hold.h"
#include "fuzz_file.h"

#include <stdlib.h>
#include <string.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	char* status_line = read_scratch_line(data, size, 20);
	// Latched, the answer is 100 whatever the status says; unlatched, only
	// Charging or Full goes on to the current.
	if (answer_for_status(true, status_line) != hold_answer::show_100)
		abort();
	const hold_answer unlatched = answer_for_status(false, status_line);
	const bool charging_or_full =
		strcmp(status_line, "Charging") == 0 || strcmp(status_line, "Charging\n") == 0 ||
		strcmp(status_line, "Full") == 0 || strcmp(status_line, "Full\n") == 0;
	if (unlatched != (charging_or_full ? hold_answer::ask_current : hold_answer::show_99))
		abort();
	free(status_line);

	// An empty current line is no evidence: it never latches.
	char* current_line = read_scratch_line(data, size, 20);
	if (current_line[0] == '\0' && current_finished(current_line))
		abort();
	free(current_line);
	return 0;
}

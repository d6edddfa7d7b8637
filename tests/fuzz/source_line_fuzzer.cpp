// Any bytes as the real-capacity file: the line the cycle reads at each
// mode's size, the text it derives from it with and without the marker,
// and what the cycle then publishes beside each kind of gauge figure.

#include "fuzz_file.h"
#include "sync_cycle.h"

#include <stdlib.h>
#include <string.h>

// Beside the gauge's own figure: its 0 wins, nothing else says 0 where
// the phone has the gauge, and a second cycle without a reading shows the
// gauge's percent when it has one.
static void settle_beside(derived_text derived, int gauge, unsigned missed)
{
	char gauge_text[5] = "";
	const derived_text settled = settle_text(derived, gauge, missed, gauge_text);
	if (gauge == 0) {
		if (settled.skips || settled.text == nullptr || strcmp(settled.text, "0") != 0)
			abort();
		return;
	}
	if (settled.skips != (derived.skips && (missed == 0 || gauge < 0)))
		abort();
	if (settled.skips || settled.text == nullptr)
		return;
	const int level = parse_int(settled.text);
	if (gauge != NO_GAUGE && level < 1)
		abort();
	if (derived.skips && level != gauge)
		abort();
}

static void derive_from(source_mode mode, bool marker_absent, const char* line, size_t size)
{
	char* value_text = static_cast<char*>(malloc(size));
	memcpy(value_text, line, strlen(line) + 1);
	const derived_text derived = derive_text(mode, marker_absent, value_text);

	if (derived.skips) {
		// Only a line with no figure, or an error code (a negative
		// figure), publishes nothing.
		if (holds_figure(line) && parse_int(line) >= 0)
			abort();
	} else if (derived.text == nullptr) {
		// Only a full reading with the marker absent goes to the hold.
		if (!marker_absent || derived.clears_latch)
			abort();
	} else {
		// Never more than the source allows: three characters either way
		// ("100", two digits, or the line as read), ending inside the buffer
		// when it is the buffer.
		const bool in_buffer = derived.text == value_text;
		const size_t length = in_buffer ? strnlen(value_text, size) : strlen(derived.text);
		if (length > 3 || (in_buffer && length >= size))
			abort();
		// The line goes out as read only in percent mode.
		if (mode == source_mode::percent && (!in_buffer || strcmp(value_text, line) != 0))
			abort();
		// Nothing published reads below 0: Android would shut down on it.
		if (parse_int(derived.text) < 0)
			abort();
	}
	// With the marker the percent hold is left alone.
	if (mode == source_mode::percent && !marker_absent && derived.clears_latch)
		abort();
	// Only a reading that goes out as a figure short of full may still turn
	// into the end of a charge's 100; a full one never is.
	if (derived.below_full && (derived.skips || derived.text == nullptr))
		abort();
	if (derived.below_full && mode == source_mode::percent && parse_int(line) == 100)
		abort();
	static const int gauges[] = {NO_GAUGE, GAUGE_UNREAD, 0, 1, 57, 100};
	for (const int gauge : gauges) {
		settle_beside(derived, gauge, 0);
		settle_beside(derived, gauge, 1);
	}
	free(value_text);
}

// capacity_raw is read up to five characters, real_capacity up to three.
static const struct {
	source_mode mode;
	size_t read_size;
} modes[] = {{source_mode::raw, 6}, {source_mode::percent, 4}};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	for (const auto& m : modes) {
		char* line = read_scratch_line(data, size, m.read_size);
		derive_from(m.mode, true, line, m.read_size);
		derive_from(m.mode, false, line, m.read_size);
		free(line);
	}
	return 0;
}

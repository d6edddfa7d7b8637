// The fuzzers hand their input to the daemon's readers as a file's content,
// through one scratch file per process.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Replaces the scratch file's content with `data` and returns its path.
const char* scratch_file_holding(const uint8_t* data, size_t size);

// Reads the scratch file with read_line into a heap buffer of exactly
// `size` bytes (so that AddressSanitizer sees a byte past it), checks what
// every line read must give, and returns the buffer; the caller frees it.
// `data`/`data_size` are what the file holds.
char* read_scratch_line(const uint8_t* data, size_t data_size, size_t size);

#include "power_supply_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdint.h>
#include <string.h>

static_assert(sizeof(int) == 4, "parse_int wraps in 32 bits");

bool file_exists(const char* path)
{
	return access(path, F_OK) == 0;
}

bool file_writable(const char* path)
{
	return access(path, W_OK) == 0;
}

// No O_CLOEXEC: the daemon has one thread and never starts another program,
// and some C libraries pay for the flag with a second system call.

bool read_line(const char* path, char* buffer, size_t size)
{
	const int fd = open(path, O_RDONLY);
	if (fd < 0)
		return false;

	// Keep reading until a newline arrives, the buffer is full or the file
	// ends, like fgets; a sysfs attribute normally comes in one read.
	size_t used = 0;
	while (used + 1 < size) {
		const ssize_t got = read(fd, buffer + used, size - 1 - used);
		if (got < 0) {
			used = 0; // what an interrupted line left behind is no text
			break;
		}
		if (got == 0)
			break;
		const void* newline = memchr(buffer + used, '\n', static_cast<size_t>(got));
		if (newline != nullptr) {
			used = static_cast<size_t>(static_cast<const char*>(newline) - buffer) + 1;
			break;
		}
		used += static_cast<size_t>(got);
	}
	close(fd);
	buffer[used] = '\0';
	return true;
}

bool write_text(const char* path, const char* text, bool* written)
{
	const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
	if (fd < 0)
		return false;
	// A short or failed write is the caller's to judge: the daemon's next
	// cycle simply writes again.
	const size_t length = strlen(text);
	const ssize_t wrote = write(fd, text, length);
	close(fd);
	if (written != nullptr)
		*written = wrote >= 0 && static_cast<size_t>(wrote) == length;
	return true;
}

// Past parse_int's leading white space.
static const char* past_space(const char* text)
{
	while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
		++text;
	return text;
}

int parse_int(const char* text)
{
	text = past_space(text);
	const bool negative = *text == '-';
	if (*text == '-' || *text == '+')
		++text;
	uint32_t value = 0;
	for (; *text >= '0' && *text <= '9'; ++text)
		value = value * 10U + static_cast<uint32_t>(*text - '0');
	return static_cast<int32_t>(negative ? 0U - value : value);
}

bool holds_figure(const char* text)
{
	text = past_space(text);
	if (*text == '-' || *text == '+')
		++text;
	return *text >= '0' && *text <= '9';
}

char* put_text(char* at, char* end, const char* text)
{
	if (at == nullptr)
		return nullptr;
	const size_t length = strlen(text);
	if (length >= static_cast<size_t>(end - at))
		return nullptr;
	memcpy(at, text, length + 1);
	return at + length;
}

char* put_number(char* at, char* end, long number)
{
	char digits[24];
	char* first = digits + sizeof digits;
	*--first = '\0';
	unsigned long value = number < 0 ? 0UL - static_cast<unsigned long>(number)
					 : static_cast<unsigned long>(number);
	do
		*--first = static_cast<char>('0' + value % 10);
	while ((value /= 10) != 0);
	if (number < 0)
		*--first = '-';
	return put_text(at, end, first);
}

#include "power_supply_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

class FileHelpers : public testing::Test
{
protected:
	void SetUp() override
	{
		const char* tmp = std::getenv("TMPDIR");
		dir_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
		       "/corvelle-unit-XXXXXX";
		ASSERT_NE(mkdtemp(dir_.data()), nullptr);
	}
	void TearDown() override
	{
		for (const char* name : {"file", "made"})
			unlink(path(name).c_str());
		rmdir(path("dir").c_str());
		rmdir(dir_.c_str());
	}
	std::string path(const char* name) const { return dir_ + "/" + name; }
	void put(const std::string& bytes) const
	{
		const int fd = open(path("file").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		ASSERT_GE(fd, 0);
		ASSERT_EQ(write(fd, bytes.data(), bytes.size()),
			  static_cast<ssize_t>(bytes.size()));
		close(fd);
	}
	std::string contents(const char* name) const
	{
		std::string text;
		const int fd = open(path(name).c_str(), O_RDONLY);
		char block[64];
		ssize_t got = 0;
		while (fd >= 0 && (got = read(fd, block, sizeof block)) > 0)
			text.append(block, static_cast<size_t>(got));
		if (fd >= 0)
			close(fd);
		return text;
	}

	std::string dir_;
};

struct line_case {
	const char* bytes;
	std::size_t size;
	const char* line;
};

// Each case reads into a larger buffer full of '#', so that a byte stored
// past `size` would show.
TEST_F(FileHelpers, ReadLineKeepsTheNewlineAndStaysInsideTheBuffer)
{
	const line_case cases[] = {
		{"9962\n", 6, "9962\n"},  // a whole line, newline kept
		{"10000\n", 6, "10000"},  // five bytes fit, the newline does not
		{"123456\n", 6, "12345"}, // a longer figure is cut
		{"85\n", 4, "85\n"},
		{"100\n", 4, "100"},
		{"1000\n", 4, "100"},
		{"85", 4, "85"},           // no newline at the end
		{"7\nsecond\n", 6, "7\n"}, // only the first line
		{"\n", 4, "\n"},           // a bare newline is text
		{"Charging\n", 20, "Charging\n"},
		{"Not charging\n", 20, "Not charging\n"},
		{"a line longer than nineteen bytes\n", 20, "a line longer than "},
		{"42\n", 1, ""}, // room only for the terminator
		{"", 6, ""},     // an empty file gives no text
	};
	for (const line_case& c : cases) {
		put(c.bytes);
		char buffer[32];
		std::memset(buffer, '#', sizeof buffer);
		ASSERT_TRUE(read_line(path("file").c_str(), buffer, c.size)) << c.bytes;
		EXPECT_STREQ(buffer, c.line) << "from \"" << c.bytes << "\", size " << c.size;
		for (std::size_t i = c.size; i < sizeof buffer; ++i)
			ASSERT_EQ(buffer[i], '#') << "byte " << i << " written, size " << c.size;
	}
}

TEST_F(FileHelpers, ReadLineFailsOnlyWhenTheFileCannotBeOpened)
{
	char buffer[6] = "stale";
	EXPECT_FALSE(read_line(path("missing").c_str(), buffer, sizeof buffer));

	// A directory opens but gives no text: the buffer says so instead of
	// keeping what it held.
	ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
	EXPECT_TRUE(read_line(path("dir").c_str(), buffer, sizeof buffer));
	EXPECT_STREQ(buffer, "");
}

TEST_F(FileHelpers, WriteTextReplacesTheWholeFileAndAddsNothing)
{
	put("100\n");
	ASSERT_TRUE(write_text(path("file").c_str(), "99"));
	EXPECT_EQ(contents("file"), "99");
	ASSERT_TRUE(write_text(path("file").c_str(), "85\n"));
	EXPECT_EQ(contents("file"), "85\n");
}

TEST_F(FileHelpers, WriteTextCreatesAMissingFileReadableAndWritableByAll)
{
	const mode_t old_mask = umask(0);
	const bool written = write_text(path("made").c_str(), "50");
	umask(old_mask);
	ASSERT_TRUE(written);
	struct stat made {
	};
	ASSERT_EQ(stat(path("made").c_str(), &made), 0);
	EXPECT_EQ(made.st_mode & 0777, 0666U);
	EXPECT_EQ(contents("made"), "50");
}

TEST_F(FileHelpers, WriteTextFailsWhenTheFileCannotBeOpened)
{
	ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
	EXPECT_FALSE(write_text(path("dir").c_str(), "50"));
	EXPECT_FALSE(write_text((dir_ + "/no/such/dir").c_str(), "50"));
}

TEST_F(FileHelpers, ExistenceAndWritability)
{
	EXPECT_FALSE(file_exists(path("file").c_str()));
	EXPECT_FALSE(file_writable(path("file").c_str()));
	put("1");
	EXPECT_TRUE(file_exists(path("file").c_str()));
	EXPECT_TRUE(file_writable(path("file").c_str()));
	ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
	EXPECT_TRUE(file_exists(path("dir").c_str())); // anything at the path counts
}

// Text put together in a fixed buffer: whole, or none of it where a part
// does not fit, and numbers as their decimal digits.
TEST(PutText, WholeOrNone)
{
	char buffer[8];
	char* const end = buffer + sizeof buffer;
	char* at = put_text(buffer, end, "abc");
	ASSERT_NE(at, nullptr);
	at = put_number(at, end, -42);
	ASSERT_NE(at, nullptr);
	EXPECT_STREQ(buffer, "abc-42");
	EXPECT_EQ(at, buffer + 6);
	EXPECT_NE(put_text(at, end, "x"), nullptr);  // seven bytes and the NUL
	EXPECT_EQ(put_text(at, end, "xy"), nullptr); // no room for the NUL
	EXPECT_EQ(put_text(nullptr, end, ""), nullptr);

	const struct {
		long number;
		const char* text;
	} numbers[] = {{0, "0"},
		       {7, "7"},
		       {100, "100"},
		       {-1, "-1"},
		       {2147483647, "2147483647"},
		       {-9223372036854775807L - 1, "-9223372036854775808"}};
	for (const auto& n : numbers) {
		char digits[24];
		ASSERT_NE(put_number(digits, digits + sizeof digits, n.number), nullptr) << n.text;
		EXPECT_STREQ(digits, n.text);
	}
}

} // namespace

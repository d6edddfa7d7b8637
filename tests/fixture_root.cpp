#include "fixture_root.h"
#include "phone_layout.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(CORVELLE_DAEMON) || !defined(CORVELLE_EMULATOR)
#error "CORVELLE_DAEMON names the daemon under test, CORVELLE_EMULATOR what runs it, or nothing"
#endif

namespace
{

void copy_file(const std::string& from, const std::string& to)
{
	// The mode 0755 below makes the copy executable, since the child starts it with execve.
	const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
	if (in < 0) {
		ADD_FAILURE() << "cannot open " << from << ": " << std::strerror(errno);
		return;
	}
	const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
	char block[65536];
	ssize_t got = 0;
	while (out >= 0 && (got = read(in, block, sizeof block)) > 0)
		if (write(out, block, static_cast<size_t>(got)) != got)
			ADD_FAILURE() << "cannot copy " << from << " to " << to;
	if (out < 0 || got < 0)
		ADD_FAILURE() << "cannot copy " << from << " to " << to;
	close(in);
	if (out >= 0)
		close(out);
}

// Callback for nftw: a nonzero result, here a failed remove, stops the walk.
int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
	return ::remove(path);
}

// Takes over the descriptor and closes it. On a pipe this blocks until the last write end is
// closed.
std::string read_to_end(int fd)
{
	std::string text;
	char block[4096];
	ssize_t got = 0;
	while ((got = read(fd, block, sizeof block)) > 0)
		text.append(block, static_cast<size_t>(got));
	close(fd);
	return text;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string read_all(const std::string& path)
{
	const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	return fd < 0 ? std::string() : read_to_end(fd);
}

void write_all(const std::string& path, const std::string& text)
{
	const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
		ADD_FAILURE() << "cannot write " << path << ": " << std::strerror(errno);
	if (fd >= 0)
		close(fd);
}

// Between fork and exec: report why the child could not start, and stop.
[[noreturn]] void child_failed(int error_fd, const char* what)
{
	char line[256];
	const int length = std::snprintf(line, sizeof line, "%s: %s", what, std::strerror(errno));
	if (length > 0) [[maybe_unused]]
		const ssize_t ignored = write(error_fd, line, static_cast<size_t>(length));
	// _exit skips the exit handlers and stdio buffers copied from the test process, which would
	// otherwise run or be flushed twice.
	_exit(127);
}

bool write_proc(const char* path, const char* text)
{
	// No O_CREAT: these are kernel files. The text goes out in a single write because the kernel
	// takes an id map in one piece.
	const int fd = open(path, O_WRONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	const auto length = static_cast<ssize_t>(std::strlen(text));
	const bool written = write(fd, text, static_cast<size_t>(length)) == length;
	close(fd);
	return written;
}

// Root may chroot directly; anyone else first becomes root of a user
// namespace of its own.
void enter_root(const std::string& root, int error_fd)
{
	if (geteuid() != 0) {
		char uid_map[64];
		char gid_map[64];
		// Both ids must be read before unshare, as afterwards they are unmapped. For user 1000 the
		// line is "0 1000 1": id 0 inside is 1000 outside, for a range of one id.
		std::snprintf(uid_map, sizeof uid_map, "0 %u 1", static_cast<unsigned>(getuid()));
		std::snprintf(gid_map, sizeof gid_map, "0 %u 1", static_cast<unsigned>(getgid()));
		if (unshare(CLONE_NEWUSER) != 0)
			child_failed(error_fd, "not root, and no user namespace to chroot in "
					       "(unshare(CLONE_NEWUSER))");
		// The order matters: without privilege the kernel accepts a gid_map only after setgroups
		// has been denied.
		if (!write_proc("/proc/self/setgroups", "deny") ||
		    !write_proc("/proc/self/uid_map", uid_map) ||
		    !write_proc("/proc/self/gid_map", gid_map))
			child_failed(error_fd, "cannot map the user namespace's root");
	}
	if (chroot(root.c_str()) != 0)
		child_failed(error_fd, "cannot chroot into the fixture root");
	// chroot leaves the working directory where it was, outside the new root, so relative paths
	// would still resolve there.
	if (chdir("/") != 0)
		child_failed(error_fd, "cannot enter the fixture root");
}

// The folders and files of tests/lib/phone.layout in `root`: a row is a
// folder (its path ends in /) or a file and its first line.
void lay_out_phone(const std::string& root)
{
	const std::string table = PHONE_LAYOUT;
	for (std::size_t at = 0, end = 0; at < table.size(); at = end + 1) {
		end = table.find('\n', at);
		if (end == std::string::npos)
			end = table.size();
		const std::string row = table.substr(at, end - at);
		if (row.empty() || row[0] == '#')
			continue;
		const std::size_t gap = row.find_first_of(" \t");
		const std::string where = row.substr(0, gap);
		if (where.back() == '/') {
			for (std::size_t slash = where.find('/'); slash != std::string::npos;
			     slash = where.find('/', slash + 1)) {
				const std::string folder = root + "/" + where.substr(0, slash);
				if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
					ADD_FAILURE() << "cannot make " << folder << ": "
						      << std::strerror(errno);
			}
			continue;
		}
		const std::size_t text =
			gap == std::string::npos ? row.size() : row.find_first_not_of(" \t", gap);
		write_all(root + "/" + where,
			  (text == std::string::npos ? std::string() : row.substr(text)) + "\n");
	}
}

} // namespace

bool daemon_is_emulated()
{
	return CORVELLE_EMULATOR[0] != '\0';
}

fixture_root::fixture_root()
{
	const char* tmp = std::getenv("TMPDIR");
	std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
			      "/corvelle-root-XXXXXX";
	if (mkdtemp(pattern.data()) == nullptr) {
		ADD_FAILURE() << "cannot make a fixture root: " << std::strerror(errno);
		return;
	}
	root_ = pattern;
	chmod(root_.c_str(), 0755);
	lay_out_phone(root_);
	// CORVELLE_TEST_DAEMON names a copy of the same daemon elsewhere, for
	// a user who cannot reach the build folder.
	const char* daemon = std::getenv("CORVELLE_TEST_DAEMON");
	copy_file(daemon != nullptr && daemon[0] != '\0' ? daemon : CORVELLE_DAEMON,
		  path("corvelle"));
	if (daemon_is_emulated())
		copy_file(CORVELLE_EMULATOR, path("emulator"));
}

fixture_root::~fixture_root()
{
	// FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
	// FTW_PHYS removes symlinks themselves instead of following them out of the fixture.
	if (!root_.empty())
		nftw(root_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string fixture_root::path(const std::string& device_path) const
{
	return root_ + "/" + device_path;
}

void fixture_root::write(const std::string& device_path, const std::string& text) const
{
	write_all(path(device_path), text);
}

std::string fixture_root::read(const std::string& device_path) const
{
	return read_all(path(device_path));
}

// A plain remove first: walking a directory opens it, which the watch on
// the power-supply directories would count as a read.
void fixture_root::remove(const std::string& device_path) const
{
	if (::remove(path(device_path).c_str()) != 0 &&
	    nftw(path(device_path).c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS) != 0)
		ADD_FAILURE() << "cannot remove " << device_path;
}

void fixture_root::make_directory(const std::string& device_path) const
{
	if (mkdir(path(device_path).c_str(), 0755) != 0)
		ADD_FAILURE() << "cannot make " << device_path << ": " << std::strerror(errno);
}

void fixture_root::make_symlink(const std::string& target, const std::string& device_path) const
{
	// The target is stored as given. An absolute one resolves inside the fixture for the chrooted
	// daemon, but from the real root for the test process.
	if (symlink(target.c_str(), path(device_path).c_str()) != 0)
		ADD_FAILURE() << "cannot link " << device_path << ": " << std::strerror(errno);
}

daemon_run::daemon_run(const fixture_root& root, const std::vector<std::string>& args,
		       bool program_name)
    : root_(root)
{
	// Everything the child needs is made before the fork.
	std::vector<std::string> words;
	// Under an emulator the daemon's path is the emulator's first argument, and program_name has
	// no effect.
	if (daemon_is_emulated())
		words = {"/emulator", "/corvelle"};
	else if (program_name)
		words = {"/corvelle"};
	words.insert(words.end(), args.begin(), args.end());
	std::vector<char*> argv;
	// argv points into the strings of words, so words must not change from here until the exec.
	for (std::string& word : words)
		argv.push_back(word.data());
	argv.push_back(nullptr);
	const char* program = daemon_is_emulated() ? "/emulator" : "/corvelle";
	char* const no_environment[] = {nullptr};

	// The watches exist before the fork, so even the daemon's first read is seen. Non-blocking
	// mode lets drain_events stop when the queue is empty.
	inotify_fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
	battery_wd_ =
		inotify_add_watch(inotify_fd_, root.path("sys/class/power_supply/battery").c_str(),
				  IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
	const int bms_wd =
		inotify_add_watch(inotify_fd_, root.path("sys/class/power_supply/bms").c_str(),
				  IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
	int out[2];
	int err[2];
	int error_pipe[2];
	if (inotify_fd_ < 0 || battery_wd_ < 0 || bms_wd < 0 || pipe2(out, O_CLOEXEC) != 0 ||
	    pipe2(err, O_CLOEXEC) != 0 || pipe2(error_pipe, O_CLOEXEC) != 0) {
		problem_ = std::string("cannot set up the run: ") + std::strerror(errno);
		ADD_FAILURE() << problem_;
		return;
	}
	const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);

	pid_ = fork();
	if (pid_ == 0) {
		// dup2 clears close-on-exec on the copies, so the standard streams survive execve while
		// the original pipe ends close.
		dup2(null_fd, STDIN_FILENO);
		dup2(out[1], STDOUT_FILENO);
		dup2(err[1], STDERR_FILENO);
		enter_root(root.dir(), error_pipe[1]);
		execve(program, argv.data(), no_environment);
		child_failed(error_pipe[1], "cannot start the daemon in the fixture root");
	}
	// The parent must drop its write ends, or the reads below and in pump would never reach end of
	// file.
	close(null_fd);
	close(out[1]);
	close(err[1]);
	close(error_pipe[1]);
	out_fd_ = out[0];
	err_fd_ = err[0];

	// A successful execve closes the child's end of this pipe and yields empty text; a failure
	// yields its message. Either way the constructor returns only after the outcome is known.
	const std::string why = read_to_end(error_pipe[0]);
	if (pid_ < 0 || !why.empty()) {
		problem_ = pid_ < 0 ? "cannot fork" : why;
		ADD_FAILURE() << problem_;
		if (pid_ > 0)
			waitpid(pid_, nullptr, 0);
		pid_ = -1;
	}
}

daemon_run::~daemon_run()
{
	// The test for a positive pid matters: kill with -1 would signal every process the user may
	// signal.
	if (pid_ > 0) {
		kill(pid_, SIGKILL);
		waitpid(pid_, nullptr, 0);
	}
	for (const int fd : {out_fd_, err_fd_, inotify_fd_})
		if (fd >= 0)
			close(fd);
}

void daemon_run::drain_events()
{
	alignas(struct inotify_event) char block[8192];
	ssize_t got = 0;
	while ((got = read(inotify_fd_, block, sizeof block)) > 0) {
		for (char* at = block; at < block + got;) {
			const auto* raw = reinterpret_cast<const struct inotify_event*>(at);
			// An event about the watched directory itself has no name and is not recorded.
			if (raw->len > 0) {
				const char* dir = raw->wd == battery_wd_ ? "battery/" : "bms/";
				pending_.push_back({dir + std::string(raw->name), raw->mask});
			}
			// Records vary in length: a 16-byte header with a name padded to 16 bytes advances by
			// 32.
			at += sizeof(struct inotify_event) + raw->len;
		}
	}
}

// Waits for more to happen: inotify events or output. False once the
// daemon has ended with nothing left to report, or at the deadline.
bool daemon_run::pump(std::chrono::steady_clock::time_point deadline)
{
	if (pid_ <= 0)
		return false;
	for (;;) {
		// Draining comes before the end-of-output test, so events queued before the daemon ended
		// are still delivered after both pipes have closed.
		drain_events();
		if (!pending_.empty())
			return true;
		if (out_fd_ < 0 && err_fd_ < 0) {
			problem_ = "the daemon ended; it printed: " + report_.out;
			return false;
		}
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		if (left.count() <= 0) {
			problem_ = "timed out waiting for the daemon";
			return false;
		}
		// poll ignores negative descriptors and leaves their revents at 0, so a closed output
		// needs no special case.
		struct pollfd fds[3] = {
			{inotify_fd_, POLLIN, 0}, {out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
		poll(fds, 3, static_cast<int>(left.count()));
		int* outputs[2] = {&out_fd_, &err_fd_};
		std::string* texts[2] = {&report_.out, &report_.err};
		for (int i = 0; i < 2; ++i) {
			if (fds[i + 1].revents == 0)
				continue;
			char block[4096];
			const ssize_t got = read(*outputs[i], block, sizeof block);
			if (got > 0) {
				texts[i]->append(block, static_cast<size_t>(got));
			} else {
				// End of file or an error retires this output; once both are at -1 the daemon
				// counts as ended.
				close(*outputs[i]);
				*outputs[i] = -1;
			}
		}
	}
}

// Follows the daemon until it publishes, or until `enough_reads` reads are
// pending without a publish.
std::optional<cycle> daemon_run::watch(std::chrono::seconds timeout, std::size_t enough_reads)
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	for (;;) {
		// partial_ survives between calls, so reads counted by wait_for_reads still appear in the
		// next cycle. Events beyond enough_reads stay queued.
		while (!pending_.empty() && partial_.reads.size() < enough_reads) {
			const event next = pending_.front();
			pending_.pop_front();
			// A read-only close of battery/capacity is ignored, which also covers the root_.read
			// below. Other files count on read-only closes, so a test reading one of them during a
			// run adds to the cycle, and a test writing battery/capacity looks like a publish.
			if (next.name == "battery/capacity") {
				if ((next.mask & IN_CLOSE_WRITE) != 0) {
					cycle seen = std::move(partial_);
					partial_ = {};
					seen.published = root_.read(CAPACITY_FILE);
					return seen;
				}
			} else if ((next.mask & IN_CLOSE_NOWRITE) != 0) {
				partial_.reads.push_back(next.name);
			}
		}
		if (partial_.reads.size() >= enough_reads || !pump(deadline))
			return std::nullopt;
	}
}

std::optional<cycle> daemon_run::next_cycle(std::chrono::seconds timeout)
{
	// SIZE_MAX is a read count that is never reached, so only a publish, the daemon's end or the
	// deadline stops the wait.
	return watch(timeout, SIZE_MAX);
}

bool daemon_run::wait_for_reads(std::size_t count, std::chrono::seconds timeout)
{
	// count is a total since the last publish: after a wait for 2, a wait for 3 needs one more
	// read. A publish seen here is consumed and next_cycle will not return it.
	if (const auto seen = watch(timeout, count)) {
		problem_ = "published \"" + seen->published + "\" first";
		return false;
	}
	return partial_.reads.size() >= count;
}

exit_report daemon_run::wait_exit(std::chrono::seconds timeout)
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	// The queue must be emptied each time, since pump returns at once while events are pending.
	// These events are discarded.
	while (pump(deadline))
		pending_.clear();
	if (pid_ > 0) {
		// An output still open here means that the deadline passed first. The status then stays
		// -1, as it does after death by a signal; a normal exit with 3 gives 3.
		const bool still_running = out_fd_ >= 0 || err_fd_ >= 0;
		if (still_running)
			kill(pid_, SIGKILL);
		int status = 0;
		waitpid(pid_, &status, 0);
		// The process has been reaped, so the destructor must not signal this pid, and a second
		// call returns the stored report.
		pid_ = -1;
		report_.status = !still_running && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
	return report_;
}

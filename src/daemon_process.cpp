#include "daemon_process.h"

#include "power_supply_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdint.h>
#include <string.h>

// What the kernel appends to the path of an executable removed or replaced
// since the process started it.
static constexpr char DELETED_SUFFIX[] = " (deleted)";

// The module's corvelle: its folder is the guard's own.
static char daemon_path[256];

bool names_executable(const char* link, const char* path)
{
	const size_t length = strlen(path);
	if (length == 0 || path[0] != '/')
		return false;
	// The link's text ends in the path, or in the path replaced; what comes
	// before it is the root of another mount namespace, whose processes the
	// kernel names from there (a shell of su may run in one).
	size_t end = strlen(link);
	const size_t suffix = sizeof DELETED_SUFFIX - 1;
	if (end >= suffix && strcmp(link + end - suffix, DELETED_SUFFIX) == 0)
		end -= suffix;
	return end >= length && strncmp(link + end - length, path, length) == 0;
}

// The target of `link` into `buffer`, NUL-terminated; false when it cannot
// be read or does not fit.
static bool read_link(const char* link, char* buffer, size_t size)
{
	const ssize_t got = readlink(link, buffer, size - 1);
	if (got < 0 || static_cast<size_t>(got) >= size - 1)
		return false;
	buffer[got] = '\0';
	return true;
}

bool learn_daemon_path()
{
	char self[sizeof daemon_path];
	if (!read_link("/proc/self/exe", self, sizeof self))
		return false;
	char* deleted = strstr(self, DELETED_SUFFIX);
	if (deleted != nullptr && deleted[sizeof DELETED_SUFFIX - 1] == '\0')
		*deleted = '\0';
	char* slash = strrchr(self, '/');
	if (slash == nullptr)
		return false;
	slash[1] = '\0';
	char* const end = daemon_path + sizeof daemon_path;
	return put_text(put_text(daemon_path, end, self), end, "corvelle") != nullptr;
}

const char* daemon_executable()
{
	return daemon_path;
}

bool module_has(const char* name)
{
	const char* slash = strrchr(daemon_path, '/');
	if (slash == nullptr)
		return false;
	char path[sizeof daemon_path + 16];
	const size_t folder = static_cast<size_t>(slash + 1 - daemon_path);
	memcpy(path, daemon_path, folder);
	return put_text(path + folder, path + sizeof path, name) != nullptr &&
	       access(path, F_OK) == 0;
}

// The module's corvelle as a file: its device and inode, or none.
struct file_identity {
	bool known;
	dev_t device;
	ino_t inode;
};

static file_identity identity_of(const char* path)
{
	struct stat seen;
	if (stat(path, &seen) != 0)
		return {false, 0, 0};
	return {true, seen.st_dev, seen.st_ino};
}

// "/proc/PID" and `what` after it, in `link` (32 bytes hold any).
static void proc_path(char* link, size_t size, pid_t pid, const char* what)
{
	char* const end = link + size;
	put_text(put_number(put_text(link, end, "/proc/"), end, pid), end, what);
}

// `pid` runs the executable `daemon`: by the link's text, as a process of
// this mount namespace sees it, else by the file itself (a shell of su may
// see the module's folder through another namespace, where the text
// differs but the file is the same).
static bool runs_daemon(pid_t pid, const file_identity& daemon)
{
	if (pid <= 0)
		return false;
	char link[32];
	proc_path(link, sizeof link, pid, "/exe");
	char target[sizeof daemon_path + sizeof DELETED_SUFFIX];
	if (!read_link(link, target, sizeof target))
		return false;
	if (names_executable(target, daemon_path)) {
		// Named from another namespace's root, the text could be another
		// root's module (a container's): the process must share ours.
		proc_path(link, sizeof link, pid, "/root");
		const file_identity root = identity_of(link);
		const file_identity ours = identity_of("/");
		return root.known && ours.known && root.device == ours.device &&
		       root.inode == ours.inode;
	}
	proc_path(link, sizeof link, pid, "/exe");
	const file_identity running = identity_of(link);
	return daemon.known && running.known && running.device == daemon.device &&
	       running.inode == daemon.inode;
}

bool is_daemon(pid_t pid)
{
	return runs_daemon(pid, identity_of(daemon_path));
}

// A directory entry as getdents64 lays it out.
struct linux_dirent64 {
	uint64_t d_ino;
	int64_t d_off;
	unsigned short d_reclen;
	unsigned char d_type;
	char d_name[1];
};

// A process's pid from its /proc entry's name; 0 for any other entry.
static pid_t pid_of(const char* name)
{
	long pid = 0;
	for (const char* at = name; *at != '\0'; ++at) {
		if (*at < '0' || *at > '9' || pid > 99999999)
			return 0;
		pid = pid * 10 + (*at - '0');
	}
	return static_cast<pid_t>(pid);
}

pid_t find_daemon(pid_t except)
{
	const int fd = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return 0;
	alignas(8) char entries[4096];
	const file_identity daemon = identity_of(daemon_path);
	pid_t found = 0;
	for (;;) {
		const long got = syscall(SYS_getdents64, fd, entries, sizeof entries);
		if (got <= 0)
			break;
		for (long at = 0; at < got && found == 0;) {
			const auto* entry = reinterpret_cast<const linux_dirent64*>(entries + at);
			const pid_t pid = pid_of(entry->d_name);
			if (pid != 0 && pid != except && runs_daemon(pid, daemon))
				found = pid;
			at += entry->d_reclen;
		}
		if (found != 0)
			break;
	}
	close(fd);
	return found;
}

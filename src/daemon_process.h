// The module's own corvelle among the running processes, known by the
// executable it runs, whatever it calls itself: the one beside the guard in
// the module's folder. An update replaces that file by a rename, and a
// daemon started before it still runs the old one, which the kernel then
// names with " (deleted)" after its path: that is corvelle too.
#pragma once

#include <sys/types.h>

// Learns where the module's corvelle is, from the guard's own executable.
// False where the guard cannot tell.
bool learn_daemon_path();

// The module's corvelle, as an absolute path; empty before
// learn_daemon_path.
const char* daemon_executable();

// The module's folder holds a file `name` (a mark the root manager sets).
bool module_has(const char* name);

// `pid` runs the module's corvelle.
bool is_daemon(pid_t pid);

// A process that runs the module's corvelle, other than `except`; 0 when
// none does. Reads the process table with fixed buffers only.
pid_t find_daemon(pid_t except);

// Whether `link`, the target of a /proc/PID/exe link, is the executable at
// `path` (an absolute path), or that file replaced since the process started
// it, as this mount namespace or another one names it.
bool names_executable(const char* link, const char* path);

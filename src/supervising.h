// The module's corvelle run and watched until it ends, by the guard: its
// exact exit status, and the root manager's marks on the module while it
// runs. corvelle runs on for this boot whatever the marks say (a module
// disabled or removed in the manager still serves until the reboot).
#pragma once

// What the root manager has set on the module in its folder: the files
// `disable` and `remove`, the second winning.
enum class manager_mark { none, disable, remove };

// The word the module's state file holds for each.
const char* manager_mark_word(manager_mark mark);

// The mark that the files `remove` and `disable` make, where each is there
// or not.
manager_mark mark_of(bool remove, bool disable);

// The marks as they stand now, beside the module's corvelle
// (learn_daemon_path first).
manager_mark manager_mark_now();

// The status a shell reports for a child that ended with `wait_status`:
// its exit status, or 128 + the signal that ended it.
int shell_status(int wait_status);

// Runs the module's corvelle on `source`, its output on descriptor 3 and
// its errors nowhere, and watches it, looking at the marks once a minute.
// Prints a line each on the output: "running PID" once corvelle runs,
// "manager WORD" when the marks change, and "ended STATUS" (a shell's
// status: 126 or 127 when it could not run) once it has ended. Descriptor
// 9, the start's lock, stays with the guard until then.
void run_daemon(const char* source);

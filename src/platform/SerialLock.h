#pragma once
// Lock files of serial devices: "LCK.." and the device's name below /dev ("/" as "_") in a lock
// folder such as /var/lock. Another program's lock is honoured while the process it names runs;
// a lock whose process has ended is stale. Three forms are read: the text form of serial
// terminals and modem tools (the PID as the first number of the file, after blanks, whatever
// follows it: a line break, CR LF, a blank, a NUL, or the program's name and user), the lock
// files of Qt programs (PID, program and host on lines of their own) and the binary form of older
// tools (the PID as four bytes). Four bytes that read both as text and as binary name two
// processes: the lock is held while either runs. A file with no number names no process.
#include <sys/types.h>

#include <functional>
#include <string>

// What the system tells of a process. Tests put in their own answers: a process of another
// user cannot be had where the tests run as root.
struct ProcessProbe {
    // kill(pid, 0): 0, or the errno it fails with (ESRCH: there is no such process; EPERM: one
    // this user may not signal, i.e. another user's).
    std::function<int(long pid)> signal;
    // The state letter of the process ('R', 'S', 'Z' for one that has ended but is not reaped
    // yet, ...); 0 when unknown.
    std::function<char(long pid)> state;
};
// The machine's answers: kill and /proc.
ProcessProbe SystemProcessProbe();

// Whether process `pid` runs: kill finds it (another user's too) and it is no zombie.
bool ProcessRuns(long pid, const ProcessProbe& probe);

struct SerialLock {
    enum class State { None, Held, Stale };
    State state = State::None;
    std::string file;  // the lock file
    long pid = 0;      // the process it names (the running one when held)
    long otherPid = 0;  // not held: the other process four bytes read both ways name, else 0
    uid_t owner = 0;   // the user the file belongs to
};
// The lock on `device` in `lockFolder`: None when there is no lock file, when it is this
// program's own, or when it names no process; Held while a process it names runs; Stale once
// every process it names has ended. A held lock counts whatever its age.
SerialLock ReadSerialLock(const std::string& device, const std::string& lockFolder,
                          const ProcessProbe& probe = SystemProcessProbe());

// The process that holds the lock on `device` in `lockFolder` while it runs: its PID, else 0.
long SerialLockHolder(const std::string& device, const std::string& lockFolder);

// The text for a stale lock that this user may not remove (`reason`: the system's words): it
// names the file, the user it belongs to and the ended process, for an administrator.
std::string StaleLockText(const std::string& device, const SerialLock& lock, const std::string& reason);

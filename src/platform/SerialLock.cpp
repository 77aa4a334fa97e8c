#include "platform/SerialLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The largest PID Linux hands out (PID_MAX_LIMIT): four bytes of text read as a number are far
// beyond it, unless the fourth is a NUL.
constexpr long MaxPid = 4194304;

// The PIDs a lock file's bytes may name, the text reading first; none when they name none.
//  - Text: the first number after leading blanks, whatever follows it (a blank, CR, LF, NUL or
//    words): serial terminals write "      4242 termprog user", some end the PID with CR LF,
//    a blank or a NUL, Qt programs put it on a line of its own.
//  - Binary: four bytes that make a number a PID can be. Four bytes such as "147" and a NUL read
//    both ways (147 and 3,617,841); which one the writer meant cannot be told, so both count.
//    Four bytes hold no words: they read as text only as blanks, the digits and blanks, CR, LF
//    or NULs after them. A binary PID whose lowest byte is a digit is otherwise binary only: read
//    as text it would name a low PID, which the system's own processes hold.
std::vector<long> PidsOf(const char* bytes, ssize_t size) {
    std::vector<long> pids;
    const char* p = bytes;
    const char* end = bytes + size;
    auto ends = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    long number = 0;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9' && number <= MaxPid) number = number * 10 + (*p++ - '0');
    const bool text = size != 4 || std::all_of(p, end, ends);
    if (text && p > digits && number > 0 && number <= MaxPid) pids.push_back(number);
    if (size == 4) {
        std::int32_t binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        if (binary > 0 && binary <= MaxPid && (pids.empty() || binary != pids.front())) pids.push_back(binary);
    }
    return pids;
}

}  // namespace

ProcessProbe SystemProcessProbe() {
    ProcessProbe probe;
    probe.signal = [](long pid) { return ::kill(pid_t(pid), 0) == 0 ? 0 : errno; };
    probe.state = [](long pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(in, line);
        // "PID (name) S ...": the name may hold blanks and parentheses of its own.
        const auto close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ? char(0) : line[close + 2];
    };
    return probe;
}

bool ProcessRuns(long pid, const ProcessProbe& probe) {
    const int answer = probe.signal(pid);
    bool found = answer == 0;
    // kill refuses to signal another user's process: it runs all the same.
    if (answer == EPERM) found = true;
    if (!found) return false;
    // kill still finds a process that has ended until its parent reaps it.
    const char state = probe.state ? probe.state(pid) : char(0);
    return state != 'Z' && state != 'X';
}

SerialLock ReadSerialLock(const std::string& device, const std::string& lockFolder, const ProcessProbe& probe) {
    SerialLock lock;
    std::string name =
        device.rfind("/dev/", 0) == 0 ? device.substr(5) : std::filesystem::path(device).filename().string();
    std::replace(name.begin(), name.end(), '/', '_');
    lock.file = lockFolder + "/LCK.." + name;
    const int fd = ::open(lock.file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return lock;
    struct stat st {};
    char buffer[128] = {};
    const ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, buffer, sizeof buffer - 1) : -1;
    ::close(fd);
    if (n <= 0) return lock;
    const std::vector<long> pids = PidsOf(buffer, n);
    lock.owner = st.st_uid;
    if (pids.empty()) return lock;
    lock.pid = pids.front();
    if (pids.size() > 1) lock.otherPid = pids[1];
    if (std::find(pids.begin(), pids.end(), long(::getpid())) != pids.end()) return lock;
    // Held while any reading names a running process; stale only when none does.
    const auto running = std::find_if(pids.begin(), pids.end(), [&](long pid) { return ProcessRuns(pid, probe); });
    if (running == pids.end()) {
        lock.state = SerialLock::State::Stale;
    } else {
        lock.state = SerialLock::State::Held;
        lock.pid = *running;
        lock.otherPid = 0;
    }
    return lock;
}

long SerialLockHolder(const std::string& device, const std::string& lockFolder) {
    const SerialLock lock = ReadSerialLock(device, lockFolder);
    return lock.state == SerialLock::State::Held ? lock.pid : 0;
}

std::string StaleLockText(const std::string& device, const SerialLock& lock, const std::string& reason) {
    const passwd* user = ::getpwuid(lock.owner);
    const std::string owner = user ? std::string(user->pw_name) : "number " + std::to_string(lock.owner);
    return device + ": the serial port is locked by a stale lock file, " + lock.file + ", of the user " + owner +
           ": the process it names (" + std::to_string(lock.pid) +
           (lock.otherPid ? ", or " + std::to_string(lock.otherPid) + " when read as four bytes" : std::string()) +
           ") has ended, but this user may not remove the file (" + reason + "). An administrator must remove " +
           lock.file + ".";
}

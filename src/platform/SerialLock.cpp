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

namespace {

// The largest PID Linux hands out (PID_MAX_LIMIT): four bytes of a text lock read as a number
// are far beyond it.
constexpr long MaxPid = 4194304;

// The PID of a lock file's bytes; 0 when they name none.
long PidOf(const char* bytes, ssize_t size) {
    if (size == 4) {
        std::int32_t binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        if (binary > 0 && binary <= MaxPid) return binary;
    }
    // The PID, blanks before it in the text form, a line break (or the end) after it.
    const char* p = bytes;
    const char* end = bytes + size;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    long pid = 0;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9' && pid < 100000000) pid = pid * 10 + (*p++ - '0');
    if (p == digits || (p < end && *p != '\n' && *p != '\0') || pid <= 0) return 0;
    return pid;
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
    lock.pid = PidOf(buffer, n);
    lock.owner = st.st_uid;
    if (lock.pid == 0 || lock.pid == long(::getpid())) return lock;
    lock.state = ProcessRuns(lock.pid, probe) ? SerialLock::State::Held : SerialLock::State::Stale;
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
           ") has ended, but this user may not remove the file (" + reason + "). An administrator must remove " +
           lock.file + ".";
}

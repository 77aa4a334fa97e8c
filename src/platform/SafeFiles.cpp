#include "platform/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace safefiles {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

std::string Reason(int error) { return std::strerror(error); }

std::string KindProblem(mode_t mode) {
    if (S_ISLNK(mode)) return "is a symbolic link";
    return "is not a regular file";
}

bool WriteAll(int fd, const std::string& bytes, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason(n < 0 ? errno : EIO);
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
    bytes.clear();
    // A handle on the name itself: opening it this way neither follows a link nor acts on a FIFO
    // or a device (a waiting writer stays put, a serial line is not raised).
    Descriptor named(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (named.fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(named.fd, &st) != 0) {
        error = Reason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = KindProblem(st.st_mode);
        return false;
    }
    // The very file just checked is opened for reading through its handle; where that way is
    // missing (no /proc), the name is opened again and must still be the same file.
    const std::string self = "/proc/self/fd/" + std::to_string(named.fd);
    Descriptor file(::open(self.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) file.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino ||
        !S_ISREG(opened.st_mode)) {
        error = "was replaced while it was opened";
        return false;
    }
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason(errno);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    return true;
}

bool ReplaceRegularFile(const std::string& path, const std::string& bytes, std::string& error) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!IsPlainFileName(name)) {
        error = "is no file name";
        return false;
    }
    // Every step below works inside this one folder, whatever happens to its name meanwhile.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) {
        error = Reason(errno);
        return false;
    }
    mode_t mode = 0;
    struct stat st {};
    if (::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = KindProblem(st.st_mode);
            return false;
        }
        mode = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    } else {
        error = Reason(errno);
        return false;
    }

    // A new hidden file beside the target, created exclusively (never an existing name or link).
    std::random_device random;
    std::string temporary;
    Descriptor file(-1);
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = "." + name + ".new-" + std::to_string(random() % 1000000000u);
        file.fd = ::openat(dir.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) {
        error = Reason(errno);
        return false;
    }
    bool ok = WriteAll(file.fd, bytes, error);
    if (ok && ::fchmod(file.fd, mode) != 0) {
        error = Reason(errno);
        ok = false;
    }
    if (ok && ::fsync(file.fd) != 0) {
        error = Reason(errno);
        ok = false;
    }
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0 && ok) {
        error = Reason(errno);
        ok = false;
    }
    // The rename replaces the name itself: a link put there meanwhile is replaced, never followed.
    if (ok && ::renameat(dir.fd, temporary.c_str(), dir.fd, name.c_str()) != 0) {
        error = Reason(errno);
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dir.fd, temporary.c_str(), 0);
        return false;
    }
    ::fsync(dir.fd);  // the new name survives a crash
    return true;
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace safefiles

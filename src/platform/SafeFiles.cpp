#include "platform/SafeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <string_view>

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

// Temporary files of a write are named TemporaryPrefix (a dot, the file's name, TempMark) and
// TempRandomChars letters and digits in turn, beside the file: a mark no one types and a random
// part no word has, so an operator's own file (".station.rds.save-backup") never matches. The
// writer holds an exclusive lock on its temporary file until it has
// been renamed or removed; locks end with their process, so a temporary file that can be locked
// belongs to a write that died (killed, power cut). The age is a second guard: a running write
// finishes within seconds, and a file younger than StaleAfterSeconds could belong to a write that
// has just created it and not yet locked it.
constexpr std::string_view TempMark = ".~save~";
constexpr std::size_t TempRandomChars = 8;
constexpr time_t StaleAfterSeconds = 60;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsOwnTemporary(std::string_view name, const std::string& prefix) {
    if (name.size() != prefix.size() + TempRandomChars || name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view random = name.substr(prefix.size());
    for (std::size_t i = 0; i < random.size(); ++i)
        if (i % 2 == 0 ? !IsLetter(random[i]) : !IsDigit(random[i])) return false;
    return true;
}

std::size_t NameMax(int dirFd) {
    const long max = ::fpathconf(dirFd, _PC_NAME_MAX);
    return max > 0 ? std::size_t(max) : 255;
}

// Removes the temporary files of earlier writes of `name` that died midway.
void ClearStaleTemporaries(int dirFd, const std::string& prefix) {
    const int listFd = ::dup(dirFd);
    if (listFd < 0) return;
    DIR* listing = ::fdopendir(listFd);
    if (!listing) {
        ::close(listFd);
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsOwnTemporary(entry->d_name, prefix)) continue;
        // Read-write: on network file systems an exclusive lock needs a file open for writing.
        Descriptor file(::openat(dirFd, entry->d_name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.fd < 0) continue;
        struct stat st {};
        if (::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= StaleAfterSeconds &&
            ::flock(file.fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

std::string UserName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? std::string(user->pw_name) : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    const group* g = ::getgrgid(gid);
    return g ? std::string(g->gr_name) : std::to_string(gid);
}

// A rename needs only the folder's permission, not the file's: the file's own say is asked here,
// as a write into it would ask it (a read-only mount says so as well).
bool MayWrite(int dirFd, const std::string& name, const struct stat& old, std::string& error) {
    if (::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) == 0) return true;
    if (errno != EACCES && errno != EPERM)
        error = Reason(errno);
    else if (old.st_uid == ::geteuid())
        error = "the file is read-only, so it is not replaced";
    else
        error = "the file belongs to " + UserName(old.st_uid) + " and this user may not write it, so it is not replaced";
    return false;
}

// The new file becomes the old one's owner's and group's. Only root may give a file away: a user
// saving another user's file would make it their own, so such a save is refused (writing the
// file in place instead would lose the guarantee that a failed or killed save leaves the old
// file whole).
bool KeepOwner(int fd, const struct stat& old, std::string& error) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        error = Reason(errno);
        return false;
    }
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    const uid_t owner = now.st_uid == old.st_uid ? uid_t(-1) : old.st_uid;
    const gid_t group = now.st_gid == old.st_gid ? gid_t(-1) : old.st_gid;
    if (::fchown(fd, owner, group) == 0) return true;
    if (errno != EPERM)
        error = Reason(errno);
    else if (owner != uid_t(-1))
        error = "the file belongs to " + UserName(old.st_uid) +
                ", and a save by this user would make it this user's, so it is not replaced";
    else
        error = "the file's group is " + GroupName(old.st_gid) +
                ", which this user cannot give a file, so it is not replaced";
    return false;
}

}  // namespace

std::string KindOfFile(unsigned mode) {
    const mode_t m = mode_t(mode);
    if (S_ISREG(m)) return "a regular file";
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO (named pipe)";
    if (S_ISCHR(m)) return "a character device";
    if (S_ISBLK(m)) return "a block device";
    if (S_ISSOCK(m)) return "a socket";
    if (S_ISLNK(m)) return "a symbolic link";
    return "no regular file";
}

std::string TemporaryPrefix(const std::string& name, std::size_t nameMax) {
    const std::size_t fixed = 1 + TempMark.size() + TempRandomChars;
    std::size_t keep = std::min(name.size(), nameMax > fixed ? nameMax - fixed : 0);
    // Never half a character: UTF-8 continuation bytes go with the character they belong to.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    std::string prefix(1, '.');
    prefix.append(name, 0, keep);
    prefix.append(TempMark);
    return prefix;
}

unsigned NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return unsigned(0666 & ~mask);
}

bool WriteBesideAndRename(int dirFd, const std::string& name, const std::string& bytes, const struct stat* old,
                          std::string& error) {
    // No file is made under a name no one could type or see whole (a line break, a TAB).
    if (!IsPlainFileName(name)) {
        error = "is no file name";
        return false;
    }
    if (old && !MayWrite(dirFd, name, *old, error)) return false;
    const mode_t mode = old ? old->st_mode & 07777 : mode_t(NewFileMode());
    const std::string prefix = TemporaryPrefix(name, NameMax(dirFd));
    ClearStaleTemporaries(dirFd, prefix);

    // A new file of its own, created exclusively (never an existing name or link).
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr char Digits[] = "0123456789";
    std::random_device random;
    std::string temporary;
    Descriptor file(-1);
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = prefix;
        for (std::size_t i = 0; i < TempRandomChars; ++i)
            temporary.push_back(i % 2 == 0 ? Letters[random() % 52] : Digits[random() % 10]);
        file.fd = ::openat(dirFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) {
        // The file itself could be written: it is its folder that refuses the new file beside it.
        if (old && (errno == EACCES || errno == EPERM))
            error = "the folder does not let this user create files in it (" + Reason(errno) +
                    "), so the file is not replaced";
        else
            error = Reason(errno);
        return false;
    }
    // The lock lives on the open file, so a second descriptor keeps it after the first is closed,
    // until the temporary file has its final name (or is removed).
    Descriptor lock(::dup(file.fd));
    if (lock.fd >= 0) ::flock(lock.fd, LOCK_EX);
    // The owner first: a change of owner clears the set-user and set-group bits that the mode
    // then gives back.
    bool ok = !old || KeepOwner(file.fd, *old, error);
    ok = ok && WriteAll(file.fd, bytes, error);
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
    if (ok && ::renameat(dirFd, temporary.c_str(), dirFd, name.c_str()) != 0) {
        // A folder with the sticky bit lets only a file's owner replace it.
        if (old && (errno == EACCES || errno == EPERM))
            error = "the folder does not let this user replace the file (" + Reason(errno) + "), so it is not replaced";
        else
            error = Reason(errno);
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dirFd, temporary.c_str(), 0);
        return false;
    }
    ::fsync(dirFd);  // the new name survives a crash
    return true;
}


bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error,
                     std::uint64_t* size) {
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
    if (size) *size = std::max<std::uint64_t>(std::uint64_t(opened.st_size), got);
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
    struct stat st {};
    const struct stat* old = nullptr;
    if (::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = KindProblem(st.st_mode);
            return false;
        }
        old = &st;
    } else if (errno != ENOENT) {
        error = Reason(errno);
        return false;
    }

    return WriteBesideAndRename(dir.fd, name, bytes, old, error);
}

bool IsPlainFileName(const std::string& name) {
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && !control;
}

}  // namespace safefiles

// Another program's lock on a serial device, and the advice for a device this user may not open.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/QtSerialPort.h"

namespace {

// A pseudo-terminal for the port, a lock folder of its own, a process that runs (a child that
// sleeps until it is ended), the PID of one that has ended and one that has ended but is not
// reaped yet (a zombie). Their PIDs in the binary form read as no text (their lowest byte is no
// digit or blank), so that each names one process in every form.
class SerialLock : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/rdsdesk-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        lockFolder = folder;
        char name[128] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        device = name;
        auto readsAsText = [](pid_t pid) {
            const char low = char(pid & 0xFF);
            return (low >= '0' && low <= '9') || low == ' ' || low == '\t';
        };
        do {
            if (live > 0) {
                ::kill(live, SIGKILL);
                ::waitpid(live, nullptr, 0);
            }
            live = ::fork();
            ASSERT_GE(live, 0);
            if (live == 0) {
                for (;;) ::pause();
            }
        } while (readsAsText(live));
        do {
            dead = ::fork();
            ASSERT_GE(dead, 0);
            if (dead == 0) ::_exit(0);
            ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
        } while (readsAsText(dead));
        do {
            if (zombie > 0) ::waitpid(zombie, nullptr, 0);
            zombie = ::fork();
            ASSERT_GE(zombie, 0);
            if (zombie == 0) ::_exit(0);
            siginfo_t info{};
            ASSERT_EQ(::waitid(P_PID, id_t(zombie), &info, WEXITED | WNOWAIT), 0);  // ended, left unreaped
        } while (readsAsText(zombie));
    }
    void TearDown() override {
        if (live > 0) {
            ::kill(live, SIGKILL);
            ::waitpid(live, nullptr, 0);
        }
        if (zombie > 0) ::waitpid(zombie, nullptr, 0);
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
        std::error_code ec;
        std::filesystem::remove_all(lockFolder, ec);
    }
    // The lock file of the pseudo-terminal, as a serial program names it.
    std::string LockFile() const {
        std::string name = device.substr(5);  // below /dev
        for (char& c : name)
            if (c == '/') c = '_';
        return lockFolder + "/LCK.." + name;
    }
    void Lock(const std::string& text) const { std::ofstream(LockFile(), std::ios::binary) << text; }
    static std::string TextForm(long pid) {
        char text[16];
        std::snprintf(text, sizeof text, "%10ld\n", pid);
        return text;
    }
    static std::string QtForm(long pid) { return std::to_string(pid) + "\nminiterm\nstudio-host\n"; }
    static std::string BinaryForm(long pid) {
        const std::int32_t value = std::int32_t(pid);
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Opens the pseudo-terminal through a port that looks in the lock folder only.
    bool Open(QtSerialPort& port) const {
        port.setLockFolders({lockFolder});
        port.setDevicePath(device);
        const bool opened = port.open();
        port.close();
        return opened;
    }
    bool MasterGotBytes() const {
        const int flags = ::fcntl(master, F_GETFL);
        ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
        char byte;
        return ::read(master, &byte, 1) > 0;
    }

    std::string lockFolder, device;
    int master = -1, slave = -1;
    pid_t live = -1, dead = -1, zombie = -1;
};

TEST_F(SerialLock, HolderIsALiveProcessOtherThanThisOneInEitherForm) {
    struct Case {
        const char* what;
        std::string lock;  // "" for no lock file
        long holder;
    } cases[] = {
        {"text form, live", TextForm(live), live},
        {"Qt form, live", QtForm(live), live},
        {"text form, ended", TextForm(dead), 0},
        {"Qt form, ended", QtForm(dead), 0},
        {"this program's own", TextForm(::getpid()), 0},
        {"no PID in it", "locked\n", 0},
        {"an empty file", "", 0},
        {"a PID of 0", TextForm(0), 0},
    };
    EXPECT_EQ(SerialLockHolder(device, lockFolder), 0) << "no lock file";
    for (const auto& c : cases) {
        Lock(c.lock);
        EXPECT_EQ(SerialLockHolder(device, lockFolder), c.holder) << c.what;
    }
}

// A live holder keeps the port: "in use" with its PID, and the device is not opened (nothing is
// written, its settings stay as they were). A stale lock is taken over and the port opens.
TEST_F(SerialLock, ALiveHolderKeepsThePortAStaleLockIsTakenOver) {
    struct Case {
        const char* what;
        std::string lock;
        bool opens;
    } cases[] = {
        {"text form, live", TextForm(live), false},
        {"Qt form, live", QtForm(live), false},
        {"text form, ended", TextForm(dead), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lock(c.lock);
        termios before{};
        ASSERT_EQ(::tcgetattr(slave, &before), 0);
        QtSerialPort port;
        port.setLockFolders({lockFolder});
        port.setDevicePath(device);
        ASSERT_EQ(port.open(), c.opens) << port.errorText();
        if (c.opens) {
            port.close();
            continue;
        }
        EXPECT_NE(port.errorText().find("in use by another program"), std::string::npos) << port.errorText();
        EXPECT_NE(port.errorText().find(std::to_string(live)), std::string::npos) << port.errorText();
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.write(Bytes{0x05}));
        EXPECT_FALSE(MasterGotBytes());
        termios after{};
        ASSERT_EQ(::tcgetattr(slave, &after), 0);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
    }
}

// A lock counts while its process runs, in every form: a zombie (ended, not reaped yet, though
// kill still finds it) has ended, and the binary form is read as a PID, honoured however old.
// A stale lock is removed and the port opens.
TEST_F(SerialLock, ALockCountsWhileItsProcessRunsInEveryForm) {
    const struct {
        const char* what;
        std::string lock;
        bool old;  // written an hour ago
        bool opens;
    } cases[] = {
        {"text form, zombie", TextForm(zombie), false, true},
        {"Qt form, zombie", QtForm(zombie), false, true},
        {"binary form, live, an hour old", BinaryForm(live), true, false},
        {"binary form, live", BinaryForm(live), false, false},
        {"binary form, ended", BinaryForm(dead), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lock(c.lock);
        if (c.old)
            std::filesystem::last_write_time(LockFile(),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        QtSerialPort port;
        ASSERT_EQ(Open(port), c.opens) << port.errorText();
        EXPECT_EQ(std::filesystem::exists(LockFile()), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(port.errorText(), device + ": the serial port is in use by another program (process " +
                                            std::to_string(live) + ").");
        }
    }
}

// What the system says of the process a lock names decides, also where the tests cannot make the
// answer happen: a process of another user, which this user may not signal (EPERM), runs.
TEST_F(SerialLock, AProcessThisUserMayNotSignalHoldsItsLock) {
    constexpr long Pid = 4000321;  // asked of the probe only
    const struct {
        const char* what;
        int signal;  // kill's answer
        char state;
        bool opens;
    } cases[] = {
        {"another user's process", EPERM, 'S', false},
        {"this user's process", 0, 'R', false},
        {"no such process", ESRCH, 0, true},
        {"another user's zombie", EPERM, 'Z', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lock(TextForm(Pid));
        QtSerialPort port;
        port.setProcessProbe({[&c](long pid) { return pid == Pid ? c.signal : ESRCH; },
                              [&c](long pid) { return pid == Pid ? c.state : char(0); }});
        ASSERT_EQ(Open(port), c.opens) << port.errorText();
        EXPECT_EQ(std::filesystem::exists(LockFile()), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(port.errorText(), device + ": the serial port is in use by another program (process 4000321).");
        }
    }
}

// Lock files as other programs write them: the PID is the first number of the file, whatever
// follows it. A live holder's lock, two minutes old (past the grace the port library gives a lock
// it cannot read before removing it), keeps the port; the same form naming an ended process is
// removed and the port opens. A file with no number names no process: this program's own check
// neither honours nor removes it.
TEST_F(SerialLock, ThePidIsTheFirstNumberOfTheFileWhateverFollowsIt) {
    using Form = std::string (*)(long pid);
    const struct {
        const char* what;
        Form form;
    } forms[] = {
        {"PID, program and user on one line",
         [](long pid) {
             char text[48];
             std::snprintf(text, sizeof text, "%10ld termprog nobody\n", pid);
             return std::string(text);
         }},
        {"PID ended by CR LF", [](long pid) { return std::to_string(pid) + "\r\n"; }},
        {"PID followed by a blank", [](long pid) { return std::to_string(pid) + " \n"; }},
        {"PID followed by a blank, no line break", [](long pid) { return "  " + std::to_string(pid) + " "; }},
        {"PID ended by a NUL", [](long pid) { return std::to_string(pid) + std::string(1, '\0'); }},
        {"PID followed by words at once", [](long pid) { return std::to_string(pid) + "termprog\n"; }},
    };
    for (const auto& f : forms) {
        for (const bool running : {true, false}) {
            SCOPED_TRACE(std::string(f.what) + (running ? ", live" : ", ended"));
            const pid_t pid = running ? live : dead;
            Lock(f.form(pid));
            std::filesystem::last_write_time(LockFile(),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
            EXPECT_EQ(SerialLockHolder(device, lockFolder), running ? long(pid) : 0);
            QtSerialPort port;
            EXPECT_EQ(Open(port), !running) << port.errorText();
            EXPECT_EQ(std::filesystem::exists(LockFile()), running);
            if (running) {
                EXPECT_EQ(port.errorText(), device + ": the serial port is in use by another program (process " +
                                                std::to_string(pid) + ").");
            }
        }
    }
    Lock("locked by a program\n");
    QtSerialPort port;
    EXPECT_TRUE(Open(port)) << port.errorText();
    EXPECT_TRUE(std::filesystem::exists(LockFile())) << "a file with no number is not removed as stale";
}

// Four bytes that read both as a text PID and as a binary one ("147" and a NUL is 147 as text and
// 3,617,841 as a binary number): the lock is held while either reading names a running process,
// and removed only when neither does. Four bytes hold no words: a digit followed by a letter or a
// control byte is binary only ("1G" and two NULs is 18,225; "4", 0x12 and two NULs is 4,660), as
// the low PID the digit would name runs on every system. A text PID of four bytes ends in a
// blank, tab, CR, LF or NUL ("123" and LF is 123, never the binary 171,127,345; "123" and a
// blank is 123, never 540,226,097: both are beyond any PID, so a blank not taken as the end of
// the text would leave the lock naming no process), and four NUL bytes name no process (PID 0
// would be the caller's own process group): such a lock is neither honoured nor removed. The
// probe answers for PIDs the tests cannot make run.
TEST_F(SerialLock, FourBytesThatReadAsTextAndAsBinaryAreHeldWhileEitherRuns) {
    const std::string both("147\0", 4), letter("1G\0\0", 4), control("4\x12\0\0", 4);
    ASSERT_EQ(BinaryForm(3617841), both);
    ASSERT_EQ(BinaryForm(18225), letter);
    ASSERT_EQ(BinaryForm(4660), control);
    const struct {
        const char* what;
        std::string lock;
        std::vector<long> running;
        long holder;  // 0: the lock is stale, removed, and the port opens
        bool namesNone = false;  // the lock names no process: the port opens, the lock stays
    } cases[] = {
        {"the text reading runs", both, {147}, 147},
        {"the binary reading runs", both, {3617841}, 3617841},
        {"both run", both, {147, 3617841}, 147},
        {"neither runs", both, {}, 0},
        {"a digit and a letter, the binary PID ended", letter, {1}, 0},
        {"a digit and a control byte, the binary PID ended", control, {4}, 0},
        {"a digit and a control byte, the binary PID runs", control, {4, 4660}, 4660},
        {"three digits ended by LF", std::string("123\n"), {123}, 123},
        {"three digits ended by a blank", std::string("123 "), {123}, 123},
        {"three digits ended by a tab", std::string("123\t"), {123}, 123},
        {"three digits ended by a blank, ended", std::string("123 "), {}, 0},
        {"two digits ended by CR LF", std::string("12\r\n"), {12}, 12},
        {"two digits ended by CR LF, ended", std::string("12\r\n"), {}, 0},
        {"four NULs, every PID answering", std::string(4, '\0'), {0}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lock(c.lock);
        std::filesystem::last_write_time(LockFile(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
        QtSerialPort port;
        port.setProcessProbe({[&c](long pid) {
                                  return std::find(c.running.begin(), c.running.end(), pid) != c.running.end() ? 0
                                                                                                               : ESRCH;
                              },
                              [](long) { return 'S'; }});
        EXPECT_EQ(Open(port), c.holder == 0) << port.errorText();
        EXPECT_EQ(std::filesystem::exists(LockFile()), c.holder != 0 || c.namesNone);
        if (c.holder != 0) {
            EXPECT_EQ(port.errorText(), device + ": the serial port is in use by another program (process " +
                                            std::to_string(c.holder) + ").");
        }
    }
}

// A stale lock of another user in the sticky lock folder cannot be removed by this user: the
// message says so, with the file, whose it is and every process it names, for an administrator;
// the file stays.
TEST_F(SerialLock, AStaleLockThisUserMayNotRemoveIsNamedForAnAdministrator) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to leave a lock of another user";
    ASSERT_EQ(::chmod(lockFolder.c_str(), 01777), 0);
    const struct {
        const char* what;
        std::string lock;
        std::string named;  // the processes the message names
    } cases[] = {
        {"text form", TextForm(dead), std::to_string(dead)},
        {"four bytes read both ways", std::string("147\0", 4), "147, or 3617841 when read as four bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lock(c.lock);
        ASSERT_EQ(::chmod(LockFile().c_str(), 0644), 0);
        QtSerialPort port;
        port.setProcessProbe({[this](long pid) { return pid == dead || pid == 147 || pid == 3617841 ? ESRCH : 0; },
                              [](long) { return 'S'; }});
        constexpr uid_t Nobody = 65534;
        if (::seteuid(Nobody) != 0) GTEST_SKIP() << "cannot act as an unprivileged user";
        const bool opened = Open(port);
        if (::seteuid(0) != 0) std::abort();
        EXPECT_FALSE(opened);
        EXPECT_EQ(port.errorText(), device + ": the serial port is locked by a stale lock file, " + LockFile() +
                                        ", of the user root: the process it names (" + c.named +
                                        ") has ended, but this user may not remove the file (Operation not "
                                        "permitted). An administrator must remove " + LockFile() + ".");
        EXPECT_TRUE(std::filesystem::exists(LockFile()));
    }
}

// Joining the device's group is advised only when that group may read and write it.
TEST(SerialPermission, GroupIsAdvisedOnlyWhenItMayReadAndWrite) {
    struct Case {
        mode_t mode;
        bool advised;
    } cases[] = {
        {0660, true}, {0060, true}, {0600, false}, {0640, false}, {0620, false}, {0000, false}, {0606, false},
    };
    char path[] = "/tmp/rdsdesk-perm-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(path, &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    const std::string groupName = "\"" + std::string(g->gr_name) + "\"";
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(path, c.mode), 0);
        const std::string text = PermissionDeniedText(path);
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_EQ(text.find(groupName) != std::string::npos, c.advised) << std::oct << c.mode << ": " << text;
        EXPECT_EQ(text.find("usermod") != std::string::npos, c.advised) << std::oct << c.mode << ": " << text;
    }
    ::unlink(path);
}

}  // namespace

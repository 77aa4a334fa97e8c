// Another program's lock on a serial device, and the advice for a device this user may not open.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/QtSerialPort.h"

namespace {

// A pseudo-terminal for the port, a lock folder of its own, a process that runs (a child that
// sleeps until it is ended) and the PID of one that has ended.
class SerialLock : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/rdsdesk-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        lockFolder = folder;
        char name[128] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        device = name;
        live = ::fork();
        ASSERT_GE(live, 0);
        if (live == 0) {
            for (;;) ::pause();
        }
        dead = ::fork();
        ASSERT_GE(dead, 0);
        if (dead == 0) ::_exit(0);
        ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    }
    void TearDown() override {
        if (live > 0) {
            ::kill(live, SIGKILL);
            ::waitpid(live, nullptr, 0);
        }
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
    bool MasterGotBytes() const {
        const int flags = ::fcntl(master, F_GETFL);
        ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
        char byte;
        return ::read(master, &byte, 1) > 0;
    }

    std::string lockFolder, device;
    int master = -1, slave = -1;
    pid_t live = -1, dead = -1;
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

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>

#include "fakes/ChildProcess.h"
#include "fakes/FakePlatform.h"
#include "fakes/TinyLines.h"
#include "platform/Profile.h"
#include "platform/SafeFiles.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    FakePlatform platform;
    std::string file = platform.dir + "/data/station.rds";

    void Put(const std::string& text, const std::string& path = "") {
        std::ofstream out(path.empty() ? file : path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string Get(const std::string& path = "") {
        std::ifstream in(path.empty() ? file : path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool OnlyTheFileInFolder() {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(platform.dir + "/data")) (void)e, ++n;
        return n == 1;
    }
};

std::string Numbered(const char* prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

std::string WithEol(std::string text, const std::string& eol) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += eol;
        else out += c;
    }
    return out;
}

TEST_F(ProfileTest, ReadsKeysByCaseInsensitiveNamesWithTrimmedValues) {
    const std::string text =
        "; made by hand\n"
        "Stray=before any section\n"
        "[Serial Setup]\n"
        "Baudrate = 9600 \n"
        "\t Parity=N\n"
        "Empty=\n"
        "Text=a;b,c = d\n"
        ";Hidden=1\n"
        "NoValue\n"
        "Name=Caf\xE9 \xFF\x80\n"
        "  [  PI  ]  trailing\n"
        "Country=5\n"
        "[serial setup]\n"
        "Baudrate=1200\n"
        "Late=1\n";
    struct Case {
        const char *section, *key, *dflt, *expected;
    } cases[] = {
        {"serial setup", "BAUDRATE", "x", "9600"},
        {"SERIAL SETUP", "parity", "x", "N"},
        {"Serial Setup", "Empty", "dflt", ""},
        {"Serial Setup", "Text", "", "a;b,c = d"},
        {"Serial Setup", "Name", "", "Caf\xE9 \xFF\x80"},
        {"Serial Setup", "Missing", "dflt", "dflt"},
        {"Serial Setup", ";Hidden", "dflt", "dflt"},
        {"Serial Setup", "NoValue", "dflt", "dflt"},
        {"Serial Setup", "Late", "dflt", "dflt"},  // only the first section of a name counts
        {"Serial Setup", "Stray", "dflt", "dflt"},
        {"pi", "Country", "", "5"},
        {"PI", "Baudrate", "dflt", "dflt"},
        {"Nowhere", "Country", "dflt", "dflt"},
    };
    for (const char* eol : {"\r\n", "\n"}) {
        Put(WithEol(text, eol));
        profile::ClearCache();
        for (const auto& c : cases)
            EXPECT_EQ(profile::Read(file, c.section, c.key, c.dflt), c.expected)
                << "[" << c.section << "] " << c.key << (eol[0] == '\r' ? " CRLF" : " LF");
    }
    EXPECT_EQ(profile::Read(platform.dir + "/data/none.rds", "PI", "Country", "dflt"), "dflt");
}

TEST_F(ProfileTest, ReadGivesAtMost1023Bytes) {
    Put("[S]\r\nLong=" + std::string(1500, 'x') + "\r\nShort=" + std::string(1023, 'y') + "\r\n");
    EXPECT_EQ(profile::Read(file, "S", "Long"), std::string(1023, 'x'));
    EXPECT_EQ(profile::Read(file, "S", "Short"), std::string(1023, 'y'));
}

// Every write passes one gate: a value longer than a read gives back is written whole (the file
// keeps it, a read gives its first 1023 bytes), and an open LongValues notes the key, once, with
// the value as the line holds it; a key written again within the length is forgotten, and a
// rehearsed write, which reaches no file, is not noted.
TEST_F(ProfileTest, AValueLongerThanAReadGivesIsWrittenWholeAndNoted) {
    const std::string longest(1023, 'x'), beyond = "  " + std::string(1023, 'y') + "z  ";
    profile::LongValues notes;
    ASSERT_TRUE(profile::Write(file, "S", "Fits", longest));
    ASSERT_TRUE(profile::Write(file, "S", "Blanks", "  " + longest + "   "));
    ASSERT_TRUE(profile::Write(file, "S", "Long", beyond, "t"));
    ASSERT_TRUE(profile::Write(file, "S", "long", beyond + "\r\n", "tt"));  // the same key again
    ASSERT_TRUE(profile::Write(file, "S", "Shortened", longest + "ab"));
    ASSERT_TRUE(profile::Write(file, "S", "Shortened", "ab"));
    {
        profile::Rehearsal rehearsal;
        ASSERT_TRUE(profile::Write(file, "S", "Rehearsed", longest + "ab"));
    }
    EXPECT_NE(Get().find("\r\nLong=" + beyond + "  \r\n"), std::string::npos);
    profile::ClearCache();
    EXPECT_EQ(profile::Read(file, "S", "Long"), std::string(1023, 'y'));
    EXPECT_EQ(profile::ReadGiven(file, "S", "Long"), std::string(1023, 'y') + "z");
    EXPECT_EQ(profile::ReadBack(beyond), std::string(1023, 'y'));
    EXPECT_EQ(profile::ReadBack("a\rb "), "a b");
    const std::vector<profile::WrittenKey> noted = notes.Take();
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].file, file);
    EXPECT_EQ(noted[0].section, "S");
    EXPECT_EQ(noted[0].key, "Long");
    EXPECT_EQ(noted[0].value, beyond + "  ");
    EXPECT_EQ(noted[0].form, "tt");
    EXPECT_TRUE(notes.Take().empty());
}

TEST_F(ProfileTest, WritePlacesKeysAndSectionsAndLeavesOtherLinesAlone) {
    const std::string base =
        "; settings\r\n"
        "[A]\r\n"
        "k1 = 1   \r\n"
        "; note\r\n"
        "k2=2\r\n"
        "\r\n"
        "[B]\r\n"
        "x =  1\r\n";
    struct Case {
        const char* name;
        std::string before;
        const char *section, *key, *value;
        std::string after;
    } cases[] = {
        {"replace in place, name kept as written", base, "a", "K2", "5",
         "; settings\r\n[A]\r\nk1 = 1   \r\n; note\r\nk2=5\r\n\r\n[B]\r\nx =  1\r\n"},
        {"new key at the end of its section", base, "A", "k3", "3",
         "; settings\r\n[A]\r\nk1 = 1   \r\n; note\r\nk2=2\r\nk3=3\r\n\r\n[B]\r\nx =  1\r\n"},
        {"new key in the last section", base, "B", "y", "",
         "; settings\r\n[A]\r\nk1 = 1   \r\n; note\r\nk2=2\r\n\r\n[B]\r\nx =  1\r\ny=\r\n"},
        {"new section at the end of the file", base, "C", "z", "a;b,c",
         base + "\r\n[C]\r\nz=a;b,c\r\n"},
        {"LF file stays LF", "[A]\nk=1\n", "A", "k2", "2", "[A]\nk=1\nk2=2\n"},
        {"file without final line break", "[A]\nk=1", "B", "k", "2", "[A]\nk=1\n\n[B]\nk=2\n"},
        {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"8-bit value", "[A]\r\nk=1\r\n", "A", "k", "\xC4\xD6\xDC \xE9", "[A]\r\nk=\xC4\xD6\xDC \xE9\r\n"},
        {"line break in a value stays on one line", "[A]\r\n", "A", "k", "a\r\n[X]", "[A]\r\nk=a  [X]\r\n"},
    };
    for (const auto& c : cases) {
        Put(c.before);
        profile::ClearCache();
        EXPECT_TRUE(profile::Write(file, c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(Get(), c.after) << c.name;
        EXPECT_TRUE(OnlyTheFileInFolder()) << c.name;
    }
}

TEST_F(ProfileTest, WriteCreatesAMissingFileAndValuesComeBackWhole) {
    const std::string values[] = {"a;b;c", "800,12345678", "x=y", "\x80\x9F\xA0\xFF", "%%%%%", ""};
    int i = 0;
    for (const auto& v : values) ASSERT_TRUE(profile::Write(file, "Values", Numbered("K", i++), v));
    profile::ClearCache();
    i = 0;
    for (const auto& v : values) EXPECT_EQ(profile::Read(file, "values", Numbered("k", i++), "dflt"), v);
    EXPECT_EQ(Get().substr(0, 10), "[Values]\r\n");
}

TEST_F(ProfileTest, FailedWriteIsReportedAndNothingPretendsItWorked) {
    Put("x");
    const std::string underAFile = file + "/inner.rds";
    const std::string missingFolder = platform.dir + "/nowhere/x.rds";
    const std::string aFolder = platform.dir + "/data/folder.rds";
    std::filesystem::create_directory(aFolder);
    for (const auto& target : {underAFile, missingFolder, aFolder}) {
        EXPECT_FALSE(profile::Write(target, "S", "k", "v")) << target;
        EXPECT_EQ(profile::Read(target, "S", "k", "dflt"), "dflt") << target;
    }
    // Inside a batch the failure comes with the commit; the good file is still written.
    const std::string good = platform.dir + "/data/good.rds";
    profile::Batch batch;
    EXPECT_TRUE(profile::Write(good, "S", "k", "v"));
    EXPECT_TRUE(profile::Write(missingFolder, "S", "k", "v"));
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(Get(good), "[S]\r\nk=v\r\n");
    EXPECT_EQ(profile::Read(missingFolder, "S", "k", "dflt"), "dflt");
}

// Lines ended by CR CR LF (a CR LF file copied once more in text mode) hold the same values as
// with any other line end; a rewrite keeps the line ends the file has.
TEST_F(ProfileTest, EveryCrBeforeALineFeedBelongsToTheLineEnd) {
    const std::string text = "[Serial Setup]\nBurst=7\nSatellite=On\n[RT]\nMaxRtNum=3\n";
    for (const char* eol : {"\n", "\r\n", "\r\r\n", "\r\r\r\n"}) {
        const std::string shown = std::to_string(std::string(eol).size() - 1) + " CR";
        Put(WithEol(text, eol));
        profile::ClearCache();
        EXPECT_EQ(profile::Read(file, "Serial Setup", "Burst"), "7") << shown;
        EXPECT_EQ(profile::Read(file, "Serial Setup", "Satellite"), "On") << shown;
        EXPECT_EQ(profile::Read(file, "RT", "MaxRtNum"), "3") << shown;
        ASSERT_TRUE(profile::Write(file, "Serial Setup", "Burst", "8")) << shown;
        ASSERT_TRUE(profile::Write(file, "RT", "New", "1")) << shown;
        EXPECT_EQ(Get(), WithEol("[Serial Setup]\nBurst=8\nSatellite=On\n[RT]\nMaxRtNum=3\nNew=1\n", eol)) << shown;
    }
}

// A file that exists but cannot be read is never taken for an empty one: reads give the
// defaults, ReadProblem says why, and no write replaces it (outside a Batch or inside one, whose
// commit then fails with the reason although nothing of that file was pending).
TEST_F(ProfileTest, AFileThatCannotBeReadIsReportedAndNeverReplaced) {
    const std::string text = "[Serial Setup]\r\nBurst=7\r\n";
    const std::string good = platform.dir + "/data/good.rds";
    constexpr uid_t Nobody = 65534;
    for (mode_t mode : {0200, 0000, 0600}) {
        SCOPED_TRACE(mode);
        Put(text);
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        // A folder every user may write in, the file this user's and unreadable, or (0600)
        // another user's; only root may give it away.
        ASSERT_EQ(chmod((platform.dir + "/data").c_str(), 0777), 0);
        if (mode == 0600) {
            if (geteuid() != 0) continue;
            ASSERT_EQ(chown(file.c_str(), Nobody, Nobody), 0);
        }
        profile::ClearCache();
        {
            WithoutFilePrivileges user;
            ASSERT_NE(faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS), 0);
            EXPECT_EQ(profile::Read(file, "Serial Setup", "Burst", "3"), "3");
            EXPECT_NE(profile::ReadProblem(file).find("Permission denied"), std::string::npos)
                << profile::ReadProblem(file);
            EXPECT_FALSE(profile::Write(file, "Serial Setup", "Burst", "9"));
            profile::Batch batch;
            EXPECT_FALSE(profile::Write(file, "Serial Setup", "Burst", "9"));
            EXPECT_TRUE(profile::Write(good, "S", "k", "v"));
            EXPECT_FALSE(batch.Commit());
            EXPECT_NE(batch.Failure().find("cannot be read (Permission denied)"), std::string::npos) << batch.Failure();
            EXPECT_EQ(profile::ReadProblem(good), "");
        }
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        ASSERT_EQ(chown(file.c_str(), geteuid(), getegid()), 0);
        EXPECT_EQ(Get(), text);
        EXPECT_EQ(Get(good), "[S]\r\nk=v\r\n");
        std::filesystem::remove(good);
    }
    // The next Batch starts afresh.
    profile::Batch batch;
    EXPECT_TRUE(profile::Write(file, "Serial Setup", "Burst", "9"));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(batch.Failure(), "");
}

// A write that does not reach the disk gives the system's reason.
TEST_F(ProfileTest, AFailedWriteSaysWhy) {
    const std::string data = platform.dir + "/data";
    Put("x", data + "/plain");
    std::filesystem::create_directory(data + "/closed");
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {
        {platform.dir + "/nowhere/x.rds", "No such file or directory"},
        {data + "/plain/x.rds", "Not a directory"},
        {data + "/" + std::string(256, 'n') + ".rds", "File name too long"},
        {data + "/closed/x.rds", "Permission denied"},
    };
    ASSERT_EQ(chmod((data + "/closed").c_str(), 0555), 0);
    ASSERT_EQ(chmod(data.c_str(), 0777), 0);
    {
        WithoutFilePrivileges user;
        for (const auto& c : cases) {
            profile::Batch batch;
            EXPECT_TRUE(profile::Write(c.file, "S", "k", "v"));
            EXPECT_FALSE(batch.Commit()) << c.file;
            EXPECT_EQ(batch.Failure(), c.reason) << c.file;
        }
    }
    ASSERT_EQ(chmod((data + "/closed").c_str(), 0755), 0);
}

// A new file is as private as the user's umask makes files; an existing one keeps its mode.
TEST_F(ProfileTest, ANewFileFollowsTheUmask) {
    struct Case {
        mode_t umask, mode;
    } cases[] = {{022, 0644}, {077, 0600}, {027, 0640}, {002, 0664}};
    const mode_t saved = umask(022);
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        umask(c.umask);
        ASSERT_TRUE(profile::Write(file, "RDS Setup", "PresetAddress", "AB123"));
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << c.umask;
        umask(0);
        ASSERT_TRUE(profile::Write(file, "RDS Setup", "PresetAddress", "CD456"));
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << c.umask;
    }
    umask(saved);
}

// A file far larger than any configuration (a huge one, or a sparse one of holes) is not taken
// into memory: it reads as missing, says why, and is not replaced.
TEST_F(ProfileTest, AFileLargerThanAnyConfigurationIsRefused) {
    struct Case {
        const char* what;
        off_t size;
    } cases[] = {
        {"just above the limit", (off_t(64) << 20) + 1},
        {"sparse, a terabyte", off_t(1) << 40},
        {"sparse, the largest a file may be", std::numeric_limits<off_t>::max() / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("[S]\r\nk=1\r\n");
        if (truncate(file.c_str(), c.size) != 0) continue;  // more than this file system holds
        profile::ClearCache();
        EXPECT_EQ(profile::Read(file, "S", "k", "dflt"), "dflt");
        EXPECT_NE(profile::ReadProblem(file).find("larger"), std::string::npos) << profile::ReadProblem(file);
        EXPECT_FALSE(profile::Write(file, "S", "k", "2"));
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, c.size);
    }
}

// Any file that can exist can be saved: the temporary name beside it takes only as much of the
// file's name as keeps it within the file system's limit (never half a character).
TEST_F(ProfileTest, FilesWithTheLongestNamesCanBeSaved) {
    std::string twoByteCharacters;
    for (int i = 0; i < 127; ++i) twoByteCharacters += "\xC3\xA9";  // 254 bytes
    const std::string names[] = {std::string(239, 'a'), std::string(243, 'b'), std::string(250, 'c'),
                                 std::string(255, 'd'), twoByteCharacters};
    for (const auto& name : names) {
        const std::string path = platform.dir + "/data/" + name;
        Put("[S]\r\nk=1\r\n", path);
        ASSERT_TRUE(profile::Write(path, "S", "k", "2")) << name.size();
        EXPECT_EQ(Get(path), "[S]\r\nk=2\r\n") << name.size();
        // "." + the part of the name kept + ".~save~", then eight random characters.
        const std::string prefix = safefiles::TemporaryPrefix(name);
        const std::size_t kept = prefix.size() - 1 - 7;
        EXPECT_LE(prefix.size() + 8, 255u) << name.size();
        EXPECT_EQ(name.compare(0, kept, prefix, 1, kept), 0) << name.size();
        if (kept < name.size()) {
            EXPECT_NE(static_cast<unsigned char>(name[kept]) & 0xC0, 0x80u) << name.size();
        }
        std::filesystem::remove(path);
        EXPECT_TRUE(OnlyTheFileInFolder() || std::filesystem::is_empty(platform.dir + "/data")) << name.size();
    }
}

TEST_F(ProfileTest, ParsesOnceAndAgainOnlyWhenTheFileChanged) {
    Put("[S]\r\nk=1\r\n");
    ASSERT_EQ(profile::Read(file, "S", "k"), "1");
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // Same size, same time stamp, same file: the parsed copy is used.
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(7);
        f.put('2');
    }
    timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(profile::Read(file, "S", "k"), "1");
    // The time stamp moves by a nanosecond only: read again.
    times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(profile::Read(file, "S", "k"), "2");
    // Replaced by another file, or removed.
    Put("[S]\r\nk=33\r\n", file + ".new");
    std::filesystem::rename(file + ".new", file);
    EXPECT_EQ(profile::Read(file, "S", "k"), "33");
    std::filesystem::remove(file);
    EXPECT_EQ(profile::Read(file, "S", "k", "gone"), "gone");
}

TEST_F(ProfileTest, WriteReplacesTheFileAndKeepsItsPermissions) {
    Put("[S]\r\nk=1\r\n");
    chmod(file.c_str(), 0640);
    struct stat before, after;
    stat(file.c_str(), &before);
    ASSERT_TRUE(profile::Write(file, "S", "k", "2"));
    stat(file.c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(OnlyTheFileInFolder());
    // Rewriting a value it already holds does not touch the file.
    unsigned long written = profile::FilesWritten();
    ASSERT_TRUE(profile::Write(file, "s", "K", "2"));
    EXPECT_EQ(profile::FilesWritten(), written);
}

TEST_F(ProfileTest, BatchWritesEveryTouchedFileOnceAtTheOutermostCommit) {
    const std::string other = platform.dir + "/data/language.ini";
    Put("[S]\r\nk0=old\r\n");
    unsigned long written = profile::FilesWritten();
    {
        profile::Batch outer;
        {
            profile::Batch inner;
            for (int i = 0; i < 500; ++i) {
                ASSERT_TRUE(profile::Write(file, "S", Numbered("k", i), std::to_string(i)));
                ASSERT_TRUE(profile::Write(other, "L", Numbered("k", i), "x"));
            }
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(profile::FilesWritten(), written);
        EXPECT_EQ(Get(), "[S]\r\nk0=old\r\n");
        EXPECT_EQ(profile::Read(file, "S", "k0"), "0");  // reads see the pending copy
        EXPECT_EQ(profile::Read(file, "S", "k499"), "499");
        EXPECT_FALSE(std::filesystem::exists(other));
    }  // destroyed without Commit: commits
    EXPECT_EQ(profile::FilesWritten(), written + 2);
    profile::ClearCache();
    EXPECT_EQ(profile::Read(file, "S", "k0"), "0");
    EXPECT_EQ(profile::Read(file, "S", "k499"), "499");
    EXPECT_EQ(profile::Read(other, "L", "k499"), "x");
}

TEST_F(ProfileTest, ByteOrderMarkIsNoPartOfTheFirstLineAndStaysWhenRewritten) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"section first", bom + "[S]\r\nk=1\r\n[T]\r\nx=2\r\n", bom + "[S]\r\nk=9\r\nnew=n\r\n[T]\r\nx=2\r\n"},
        {"LF line ends", bom + "[S]\nk=1\n", bom + "[S]\nk=9\nnew=n\n"},
        {"comment first", bom + "; notes\r\n[S]\r\nk=1\r\n", bom + "; notes\r\n[S]\r\nk=9\r\nnew=n\r\n"},
        {"blanks before header", bom + "  [S]\r\nk=1\r\n", bom + "  [S]\r\nk=9\r\nnew=n\r\n"},
    };
    for (const auto& c : cases) {
        profile::ClearCache();
        Put(c.text);
        EXPECT_EQ(profile::Read(file, "S", "k", "dflt"), "1") << c.name;
        ASSERT_TRUE(profile::Write(file, "S", "k", "9")) << c.name;
        ASSERT_TRUE(profile::Write(file, "S", "new", "n")) << c.name;
        EXPECT_EQ(Get(), c.expected) << c.name;  // one section [S], the mark still in front
        profile::ClearCache();
        EXPECT_EQ(profile::Read(file, "S", "k", "dflt"), "9") << c.name;
    }
    // A mark anywhere but at the very start is an ordinary part of its line.
    profile::ClearCache();
    Put("[S]\r\n" + bom + "k=1\r\n");
    EXPECT_EQ(profile::Read(file, "S", "k", "dflt"), "dflt");
    EXPECT_EQ(profile::Read(file, "S", bom + "k", "dflt"), "1");
}

class ProfileLinkTest : public ProfileTest {
protected:
    std::string data = platform.dir + "/data";
    std::string other = platform.dir + "/elsewhere";
    void SetUp() override { std::filesystem::create_directory(other); }
    void Link(const std::string& target, const std::string& link) {
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << link;
    }
    bool IsLink(const std::string& path) { return std::filesystem::is_symlink(path); }
};

TEST_F(ProfileLinkTest, WriteThroughAChainOfLinksReplacesTheFileAtItsEnd) {
    // a.rds -> b.rds (relative, same folder) -> ../elsewhere/c.rds (relative) -> /abs/d.rds (absolute)
    const std::string a = data + "/a.rds", b = data + "/b.rds", c = other + "/c.rds", d = other + "/d.rds";
    Put("[S]\r\nk=old\r\n", d);
    Link(d, c);
    Link("../elsewhere/c.rds", b);
    Link("b.rds", a);
    ASSERT_EQ(profile::Read(a, "S", "k"), "old");
    ASSERT_TRUE(profile::Write(a, "S", "k", "new"));
    EXPECT_TRUE(IsLink(a));
    EXPECT_TRUE(IsLink(b));
    EXPECT_TRUE(IsLink(c));
    EXPECT_EQ(Get(d), "[S]\r\nk=new\r\n");
    EXPECT_EQ(profile::Read(a, "S", "k"), "new");
    // No temporary file is left in either folder.
    for (const auto& folder : {data, other})
        for (auto& e : std::filesystem::directory_iterator(folder))
            EXPECT_TRUE(e.is_symlink() || e.path() == d) << e.path();
}

TEST_F(ProfileLinkTest, DanglingLinkCreatesItsTargetAndALoopIsAFailedWrite) {
    const std::string a = data + "/a.rds", b = data + "/b.rds", target = other + "/new.rds";
    Link("b.rds", a);
    Link("../elsewhere/new.rds", b);
    ASSERT_TRUE(profile::Write(a, "S", "k", "v"));
    EXPECT_TRUE(IsLink(a));
    EXPECT_TRUE(IsLink(b));
    EXPECT_EQ(Get(target), "[S]\r\nk=v\r\n");

    const std::string loop1 = data + "/loop1.rds", loop2 = data + "/loop2.rds";
    Link("loop2.rds", loop1);
    Link("loop1.rds", loop2);
    EXPECT_FALSE(profile::Write(loop1, "S", "k", "v"));
    EXPECT_TRUE(IsLink(loop1));
    EXPECT_TRUE(IsLink(loop2));
}

class ProfileTemporaryTest : public ProfileTest {
protected:
    std::string data = platform.dir + "/data";
    // A file named as a save of station.rds names its temporary files, last changed `age`
    // seconds ago.
    std::string Leftover(const std::string& name, int age) {
        const std::string path = data + "/" + name;
        Put("half a file", path);
        timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= age;
        times[1] = times[0];
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    }
};

TEST_F(ProfileTemporaryTest, WriteClearsOnlyTheStaleTemporaryFilesOfItsOwnFile) {
    Put("[S]\r\nk=1\r\n");
    const int old = 3600;
    struct Case {
        const char* name;
        int age;
        bool removed;
    } cases[] = {
        {".station.rds.~save~a1B2c3D4", old, true},    // a save that died
        {".station.rds.~save~Z9Z9Z9Z9", 120, true},
        {".station.rds.~save~q9q9q9q9", 5, false},     // could be a save that has just begun
        {".station.rds.~save~a1b2c3d", old, false},    // not our pattern: too short, too long,
        {".station.rds.~save~a1b2c3d4e", old, false},  // another file's, or someone else's
        {".station.rds.~save~a1b2.3d4", old, false},
        {".other.rds.~save~a1b2c3d4", old, false},
        {"station.rds.~save~a1b2c3d4", old, false},
        {".station.rds.backup", old, false},
        {".station.rds.a1b2c3d4", old, false},
        // an operator's own names: letters only, digits only, the mark of no save of ours
        {".station.rds.~save~abcdefgh", old, false},
        {".station.rds.~save~12345678", old, false},
        {".station.rds.save-backup", old, false},
        {".station.rds.save-a1B2c3", old, false},
    };
    for (const auto& c : cases) Leftover(c.name, c.age);
    // Matching the pattern but a link or a folder: not ours to remove.
    const std::string outside = Leftover("outside.txt", old);
    ASSERT_EQ(symlink(outside.c_str(), (data + "/.station.rds.~save~l1n2k3s4").c_str()), 0);
    std::filesystem::create_directory(data + "/.station.rds.~save~d1r2d3r4");

    ASSERT_TRUE(profile::Write(file, "S", "k", "2"));
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(data + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(data + "/.station.rds.~save~l1n2k3s4"));
    EXPECT_EQ(Get(outside), "half a file");
    EXPECT_TRUE(std::filesystem::is_directory(data + "/.station.rds.~save~d1r2d3r4"));
    EXPECT_EQ(Get(), "[S]\r\nk=2\r\n");
}

TEST_F(ProfileTemporaryTest, TemporaryFileOfASaveThatIsStillRunningStays) {
    Put("[S]\r\nk=1\r\n");
    // Another save holds the lock on its temporary file, however long it has been at it.
    const std::string running = Leftover(".station.rds.~save~r1u2n3x4", 3600);
    int fd = open(running.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    ASSERT_TRUE(profile::Write(file, "S", "k", "2"));
    EXPECT_TRUE(std::filesystem::exists(running));
    // Once that save has died (its lock gone with it), the next write clears the file.
    close(fd);
    ASSERT_TRUE(profile::Write(file, "S", "k", "3"));
    EXPECT_FALSE(std::filesystem::exists(running));
}

TEST_F(ProfileTemporaryTest, TemporaryFilesOfAFileAtTheEndOfALinkAreClearedBesideThatFile) {
    const std::string elsewhere = platform.dir + "/elsewhere";
    std::filesystem::create_directory(elsewhere);
    Put("[S]\r\nk=1\r\n", elsewhere + "/real.rds");
    ASSERT_EQ(symlink("../elsewhere/real.rds", file.c_str()), 0);
    data = elsewhere;
    const std::string stale = Leftover(".real.rds.~save~d1e2a3d4", 3600);
    ASSERT_TRUE(profile::Write(file, "S", "k", "2"));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(Get(elsewhere + "/real.rds"), "[S]\r\nk=2\r\n");
}

}  // namespace

namespace {

// What is under a name, as lstat sees it: the kind, and for a link where it points.
std::string Kind(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(st.st_mode)) return "FIFO";
    if (S_ISCHR(st.st_mode)) return "character device";
    if (S_ISSOCK(st.st_mode)) return "socket";
    if (S_ISDIR(st.st_mode)) return "folder";
    return S_ISREG(st.st_mode) ? "regular file" : "other";
}

int Entries(const std::string& folder) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) (void)e, ++n;
    return n;
}

// A FIFO, a device node or a socket under the configuration's name (or at the end of a link) is
// no configuration: Open says what it is, Save refuses and the node stays as it was.
TEST_F(ProfileTest, ANameThatIsNoRegularFileIsNamedAndNeverReplaced) {
    const std::string data = platform.dir + "/data";
    ASSERT_EQ(mkfifo((data + "/fifo.rds").c_str(), 0600), 0);
    // A device node of our own, in the temporary folder only (root alone may make one).
    const bool device = mknod((data + "/device.rds").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket's name must fit a short field: it is bound through a handle on its folder, so the
    // temporary folder's own name may be of any length.
    const int dataFd = open(data.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dataFd, 0);
    const std::string socketPath = "/proc/self/fd/" + std::to_string(dataFd) + "/socket.rds";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << strerror(errno);
    close(dataFd);
    ASSERT_EQ(symlink("fifo.rds", (data + "/tofifo.rds").c_str()), 0);
    ASSERT_EQ(symlink((data + "/device.rds").c_str(), (data + "/todevice.rds").c_str()), 0);
    std::filesystem::create_directory(data + "/folder.rds");
    struct Case {
        const char* name;
        std::string problem;
        bool needsDevice;
    } cases[] = {
        {"fifo.rds", "it is a FIFO (named pipe), not a regular file", false},
        {"device.rds", "it is a character device, not a regular file", true},
        {"socket.rds", "it is a socket, not a regular file", false},
        {"folder.rds", "it is a folder, not a regular file", false},
        {"tofifo.rds", "it is a symbolic link to a FIFO (named pipe) (" + data + "/fifo.rds), not a regular file", false},
        {"todevice.rds", "it is a symbolic link to a character device (" + data + "/device.rds), not a regular file",
         true},
    };
    const int entries = Entries(data);
    for (const auto& c : cases) {
        if (c.needsDevice && !device) continue;  // not root: no device node
        SCOPED_TRACE(c.name);
        const std::string path = data + "/" + c.name;
        const std::string kind = Kind(path);
        profile::ClearCache();
        EXPECT_EQ(profile::ReadProblem(path), c.problem);
        EXPECT_EQ(profile::Read(path, "S", "k", "dflt"), "dflt");
        EXPECT_FALSE(profile::Write(path, "S", "k", "v"));
        profile::Batch batch;
        profile::Write(path, "S", "k", "v");
        EXPECT_FALSE(batch.Commit());
        EXPECT_EQ(batch.Failure(), c.problem + ", so it is not replaced");
        EXPECT_EQ(Kind(path), kind);
    }
    close(sock);
    EXPECT_EQ(Entries(data), entries);  // nothing left beside them
    EXPECT_EQ(Kind(data + "/fifo.rds"), "FIFO");
    if (device) {
        EXPECT_EQ(Kind(data + "/device.rds"), "character device");
    }
}

// What a save leaves to run as an operator: a file this user may not write, or whose owner and
// group the new file could not be given, is not replaced (the replace would go through the
// writable folder); the save says why. Each case runs for the configuration files and for the
// files the operator names (in-house pages).
TEST_F(ProfileTest, AFileTheUserMayNotWriteOrNotKeepIsNotReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to two users";
    const std::string open = platform.dir + "/open", closed = platform.dir + "/closed";
    std::filesystem::create_directory(open);
    std::filesystem::create_directory(closed);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(chmod(closed.c_str(), 0755), 0);  // root's: nobody may not create files in it
    constexpr uid_t Nobody = 65534, Root = 0;
    struct Case {
        const char* what;
        std::string folder;
        uid_t owner;
        mode_t mode;
        const char* failure;  // "" when the save goes through
    } cases[] = {
        {"own read-only file", open, Nobody, 0444, "the file is read-only, so it is not replaced"},
        {"root's file, not writable by the user", open, Root, 0644,
         "the file belongs to root and this user may not write it, so it is not replaced"},
        {"root's file, writable by all", open, Root, 0666,
         "the file belongs to root, and a save by this user would make it this user's, so it is not replaced"},
        {"own file in a folder closed to the user", closed, Nobody, 0644,
         "the folder does not let this user create files in it (Permission denied), so the file is not replaced"},
        {"own file in an open folder", open, Nobody, 0640, ""},
    };
    const std::string text = "[S]\r\nk=1\r\n";
    for (bool page : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (page ? ", page file" : ", configuration"));
            // The user nobody works in the folder by the file's name alone: the folders above it
            // may be closed to that user (a private temporary folder).
            const std::string name = "station.rds", path = c.folder + "/" + name;
            Put(text, path);
            ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
            ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
            profile::ClearCache();
            const ChildOutcome outcome = RunInChild(
                [&] {
                    std::string error;
                    if (page) return safefiles::ReplaceRegularFile(name, "new page", error) ? std::string() : error;
                    profile::Batch batch;
                    profile::Write(name, "S", "k", "2");
                    return batch.Commit() ? std::string() : batch.Failure();
                },
                {.asNobody = true, .workingFolder = c.folder});
            if (outcome.ending == ChildOutcome::CannotSwitch) GTEST_SKIP() << "cannot act as the user nobody";
            ASSERT_EQ(outcome.ending, ChildOutcome::Returned) << outcome.text;
            EXPECT_EQ(outcome.text, c.failure);
            struct stat st {};
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, c.owner);
            EXPECT_EQ(st.st_gid, c.owner);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(Get(path), *c.failure ? text : page ? "new page" : "[S]\r\nk=2\r\n");
            EXPECT_EQ(Entries(c.folder), 1);
            std::filesystem::remove(path);
        }
    }
}

// Root (an administrator, sudo) saving a user's file leaves it the user's, with its group and
// mode: a 0640 file stays readable to its owner and group.
TEST_F(ProfileTest, RootSavingAUsersFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
    } cases[] = {{65534, 65534, 0640}, {65534, 0, 0600}, {0, 65534, 0664}, {65534, 65534, 02640}};
    for (bool page : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.group) + " " + std::to_string(c.mode) +
                         (page ? " page file" : " configuration"));
            Put("[S]\r\nk=1\r\n");
            ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
            profile::ClearCache();
            std::string error;
            if (page)
                ASSERT_TRUE(safefiles::ReplaceRegularFile(file, "page", error)) << error;
            else
                ASSERT_TRUE(profile::Write(file, "S", "k", "2"));
            struct stat st {};
            ASSERT_EQ(stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, c.owner);
            EXPECT_EQ(st.st_gid, c.group);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(Get(), page ? "page" : "[S]\r\nk=2\r\n");
        }
    }
}

// A file under the size cap is read in memory in proportion to it, however its lines are made:
// read in a child process whose address space is limited to 1 GiB (the test process is about
// 100 MB of it), which an index of a node per line or per header far exceeds.
TEST_F(ProfileTest, AFileOfTinyLinesIsReadInMemoryInProportionToIt) {
    if (RDS_ADDRESS_SANITIZER) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit";
    struct Case {
        const char* what;
        std::string line;
        bool numbered;
        const char *section, *key, *value;
    } cases[] = {
        {"section headers", "[\n", false, "", "k", "dflt"},
        {"empty lines", "\n", false, "S", "k", "dflt"},
        {"empty CR LF lines", "\r\n", false, "S", "k", "dflt"},
        {"keys of one section, each its own", "", true, "S", "k77", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(TinyLines(c.line, c.numbered));
        profile::ClearCache();
        const ChildOutcome outcome = RunInChild(
            [&] {
                const std::string value = profile::Read(file, c.section, c.key, "dflt");
                return profile::ReadProblem(file) + "|" + value;
            },
            {.addressSpace = std::size_t(1) << 30});
        EXPECT_EQ(outcome.ending, ChildOutcome::Returned) << outcome.text;
        EXPECT_EQ(outcome.text, std::string("|") + c.value);  // read, not refused, and the key found
    }
}

// Every CR at the end of a line belongs to the line end, also on a last line without LF: the
// value has none, and a header "[RT" CR CR at the end is the section a write then adds to.
TEST_F(ProfileTest, CrsEndingTheLastLineBelongToItsLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        const char *section, *key, *read, *written, *expected;
    } cases[] = {
        {"value, two CRs", "[RT]\r\nMaxRtNum=5\r\r", "RT", "MaxRtNum", "5", "6", "[RT]\r\nMaxRtNum=6\r\n"},
        {"value, one CR, LF file", "[RT]\nMaxRtNum=5\r", "RT", "MaxRtNum", "5", "6", "[RT]\nMaxRtNum=6\n"},
        {"value, three CRs", "[RT]\r\nMaxRtNum=5\r\r\r", "RT", "MaxRtNum", "5", "6", "[RT]\r\nMaxRtNum=6\r\n"},
        {"key added after it", "[RT]\r\nMaxRtNum=5\r\r", "RT", "New", "", "1", "[RT]\r\nMaxRtNum=5\r\nNew=1\r\n"},
        {"header, two CRs", "[S]\r\nk=1\r\n[RT\r\r", "RT", "MaxRtNum", "", "3", "[S]\r\nk=1\r\n[RT\r\nMaxRtNum=3\r\n"},
        {"header, one CR", "[S]\r\nk=1\r\n[RT\r", "rt", "MaxRtNum", "", "3", "[S]\r\nk=1\r\n[RT\r\nMaxRtNum=3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.text);
        profile::ClearCache();
        EXPECT_EQ(profile::Read(file, c.section, c.key, ""), c.read);
        ASSERT_TRUE(profile::Write(file, c.section, c.key, c.written));
        EXPECT_EQ(Get(), c.expected);
        profile::ClearCache();
        EXPECT_EQ(profile::Read(file, c.section, c.key, ""), c.written);
    }
}

}  // namespace

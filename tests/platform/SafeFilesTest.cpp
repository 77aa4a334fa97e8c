// Files the operator names: read and replaced without following a symbolic link, only as regular
// files, and replaced as a whole in their own folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/SafeFiles.h"

namespace {

namespace fs = std::filesystem;

struct SafeFiles : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char name[] = "/tmp/safefilesXXXXXX";
        ASSERT_TRUE(::mkdtemp(name));
        dir = name;
        fs::create_directory(dir + "/outside");
        write(dir + "/outside/target.txt", "target");
        write(dir + "/plain.txt", "plain text");
        fs::create_symlink(dir + "/outside/target.txt", dir + "/link.txt");
        fs::create_symlink(dir + "/outside/gone.txt", dir + "/dangling.txt");
        fs::create_directory(dir + "/folder");
        ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder besides the ones set up: a replace leaves no temporary file behind.
    int entries() const { return int(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
};

TEST_F(SafeFiles, ReadsOnlyARegularFileUnderItsOwnName) {
    const struct {
        const char* name;
        bool ok;
        const char* bytesOrError;
    } cases[] = {
        {"plain.txt", true, "plain text"},
        {"link.txt", false, "is a symbolic link"},
        {"dangling.txt", false, "is a symbolic link"},
        {"folder", false, "is not a regular file"},
        {"fifo", false, "is not a regular file"},  // refused without waiting for a writer
        {"missing.txt", false, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "old", error;
        EXPECT_EQ(safefiles::ReadRegularFile(dir + "/" + c.name, 2048, bytes, error), c.ok);
        EXPECT_EQ(c.ok ? bytes : error, c.bytesOrError);
        if (!c.ok) {
            EXPECT_EQ(bytes, "");
        }
    }
    std::string bytes, error;
    ASSERT_TRUE(safefiles::ReadRegularFile(dir + "/plain.txt", 5, bytes, error));
    EXPECT_EQ(bytes, "plain");
    // A link further up the name is the folder's own: it is followed.
    fs::create_directory_symlink(dir + "/outside", dir + "/linkedfolder");
    ASSERT_TRUE(safefiles::ReadRegularFile(dir + "/linkedfolder/target.txt", 100, bytes, error));
    EXPECT_EQ(bytes, "target");
}

TEST_F(SafeFiles, ReplacesARegularFileAsAWholeAndRefusesEverythingElse) {
    const int before = entries();
    std::string error;
    // An existing file: new contents, its permission bits kept.
    ASSERT_EQ(::chmod((dir + "/plain.txt").c_str(), 0640), 0);
    ASSERT_TRUE(safefiles::ReplaceRegularFile(dir + "/plain.txt", std::string("new\0bytes", 9), error)) << error;
    EXPECT_EQ(read(dir + "/plain.txt"), std::string("new\0bytes", 9));
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/plain.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A new file is created.
    ASSERT_TRUE(safefiles::ReplaceRegularFile(dir + "/new.txt", "fresh", error)) << error;
    EXPECT_EQ(read(dir + "/new.txt"), "fresh");
    EXPECT_EQ(entries(), before + 1);

    const struct {
        const char* name;
        const char* error;
    } refused[] = {
        {"link.txt", "is a symbolic link"},
        {"dangling.txt", "is a symbolic link"},
        {"folder", "is not a regular file"},
        {"fifo", "is not a regular file"},
        {"..", "is no file name"},
        {"", "is no file name"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        error.clear();
        EXPECT_FALSE(safefiles::ReplaceRegularFile(dir + "/" + c.name, "written", error));
        EXPECT_EQ(error, c.error);
    }
    // Nothing went through a link, nothing was created where the dangling one points, and no
    // temporary file is left.
    EXPECT_EQ(read(dir + "/outside/target.txt"), "target");
    EXPECT_TRUE(fs::is_symlink(dir + "/link.txt"));
    EXPECT_FALSE(fs::exists(dir + "/outside/gone.txt"));
    EXPECT_EQ(entries(), before + 1);
    // A folder that is not there.
    EXPECT_FALSE(safefiles::ReplaceRegularFile(dir + "/nofolder/x.txt", "x", error));
    EXPECT_EQ(error, "No such file or directory");
}

// The last guard of every write (a page file, the configuration through its profile): a name
// holding a control character is never made, whichever way it came.
TEST_F(SafeFiles, NoFileIsMadeUnderANameHoldingAControlCharacter) {
    const std::set<std::string> before = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }();
    for (const char* name : {"new\nfile.rds", "new\r\nfile.rds", "tab\tname.txt", "del\x7f.txt"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(safefiles::ReplaceRegularFile(dir + "/" + name, "x", error));
        EXPECT_EQ(error, "is no file name");
        const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        error.clear();
        EXPECT_FALSE(safefiles::WriteBesideAndRename(folder, name, "x", nullptr, error));
        EXPECT_EQ(error, "is no file name");
        ::close(folder);
    }
    std::set<std::string> after;
    for (const auto& e : fs::directory_iterator(dir)) after.insert(e.path().filename().string());
    EXPECT_EQ(after, before);
}

TEST(SafeFileNames, OnlyAPlainNameStaysInItsFolder) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"page.txt", true}, {"a..b.txt", true}, {".hidden", true}, {"", false},     {".", false},
                 {"..", false},      {"../escape.txt", false}, {"sub/x.txt", false}, {"/etc/passwd", false},
                 {"new\nfile.rds", false}, {"tab\tname.rds", false}, {"del\x7f.rds", false},
                 {"K\xC3\xB6ln.rds", true}};
    for (const auto& c : cases) EXPECT_EQ(safefiles::IsPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace

// A page write killed midway leaves its hidden temporary file; the next write of that page clears
// it, and only it (not a younger one, which may belong to a write still running elsewhere).
TEST_F(SafeFiles, AWriteClearsTheStaleTemporaryFilesOfItsOwnName) {
    const std::string stale = dir + "/.plain.txt.~save~a1B2c3D4", young = dir + "/.plain.txt.~save~q9q9q9q9",
                      other = dir + "/.other.txt.~save~a1B2c3D4";
    for (const std::string& f : {stale, young, other}) write(f, "half a page");
    const timespec hourAgo{::time(nullptr) - 3600, 0}, times[2] = {hourAgo, hourAgo};
    for (const std::string& f : {stale, other}) ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    std::string error;
    ASSERT_TRUE(safefiles::ReplaceRegularFile(dir + "/plain.txt", "new page", error)) << error;
    EXPECT_EQ(read(dir + "/plain.txt"), "new page");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(other));
}

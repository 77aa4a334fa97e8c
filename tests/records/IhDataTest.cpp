// The in-house pages record: the page count from the coder and the file, the "Ih Pages" keys,
// reading the page files as outside input (read-only, regular files only, at most 2048 bytes),
// and a page's 17 frames on the scripted coder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IhData.h"
#include "records/IniManagement.h"
#include "records/RecordFiles.h"

namespace {
const std::string DefaultPage = "Default Page" + std::string(2048 - 12, ' ');

std::string Folder() { return TheConfigData->Path(); }

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Page(const std::string& start) { return start + std::string(2048 - start.size(), ' '); }
}  // namespace

TEST(IhDataFile, WithoutTheSectionFourteenDefaultPages) {
    RecordFiles files;
    IhData ih;
    ASSERT_EQ(ih.PagesCount(), 14);
    for (int16_t p : {0, 13}) {
        EXPECT_EQ(ih.RotationTime(p), 1);
        EXPECT_EQ(ih.Page(p), DefaultPage);
        EXPECT_EQ(ih.Path(p), Folder());
        EXPECT_EQ(ih.Drive(p), TheConfigData->Drive());
    }
    EXPECT_EQ(ih.FileName(0), "Page00.txt");
    EXPECT_EQ(ih.FileName(13), "Page13.txt");
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/Page00.txt"));
    EXPECT_THROW(ih.Page(14), SubscriptError);
    ASSERT_TRUE(ih.SetIni());
    EXPECT_EQ(files.key("Ih Pages", "Page Count"), "14");
    EXPECT_EQ(files.key("Ih Pages", "Page13"), "01;" + TheConfigData->Drive() + ";" + Folder() + ";Page13.txt");
}

TEST(IhDataFile, PageCountFromTheFileIsBoundedToFourteen) {
    struct Case {
        const char* stored;
        int count;
    } cases[] = {{"20", 14}, {"14", 14}, {"5", 5}, {"3;x;y", 3}, {"abc", 14}, {"0", 14}, {"-2", 14}, {"01", 1}};
    for (const auto& c : cases) {
        RecordFiles files;
        files.write(std::string("[Ih Pages]\nPage Count=") + c.stored + "\n");
        IhData ih;
        EXPECT_EQ(ih.PagesCount(), c.count) << c.stored;
    }
}

TEST(IhDataFile, PagesBeyondTheCountKeepWhatTheyHeldAndLoadedPagesStartAfresh) {
    RecordFiles files;
    WriteFile(Folder() + "/seven.txt", "seven");
    files.write("[Ih Pages]\nPage Count=14\nPage07=09;;;seven.txt\nPage02=33;d;p;f\n");
    IhData ih;
    ASSERT_EQ(ih.RotationTime(7), 9);
    ASSERT_EQ(ih.Page(7), Page("seven"));
    files.write("[Ih Pages]\nPage Count=5\nPage02=xx;;;seven.txt\n");
    ih.GetIni();
    EXPECT_EQ(ih.PagesCount(), 5);
    EXPECT_EQ(ih.RotationTime(7), 9);  // not loaded: untouched
    EXPECT_EQ(ih.Page(7), Page("seven"));
    EXPECT_EQ(ih.RotationTime(2), 1);  // no number: the default, not 33 of the last file
    EXPECT_EQ(ih.Page(2), Page("seven"));
    EXPECT_EQ(ih.Drive(2), "");
    ASSERT_TRUE(ih.SetIni());
    EXPECT_EQ(files.key("Ih Pages", "Page Count"), "05");
    EXPECT_EQ(files.key("Ih Pages", "Page02"), "01;;;seven.txt");
    EXPECT_EQ(files.key("Ih Pages", "Page07"), "<missing>");
}

TEST(IhDataFile, PageFilesAreFoundBesideTheConfiguration) {
    RecordFiles files;
    const std::string abs = files.platform.dir + "/elsewhere/";
    WriteFile(Folder() + "/pages/rel.txt", "relative");
    WriteFile(Folder() + "/bare.txt", "bare");
    WriteFile(abs + "abs.txt", "absolute");
    WriteFile(abs + "semi;colon.txt", "semicolon");
    files.write("[Ih Pages]\nPage Count=4\nPage00=05;C:\\;pages;rel.txt\nPage01=10;;;bare.txt\nPage02=11;;" + abs +
                ";abs.txt\nPage03=12;;" + abs.substr(0, abs.size() - 1) + ";semi;colon.txt\n");
    IhData ih;
    EXPECT_EQ(ih.Page(0), Page("relative"));
    EXPECT_EQ(ih.Page(1), Page("bare"));
    EXPECT_EQ(ih.Page(2), Page("absolute"));
    EXPECT_EQ(ih.Page(3), Page("semicolon"));
    EXPECT_EQ(ih.FileName(3), "semi;colon.txt");
    EXPECT_EQ(ih.RotationTime(0), 5);
    EXPECT_EQ(ih.Drive(0), "C:\\");
    EXPECT_EQ(ih.Path(0), "pages");
    EXPECT_EQ(ih::PageFilePath("/a/", "b.txt", "/cfg"), "/a/b.txt");
    EXPECT_EQ(ih::PageFilePath("/a", "b.txt", "/cfg"), "/a/b.txt");
    EXPECT_EQ(ih::PageFilePath("sub", "b.txt", "/cfg"), "/cfg/sub/b.txt");
    EXPECT_EQ(ih::PageFilePath("", "b.txt", "/cfg/"), "/cfg/b.txt");

    ASSERT_TRUE(ih.SetIni());
    EXPECT_EQ(files.key("Ih Pages", "Page00"), "05;C:\\;pages;rel.txt");
    std::ifstream in(Folder() + "/pages/rel.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "relative");  // never written
}

// A page's folder and file name come back from the file as they were when the page's key keeps
// them; the IH tab refuses the others (a ";" splits the key, trailing blanks are trimmed). A ";"
// in the name comes back here but not in programs that split the whole key, so it is refused too.
TEST(IhDataFile, AFolderAndNameComeBackWhenTheKeyKeepsThem) {
    struct Case {
        std::string folder, name;
        bool kept, comesBack;
    } const cases[] = {
        {"/srv/pages", "news.txt", true, true},
        {"/srv/pages ", " news.txt", true, true},
        {"", "news.txt", true, true},
        {"/srv/in;house", "news.txt", false, false},
        {"/srv/pages", "news ", false, false},
        {"/srv/pages", "news\t", false, false},
        {"/srv/pages", "semi;colon.txt", false, true},
        {"/" + std::string(1010, 'f'), "news.txt", false, false},  // longer than a value can be
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.substr(0, 20) + "|" + c.name);
        RecordFiles files;
        IhData ih;
        ih.SetPath(3, c.folder);
        ih.SetFileName(3, c.name);
        IhItem item;
        item.RotationTime = ih.RotationTime(3);
        item.Drive = ih.Drive(3);
        item.Path = c.folder;
        item.FileName = c.name;
        EXPECT_EQ(ih::KeepsPageFile(item), c.kept);
        ASSERT_TRUE(ih.SetIni());
        IhData again;
        EXPECT_EQ(again.Path(3) == c.folder && again.FileName(3) == c.name, c.comesBack)
            << again.Path(3).substr(0, 20) << "|" << again.FileName(3);
    }
}

TEST(IhDataFile, PageFilesAreOutsideInput) {
    RecordFiles files;
    const std::string dir = Folder();
    WriteFile(dir + "/short.txt", std::string(100, 'x'));
    std::string big;
    for (int i = 0; i < 5000; ++i) big += char('A' + i % 26);
    WriteFile(dir + "/big.txt", big);
    WriteFile(dir + "/empty.txt", "");
    WriteFile(dir + "/bytes.txt", std::string("\xC4\0\xFF\n", 4));
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    files.write(
        "[Ih Pages]\nPage Count=9\nPage00=01;;;short.txt\nPage01=01;;;big.txt\nPage02=01;;;empty.txt\n"
        "Page03=01;;;missing.txt\nPage04=01;;;fifo\nPage05=01;;/dev;zero\nPage06=01;;;\n"
        "Page07=01;;no/such/folder;x.txt\nPage08=01;;;bytes.txt\n");
    IhData ih;  // would block on the FIFO or read /dev/zero if it opened them as files
    EXPECT_EQ(ih.Page(0), std::string(100, 'x') + std::string(1948, ' '));
    EXPECT_EQ(ih.Page(1), big.substr(0, 2048));
    // An empty file is a page of blanks; a file that gives no text leaves the default page.
    EXPECT_EQ(ih.Page(2), std::string(2048, ' '));
    for (int16_t p : {3, 4, 5, 6, 7}) EXPECT_EQ(ih.Page(p), DefaultPage) << p;
    // Read by the page's rule: the NUL as a blank, the LF alone as a line break.
    EXPECT_EQ(ih.Page(8), Page("\xC4 \xFF\r\n"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/missing.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/no"));
}

TEST(IhDataFile, AFifoIsNotEvenOpened) {
    RecordFiles files;
    const std::string fifo = Folder() + "/waiting";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A writer that waits for a reader: opening the FIFO for reading, even without reading it,
    // would release it.
    std::atomic<bool> writerWent{false};
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        writerWent = true;
        if (fd >= 0) ::close(fd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    files.write("[Ih Pages]\nPage Count=1\nPage00=01;;;waiting\n");
    IhData ih;
    EXPECT_EQ(ih.Page(0), DefaultPage);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(writerWent);
    const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (release >= 0) ::close(release);
}

// A page named in the configuration is read only when the name itself is a regular file: a
// symbolic link (also one to a good page file, or a dangling one) is not followed, and nothing is
// created where a dangling link points. A link in the folder part of the name is the folder's own
// business and keeps working.
TEST(IhDataFile, APageFileThatIsASymbolicLinkIsNotFollowed) {
    RecordFiles files;
    const std::string dir = Folder();
    const std::string outside = files.platform.dir + "/outside";
    WriteFile(outside + "/secret.txt", "secret");
    WriteFile(dir + "/own.txt", "own page");
    std::filesystem::create_symlink(outside + "/secret.txt", dir + "/link.txt");
    std::filesystem::create_symlink(outside + "/gone.txt", dir + "/dangling.txt");
    std::filesystem::create_symlink(dir + "/own.txt", dir + "/tolocal.txt");
    std::filesystem::create_directory_symlink(outside, dir + "/linkedfolder");
    files.write(
        "[Ih Pages]\nPage Count=5\nPage00=01;;;link.txt\nPage01=01;;;dangling.txt\nPage02=01;;;tolocal.txt\n"
        "Page03=01;;;own.txt\nPage04=01;;linkedfolder;secret.txt\n");
    IhData ih;
    for (int16_t p : {0, 1, 2}) EXPECT_EQ(ih.Page(p), DefaultPage) << p;
    EXPECT_EQ(ih.Page(3), Page("own page"));
    EXPECT_EQ(ih.Page(4), Page("secret"));
    EXPECT_FALSE(std::filesystem::exists(outside + "/gone.txt"));
    std::string bytes, error;
    EXPECT_FALSE(ih::ReadPageFile(dir + "/link.txt", bytes, error));
    EXPECT_EQ(error, "is a symbolic link");
}

// ---- the coder ----

TEST(IhNegotiation, CoderCountIsBoundedAndAFailureCountsAsNoAnswer) {
    struct Case {
        const char* reply;  // nullptr: the coder answers with a NAK
        const char* stored;
        int count;
    } cases[] = {{"014", "5", 14}, {"009", "5", 9}, {"000", "5", 5}, {nullptr, "5", 5}, {"0FF", "", 14}};
    for (const auto& c : cases) {
        CoderBench bench;
        if (*c.stored) WriteIni("Ih Pages", "Page Count", c.stored);
        if (c.reply)
            bench.coder.replyTo(Request(19, 0), Frame(19, 0, c.reply));
        else
            bench.coder.nak(4);
        IhData ih;
        EXPECT_EQ(bench.coder.count(19), 1);
        EXPECT_EQ(ih.PagesCount(), c.count) << (c.reply ? c.reply : "NAK");
    }
}

TEST(IhDataCoder, APageGoesOutInSeventeenFrames) {
    CoderBench bench;
    bench.coder.replyTo(Request(19, 0), Frame(19, 0, "00E"));
    IhData ih;
    std::string text;
    for (int i = 0; i < 2048; ++i) text += char('a' + i / 128);
    ih.SetPage(13, text);
    WriteIni("Ih Pages", "Page13", "30;;;none");
    ih.GetIni();
    ih.SetPage(13, text);
    ASSERT_EQ(ih.RotationTime(13), 30);
    bench.coder.frames.clear();
    ih.SetOneRds(13);
    ASSERT_EQ(LastError, 0);
    ASSERT_EQ(bench.coder.frames.size(), 17u);
    EXPECT_EQ(bench.coder.frames[3], Frame(18, 3, "00D" + std::string(128, 'd')));
    EXPECT_EQ(bench.coder.frames[16], Frame(18, 1, "00D0030"));
    EXPECT_EQ(ih.Page(13), text);
}

TEST(IhDataCoder, APageComesBackOnlyWhole) {
    CoderBench bench;
    bench.coder.replyTo(Request(19, 0), Frame(19, 0, "00E"));
    IhData ih;
    for (uint8_t b = 0; b < 16; ++b)
        bench.coder.replyTo(Request(18, b, "002"), Frame(18, b, "002" + std::string(128, char('A' + b))));
    bench.coder.replyTo(Request(18, 0, "002    "), Frame(18, 0, "0020012"));
    ih.GetOneRds(2);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(ih.RotationTime(2), 12);
    EXPECT_EQ(ih.Page(2).substr(128 * 9, 3), "JJJ");

    // A page that fails in its tenth block keeps its text and rotation time.
    IhData other;
    for (uint8_t b = 0; b < 9; ++b) bench.coder.reply(Frame(18, b, "005" + std::string(128, 'z')));
    bench.coder.nak(5);
    other.GetOneRds(5);
    EXPECT_EQ(LastError, 5);
    EXPECT_EQ(other.Page(5), DefaultPage);
    EXPECT_EQ(other.RotationTime(5), 1);
    EXPECT_THROW(other.GetOneRds(14), SubscriptError);
}

// ---- one rule for a page of several lines ----

namespace {
// The blocks of a page as the coder answers a read of page `p` ("00p" and 128 characters each),
// and the closing reply with the rotation time.
void CoderHoldsPage(ScriptedCoder& coder, int p, const std::string& page, const std::string& rotation = "0012") {
    const std::string ppp = "00" + std::to_string(p);
    for (uint8_t b = 0; b < 16; ++b) coder.reply(Frame(18, b, ppp + page.substr(b * 128u, 128)));
    coder.reply(Frame(18, 0, ppp + rotation));
}
// The 2048 characters the 16 blocks of the frames carried (each block: STX, 18, block, "00p", 128
// characters, ETX, check).
std::string PageSent(const std::vector<Bytes>& frames) {
    std::string sent;
    for (const Bytes& f : frames)
        if (f.size() == 136 && f[1] == 18) sent.append(f.begin() + 6, f.begin() + 134);
    return sent;
}
}  // namespace

// A line break of a page is CR LF, as the page file and the line carry it: the page takes CR and LF
// as the two halves of one, never one alone, and no other control character.
TEST(IhPageRule, ALineBreakIsTheCrLfPair) {
    const record::FieldRule& page = IhFields::Page;
    EXPECT_TRUE(page.TakesCharacter('\r'));
    EXPECT_TRUE(page.TakesCharacter('\n'));
    for (unsigned char c : {0x00, 0x09, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_FALSE(page.TakesCharacter(c)) << int(c);
    for (unsigned char c : {0x20, 0x41, 0xA0, 0xFF}) EXPECT_TRUE(page.TakesCharacter(c)) << int(c);
    // A field of one line takes neither half.
    EXPECT_FALSE(IhFields::FileName.TakesCharacter('\r'));
    EXPECT_FALSE(IhFields::FileName.TakesCharacter('\n'));
    const struct {
        const char* name;
        std::string start;
        bool taken;
    } cases[] = {
        {"lines with CR LF", "ONE\r\nTWO\r\n\r\nFOUR", true},
        {"a CR LF at the very end", std::string(2046, 'x') + "\r\n", true},
        {"an LF alone", "ONE\nTWO", false},
        {"a CR alone", "ONE\rTWO", false},
        {"LF CR", "ONE\n\rTWO", false},
        {"a CR as the last character", std::string(2047, 'x') + "\r", false},
        {"a TAB", "ONE\tTWO", false},
    };
    for (const auto& c : cases) EXPECT_EQ(page.TakesText(Page(c.start)), c.taken) << c.name;
    EXPECT_FALSE(page.TakesText("ONE\r\nTWO"));  // a page is 2048 characters
}

// A page file is read by the page's rule, at the load as at the read from the coder: CR LF pairs
// stay; a CR or LF alone (the line end of other systems' text files) is a line break, CR LF; any
// other control character or code without a character a blank; a line break that pushes the page
// beyond 2048 characters loses the end. Each change is named with the page's file in the load's
// report.
TEST(IhDataFile, APageFileIsReadByThePageRuleAndWhatChangesIsNamed) {
    const struct {
        const char* name;
        std::string file;
        std::string page;                // the page loaded
        std::vector<std::string> lines;  // the load's report, after "[Ih Pages] Page00's file page.txt="
    } cases[] = {
        {"CR LF pairs", "ONE\r\nTWO\r\n", Page("ONE\r\nTWO\r\n"), {}},
        {"LF alone", "ONE\nTWO\nTHREE", Page("ONE\r\nTWO\r\nTHREE"),
         {"the lone line end 0A at 4 (2 times): the windows take 2048 characters of the line's code page, line breaks "
          "as CR LF and no other control characters; loaded as line breaks (CR LF)."}},
        {"CR alone and LF CR", "A\rB\n\rC", Page("A\r\nB\r\n\r\nC"),
         {"the lone line ends 0D at 2 (2 times) and 0A at 4: the windows take 2048 characters of the line's code page, "
          "line breaks as CR LF and no other control characters; loaded as line breaks (CR LF)."}},
        {"TAB, NUL and 81", std::string("A\tB\0C\x81", 6), Page("A B C "),
         {"the characters 09 at 2, 00 at 4 and 81 at 6: the windows take 2048 characters of the line's code page, line "
          "breaks as CR LF and no other control characters; loaded as blanks."}},
        {"a line break that pushes the page's end out", std::string(1000, 'x') + "\n" + std::string(1047, 'y'),
         std::string(1000, 'x') + "\r\n" + std::string(1046, 'y'),
         {"the lone line end 0A at 1001: the windows take 2048 characters of the line's code page, line breaks as CR LF "
          "and no other control characters; loaded as a line break (CR LF).",
          "2048 characters: the windows take 2048 characters of the line's code page, line breaks as CR LF and no other "
          "control characters; loaded as its first 2047, which fill the page's 2048 characters; its last character is "
          "not loaded."}},
        {"a CR last, whose LF has no room", std::string(2047, 'x') + "\r", std::string(2047, 'x') + " ",
         {"the lone line end 0D at 2048: the windows take 2048 characters of the line's code page, line breaks as CR LF "
          "and no other control characters; loaded as a blank: the page has room for one character more there, and a "
          "line break takes two."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        WriteFile(Folder() + "/page.txt", c.file);
        files.write("[Ih Pages]\nPage Count=1\nPage00=01;;;page.txt\n");
        files.startUp();
        EXPECT_EQ(TheIhData->Page(0), c.page);
        EXPECT_TRUE(IhFields::Page.TakesText(TheIhData->Page(0)));
        if (c.lines.empty()) {
            EXPECT_TRUE(files.platform.dialogs.messages.empty()) << files.platform.dialogs.messages[0].text;
            continue;
        }
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        const std::string& said = files.platform.dialogs.messages[0].text;
        for (const std::string& line : c.lines)
            EXPECT_NE(said.find("\n[Ih Pages] Page00's file page.txt=" + line), std::string::npos) << said;
    }
}

// A page is 2048 characters. A longer page file loads as the page's share of it, and the load
// names the file's length, how much of it the page holds and how many characters it leaves out;
// a line break that finds one place left at the page's end is named as the blank it becomes
// there. A full page closed by a line end (the file WRITE Page writes) is loaded without a word:
// the page loses nothing of it.
TEST(IhDataFile, APageFileLongerThanThePageIsNamedWithWhatThePageLeavesOut) {
    const std::string takes =
        ": the windows take 2048 characters of the line's code page, line breaks as CR LF and no other control "
        "characters; loaded as ";
    const std::string x2047(2047, 'x'), x2048(2048, 'x');
    const struct {
        const char* name;
        std::string file;
        std::string page;                // the page loaded
        std::vector<std::string> lines;  // the load's report, after its heading
    } cases[] = {
        {"2049 characters", x2048 + "y", x2048,
         {"2049 characters" + takes + "its first 2048; its last character is not loaded."}},
        {"2050 characters", x2048 + "yz", x2048,
         {"2050 characters" + takes + "its first 2048; its last 2 characters are not loaded."}},
        {"4096 characters", x2048 + std::string(2048, 'y'), x2048,
         {"4096 characters" + takes + "its first 2048; its last 2048 characters are not loaded."}},
        {"2106 characters of lines", std::string(2000, 'x') + "\r\n" + std::string(104, 'y'),
         std::string(2000, 'x') + "\r\n" + std::string(46, 'y'),
         {"2106 characters" + takes + "its first 2048; its last 58 characters are not loaded."}},
        {"a full page and CR LF, as WRITE Page writes it", x2048 + "\r\n", x2048, {}},
        {"a full page and an LF", x2048 + "\n", x2048, {}},
        {"a full page and two line ends", x2048 + "\r\n\r\n", x2048,
         {"2052 characters" + takes + "its first 2048; its last 4 characters are not loaded."}},
        {"2047 characters and CR LF", x2047 + "\r\n", x2047 + " ",
         {"the line break (CR LF) at 2048" + takes +
          "a blank: the page has room for one character more there, and a line break takes two."}},
        {"2047 characters and a CR", x2047 + "\r", x2047 + " ",
         {"the lone line end 0D at 2048" + takes +
          "a blank: the page has room for one character more there, and a line break takes two."}},
        {"2047 characters and an LF", x2047 + "\n", x2047 + " ",
         {"the lone line end 0A at 2048" + takes +
          "a blank: the page has room for one character more there, and a line break takes two."}},
        // The page's blank takes the first line end; the second closes the file, as WRITE Page's
        // does: the page loses nothing of the file.
        {"2047 characters and two line ends", x2047 + "\r\n\r\n", x2047 + " ",
         {"the line break (CR LF) at 2048" + takes +
          "a blank: the page has room for one character more there, and a line break takes two."}},
        {"2047 characters, CR LF and more", x2047 + "\r\nabc", x2047 + " ",
         {"the line break (CR LF) at 2048" + takes +
              "a blank: the page has room for one character more there, and a line break takes two.",
          "2052 characters" + takes +
              "its first 2049, which fill the page's 2048 characters; its last 3 characters are not loaded."}},
        {"a lone LF that fills the page sooner", std::string(1000, 'x') + "\n" + std::string(1049, 'y'),
         std::string(1000, 'x') + "\r\n" + std::string(1046, 'y'),
         {"the lone line end 0A at 1001" + takes + "a line break (CR LF).",
          "2050 characters" + takes +
              "its first 2047, which fill the page's 2048 characters; its last 3 characters are not loaded."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        WriteFile(Folder() + "/page.txt", c.file);
        files.write("[Ih Pages]\nPage Count=1\nPage00=01;;;page.txt\n");
        files.startUp();
        EXPECT_EQ(TheIhData->Page(0), c.page);
        if (c.lines.empty()) {
            EXPECT_TRUE(files.platform.dialogs.messages.empty()) << files.platform.dialogs.messages[0].text;
            continue;
        }
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        const std::string& said = files.platform.dialogs.messages[0].text;
        std::string expected;
        for (const std::string& line : c.lines) expected += "\n[Ih Pages] Page00's file page.txt=" + line;
        EXPECT_EQ(said.substr(said.find('\n')), expected);
    }
}

// The file name is read by its rule too: a control character or a code without a character is
// read as a blank, and said with what the save writes.
TEST(IhDataFile, AFileNameIsReadByItsRule) {
    RecordFiles files;
    WriteFile(Folder() + "/a b.txt", "named");
    files.write(std::string("[Ih Pages]\nPage Count=2\nPage00=01;;;a\x01" "b.txt\nPage01=01;;;c\x81" "d.txt\n"));
    files.startUp();
    EXPECT_EQ(TheIhData->FileName(0), "a b.txt");
    EXPECT_EQ(TheIhData->Page(0), Page("named"));
    EXPECT_EQ(TheIhData->FileName(1), "c d.txt");
    ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
    const std::string& said = files.platform.dialogs.messages[0].text;
    EXPECT_NE(said.find("\n[Ih Pages] Page00 field 4=a<1>b.txt: the windows take characters of the line's code page, no "
                        "control characters; loaded as \"a b.txt\"."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\n[Ih Pages] Page01 field 4=c\x81" "d.txt: the windows take characters of the line's code page, "
                        "no control characters; loaded as \"c d.txt\"."),
              std::string::npos)
        << said;
}

// A page of several lines goes out with its CR LF pairs and comes back from the coder as it went,
// without a word; a CR or LF alone from the coder is read as a line break and a TAB as a blank, in
// one message; a page that holds a line end alone all the same is not sent.
TEST(IhDataCoder, APageOfSeveralLinesGoesOutAndComesBackAsItIs) {
    CoderBench bench;
    bench.coder.replyTo(Request(19, 0), Frame(19, 0, "00E"));
    IhData ih;
    const std::string lines = Page("TRAFFIC\r\nA1 CLOSED\r\n\r\nEND");
    ih.SetPage(2, lines);
    bench.coder.frames.clear();
    ih.SetOneRds(2);
    ASSERT_EQ(LastError, 0);
    ASSERT_EQ(bench.coder.frames.size(), 17u);
    EXPECT_EQ(bench.coder.frames[0], Frame(18, 0, "002" + Page("TRAFFIC\r\nA1 CLOSED\r\n\r\nEND").substr(0, 128)));
    EXPECT_EQ(PageSent(bench.coder.frames), lines);

    ih.SetPage(2, "");
    CoderHoldsPage(bench.coder, 2, PageSent(bench.coder.frames));
    ih.GetOneRds(2);
    ASSERT_EQ(LastError, 0);
    EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
    EXPECT_EQ(ih.Page(2), lines);

    CoderHoldsPage(bench.coder, 2, Page("A\nB\rC\tD"));
    ih.GetOneRds(2);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(ih.Page(2), Page("A\r\nB\r\nC D"));
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text,
              "IH: IH page 02 of the coder holds the page with the lone line ends 0A at 2 and 0D at 4, which the field "
              "does not take; read as line breaks (CR LF).\n"
              "IH: IH page 02 of the coder holds the page with the character 09 at 6, which the field does not take; "
              "read as a blank.");

    bench.messages().clear();
    bench.coder.frames.clear();
    ih.SetPage(2, "A\nB");
    ih.SetOneRds(2);
    EXPECT_EQ(LastError, RefusedValueError);
    EXPECT_TRUE(bench.coder.frames.empty());
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_NE(bench.messages()[0].text.find("IH page 02"), std::string::npos) << bench.messages()[0].text;
}

// A page of the coder is read by the page's rule as a page file is: a line break at its last place
// has no room for its two characters and is read as a blank, said so (not as a line break); a
// line break that pushes the page beyond 2048 characters leaves its last characters out, said.
TEST(IhCoder, ALineBreakAtThePageEndIsReadAsTheBlankItBecomes) {
    const struct {
        const char* name;
        std::string coder;
        std::string page;
        std::string said;
    } cases[] = {
        {"a CR last", std::string(2047, 'x') + "\r", std::string(2047, 'x') + " ",
         "IH: IH page 02 of the coder holds the page with the lone line end 0D at 2048, which the field does not "
         "take; read as a blank: the page has room for one character more there, and a line break takes two."},
        {"an LF last", std::string(2047, 'x') + "\n", std::string(2047, 'x') + " ",
         "IH: IH page 02 of the coder holds the page with the lone line end 0A at 2048, which the field does not "
         "take; read as a blank: the page has room for one character more there, and a line break takes two."},
        {"an LF that pushes the end out", std::string(1000, 'x') + "\n" + std::string(1047, 'y'),
         std::string(1000, 'x') + "\r\n" + std::string(1046, 'y'),
         "IH: IH page 02 of the coder holds the page with the lone line end 0A at 1001, which the field does not "
         "take; read as a line break (CR LF).\n"
         "IH: IH page 02 of the coder holds the page with 2049 characters with its line breaks as CR LF, which the "
         "field does not take; read as its first 2048."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        bench.coder.replyTo(Request(19, 0), Frame(19, 0, "00E"));
        IhData ih;
        CoderHoldsPage(bench.coder, 2, c.coder);
        bench.messages().clear();
        ih.GetOneRds(2);
        ASSERT_EQ(LastError, 0);
        EXPECT_EQ(ih.Page(2), c.page);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, c.said);
    }
}

// A file without page keys loads every page as the default page, and Send sends it so. SAVE writes
// the page keys but no page text: opened again, each page is its file's text, and a page whose file
// gives none is the default page again. So what goes out after SAVE and OPEN is what went out
// before, or SAVE names the page: here page 05, read from the coder and not written to its file.
// Page 03, edited and written as WRITE Page writes it, comes back and is not named.
TEST(IhSave, APageThatOpenDoesNotGiveBackIsNamedBySave) {
    CoderBench bench;
    LinkOk = false;  // the page count of the file
    CreateRecords();
    LinkOk = true;
    const int pages = TheIhData->PagesCount();
    ASSERT_EQ(pages, 14);
    const std::string folder = TheIhData->Path(3);
    TheIhData->SetPage(3, "EDITED\r\nAND WRITTEN");
    WriteFile(ih::PageFilePath(folder, TheIhData->FileName(3), Folder()), TheIhData->Page(3) + "\r\n");
    CoderHoldsPage(bench.coder, 5, Page("FROM CODER"), "0001");
    TheIhData->GetOneRds(5);
    ASSERT_EQ(LastError, 0);
    auto sendAll = [&] {
        std::vector<std::string> sent;
        for (int16_t p = 0; p < pages; ++p) {
            bench.coder.frames.clear();
            TheIhData->SetOneRds(p);
            EXPECT_EQ(LastError, 0);
            sent.push_back(PageSent(bench.coder.frames));
        }
        return sent;
    };
    const std::vector<std::string> before = sendAll();
    EXPECT_EQ(before[0], DefaultPage);
    bench.messages().clear();
    ASSERT_TRUE(SaveAsTheMainWindowDoes());
    ASSERT_EQ(bench.messages().size(), 1u);
    const std::string said = bench.messages()[0].text;
    bench.messages().clear();
    LinkOk = false;
    OpenAsTheMainWindowDoes();
    LinkOk = true;
    EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
    const std::vector<std::string> after = sendAll();
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        const std::string key = std::string("[Ih Pages] Page") + (p < 10 ? "0" : "") + std::to_string(p) + ": ";
        const bool named = said.find("\n" + key) != std::string::npos;
        EXPECT_TRUE(after[p] == before[p] || named) << "page " << p << " goes out otherwise after SAVE and OPEN, unsaid";
        EXPECT_EQ(named, after[p] != before[p]) << said;
    }
    EXPECT_EQ(after[3], Page("EDITED\r\nAND WRITTEN"));
    EXPECT_EQ(after[5], DefaultPage);
    // What SAVE says of a page: its text, its file and what the page loads as.
    EXPECT_EQ(said, "The file cannot keep these values as they are:\n"
                    "[Ih Pages] Page05: IH page 05 \"FROM CODER\" is not the text of its file " +
                        ih::PageFilePath(folder, "Page05.txt", Folder()) +
                        " (No such file or directory); opened again it loads as \"Default Page\".\n"
                        "SAVE writes no page text: WRITE Page on the IH tab writes a page into its file.");
}

// SAVE names every page that OPEN will not give back, not only the first: each page read from the
// coder and not written to its file is one line, in the order of the pages.
TEST(IhSave, EveryPageThatOpenDoesNotGiveBackIsNamed) {
    const struct {
        const char* name;
        std::vector<int16_t> read;  // the pages read from the coder
        std::string lines;          // SAVE's lines of them, "%" standing for the pages' folder
    } cases[] = {
        {"pages 05 and 07", {5, 7},
         "[Ih Pages] Page05: IH page 05 \"PAGE 5\" is not the text of its file %/Page05.txt (No such file or "
         "directory); opened again it loads as \"Default Page\".\n"
         "[Ih Pages] Page07: IH page 07 \"PAGE 7\" is not the text of its file %/Page07.txt (No such file or "
         "directory); opened again it loads as \"Default Page\".\n"},
        {"pages 00, 06 and 13", {0, 6, 13},
         "[Ih Pages] Page00: IH page 00 \"PAGE 0\" is not the text of its file %/Page00.txt (No such file or "
         "directory); opened again it loads as \"Default Page\".\n"
         "[Ih Pages] Page06: IH page 06 \"PAGE 6\" is not the text of its file %/Page06.txt (No such file or "
         "directory); opened again it loads as \"Default Page\".\n"
         "[Ih Pages] Page13: IH page 13 \"PAGE 13\" is not the text of its file %/Page13.txt (No such file or "
         "directory); opened again it loads as \"Default Page\".\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        LinkOk = false;  // the page count of the file
        CreateRecords();
        LinkOk = true;
        ASSERT_EQ(TheIhData->PagesCount(), 14);
        for (int16_t p : c.read) {
            // The page's blocks and its closing reply, the page number in three hexadecimal digits.
            const std::string ppp = IntToHex(p, 3), page = Page("PAGE " + std::to_string(p));
            for (uint8_t b = 0; b < 16; ++b) bench.coder.reply(Frame(18, b, ppp + page.substr(b * 128u, 128)));
            bench.coder.reply(Frame(18, 0, ppp + "0001"));
            TheIhData->GetOneRds(p);
            ASSERT_EQ(LastError, 0);
        }
        bench.messages().clear();
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        ASSERT_EQ(bench.messages().size(), 1u);
        std::string lines = c.lines;
        for (std::size_t at; (at = lines.find('%')) != std::string::npos;) lines.replace(at, 1, TheIhData->Path(0));
        EXPECT_EQ(bench.messages()[0].text,
                  "The file cannot keep these values as they are:\n" + lines +
                      "SAVE writes no page text: WRITE Page on the IH tab writes a page into its file.");
    }
}

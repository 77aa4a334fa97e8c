// The interface texts: the key table, the loading and completing of the language file, and the
// replacement of the process-wide object.
#include "texts/LanguageData.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "fakes/ChildProcess.h"
#include "fakes/FakePlatform.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"

using language::TextId;

namespace {

// One section as ParseIni reads it. Keys are kept as ordered pairs, duplicates included, so tests
// can compare the file's order and not just its contents.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};

// Reads the bytes unchanged, CRLF line ends included, so files can be compared exactly. A file
// that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes in binary so Render's CRLF stays as given, then clears the profile layer's cache so the
// next load reads this text.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    profile::ClearCache();
}

// The sections and keys of a file, in file order (a plain reading, independent of the INI layer).
std::vector<IniSection> ParseIni(const std::string& text) {
    // Reads the text without the INI layer under test. A trailing \r is dropped, blank lines are
    // skipped, and lines before the first section are ignored. A key line without = is kept whole
    // as both key and value, since npos + 1 wraps to 0.
    std::vector<IniSection> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[') {
            out.push_back({line.substr(1, line.find(']') - 1), {}});
        } else if (!out.empty()) {
            auto eq = line.find('=');
            out.back().keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return out;
}

// A language file as the program writes it from nothing, as a list of sections.
std::vector<IniSection> DefaultSections() {
    // Sections come first, in kSections order. Each text is then appended to the section its entry
    // names, so keys stand in kTexts order within their section.
    std::vector<IniSection> out;
    for (const auto& s : language::kSections) out.push_back({s.name, {}});
    for (const auto& t : language::kTexts)
        out[std::size_t(t.section)].keys.emplace_back(t.key, t.defaultText);
    return out;
}

// Builds a language file with CRLF line ends and no blank lines, used as the input file of most
// tests.
std::string Render(const std::vector<IniSection>& sections) {
    std::string out;
    for (const auto& s : sections) {
        out += "[" + s.name + "]\r\n";
        for (const auto& [k, v] : s.keys) out += k + "=" + v + "\r\n";
    }
    return out;
}

// Gives the first exact-case match of section and key, or nullptr. The pointer points into the
// vector and stays valid only while the vector does not grow.
std::string* FindValue(std::vector<IniSection>& sections, const std::string& section,
                       const std::string& key) {
    for (auto& s : sections)
        if (s.name == section)
            for (auto& [k, v] : s.keys)
                if (k == key) return &v;
    return nullptr;
}

// Each test starts with the station settings created and ends with the language object released
// before the settings.
class LanguageDataTest : public ::testing::Test {
protected:
    void SetUp() override { CreateConfigData(); }
    void TearDown() override {
        ReleaseLanguageData();
        ReleaseConfigData();
    }
    // The default language file in the fake platform's data folder.
    std::string LanguageFile() const { return fake.folders.dataFolder() + "/Language.ini"; }

    FakePlatform fake;
};

}  // namespace

// The per-section key counts below add up to 470, and every text but TaPtyMsReadKeyTip has a
// getter, 469 in all.
TEST(LanguageTable, CountsAndSectionOrder) {
    EXPECT_EQ(language::kSectionCount, 23u);
    EXPECT_EQ(language::kTextCount, 470u);
    std::size_t served = 0;
    for (const auto& t : language::kTexts) served += t.served ? 1 : 0;
    EXPECT_EQ(served, 469u);
    EXPECT_FALSE(language::Entry(TextId::TaPtyMsReadKeyTip).served);

    // Section names as the file writes them, case included (AF Method A beside AF METHOD B).
    const char* order[] = {"MAIN", "SETUP", "CONNECTION", "TA-PTY-MS", "EDIT GROUP", "CLOCK TIME",
                           "PI-ECC-LIC", "TP-DI", "PSN", "RT", "PIN", "AF Method A", "AF METHOD B",
                           "PTYN", "PSN PLAN", "EON", "LI", "TA EON", "TDC", "IH", "TMC System",
                           "TMC", "MESSAGE"};
    const std::size_t keys[] = {26, 16, 52, 13, 42, 12, 28, 26, 20, 10, 10, 32,
                                29, 14, 10, 23, 10, 10, 10, 51, 12, 10, 4};
    auto sections = DefaultSections();
    ASSERT_EQ(sections.size(), 23u);
    for (std::size_t i = 0; i < 23; ++i) {
        EXPECT_EQ(sections[i].name, order[i]);
        EXPECT_EQ(sections[i].keys.size(), keys[i]) << order[i];
    }
}

// First and last keys of the sections and the numbered runs, with their defaults and getters.
TEST_F(LanguageDataTest, KeysDefaultsAndGettersOfTheNumberedRuns) {
    // With no language file present, building the object writes one, so each case can check the
    // table entry, the getter and the written value against the same default.
    CreateLanguageData();
    const LanguageData& ld = *TheLanguageData;
    struct Case {
        std::string (LanguageData::*getter)() const;
        TextId id;
        const char* section;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {&LanguageData::MainSetupKey, TextId::MainSetupKey, "MAIN", "SetupKeyMsg", "SETUP"},
        {&LanguageData::MainFileListBoxTip, TextId::MainFileListBoxTip, "MAIN", "FileListBoxTip",
         "Select the file configuration"},
        {&LanguageData::SetupPortKey, TextId::SetupPortKey, "SETUP", "SerialPortTxtMsg", "Serial Port"},
        {&LanguageData::SetupLanguageMsg, TextId::SetupLanguageMsg, "SETUP", "LanguageKeyMsg", "Language"},
        {&LanguageData::ConnectionPSNPagesKey, TextId::ConnectionPSNPagesKey, "CONNECTION",
         "PSNPagesKeyMsg", "PAGES"},
        {&LanguageData::ConnectionPSNPagesTip, TextId::ConnectionPSNPagesTip, "CONNECTION",
         "PSNPagesKeyTip", ""},
        {&LanguageData::TAReadKey, TextId::TAReadKey, "TA-PTY-MS", "ReadKeyMsg", "Read"},
        {&LanguageData::GroupTimeTip0, TextId::GroupTimeTip0, "EDIT GROUP", "TimeKey0Tip",
         "Group0 A transmission time setup"},
        {&LanguageData::GroupTimeTip9, TextId::GroupTimeTip9, "EDIT GROUP", "TimeKey9Tip",
         "Group9 A transmission time setup"},
        {&LanguageData::GroupTimeTip15, TextId::GroupTimeTip15, "EDIT GROUP", "TimeKey15Tip",
         "Group15 A transmission time setup"},
        {&LanguageData::GroupTimeTip16, TextId::GroupTimeTip16, "EDIT GROUP", "TimeKey16Tip",
         "Group0 B transmission time setup"},
        {&LanguageData::GroupTimeTip31, TextId::GroupTimeTip31, "EDIT GROUP", "TimeKey31Tip",
         "Group15 B transmission time setup"},
        {&LanguageData::ClockHourMinKey, TextId::ClockHourMinKey, "CLOCK TIME", "HourMinKeyMsg",
         "HOUR-MINUTE"},
        {&LanguageData::PiEccLicLICTip, TextId::PiEccLicLICTip, "PI-ECC-LIC", "LicKeyTip",
         "Select the Language."},
        {&LanguageData::PsnScrollText, TextId::PsnScrollText, "PSN", "ScrollTextMsg", "Scroll Text"},
        {&LanguageData::PsnSendAllBurstTip, TextId::PsnSendAllBurstTip, "PSN", "SendAllBurstKeyTip",
         "Send all Program Service Name"},
        {&LanguageData::AFAAltFreq00Tip, TextId::AFAAltFreq00Tip, "AF Method A",
         "AlternativeFreqTip00", "Alternative Frequency 00"},
        {&LanguageData::AFAAltFreq09Tip, TextId::AFAAltFreq09Tip, "AF Method A",
         "AlternativeFreqTip09", "Alternative Frequency 09"},
        {&LanguageData::AFAAltFreq24Tip, TextId::AFAAltFreq24Tip, "AF Method A",
         "AlternativeFreqTip24", "Alternative Frequency 24"},
        {&LanguageData::AFBFreq00Tip, TextId::AFBFreq00Tip, "AF METHOD B", "FreqTip00", "Main Frequency"},
        {&LanguageData::AFBFreq01Tip, TextId::AFBFreq01Tip, "AF METHOD B", "FreqTip01",
         "Alternative Frequency 01"},
        {&LanguageData::AFBFreq12Tip, TextId::AFBFreq12Tip, "AF METHOD B", "FreqTip12",
         "Alternative Frequency 12"},
        {&LanguageData::EonAfBMainTip, TextId::EonAfBMainTip, "EON", "EonAfBMainKeyTip",
         "Main Frequency FM of the other network"},
        {&LanguageData::IhPage00Key, TextId::IhPage00Key, "IH", "PageKey00Msg", "PAGE 00"},
        {&LanguageData::IhPage14Key, TextId::IhPage14Key, "IH", "PageKey14Msg", "PAGE 14"},
        {&LanguageData::IhPage00Tip, TextId::IhPage00Tip, "IH", "PageKey00Tip", "Select Page 00"},
        {&LanguageData::IhPage14Tip, TextId::IhPage14Tip, "IH", "PageKey14Tip", "Select Page 14"},
        {&LanguageData::TmcSendAllBurstTip, TextId::TmcSendAllBurstTip, "TMC", "SendAllBurstKeyTip",
         "Sends repeatedly all TMC Messages"},
        {&LanguageData::MessageWrongKey, TextId::MessageWrongKey, "MESSAGE", "WrongKeyMsg",
         "Installation Error!"},
    };
    // Parsed once; FindValue below searches this copy.
    auto file = ParseIni(ReadFile(LanguageFile()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& entry = language::Entry(c.id);
        EXPECT_STREQ(language::SectionName(entry.section), c.section);
        EXPECT_STREQ(entry.key, c.key);
        EXPECT_EQ((ld.*c.getter)(), c.text);
        // Each default must also stand in the written file under the same section and key.
        const std::string* inFile = FindValue(file, c.section, c.key);
        ASSERT_NE(inFile, nullptr);
        EXPECT_EQ(*inFile, c.text);
    }
    // The one key without a getter is still loaded and written.
    EXPECT_EQ(ld.Text(TextId::TaPtyMsReadKeyTip), "Read TA, M/S and PTY");
    ASSERT_NE(FindValue(file, "TA-PTY-MS", "ReadKeyTip"), nullptr);
    EXPECT_EQ(*FindValue(file, "TA-PTY-MS", "ReadKeyTip"), "Read TA, M/S and PTY");
}

// A folder without a language file: the file is created whole, in table order, in one write,
// and the event loop runs after every key.
TEST_F(LanguageDataTest, NoFileCreatesEverySectionAndKeyInOrder) {
    // Turns and file writes are counted as differences, because the fake's counters may already
    // hold earlier ones.
    const long turnsBefore = fake.pump.turns;
    const auto writesBefore = profile::FilesWritten();
    CreateLanguageData();
    // One event-loop turn per key (470), yet all keys reach the disk in a single write.
    EXPECT_EQ(fake.pump.turns - turnsBefore, 470);
    EXPECT_EQ(profile::FilesWritten() - writesBefore, 1u);

    auto file = ParseIni(ReadFile(LanguageFile()));
    auto expected = DefaultSections();
    // The comparison runs on parsed sections, so it covers names, keys, values and their order but
    // not line ends.
    ASSERT_EQ(file.size(), expected.size());
    for (std::size_t s = 0; s < file.size(); ++s) {
        EXPECT_EQ(file[s].name, expected[s].name);
        EXPECT_EQ(file[s].keys, expected[s].keys) << expected[s].name;
    }
    for (std::size_t i = 0; i < language::kTextCount; ++i)
        EXPECT_EQ(TheLanguageData->Text(TextId(i)), language::kTexts[i].defaultText);

    // A second load finds every key (the empty PSNPagesKeyTip counts as missing and is written
    // again, which changes nothing in the file).
    const std::string before = ReadFile(LanguageFile());
    // Reloading the file it has just written must leave it byte for byte as before.
    TheLanguageData->InitLanguage();
    EXPECT_EQ(ReadFile(LanguageFile()), before);
    EXPECT_EQ(TheLanguageData->ConnectionPSNPagesTip(), "");
}

// Language files in various states, each loaded once.
TEST_F(LanguageDataTest, LanguageFileStates) {
    // 1500 characters, beyond the 1023 a value is read as.
    const std::string longValue(1500, 'x');
    struct Case {
        const char* name;
        std::function<std::string()> file;  // the file before the load (nullptr: none)
        bool fileUnchanged;                  // the load writes nothing
        // Gets the loaded object and the file as parsed after the load. The vector is non-const
        // only so FindValue can search it.
        std::function<void(const LanguageData&, std::vector<IniSection>& after)> check;
    };
    const Case cases[] = {
        {"value with inner blanks and punctuation is returned exactly",
         [] {
             auto s = DefaultSections();
             *FindValue(s, "MAIN", "SetupKeyMsg") = "Ein  stellen, (jetzt); 100% = \"ja\"!";
             return Render(s);
         },
         true,
         [](const LanguageData& ld, std::vector<IniSection>&) {
             EXPECT_EQ(ld.MainSetupKey(), "Ein  stellen, (jetzt); 100% = \"ja\"!");
             EXPECT_EQ(ld.MainSetupTip(), "Language, RS 232 C and Local/Satellite setup");
         }},
        {"8-bit characters are kept as bytes",
         [] {
             auto s = DefaultSections();
             *FindValue(s, "MESSAGE", "WaitKeyMsg") = "Attendere per favore \xe0 \x80";
             return Render(s);
         },
         true,
         [](const LanguageData& ld, std::vector<IniSection>&) {
             EXPECT_EQ(ld.MessageWaitKey(), "Attendere per favore \xe0 \x80");
         }},
        {"empty value is completed with the default",
         [] {
             auto s = DefaultSections();
             *FindValue(s, "PTYN", "PTYNameKeyMsg") = "";
             return Render(s);
         },
         false,
         [](const LanguageData& ld, std::vector<IniSection>& after) {
             EXPECT_EQ(ld.PtynPtyNameKey(), "Pty name");
             EXPECT_EQ(*FindValue(after, "PTYN", "PTYNameKeyMsg"), "Pty name");
         }},
        {"section name in other case is found and nothing is written",
         [] {
             auto s = DefaultSections();
             // The section is renamed in upper case. The load still finds it, so the lookup
             // ignores case, and AF METHOD B keeps its default.
             for (auto& sec : s)
                 if (sec.name == "AF Method A") sec.name = "AF METHOD A";
             *FindValue(s, "AF METHOD A", "ReadKeyMsg") = "Lesen";
             return Render(s);
         },
         true,
         [](const LanguageData& ld, std::vector<IniSection>&) {
             EXPECT_EQ(ld.AFAReadKey(), "Lesen");
             EXPECT_EQ(ld.AFBReadKey(), "Read");
         }},
        {"missing section is appended at the end with its defaults",
         [] {
             auto s = DefaultSections();
             // Removing TDC leaves 22 sections. The load appends TDC last, with all 10 keys and
             // their defaults, and leaves the edited TMC value alone.
             std::erase_if(s, [](const IniSection& sec) { return sec.name == "TDC"; });
             *FindValue(s, "TMC", "ReadOneKeyMsg") = "Uno";
             return Render(s);
         },
         false,
         [](const LanguageData& ld, std::vector<IniSection>& after) {
             ASSERT_EQ(after.size(), 23u);
             EXPECT_EQ(after.back().name, "TDC");
             ASSERT_EQ(after.back().keys.size(), 10u);
             EXPECT_EQ(after.back().keys.front(), std::make_pair(std::string("ReadOneKeyMsg"),
                                                                 std::string("Read One")));
             EXPECT_EQ(after.back().keys.back().second, "Send repeatedly all Data Channels");
             EXPECT_EQ(ld.TdcSendAllBurstTip(), "Send repeatedly all Data Channels");
             EXPECT_EQ(ld.TmcReadOneKey(), "Uno");
             EXPECT_EQ(*FindValue(after, "TMC", "ReadOneKeyMsg"), "Uno");
         }},
        {"missing key is added at the end of its section",
         [] {
             auto s = DefaultSections();
             // WaitKeyMsg is removed from MESSAGE, the last section, so the key appended at its
             // section's end is also the file's last key.
             std::erase_if(s[std::size_t(language::Section::Message)].keys,
                           [](const auto& kv) { return kv.first == "WaitKeyMsg"; });
             return Render(s);
         },
         false,
         [](const LanguageData& ld, std::vector<IniSection>& after) {
             EXPECT_EQ(ld.MessageWaitKey(), "Wait please!");
             EXPECT_EQ(after.back().name, "MESSAGE");
             EXPECT_EQ(after.back().keys.back(),
                       std::make_pair(std::string("WaitKeyMsg"), std::string("Wait please!")));
         }},
        {"a 1500-character value is read as its first 1023; the file keeps it whole",
         [&] {
             auto s = DefaultSections();
             *FindValue(s, "IH", "WorksheetKeyTip") = longValue;
             return Render(s);
         },
         true,
         [&](const LanguageData& ld, std::vector<IniSection>& after) {
             EXPECT_EQ(ld.IhWorksheetTip(), longValue.substr(0, 1023));
             EXPECT_EQ(*FindValue(after, "IH", "WorksheetKeyTip"), longValue);
         }},
        {"the same key name in two sections is two keys",
         [] {
             auto s = DefaultSections();
             *FindValue(s, "RT", "ReadKeyMsg") = "Leggi";
             *FindValue(s, "PSN", "SendAllListKeyTip") = "Invia tutti";
             *FindValue(s, "EON", "EonAfBKeyTip") = "AF B";
             return Render(s);
         },
         true,
         [](const LanguageData& ld, std::vector<IniSection>&) {
             EXPECT_EQ(ld.RtReadKey(), "Leggi");
             EXPECT_EQ(ld.PinReadKey(), "Read");
             EXPECT_EQ(ld.LiReadKey(), "Read");
             EXPECT_EQ(ld.PsnSendAllTip(), "Invia tutti");
             EXPECT_EQ(ld.PsnSendAllBurstTip(), "Send all Program Service Name");
             EXPECT_EQ(ld.EonAfBTip(), "AF B");
             EXPECT_EQ(ld.EonAfATip(), "Alternative Frequency FM of the other network");
         }},
        {"an old file without the key that has no getter gets it",
         [] {
             auto s = DefaultSections();
             // ReadKeyTip, the key no getter serves, is still completed, bringing the section back
             // to 13 keys with it last.
             std::erase_if(s[std::size_t(language::Section::TaPtyMs)].keys,
                           [](const auto& kv) { return kv.first == "ReadKeyTip"; });
             return Render(s);
         },
         false,
         [](const LanguageData&, std::vector<IniSection>& after) {
             const auto& keys = after[std::size_t(language::Section::TaPtyMs)].keys;
             ASSERT_EQ(keys.size(), 13u);
             EXPECT_EQ(keys.back(), std::make_pair(std::string("ReadKeyTip"),
                                                   std::string("Read TA, M/S and PTY")));
         }},
    };
    // Each case writes its file, builds a local LanguageData directly without touching
    // TheLanguageData, and compares the file after that one load.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = c.file();
        WriteFile(LanguageFile(), before);
        LanguageData ld;
        const std::string afterText = ReadFile(LanguageFile());
        // Here a case that writes is only checked for having changed the file; what it wrote is
        // left to its check.
        if (c.fileUnchanged)
            EXPECT_EQ(afterText, before);
        else
            EXPECT_NE(afterText, before);
        auto after = ParseIni(afterText);
        c.check(ld, after);
    }
}

// A language file that cannot be written (its folder is a regular file): every getter gives its
// default, nothing fails, nothing is shown.
TEST_F(LanguageDataTest, UnwritableFolderGivesDefaults) {
    // The configuration path is set to a regular file, so the language file under it can be
    // neither read nor created.
    const std::string notAFolder = fake.dir + "/plain-file";
    WriteFile(notAFolder, "x");
    TheConfigData->SetPath(notAFolder);
    CreateLanguageData();
    for (std::size_t i = 0; i < language::kTextCount; ++i)
        EXPECT_EQ(TheLanguageData->Text(TextId(i)), language::kTexts[i].defaultText);
    EXPECT_TRUE(fake.dialogs.messages.empty());
    // The regular file is left as written.
    EXPECT_EQ(ReadFile(notAFolder), "x");

    // Once the folder is usable again, the next load writes the file.
    TheConfigData->SetPath(fake.folders.dataFolder());
    TheLanguageData->InitLanguage();
    EXPECT_EQ(ParseIni(ReadFile(LanguageFile())).size(), 23u);
}

// A language file that can be read but not rewritten (here its folder may not be written): the
// file's values are used, missing keys give their defaults, the file stays as it was and nothing
// is shown; the next load finds the same.
TEST_F(LanguageDataTest, UnwritableFileKeepsItsValues) {
    // A 250-character file name is set as language 0 and the default in the configuration file;
    // the settings are recreated so they read it.
    const std::string name = std::string(250, 'L');
    const std::string data = fake.folders.dataFolder();
    WriteFile(data + "/rdsdesk.rds", "[Language]\r\nDefault=0\r\nName0=Long\r\nFileName0=" + name + "\r\n");
    ReleaseConfigData();
    CreateConfigData();
    auto s = DefaultSections();
    *FindValue(s, "MAIN", "SetupKeyMsg") = "Einstellung";
    // The file holds a changed MAIN text and lacks TDC, so any load able to write would change it.
    std::erase_if(s, [](const IniSection& sec) { return sec.name == "TDC"; });
    const std::string before = Render(s);
    WriteFile(data + "/" + name, before);
    ASSERT_EQ(ReadFile(data + "/" + name), before);
    // The data folder loses every write permission, so nothing can be created in it.
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // Gives the owner all rights back when the test leaves the scope, also after a failed
    // assertion.
    struct FolderBack {
        std::string data;
        ~FolderBack() { std::filesystem::permissions(data, std::filesystem::perms::owner_all); }
    } folderBack{data};
    WithoutFilePrivileges user;

    // Two loads: since the first could write nothing, the second finds the same file with the same
    // missing section.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        LanguageData ld;
        EXPECT_EQ(ld.MainSetupKey(), "Einstellung");
        EXPECT_EQ(ld.TdcReadOneKey(), "Read One");
        EXPECT_EQ(ld.MessageWrongKey(), "Installation Error!");
        EXPECT_EQ(ReadFile(data + "/" + name), before);
    }
    EXPECT_TRUE(fake.dialogs.messages.empty());
}

// The language list of the configuration file names the file; only a plain file name in the
// configuration folder is accepted, and a selection outside the list (a setup window whose list
// has no selection) reads the default file instead of failing.
TEST_F(LanguageDataTest, LanguageFileNameFromTheConfiguration) {
    struct Case {
        const char* fileName;
        int selected;      // the selected entry (entry 1 names fileName)
        const char* used;  // the file the load reads and completes
    };
    // Only a plain name is used in the folder. A name that is .., holds / or \\, or is absolute
    // falls back to Language.ini, and so do selections -1 and 21, which lie outside the two-entry
    // list.
    const Case cases[] = {
        {"Deutsch.ini", 1, "Deutsch.ini"},
        {"Italiano", 1, "Italiano"},
        {"../Evil.ini", 1, "Language.ini"},
        {"..", 1, "Language.ini"},
        {"sub/Lang.ini", 1, "Language.ini"},
        {"/tmp/Lang.ini", 1, "Language.ini"},
        {"..\\Lang.ini", 1, "Language.ini"},
        {"Deutsch.ini", -1, "Language.ini"},
        {"Deutsch.ini", 21, "Language.ini"},
    };
    const std::string data = fake.folders.dataFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileName) + ", entry " + std::to_string(c.selected));
        // The file the load should use is removed first, so finding 23 sections in it shows the
        // load created it there.
        std::filesystem::remove(data + "/" + c.used);
        WriteFile(data + "/rdsdesk.rds", std::string("[Language]\r\nDefault=1\r\nName0=English\r\n"
                                                     "FileName0=Language.ini\r\nName1=Other\r\n"
                                                     "FileName1=") + c.fileName + "\r\n");
        // The settings are recreated to read the new configuration file; the selection is then set
        // over the file's Default=1.
        ReleaseConfigData();
        CreateConfigData();
        ASSERT_EQ(TheConfigData->LanguageFileName(), c.fileName);
        TheConfigData->SetLanguageDflt(int16_t(c.selected));
        EXPECT_EQ(language::LanguageFilePath(), data + "/" + c.used);
        LanguageData ld;
        EXPECT_EQ(ParseIni(ReadFile(data + "/" + c.used)).size(), 23u);
    }
    // No Evil.ini appears in fake.dir.
    EXPECT_FALSE(std::filesystem::exists(fake.dir + "/Evil.ini"));
}

// A new object takes TheLanguageData's place only when complete, and InitLanguage replaces the
// texts only when all are read: a handler running during a load sees one consistent set.
TEST_F(LanguageDataTest, LoadsReplaceTheTextsOnlyWhenComplete) {
    // Old texts are loaded first, then the file is changed to new ones before the next load.
    auto s = DefaultSections();
    *FindValue(s, "MAIN", "SetupKeyMsg") = "old first";
    *FindValue(s, "MESSAGE", "WrongKeyMsg") = "old last";
    WriteFile(LanguageFile(), Render(s));
    CreateLanguageData();
    ASSERT_EQ(TheLanguageData->MainSetupKey(), "old first");

    *FindValue(s, "MAIN", "SetupKeyMsg") = "new first";
    *FindValue(s, "MESSAGE", "WrongKeyMsg") = "new last";
    WriteFile(LanguageFile(), Render(s));

    std::vector<std::pair<std::string, std::string>> seen;
    // At every event-loop turn during a load, the handler records the first and last text as the
    // current object gives them; a mix of old and new would show a load half applied.
    fake.pump.everyTurn.push_back([&] {
        seen.emplace_back(TheLanguageData->MainSetupKey(), TheLanguageData->MessageWrongKey());
    });

    // Kept only to compare: CreateLanguageData must install a different object.
    LanguageData* old = TheLanguageData.get();
    CreateLanguageData();
    EXPECT_NE(TheLanguageData.get(), old);
    // One turn per key, all 470 of them, and every turn saw the old pair, so the new object takes
    // its place only after the whole file is read.
    ASSERT_EQ(seen.size(), 470u);
    for (const auto& p : seen) EXPECT_EQ(p, std::make_pair(std::string("old first"), std::string("old last")));
    EXPECT_EQ(TheLanguageData->MainSetupKey(), "new first");

    *FindValue(s, "MAIN", "SetupKeyMsg") = "third first";
    *FindValue(s, "MESSAGE", "WrongKeyMsg") = "third last";
    WriteFile(LanguageFile(), Render(s));
    seen.clear();
    // InitLanguage loads into the current object, yet handlers still see the previous texts until
    // all 470 are read.
    TheLanguageData->InitLanguage();
    ASSERT_EQ(seen.size(), 470u);
    for (const auto& p : seen) EXPECT_EQ(p, std::make_pair(std::string("new first"), std::string("new last")));
    EXPECT_EQ(TheLanguageData->MainSetupKey(), "third first");
    EXPECT_EQ(TheLanguageData->MessageWrongKey(), "third last");
}

// A file whose reading needs more memory than the machine gives (here a child process limited to
// a little more address space than it holds) ends nothing: the configuration file reads as
// missing and says why, the language and edition files are named in a message, and the program
// goes on with its defaults.
TEST(FileBeyondMemory, ReadingThatRunsOutOfMemoryNamesTheFileAndTheProgramGoesOn) {
    // Under AddressSanitizer the address-space limit cannot be set low enough, so the test is
    // skipped.
    if (RDS_ADDRESS_SANITIZER) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit";
    // The path and expected functions take the fake platform so that the paths in the message
    // match the one in use.
    struct Case {
        const char* what;
        std::function<std::string(const FakePlatform&)> path;
        std::function<std::string(const FakePlatform&)> expected;  // messages shown, or the read problem
    } cases[] = {
        {"configuration file",
         [](const FakePlatform& f) { return f.folders.dataFolder() + "/" + Folders::programName() + ".rds"; },
         [](const FakePlatform&) { return std::string("problem: there is not enough memory to read it"); }},
        {"language file", [](const FakePlatform& f) { return f.folders.dataFolder() + "/Language.ini"; },
         [](const FakePlatform& f) {
             return "Language: The language file could not be read:\n" + f.folders.dataFolder() +
                    "/Language.ini\nthere is not enough memory to read it\nThe built-in English texts are shown "
                    "instead.\n";
         }},
        {"edition file", [](const FakePlatform& f) { return f.folders.editionFile(); },
         [](const FakePlatform& f) {
             return "Installation: The edition file could not be read:\n" + f.folders.editionFile() +
                    "\nthere is not enough memory to read it\nno edition\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fake;
        // Every case starts with a small edition file, so only the edition case reports no
        // edition; that case then overwrites it with the large file.
        std::ofstream(fake.folders.editionFile(), std::ios::binary) << "[Firm]\r\nFirm=NEU\r\n";
        {
            // 64 MiB, written a piece at a time: the test process itself holds none of it.
            std::ofstream out(c.path(fake), std::ios::binary);
            // A small header that each file kind can read comes first, then 63 pieces of 1 MiB of
            // blank lines.
            out << "[Firm]\r\nFirm=NEU\r\n[MAIN]\r\nSetupKeyMsg=Einrichten\r\n";
            const std::string piece(std::size_t(1) << 20, '\n');
            for (int i = 0; i < 63; ++i) out << piece;
        }
        // Clears the profile cache so the child reads the file from disk.
        profile::ClearCache();
        const ChildOutcome outcome = RunInChild([&] {
            // Room for everything but the file: the address space is limited to a little more than
            // the child has, and what the heap keeps free from earlier tests is taken up first, so
            // that no 64 MiB are left anywhere; 24 MiB are then given back for the rest of the work.
            std::ifstream statm("/proc/self/statm");
            std::size_t pages = 0;
            statm >> pages;
            // The first statm field is the process size in pages; the limit is that size plus 32
            // MiB.
            const rlim_t room = pages * std::size_t(sysconf(_SC_PAGESIZE)) + (std::size_t(32) << 20);
            const rlimit limit{room, room};
            setrlimit(RLIMIT_AS, &limit);
            // Static, so the up to 8192 pointers (8 GiB at 1 MiB each) take no stack.
            static void* taken[8192];
            std::size_t count = 0;
            while (count < std::size(taken) && (taken[count] = std::malloc(std::size_t(1) << 20))) ++count;
            // 24 of the taken megabytes are freed for the loads' own work; the rest stay taken
            // until the child ends.
            for (std::size_t i = 0; i < 24 && count > 0; ++i) std::free(taken[--count]);
            CreateConfigData();
            CreateLanguageData();
            std::string shown;
            for (const auto& m : fake.dialogs.messages) shown += m.title + ": " + m.text + "\n";
            // A missing edition is counted as a line, so the edition case's expected text ends
            // with no edition.
            if (!TheConfigData->FirmFound()) shown += "no edition\n";
            const std::string problem = profile::ReadProblem(c.path(fake));
            // When nothing was shown, as for the configuration file, the read problem the profile
            // layer recorded is returned instead.
            if (shown.empty()) shown = "problem: " + problem;
            // A line is added only if the file's MAIN text was used. No expected text has it, so
            // every case must end with the built-in texts.
            if (TheLanguageData->MainSetupKey() != "SETUP") shown += "texts from the file\n";
            ReleaseLanguageData();
            ReleaseConfigData();
            return shown;
        });
        // The child must return its text; ending any other way fails here with what it gave.
        ASSERT_EQ(outcome.ending, ChildOutcome::Returned) << outcome.text;
        EXPECT_EQ(outcome.text, c.expected(fake));
    }
}

// A hand-edited configuration file opened and saved at once, with no edit: what the load could
// not keep as the file gives it is named in one message for the file, grouped by section, and
// what that message calls kept is saved as the file gave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "link/Utility.h"
#include "platform/Profile.h"
#include "records/RecordFields.h"
#include "records/AfBData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/TdcData.h"

namespace {

const std::string Bits20 = "10110000000000001111";
const std::string Bits25 = Bits20 + "10101";
const std::string Bits32 = "00010010001101000101011001111000";
const std::string Bits36 = Bits32 + "0101";

// One key of the file: what the file gives, and what a save at once writes.
struct Given {
    std::string section, key, value, saved;
};

const std::vector<Given> HandEdited = {
    {"PI", "Country", "13", "5"},
    {"RDS Setup", "TP", "1", "Off"},
    {"PSN Pages", "Psn00.00", "05;1;RADIO   ;", "05;Off;RADIO   ;"},
    {"TDC0", "Ch00", "ABCD;On;" + Bits20 + ";", "000;On;" + Bits20 + ";"},
    {"TDC0", "Ch01", "G12;Off;" + Bits20 + ";", "000;Off;" + Bits20 + ";"},
    {"TDC0", "Ch02", "123;On;" + Bits25 + ";", "123;On;" + std::string(20, '0') + ";"},
    {"TDC0", "Ch03", "0A1;1;" + Bits20 + ";", "0A1;Off;" + Bits20 + ";"},
    {"TDC0", "Ch04", "1A3;On;" + Bits20 + ";", "1A3;On;" + Bits20 + ";"},
    {"TDC", "Ch01", "On;0101;", "On;" + std::string(32, '0') + ";"},
    {"TDC", "Ch02", "Off;" + Bits36 + ";", "Off;" + std::string(32, '0') + ";"},
    {"TDC", "Ch03", "On;" + Bits32 + ";", "On;" + Bits32 + ";"},
    {"LI", "Egi", "ON", "Off"},
    {"LI", "La", "On", "On"},
    {"TMC", "Urban", "1", "Off"},
};

// The values of the other records and settings that a load changes, in a file of their own (the
// message of one file names the first twelve only).
const std::vector<Given> HandEditedMore = {
    {"Serial Setup", "Satellite", "On", "On"},
    {"Serial Setup", "Modem", "On", "Off"},
    {"Serial Setup", "Parity", "Even", "E"},
    {"Language", "Default", "7", "0"},
    {"EON", "Enable0", "ON", "Off"},
    {"EON", "Psn0", "RADIO ONE", "RADIO ON"},
    {"EON", "Pin1", "xyz", "0"},
    {"EON", "Pi2", "12345", "5158"},
    {"PSN Pages", "ScrollTime", "2.5", "2"},
    {"PSN Plan", "Plan000", "7:30;01-02-2024;On;Off;Off;Off;Off;Off;Off;3;On;",
     "00:00;01-02-2024;On;Off;Off;Off;Off;Off;Off;3;On;"},
    {"PIN", "Pin000", "14;20:15:30;05;On", "14;20:15;05;On"},
    {"PIN", "Pin001", "14;9:05;05;On", "14;09:05;05;On"},
    {"Ih Pages", "Page Count", "20", "14"},
    {"RT", "MaxRtNum", "300", "256"},
};

const std::vector<std::string> ReportedMore = {
    "[Serial Setup] Parity=Even: the windows take N, E or O; loaded as E.",
    "[Serial Setup] Modem=On: the windows take Off while Satellite is On; loaded as Off.",
    "[Language] Default=7: the windows take a language of the file; loaded as 0.",
    "[PSN Pages] ScrollTime=2.5: the windows take 0 to 255; loaded as 2.",
    "[PSN Plan] Plan000 field 1=7:30: the windows take a time of day hh:mm, 00:00 to 23:59; loaded as 00:00.",
    "[RT] MaxRtNum=300: the windows take 1 to 256; loaded as 256.",
    "[PIN] Pin000 field 2=20:15:30: the windows take a time of day hh:mm, 00:00 to 23:59; loaded as 20:15.",
    "[Ih Pages] Page Count=20: the windows take 1 to 14; loaded as 14.",
    "[EON] Enable0=ON: the windows take On or Off, written so; loaded as Off.",
    "[EON] Psn0=RADIO ONE: the windows take at most 8 characters; loaded as \"RADIO ON\".",
    "[EON] Pin1=xyz: the windows take 0 to FFFF; loaded as 0.",
    "[EON] Pi2=12345: the windows take 0 to FFFF; loaded as 5158.",
};

// The lines of the one message, in the order the load meets the sections.
const std::vector<std::string> Reported = {
    "[PI] Country=13: the windows take 1 to F; loaded as 5.",
    "[RDS Setup] TP=1: the windows take On or Off; loaded as Off.",
    "[PSN Pages] Psn00.00 field 2=1: the windows take On or Off; loaded as Off.",
    "[TDC0] Ch00 field 1=ABCD: the windows take 0 to FFF; loaded as 000.",
    "[TDC0] Ch01 field 1=G12: the windows take 0 to FFF; loaded as 000.",
    "[TDC0] Ch02 field 3=" + Bits25 + ": the windows take 20 characters 0 or 1; loaded as " + std::string(20, '0') + ".",
    "[TDC0] Ch03 field 2=1: the windows take On or Off; loaded as Off.",
    "[TDC] Ch01 field 2=0101: the windows take 32 characters 0 or 1; loaded as " + std::string(32, '0') + ".",
    "[TDC] Ch02 field 2=" + Bits36 + ": the windows take 32 characters 0 or 1; loaded as " + std::string(32, '0') + ".",
    "[LI] Egi=ON: the windows take On or Off, written so; loaded as Off.",
    "[TMC] Urban=1: the windows take On or Off, written so; loaded as Off.",
};

// The records made from a file that holds nothing, then the file of the given keys opened as the
// main window opens it, with no message before.
void OpenGiven(RecordFiles& files, const std::vector<Given>& given) {
    CreateRecords();
    std::string text, section;
    for (const Given& g : given) {
        if (g.section != section) text += "[" + (section = g.section) + "]\n";
        text += g.key + "=" + g.value + "\n";
    }
    files.write(text);
    files.platform.dialogs.messages.clear();
    OpenAsTheMainWindowDoes();
}

std::string MessageOf(const std::string& file, const std::vector<std::string>& lines) {
    std::string text = "The configuration file " + file + " holds values the windows do not take:\n";
    bool kept = false;
    for (const std::string& line : lines) {
        text += line + "\n";
        kept = kept || line.ends_with("; kept as the file gives it.");
    }
    if (!kept) return text.substr(0, text.size() - 1);
    return text + "A value kept as the file gives it is shown unchanged, and stays until another is entered in its place.";
}

TEST(HandEditedFile, OpenedAndSavedAtOnceSaysEveryChangeOnceAndSavesTheKeptValuesAsGiven) {
    for (const auto& [given, reported] : {std::pair{&HandEdited, &Reported}, std::pair{&HandEditedMore, &ReportedMore}}) {
        SCOPED_TRACE(given == &HandEdited ? "first file" : "second file");
        RecordFiles files;
        OpenGiven(files, *given);
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(files.platform.dialogs.messages[0].title, "Open");
        EXPECT_EQ(files.platform.dialogs.messages[0].text, MessageOf(files.file(), *reported));
        if (given == &HandEdited) {
            // An address the line cannot carry loads as the default; the grid shows what goes out.
            EXPECT_EQ(TheTdc0Data->AddressText(0), "000");
            EXPECT_EQ(TheTdc0Data->AddressText(1), "000");
            EXPECT_EQ(TheTdc0Data->AddressText(4), "1A3");
        }

        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        profile::ClearCache();
        for (const Given& g : *given) {
            SCOPED_TRACE("[" + g.section + "] " + g.key);
            EXPECT_EQ(files.key(g.section, g.key), g.saved);
        }
        // Each line's field as saved: the value given where the line says kept, otherwise what it
        // says the record holds now (a text without its quotes).
        const std::regex form(R"(\[([^\]]+)\] (.+?)(?: field (\d+))?=(.*): the windows take .*; (?:kept as the file gives it|loaded as (.*))\.)");
        for (const std::string& line : *reported) {
            SCOPED_TRACE(line);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, form));
            const std::string saved = files.key(m[1], m[2]);
            const std::string field = m[3].matched ? GetField(saved, std::stoi(m[3]) - 1) : saved;
            std::string loaded = m[5].str();
            if (loaded.size() >= 2 && loaded.front() == '"' && loaded.back() == '"') loaded = loaded.substr(1, loaded.size() - 2);
            EXPECT_EQ(field, m[5].matched ? loaded : m[4].str());
        }
    }
}

// The one message of a whole-file load: the lines of every report, a section's together, each
// said once, cut after the first twelve; a report opened inside another joins it.
TEST(HandEditedFile, AWholeFileLoadShowsOneMessageGroupedBySection) {
    struct Note {
        std::string section, key;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Note>> reports;  // each one record's notes, reported in turn
        std::vector<std::string> keys;           // the keys in the message, in order; none: no message
        int more;                                // the count after "and", or 0
    } cases[] = {
        {"nothing noted", {{}, {}}, {}, 0},
        {"sections met again later join their first lines",
         {{{"TDC", "a"}, {"PI", "b"}}, {{"TDC", "c"}}, {{"LI", "d"}, {"PI", "e"}}},
         {"[TDC] a", "[TDC] c", "[PI] b", "[PI] e", "[LI] d"},
         0},
        {"a section two records load is said once", {{{"PSN Pages", "x"}}, {{"PSN Pages", "x"}, {"PSN Pages", "y"}}},
         {"[PSN Pages] x", "[PSN Pages] y"},
         0},
        {"five records of three lines: twelve, and 3 more",
         {{{"A", "1"}, {"A", "2"}, {"A", "3"}},
          {{"B", "1"}, {"B", "2"}, {"B", "3"}},
          {{"C", "1"}, {"C", "2"}, {"C", "3"}},
          {{"D", "1"}, {"D", "2"}, {"D", "3"}},
          {{"E", "1"}, {"E", "2"}, {"E", "3"}}},
         {"[A] 1", "[A] 2", "[A] 3", "[B] 1", "[B] 2", "[B] 3", "[C] 1", "[C] 2", "[C] 3", "[D] 1", "[D] 2", "[D] 3"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        files.platform.dialogs.messages.clear();
        {
            record::FileLoadReport load;
            for (const auto& notes : c.reports) {
                record::FileLoadReport inner;  // as ReloadRecords opens one inside Open's
                record::UnfitValues unfit("/some/file.rds");
                for (const Note& n : notes) unfit.Note(n.section, n.key, "v", "w");
                unfit.Report();
                inner.Show();
            }
            EXPECT_TRUE(files.platform.dialogs.messages.empty());
        }
        if (c.keys.empty()) {
            EXPECT_TRUE(files.platform.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        std::vector<std::string> lines;
        for (const std::string& k : c.keys) lines.push_back(k + "=v: the windows take w; kept as the file gives it.");
        if (c.more) lines.push_back("and " + std::to_string(c.more) + " more.");
        EXPECT_EQ(files.platform.dialogs.messages[0].text, MessageOf("/some/file.rds", lines));
    }
}

// Once the load's message is shown, a later load says its own at once, as outside any load.
// The records created at start-up are judged like those of Open: a field of the start-up file
// that their save drops (a 26th AF method A entry) is named.
TEST(HandEditedFile, TheStartUpLoadNamesAFieldTheRecordsDrop) {
    RecordFiles files;
    std::string list;
    for (int i = 0; i < 25; ++i) list += "000.000;";
    files.write("[AF Method A]\nFreqList=" + list + "098.8\n");
    files.platform.dialogs.messages.clear();
    CreateRecords();
    ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
    EXPECT_NE(files.platform.dialogs.messages[0].text.find("\n[AF Method A] FreqList field 26=098.8: the windows take 25 "
                                                           "fields; dropped."),
              std::string::npos)
        << files.platform.dialogs.messages[0].text;
}

TEST(HandEditedFile, AReportAfterTheLoadsMessageIsShownOnItsOwn) {
    RecordFiles files;
    files.platform.dialogs.messages.clear();
    record::FileLoadReport load;
    load.Show();
    record::UnfitValues unfit("/some/file.rds");
    unfit.Note("LI", "Lsn", "1000", "0 to FFF");
    unfit.Report();
    EXPECT_EQ(files.platform.dialogs.messages.size(), 1u);
}

}  // namespace

// A file with more unfit values than the message shows: the message names the first twelve and
// counts the rest, and its details name every one, in the message's order.
TEST(HandEditedFile, TheMessagesDetailsNameEveryValue) {
    const std::vector<Given> given = {
        {"PI", "Country", "13", ""},
        {"DI", "Mono", "yes", ""},
        {"Serial Setup", "Parity", "Even", ""},
        {"Serial Setup", "ModemTel", "12\r34", ""},
        {"RDS Setup", "TP", "1", ""},
        {"Language", "Default", "1.5", ""},
        {"AF Method A", "FreqList", "98.8MHz", ""},
        {"AF Method B", "List00", "98.8;Tx North", ""},
        {"PSN Pages", "ScrollTime", "2.5", ""},
        {"RT", "MaxRtNum", "300", ""},
        {"PIN", "Pin000", "14;20:15:30;05;On", ""},
        {"TDC", "Ch01", "On;x;", ""},
        {"TDC", "Ch02", "On;0101;7;", ""},
        {"Groups", "Group00A", "05;1;", ""},
        {"Ih Pages", "Page Count", "20", ""},
        {"EON", "AfMethodA0", "98.8 MHz", ""},
        {"LI", "Lsn", "FFFF", ""},
        {"LI", "Egi", "ON", ""},
        {"TMC", "Ltn", "70", ""},
        {"TMC", "Urban", "1", ""},
    };
    RecordFiles files;
    OpenGiven(files, given);
    ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
    const ShownMessage& m = files.platform.dialogs.messages[0];
    std::vector<std::string> details;
    for (std::size_t start = 0; start <= m.details.size();) {
        const std::size_t end = std::min(m.details.find('\n', start), m.details.size());
        details.push_back(m.details.substr(start, end - start));
        start = end + 1;
    }
    for (const Given& g : given)
        EXPECT_TRUE(std::any_of(details.begin(), details.end(),
                                [&](const std::string& line) { return line.starts_with("[" + g.section + "] " + g.key); }))
            << "[" << g.section << "] " << g.key << " not in\n" << m.details;
    ASSERT_GT(details.size(), 12u);
    std::string first = "The configuration file " + files.file() + " holds values the windows do not take:\n";
    for (std::size_t i = 0; i < 12; ++i) first += details[i] + "\n";
    EXPECT_TRUE(m.text.starts_with(first + "and " + std::to_string(details.size() - 12) + " more.")) << m.text;
}

namespace {

// Each line of the load's message says what SAVE then writes, for the field it names or for the
// whole key, also when an earlier file left other values in the records, and a field is judged by
// what it is: a text holding "1.0" cut to "1." is a change, a number "-0" is the number 0.
TEST(HandEditedFile, EveryLineSaysWhatTheSaveWritesAfterAnotherFile) {
    struct Case {
        const char* name;
        std::string before, file;              // the file opened first, the file opened then
        std::vector<std::string> lines;        // the message's lines; none: no message
        std::vector<Given> saved;              // keys of the second file as SAVE writes them
    } cases[] = {
        {"a number closed by \";\" after a file with another",
         "[Language]\nDefault=2\nName1=One\nFileName1=One.ini\nName2=Two\nFileName2=Two.ini\n",
         "[Language]\nDefault=0;\n",
         {"[Language] Default=0;: the windows take a whole number; loaded as 0."},
         {{"Language", "Default", "", "0"}}},
        {"a field changed and a file name of another field kept",
         "",
         "[Ih Pages]\nPage00=x;;;../a\n",
         {"[Ih Pages] Page00 field 1=x: the windows take 0 to 9999; loaded as 01.",
          "[Ih Pages] Page00 field 4=../a: the windows take a file name without \"/\" that is not \"..\"; kept as the file "
          "gives it."},
         {{"Ih Pages", "Page00", "", "01;;;../a"}}},
        {"a file name kept beside a rotation time saved with its leading zero",
         "[Ih Pages]\nPage Count=2\nPage00=07;;;first.txt\n",
         "[Ih Pages]\nPage00=5;;;a/b\n",
         {"[Ih Pages] Page00 field 4=a/b: the windows take a file name without \"/\" that is not \"..\"; kept as the file "
          "gives it."},
         {{"Ih Pages", "Page00", "", "05;;;a/b"}}},
        {"a text holding \";\" and a number, cut",
         "",
         "[EON]\nPsn0=ABCDE;1.0;X\n",
         {"[EON] Psn0=ABCDE;1.0;X: the windows take at most 8 characters; loaded as \"ABCDE;1.\"."},
         {{"EON", "Psn0", "", "ABCDE;1."}}},
        {"a number written \"-0\"", "", "[EON]\nPin0=-0\n", {}, {{"EON", "Pin0", "", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        CreateRecords();
        files.write(c.before);
        OpenAsTheMainWindowDoes();
        files.write(c.file);
        files.platform.dialogs.messages.clear();
        OpenAsTheMainWindowDoes();
        if (c.lines.empty()) {
            EXPECT_TRUE(files.platform.dialogs.messages.empty()) << files.platform.dialogs.messages[0].text;
        } else {
            ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
            EXPECT_EQ(files.platform.dialogs.messages[0].text, MessageOf(files.file(), c.lines));
        }
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        profile::ClearCache();
        for (const Given& g : c.saved) EXPECT_EQ(files.key(g.section, g.key), g.saved) << "[" << g.section << "] " << g.key;
    }
}

}  // namespace

namespace {

// The fields whose rule one table states, as a hand-edited file gives them at start-up: a PTY
// name longer than its field is named though no save writes the names, a flag with blanks after
// it is the flag, a plan page beyond the page count is named and loaded as the first page, a
// modem number is read by the dial string's characters, and a main frequency whose list has no
// alternative yet is kept.
TEST(HandEditedFile, TheStartUpLoadJudgesEachFieldByItsRule) {
    std::string noAlternatives;
    for (int i = 0; i < 13; ++i) noAlternatives += "000.0;";
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> lines;  // the message's lines; none: no message
        std::vector<Given> saved;        // keys as SAVE then writes them ("" saved: not written)
        std::function<void()> check;     // what the records hold
    } cases[] = {
        {"a PTY name longer than its field",
         "[PTYN]\nPtyN31=LONGERNAME\nPtyN30=SHORT\n",
         {"[PTYN] PtyN31=LONGERNAME: the windows take at most 8 characters; loaded as \"LONGERNA\"."},
         {},
         [] {
             EXPECT_EQ(ThePtynData->Ptyn(31), "LONGERNA");
             EXPECT_EQ(ThePtynData->Ptyn(30), "SHORT   ");
         }},
        {"flags with blanks after them",
         "[PSN Pages]\nPsn00.00=05;On   ;NAME;\nPsn00.01=05;Off   ;NAME;\n",
         {},
         {{"PSN Pages", "Psn00.00", "", "05;On;NAME    ;"}, {"PSN Pages", "Psn00.01", "", "05;Off;NAME    ;"}},
         [] {
             EXPECT_TRUE(ThePsnData->Active(0));
             EXPECT_FALSE(ThePsnData->Active(1));
             EXPECT_TRUE(ThePsnPageData->Active(0, 0));
         }},
        {"a plan page beyond the page count",
         "[RDS Setup]\nPSN Pages Enable=On\nPSN Plan Enable=On\n[PSN Pages]\nMaxPsnPagesNum=3\n[PSN Plan]\n"
         "Plan000=07:30;00-00-0000;On;Off;Off;Off;Off;Off;Off;12;On;\n"
         "Plan001=07:30;00-00-0000;On;Off;Off;Off;Off;Off;Off;2;On;\n",
         {"[PSN Plan] Plan000 field 10=12: the windows take 0 to 2; loaded as 0."},
         {{"PSN Plan", "Plan000", "", "07:30;00-00-0000;On;Off;Off;Off;Off;Off;Off;0;On;"},
          {"PSN Plan", "Plan001", "", "07:30;00-00-0000;On;Off;Off;Off;Off;Off;Off;2;On;"}},
         [] {
             EXPECT_EQ(ThePsnPageData->Page(0), 0);
             EXPECT_EQ(ThePsnPageData->Page(1), 2);
         }},
        // The dial string's own characters: a ";" would end the dial and leave the modem taking the
        // "H" after it as a command (hang up), so neither is read as given, and the load says so.
        {"a modem number holding a second command",
         "[Serial Setup]\nModemTel=0800;ATH\n",
         {"[Serial Setup] ModemTel=0800;ATH: the windows take the characters \"0\" to \"9\", \"*\", \"#\", \"A\" to "
          "\"D\", \",\", \"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank; loaded as \"0800 AT\"."},
         {{"Serial Setup", "ModemTel", "", "0800 AT"}},
         [] { EXPECT_EQ(TheConfigData->ModemTel(), "0800 AT"); }},
        {"a main frequency without alternatives",
         "[AF Method B]\nList00=098.0;" + noAlternatives + "North\n",
         {},
         {{"AF Method B", "List00", "", "098.0;" + noAlternatives + "North"}},
         [] {
             EXPECT_FLOAT_EQ(TheAfBData->MainFreq(0), 98.0f);
             EXPECT_EQ(TheAfBData->WhatIsSent(0), AfBData::Sent::Empty);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        files.write(c.file);
        files.startUp();
        if (c.lines.empty()) {
            EXPECT_TRUE(files.platform.dialogs.messages.empty()) << files.platform.dialogs.messages[0].text;
        } else if (files.platform.dialogs.messages.size() != 1u) {
            ADD_FAILURE() << files.platform.dialogs.messages.size() << " messages";
        } else {
            EXPECT_EQ(files.platform.dialogs.messages[0].text, MessageOf(files.file(), c.lines));
        }
        c.check();
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        profile::ClearCache();
        for (const Given& g : c.saved) EXPECT_EQ(files.key(g.section, g.key), g.saved) << "[" << g.section << "] " << g.key;
    }
}

}  // namespace

// A key whose value the load reads otherwise than the file gives it is one line of the load's
// message, however many things are wrong with it, and the line says what the key loads as.
TEST(HandEditedFile, AKeyIsOneLineThatSaysWhatItLoadsAs) {
    const std::string drive(1022, 'D');
    const std::string dial = "\"0\" to \"9\", \"*\", \"#\", \"A\" to \"D\", \",\", \"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank";
    const struct {
        const char* name;
        Given given;
        std::string line;
    } cases[] = {
        {"a modem number of 40 letters", {"Serial Setup", "ModemTel", std::string(40, 'X'), ""},
         "[Serial Setup] ModemTel=" + std::string(40, 'X') + ": the windows take at most 36 characters " + dial +
             "; loaded as 800,12345678."},
        {"a modem number without a dial character", {"Serial Setup", "ModemTel", "xyz", ""},
         "[Serial Setup] ModemTel=xyz: the windows take the characters " + dial + "; loaded as 800,12345678."},
        {"a modem number of 38 digits", {"Serial Setup", "ModemTel", std::string(38, '1'), ""},
         "[Serial Setup] ModemTel=" + std::string(38, '1') + ": the windows take at most 36 characters; loaded as " +
             std::string(36, '1') + "."},
        {"a modem number of 38 with a letter", {"Serial Setup", "ModemTel", "0X" + std::string(36, '1'), ""},
         "[Serial Setup] ModemTel=0X" + std::string(36, '1') + ": the windows take at most 36 characters " + dial +
             "; loaded as \"0 " + std::string(34, '1') + "\"."},
        {"an IH key of 1036 characters", {"Ih Pages", "Page00", "01;" + drive + ";;page1.txt", ""},
         "[Ih Pages] Page00=01;" + std::string(61, 'D') + "... (1036 characters): the windows take at most 1023 "
         "characters; loaded as 01;" + std::string(61, 'D') + "... (1025 characters)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        OpenGiven(files, {c.given});
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(files.platform.dialogs.messages[0].text, MessageOf(files.file(), {c.line}));
    }
}

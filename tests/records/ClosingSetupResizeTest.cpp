// Closing the setup window asks the coder for every list size again (ReloadListSizes, as the
// setup window calls it). Each record takes the sizes in place: an edit inside the size in use
// afterwards stays, whatever the file holds for its item; an edit that goes is named, by item,
// before anything changes; an unanswered question keeps the size its record's rule keeps.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>

#include "fakes/ScriptedCoder.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/IhData.h"
#include "records/IniManagement.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "records/TmcData.h"

namespace {

// What the file holds for an item.
enum class InFile { Key, NoKey, EmptyFields };

// One edit of an item, of one kind (a text, a number, a flag): every file state loads the item
// with another value than the edit's.
struct Edit {
    const char* kind;
    std::function<void(int)> make;
    std::function<bool(int)> holds;
};

// A list whose size the coder sets, and how a test reaches its items.
struct List {
    const char* name;
    const char* id;  // in the generated test's name
    FeatureRecord record;
    bool pages;  // the PSN pages mode
    uint8_t sizeCode;
    int sizeDigits;
    bool keepsCount;  // an unanswered size question keeps the size in use (else the file's count)
    const char* sizeSection;
    const char* sizeKey;
    std::function<int()> size;
    std::function<void(int, InFile)> write;  // the item's key(s)
    std::vector<Edit> edits;
    std::function<bool(int)> asInFile;  // the item holds what InFile::Key wrote
    std::vector<std::string> namedBeyondFour;  // items 5 to 7 edited, dropped by a size of 4
    // The item's key in the list's section, and a value of it the load cannot take as it stands.
    std::function<std::string(int)> key;
    const char* unfit;
    // Reading the item from the coder: the code of its frames, the coder's reply to a request,
    // the read, and what the item holds afterwards.
    uint8_t readCode;
    std::function<Bytes(uint8_t sub, const std::string& payload)> reply;
    std::function<void(int)> read;
    std::function<bool(int)> asRead;
};

std::string Padded(int i, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, i);
    return text;
}

// A radiotext of 64 characters.
std::string Text64(const std::string& text) { return text + std::string(64 - text.size(), ' '); }

void Put(const char* section, const std::string& key, InFile state, const std::string& full, const std::string& empty) {
    if (state == InFile::Key) WriteIni(section, key, full);
    if (state == InFile::EmptyFields) WriteIni(section, key, empty);
}

std::vector<List> Lists() {
    auto rt = [] { return TheRtData.get(); };
    auto pin = [] { return ThePinData.get(); };
    auto psn = [] { return ThePsnData.get(); };
    auto pages = [] { return ThePsnPageData.get(); };
    auto afb = [] { return TheAfBData.get(); };
    auto eon = [] { return TheEonData.get(); };
    auto ih = [] { return TheIhData.get(); };
    auto tmc = [] { return TheTmcData.get(); };
    auto i16 = [](int i) { return int16_t(i); };
    const std::string psnName = "09;Off;FILENAME;", psnEmpty = ";;";
    return {
        {"RT", "Rt", FeatureRecord::Rt, false, 10, 2, true, "RT", "MaxRtNum", [=] { return rt()->MaxRtNum(); },
         [](int i, InFile s) { Put("RT", "Rt" + Padded(i, 2), s, "07;FILE TEXT;", ";"); },
         {{"text", [=](int i) { rt()->SetData(i16(i), "EDITED TEXT"); },
           [=](int i) { return rt()->Data(i16(i)).substr(0, 12) == "EDITED TEXT "; }},
          {"number", [=](int i) { rt()->SetRotationTime(i16(i), 42); },
           [=](int i) { return rt()->RotationTime(i16(i)) == 42; }}},
         [=](int i) { return rt()->Data(i16(i)).substr(0, 10) == "FILE TEXT " && rt()->RotationTime(i16(i)) == 7; },
         {"RT 05 to 07"},
         [](int i) { return "Rt" + Padded(i, 2); }, "7x;FILE TEXT;", 7,
         [](uint8_t sub, const std::string&) { return Frame(7, sub, "03" + Text64("CODER TEXT")); },
         [=](int i) { rt()->GetOneRds(i16(i)); }, [=](int i) { return rt()->Data(i16(i)).substr(0, 11) == "CODER TEXT "; }},
        {"PIN", "Pin", FeatureRecord::Pin, false, 11, 2, true, "PIN", "MaxPinNum", [=] { return pin()->MaxPinNum(); },
         [](int i, InFile s) { Put("PIN", "Pin" + Padded(i, 3), s, "12;10:30;05;Off", ";;;"); },
         {{"number", [=](int i) { pin()->SetMonthDay(i16(i), 27); }, [=](int i) { return pin()->MonthDay(i16(i)) == 27; }},
          {"flag", [=](int i) { pin()->SetIssued(i16(i), true); }, [=](int i) { return pin()->Issued(i16(i)); }}},
         [=](int i) { return pin()->MonthDay(i16(i)) == 12 && pin()->ProgramType(i16(i)) == 5; },
         {"PIN 05 to 07"},
         [](int i) { return "Pin" + Padded(i, 3); }, "40;10:30;05;Off", 6,
         // Issued, programme type 21, the 31st at 23:27.
         [](uint8_t sub, const std::string& high) { return Frame(6, sub, high + "115FDFB"); },
         [=](int i) { pin()->GetOneRds(i16(i)); },
         [=](int i) { return pin()->MonthDay(i16(i)) == 31 && pin()->ProgramType(i16(i)) == 21; }},
        {"PSN list", "PsnList", FeatureRecord::Psn, false, 20, 2, true, "PSN Pages", "MaxPsnNum", [=] { return psn()->MaxPsnNum(); },
         [=](int i, InFile s) { Put("PSN Pages", "Psn00." + Padded(i, 2), s, psnName, psnEmpty); },
         {{"text", [=](int i) { psn()->SetData(i16(i), "EDITED"); }, [=](int i) { return psn()->Data(i16(i)) == "EDITED  "; }},
          {"number", [=](int i) { psn()->SetRotationTime(i16(i), 42); },
           [=](int i) { return psn()->RotationTime(i16(i)) == 42; }},
          {"flag", [=](int i) { psn()->SetActive(i16(i), true); }, [=](int i) { return psn()->Active(i16(i)); }}},
         [=](int i) { return psn()->Data(i16(i)) == "FILENAME" && psn()->RotationTime(i16(i)) == 9; },
         {"PSN 05 to 07"},
         [](int i) { return "Psn00." + Padded(i, 2); }, "9x;Off;FILENAME;", 3,
         [](uint8_t sub, const std::string&) { return Frame(3, sub, "05CODERNAM"); },
         [=](int i) { psn()->GetOneRds(i16(i)); }, [=](int i) { return psn()->Data(i16(i)) == "CODERNAM"; }},
        {"PSN page names", "PsnPageNames", FeatureRecord::PsnPage, true, 20, 2, true, "PSN Pages", "MaxPsnNum",
         [=] { return pages()->MaxPsnNum(); },
         [=](int i, InFile s) { Put("PSN Pages", "Psn00." + Padded(i, 2), s, psnName, psnEmpty); },
         {{"text", [=](int i) { pages()->SetData(0, i16(i), "EDITED"); },
           [=](int i) { return pages()->Data(0, i16(i)) == "EDITED  "; }},
          {"number", [=](int i) { pages()->SetRotationTime(0, i16(i), 42); },
           [=](int i) { return pages()->RotationTime(0, i16(i)) == 42; }},
          {"flag", [=](int i) { pages()->SetActive(0, i16(i), true); }, [=](int i) { return pages()->Active(0, i16(i)); }}},
         [=](int i) { return pages()->Data(0, i16(i)) == "FILENAME"; },
         {"page 0 PSN 05 to 07"},
         [](int i) { return "Psn00." + Padded(i, 2); }, "9x;Off;FILENAME;", 28,
         [](uint8_t sub, const std::string& page) { return Frame(28, sub, page + "05CODERNAM"); },
         [=](int i) { pages()->GetOneRds(0, i16(i)); }, [=](int i) { return pages()->Data(0, i16(i)) == "CODERNAM"; }},
        {"PSN pages", "PsnPages", FeatureRecord::PsnPage, true, 30, 1, true, "PSN Pages", "MaxPsnPagesNum",
         [=] { return pages()->MaxPsnPageNum(); },
         [=](int i, InFile s) { Put("PSN Pages", "Psn" + Padded(i, 2) + ".00", s, psnName, psnEmpty); },
         {{"text", [=](int i) { pages()->SetData(uint8_t(i), 0, "EDITED"); },
           [=](int i) { return pages()->Data(uint8_t(i), 0) == "EDITED  "; }},
          {"number", [=](int i) { pages()->SetRotationTime(uint8_t(i), 0, 42); },
           [=](int i) { return pages()->RotationTime(uint8_t(i), 0) == 42; }},
          {"flag", [=](int i) { pages()->SetActive(uint8_t(i), 0, true); },
           [=](int i) { return pages()->Active(uint8_t(i), 0); }}},
         [=](int i) { return pages()->Data(uint8_t(i), 0) == "FILENAME"; },
         {"page 5 PSN 00", "page 6 PSN 00", "page 7 PSN 00"},
         [](int i) { return "Psn" + Padded(i, 2) + ".00"; }, "9x;Off;FILENAME;", 28,
         [](uint8_t sub, const std::string& page) { return Frame(28, sub, page + "05CODERNAM"); },
         [=](int i) { pages()->GetOneRds(uint8_t(i), 0); },
         [=](int i) { return pages()->Data(uint8_t(i), 0) == "CODERNAM"; }},
        {"PSN plan", "PsnPlan", FeatureRecord::PsnPage, true, 32, 2, true, "PSN Plan", "MaxPsnPlanNum",
         [=] { return pages()->MaxPsnPlanNum(); },
         [](int i, InFile s) {
             Put("PSN Plan", "Plan" + Padded(i, 3), s, "10:30;00-00-0000;Off;Off;Off;Off;Off;Off;Off;3;Off;", ";;;;;;;;;;");
         },
         {{"number", [=](int i) { pages()->SetHour(i16(i), 17); }, [=](int i) { return pages()->Hour(i16(i)) == 17; }},
          {"flag", [=](int i) { pages()->SetMonday(i16(i), true); }, [=](int i) { return pages()->Monday(i16(i)); }}},
         [=](int i) { return pages()->Hour(i16(i)) == 10 && pages()->Page(i16(i)) == 3; },
         {"Plan 005 to 007"},
         [](int i) { return "Plan" + Padded(i, 3); }, "25:30;00-00-0000;Off;Off;Off;Off;Off;Off;Off;3;Off;", 31,
         // On, 18:45 on 24-12-2027, every other weekday, page 1.
         [](uint8_t sub, const std::string&) { return Frame(31, sub, "1" "18" "45" "24" "12" "27" "1010101" "01"); },
         [=](int i) { pages()->GetOneRdsPlan(i16(i)); },
         [=](int i) { return pages()->Hour(i16(i)) == 18 && pages()->Minute(i16(i)) == 45; }},
        {"AF method B", "AfB", FeatureRecord::AfB, false, 12, 2, false, "AF Method B", "MaxAfBListNum",
         [=] { return afb()->MaxAfBListNum(); },
         [](int i, InFile s) {
             Put("AF Method B", "List" + Padded(i, 2), s, "98.8;99.5;0;0;0;0;0;0;0;0;0;0;0;0;FILEDESC", ";;;;;;;;;;;;;;");
         },
         {{"text", [=](int i) { afb()->SetDescr(i16(i), "EDITED"); }, [=](int i) { return afb()->Descr(i16(i)) == "EDITED"; }},
          {"number", [=](int i) { afb()->SetMainFreq(i16(i), 101.1f); },
           [=](int i) { return afb()->MainFreq(i16(i)) == 101.1f; }}},
         [=](int i) { return afb()->Descr(i16(i)) == "FILEDESC" && afb()->ListFreq(i16(i), 0) == 99.5f; },
         {"AF list 05 to 07"},
         [](int i) { return "List" + Padded(i, 2); }, "250.0;99.5;0;0;0;0;0;0;0;0;0;0;0;0;FILEDESC", 5,
         // 89.6 MHz with 90.7 MHz.
         [](uint8_t sub, const std::string&) {
             std::string codes = "E3" "15" "15" "20";
             for (int k = 0; k < 22; ++k) codes += "CD";
             return Frame(5, sub, codes);
         },
         [=](int i) { afb()->GetOneRds(i16(i)); },
         [=](int i) {
             return std::abs(afb()->MainFreq(i16(i)) - 89.6f) < 0.01f && std::abs(afb()->ListFreq(i16(i), 0) - 90.7f) < 0.01f;
         }},
        {"EON", "Eon", FeatureRecord::Eon, false, 21, 2, true, "EON", "MaxListNum", [=] { return eon()->MaxListNum(); },
         [](int i, InFile s) {
             // Each field is a key of its own: the empty fields are the keys the file leaves out.
             const std::string n = std::to_string(i);
             Put("EON", "Enable" + n, s, "On", "On");
             Put("EON", "Psn" + n, s == InFile::Key ? s : InFile::NoKey, "FILEPSN", "");
             Put("EON", "Pty" + n, s == InFile::Key ? s : InFile::NoKey, "05", "");
             Put("EON", "Tp" + n, s == InFile::Key ? s : InFile::NoKey, "Off", "");
         },
         {{"text", [=](int i) { eon()->SetPsn("EDITED", i16(i)); }, [=](int i) { return eon()->Psn(i16(i)) == "EDITED  "; }},
          {"number", [=](int i) { eon()->SetPty(9, i16(i)); }, [=](int i) { return eon()->Pty(i16(i)) == 9; }},
          {"flag", [=](int i) { eon()->SetTp(true, i16(i)); }, [=](int i) { return eon()->Tp(i16(i)); }}},
         [=](int i) { return eon()->Psn(i16(i)) == "FILEPSN " && eon()->Pty(i16(i)) == 5; },
         {"EON network 5 to 7"},
         [](int i) { return "Pty" + std::to_string(i); }, "99", 22,
         [](uint8_t sub, const std::string&) {
             return Frame(22, sub, "CODERNET" "01" "05" "0000" "00" "CD" "CDCDCDCDCDCDCDCD" "7D" "10" "C201" "0");
         },
         [=](int i) { eon()->GetOneRds(i16(i)); }, [=](int i) { return eon()->Psn(i16(i)) == "CODERNET"; }},
        {"IH", "Ih", FeatureRecord::Ih, false, 19, 3, false, "Ih Pages", "Page Count", [=] { return ih()->PagesCount(); },
         [](int i, InFile s) { Put("Ih Pages", "Page" + Padded(i, 2), s, "01;;;filepage.txt", ";;;"); },
         {{"text", [=](int i) { ih()->SetFileName(i16(i), "edited.txt"); },
           [=](int i) { return ih()->FileName(i16(i)) == "edited.txt"; }},
          {"page text", [=](int i) { ih()->SetPage(i16(i), "EDITED PAGE"); },
           [=](int i) { return ih()->Page(i16(i)).substr(0, 12) == "EDITED PAGE "; }}},
         [=](int i) { return ih()->FileName(i16(i)) == "filepage.txt"; },
         {"IH page 05 to 07"},
         [](int i) { return "Page" + Padded(i, 2); }, "xx;;;filepage.txt", 18,
         // Sixteen blocks of the page, then its rotation time.
         [](uint8_t sub, const std::string& page) {
             if (page.size() > 3) return Frame(18, 0, page.substr(0, 3) + "0012");
             return Frame(18, sub, page + std::string(128, 'I'));
         },
         [=](int i) { ih()->GetOneRds(i); }, [=](int i) { return ih()->Page(i16(i)) == std::string(2048, 'I'); }},
        {"TMC", "Tmc", FeatureRecord::Tmc, false, 35, 2, true, "TMC", "MaxListNum", [=] { return tmc()->MaxListNum(); },
         [](int i, InFile s) { Put("TMC", "Msg" + Padded(i, 2), s, "0100;005;1;Off;2;Off;3;", ";;;;;;"); },
         {{"number", [=](int i) { tmc()->SetLocation(i16(i), 4711); }, [=](int i) { return tmc()->Location(i16(i)) == 4711; }},
          {"flag", [=](int i) { tmc()->SetDirection(i16(i), true); }, [=](int i) { return tmc()->Direction(i16(i)); }}},
         [=](int i) { return tmc()->Location(i16(i)) == 100 && tmc()->Events(i16(i)) == 5; },
         {"TMC message 05 to 07"},
         [](int i) { return "Msg" + Padded(i, 2); }, "01x0;005;1;Off;2;Off;3;", 34,
         [](uint8_t sub, const std::string&) { return Frame(34, sub, "03804D21302C"); },
         [=](int i) { tmc()->GetOneRds(i16(i)); }, [=](int i) { return tmc()->Location(i16(i)) == 1234; }},
    };
}

// Every list-size question of the records the setup window reloads, with the digits of its
// answer.
const struct {
    uint8_t code;
    int digits;
} SizeQuestions[] = {{12, 2}, {21, 2}, {19, 3}, {11, 2}, {32, 2}, {30, 1}, {20, 2}, {10, 2}, {35, 2}};

std::string Hex(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The coder's answer to a size question from now on: `count`, or none (an acknowledgement alone).
void Answer(ScriptedCoder& coder, uint8_t code, int digits, int count) {
    coder.replyTo(Request(code, 0), count < 0 ? Bytes{} : Frame(code, 0, Hex(count, digits)));
}

// Releases the records however the test ends, before the bench drops the settings object.
struct RecordsReleased {
    RecordsReleased() = default;
    RecordsReleased(const RecordsReleased&) = delete;
    RecordsReleased& operator=(const RecordsReleased&) = delete;
    ~RecordsReleased() { ReleaseRecords(); }
};

}  // namespace

// How the coder answers the size questions when the setup window closes.
enum class Close { Same, Larger, Smaller, ThisOneUnanswered, CoderSilent };

// What comes between the edits and the closing: nothing, a save of the record, Open of another
// file (which holds every item, unlike the edited ones), or, in place of the edits, a read of each
// of those items from the coder (a change not saved like an edit).
enum class Between { Nothing, Save, OpenOther, ReadFromCoder };

const char* NameOf(Close c) {
    switch (c) {
    case Close::Same: return "SameSize";
    case Close::Larger: return "Larger";
    case Close::Smaller: return "Smaller";
    case Close::ThisOneUnanswered: return "ThisQuestionUnanswered";
    case Close::CoderSilent: return "CoderSilent";
    }
    return "?";
}

const char* NameOf(InFile f) {
    switch (f) {
    case InFile::Key: return "KeysInFile";
    case InFile::NoKey: return "NoKeysInFile";
    case InFile::EmptyFields: return "EmptyFieldsInFile";
    }
    return "?";
}

const char* NameOf(Between b) {
    switch (b) {
    case Between::Nothing: return "";
    case Between::Save: return "_Saved";
    case Between::OpenOther: return "_OtherFileOpened";
    case Between::ReadFromCoder: return "_ReadFromCoder";
    }
    return "?";
}

// Every list whose size the coder sets, closed with each kind of answer (the list's own size
// question alone changing), the edited items beyond the smaller size being in the file in each
// way, and each thing that may come between the edits and the closing.
class ClosingSetup : public ::testing::TestWithParam<std::tuple<int, Close, InFile, Between>> {};

TEST_P(ClosingSetup, KeepsEveryEditInsideTheSizesAndNamesTheRestBeforeTheyGo) {
    constexpr int Start = 8;       // every list's size from the coder at start-up
    constexpr int FileCount = 11;  // the list's count in the file
    constexpr int Unfit = 9;       // the item whose key the load cannot take as it stands
    const List list = Lists()[std::size_t(std::get<0>(GetParam()))];
    const Close close = std::get<1>(GetParam());
    const InFile far = std::get<2>(GetParam());
    const Between between = std::get<3>(GetParam());
    // Items 0 to 2 stay inside every size, the file holding the key, lacking it, or leaving its
    // fields empty; 5 to 7 lie beyond the smaller size. Each is edited in every field kind its
    // record has.
    const struct {
        int item;
        InFile inFile;
    } edited[] = {{0, InFile::Key}, {1, InFile::NoKey}, {2, InFile::EmptyFields}, {5, far}, {6, far}, {7, far}};

    CoderBench bench;
    const RecordsReleased released;
    TheConfigData->SetPsnPageEnable(list.pages);
    for (const auto& q : SizeQuestions) Answer(bench.coder, q.code, q.digits, Start);
    // A file: the list's count and its items, item 9 (which only a larger size takes) unfit.
    auto writeFile = [&](bool every) {
        WriteIni("RDS Setup", "PSN Pages Enable", list.pages ? "On" : "Off");
        WriteIni(list.sizeSection, list.sizeKey, std::to_string(FileCount));
        for (int i = 0; i < FileCount; ++i) {
            InFile state = InFile::Key;
            if (!every)
                for (const auto& e : edited)
                    if (e.item == i) state = e.inFile;
            list.write(i, state);
        }
        WriteIni(list.sizeSection, list.key(Unfit), list.unfit);
    };
    writeFile(false);
    CreateRecords();
    ASSERT_EQ(list.size(), Start);
    // A read from the coder is the change itself: no edit before it hides what the read does.
    if (between != Between::ReadFromCoder)
        for (const auto& e : edited)
            for (const Edit& edit : list.edits) edit.make(e.item);

    // What the items inside the sizes hold at the closing: the edits, or what replaced them.
    std::function<bool(int)> holdsEdits = [&](int i) {
        for (const Edit& edit : list.edits)
            if (!edit.holds(i)) return false;
        return true;
    };
    // The items holding changes not saved that a size of 4 drops, as they are named.
    std::vector<std::string> namedBeyondFour = list.namedBeyondFour;
    // The file's count after what came between.
    int fileCount = FileCount;
    switch (between) {
    case Between::Nothing: break;
    case Between::Save: {
        profile::Batch batch;
        ASSERT_TRUE(SaveRecords({list.record}));
        ASSERT_TRUE(batch.Commit());
        fileCount = Start;
        // A page's text is saved by writing its own file: the configuration file names another.
        if (list.record != FeatureRecord::Ih) namedBeyondFour.clear();
        break;
    }
    case Between::OpenOther: {
        TheConfigData->SetFile("other.rds");
        writeFile(true);
        WriteIni("Serial Setup", "Satellite", "Off");
        TheConfigData->GetIni();
        ReloadRecords(FileRecords());
        ASSERT_EQ(list.size(), Start);
        holdsEdits = [&](int i) { return list.asInFile(i); };
        namedBeyondFour.clear();
        break;
    }
    case Between::ReadFromCoder: {
        auto inner = bench.port.onWrite;
        bench.port.onWrite = [&, inner](const Bytes& frame) {
            if (frame.size() > 4 && frame[0] == STX && frame[1] == list.readCode)
                bench.coder.reply(list.reply(frame[2], std::string(frame.begin() + 3, frame.end() - 2)));
            inner(frame);
        };
        for (const auto& e : edited) {
            list.read(e.item);
            ASSERT_EQ(LastError, 0) << "item " << e.item;
            ASSERT_TRUE(list.asRead(e.item)) << "item " << e.item;
        }
        bench.port.onWrite = inner;
        holdsEdits = list.asRead;
        break;
    }
    }

    int after = Start;
    switch (close) {
    case Close::Same: break;
    case Close::Larger: after = Start + 2; break;
    case Close::Smaller: after = 4; break;
    case Close::ThisOneUnanswered:
    case Close::CoderSilent: after = list.keepsCount ? Start : fileCount; break;
    }
    for (const auto& q : SizeQuestions) {
        const bool asked = q.code == list.sizeCode;
        if (close == Close::CoderSilent || (asked && close == Close::ThisOneUnanswered))
            Answer(bench.coder, q.code, q.digits, -1);
        else if (asked)
            Answer(bench.coder, q.code, q.digits, after);
    }

    // As the setup window closes: the records whose list size the coder sets, in its order.
    const RecordList reload{FeatureRecord::AfB, FeatureRecord::Eon, FeatureRecord::Ih, FeatureRecord::Pin,
                            list.pages ? FeatureRecord::PsnPage : FeatureRecord::Psn, FeatureRecord::Rt,
                            FeatureRecord::Tmc};
    std::vector<DroppedEdits> named;
    int sizeWhileNamed = -1;
    bool heldWhileNamed = true;
    bench.messages().clear();
    ReloadListSizes(reload, [&](const std::vector<DroppedEdits>& dropped) {
        // The edits that go; the values a smaller size brings within their rules (the scroll
        // range, a plan page) are the dependent values' own table.
        for (const DroppedEdits& d : dropped)
            if (!d.items.empty()) named.push_back(d);
        // Said before anything changes: the record still holds what goes.
        sizeWhileNamed = list.size();
        for (const auto& e : edited) heldWhileNamed = heldWhileNamed && holdsEdits(e.item);
    });

    EXPECT_EQ(list.size(), after);
    for (const auto& e : edited)
        if (e.item < after) {
            EXPECT_TRUE(holdsEdits(e.item)) << "item " << e.item;
        }
    for (int i : {3, 4})
        if (i < after) {
            EXPECT_TRUE(list.asInFile(i)) << "item " << i;
        }
    // The items a larger size adds come from the file, and what the load could not take from it
    // for them is said (for them alone: the items kept are the operator's).
    std::string said;
    for (const ShownMessage& m : bench.messages()) said += m.text + "\n" + m.details + "\n";
    for (int i = Start; i < after; ++i)
        if (i != Unfit) {
            EXPECT_TRUE(list.asInFile(i)) << "item " << i;
        }
    const auto saysKey = [&](int i) {
        const std::string key = list.key(i);
        for (std::size_t at = said.find(key); at != std::string::npos; at = said.find(key, at + 1))
            if (at + key.size() == said.size() || !std::isalnum(static_cast<unsigned char>(said[at + key.size()])))
                return true;
        return false;
    };
    if (Unfit < after) {
        EXPECT_TRUE(saysKey(Unfit)) << said;
    }
    for (int i = 0; i < std::min(after, Start); ++i) EXPECT_FALSE(saysKey(i)) << "item " << i << ": " << said;
    if (after < Start && !namedBeyondFour.empty()) {
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0].record, list.record);
        EXPECT_EQ(named[0].items, namedBeyondFour);
        EXPECT_EQ(sizeWhileNamed, Start);
        EXPECT_TRUE(heldWhileNamed);
    } else {
        EXPECT_TRUE(named.empty()) << (named.empty() ? "" : named[0].items[0]);
    }
}

std::string NameOf(const ::testing::TestParamInfo<std::tuple<int, Close, InFile, Between>>& info) {
    return std::string(Lists()[std::size_t(std::get<0>(info.param))].id) + "_" + NameOf(std::get<1>(info.param)) + "_" +
           NameOf(std::get<2>(info.param)) + NameOf(std::get<3>(info.param));
}

// What the file holds for the edited items matters where the file gives the items their values
// at the closing: without anything between, and after Open of another file.
INSTANTIATE_TEST_SUITE_P(
    EveryList, ClosingSetup,
    ::testing::Combine(::testing::Range(0, int(Lists().size())),
                       ::testing::Values(Close::Same, Close::Larger, Close::Smaller, Close::ThisOneUnanswered,
                                         Close::CoderSilent),
                       ::testing::Values(InFile::Key, InFile::NoKey, InFile::EmptyFields),
                       ::testing::Values(Between::Nothing, Between::OpenOther)),
    [](const auto& info) { return NameOf(info); });
// A save writes every item, and a read from the coder replaces what the file gave.
INSTANTIATE_TEST_SUITE_P(
    EveryListSavedOrRead, ClosingSetup,
    ::testing::Combine(::testing::Range(0, int(Lists().size())),
                       ::testing::Values(Close::Same, Close::Larger, Close::Smaller, Close::ThisOneUnanswered,
                                         Close::CoderSilent),
                       ::testing::Values(InFile::NoKey), ::testing::Values(Between::Save, Between::ReadFromCoder)),
    [](const auto& info) { return NameOf(info); });

// The load report of a list that changed size says what the load could not take from the file for
// the items the record took from it (those a larger size adds), never for the items it kept,
// whose values in use are the operator's.
TEST(RecordCreation, ClosingSetupReportsTheFileValuesOfTheAddedItemsOnly) {
    CoderBench bench;
    const RecordsReleased released;
    bench.coder.replyTo(Request(10, 0), Frame(10, 0, "03"));
    WriteIni("RT", "Rt01", "7x;KEPT ITEM;");
    WriteIni("RT", "Rt04", "8x;ADDED ITEM;");
    TheRtData = std::make_unique<RtData>();
    TheRtData->SetRotationTime(2, 30);
    bench.messages().clear();
    bench.coder.replyTo(Request(10, 0), Frame(10, 0, "05"));
    ReloadListSizes({FeatureRecord::Rt}, nullptr);
    ASSERT_EQ(TheRtData->MaxRtNum(), 5);
    EXPECT_EQ(TheRtData->Data(4).substr(0, 10), "ADDED ITEM");
    EXPECT_EQ(TheRtData->RotationTime(2), 30);
    std::string said;
    for (const ShownMessage& m : bench.messages()) said += m.text + m.details;
    EXPECT_NE(said.find("Rt04"), std::string::npos) << said;
    EXPECT_EQ(said.find("Rt01"), std::string::npos) << said;
    EXPECT_EQ(said.find("Rt02"), std::string::npos) << said;
}

// What a save wrote to the file is no change not saved any more; a save only rehearsed (as the
// load report and the closing itself rehearse one) leaves the changes as they are.
TEST(RecordCreation, ClosingSetupNamesTheChangesNoSaveWrote) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "rehearsed only");
        CoderBench bench;
        const RecordsReleased released;
        bench.coder.replyTo(Request(10, 0), Frame(10, 0, "06"));
        TheRtData = std::make_unique<RtData>();
        TheRtData->SetData(5, "TYPED IN");
        if (saved) {
            profile::Batch batch;
            ASSERT_TRUE(SaveRecords({FeatureRecord::Rt}));
            ASSERT_TRUE(batch.Commit());
        } else {
            profile::Rehearsal rehearsal;
            SaveRecords({FeatureRecord::Rt});
        }
        TheRtData->SetData(4, "TYPED AFTER");
        bench.coder.replyTo(Request(10, 0), Frame(10, 0, "04"));
        std::vector<DroppedEdits> named;
        ReloadListSizes({FeatureRecord::Rt}, [&](const std::vector<DroppedEdits>& dropped) { named = dropped; });
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0].items, saved ? std::vector<std::string>{"RT 04"} : std::vector<std::string>{"RT 04 to 05"});
    }
}

// Values read from the coder that no field takes as they are, and values the file cannot give back
// as they are: each is kept, or named where it changes. A PIN code that is no time of day and a PI
// country code 0 are named at the read, and the send then carries what the message says; a text of
// blanks, or one beginning or ending with blanks, comes back from SAVE and OPEN as it went, or the
// save names it with what it will load as.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/RecordFields.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "RecordFiles.h"

namespace {

std::string Payload(const Bytes& frame) {
    return frame.size() < 5 ? std::string() : std::string(frame.begin() + 3, frame.end() - 2);
}

TEST(CoderValuesKeptOrNamed, APinTimeOfNoDayAndAPiCountryZeroAreNamedAndSentAsNamed) {
    struct Case {
        const char* name;
        std::function<void()> before;  // what the record holds before the read
        Bytes reply;
        std::function<void()> read, send;
        std::string said;  // the read's one message
        std::string sent;  // the payload Send then puts on the line
    };
    std::unique_ptr<PinData> pin;
    const Case cases[] = {
        // High index digit, issued flag, programme type, PIN code.
        {"PIN FFFF", [] {}, Frame(command::Pin, 1, "0" "1" "15" "FFFF"), [&] { pin->GetOneRds(1); },
         [&] { pin->SetOneRds(1); },
         "PIN: PIN 01 of the coder holds the time 31:63 (PIN code FFFF), which is none of 00:00 to 23:59; read as day 0, "
         "00:00.",
         "0" "1" "15" "0000"},
        {"PIN hour 24", [] {}, Frame(command::Pin, 1, "0" "0" "03" "0E00"), [&] { pin->GetOneRds(1); },
         [&] { pin->SetOneRds(1); },
         "PIN: PIN 01 of the coder holds the time 24:00 (PIN code 0E00), which is none of 00:00 to 23:59; read as day 0, "
         "00:00.",
         "0" "0" "03" "0000"},
        // Country, coverage, programme number: the country held is kept.
        {"PI country 0", [] { TheConfigData->SetCountry(0xD); }, Frame(command::Pi, 0, "0312"),
         [] { TheConfigData->GetPiRds(); }, [] { TheConfigData->SetPiRds(); },
         "PI: the coder holds the country code 0, which is none of 1 to F; read as D.", "D312"},
        // A country 0 held as well: the field's first.
        {"PI country 0 over a country 0", [] { TheConfigData->SetCountry(0); }, Frame(command::Pi, 0, "0312"),
         [] { TheConfigData->GetPiRds(); }, [] { TheConfigData->SetPiRds(); },
         "PI: the coder holds the country code 0, which is none of 1 to F; read as 1.", "1312"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        const bool linkOk = LinkOk;
        LinkOk = false;
        pin = std::make_unique<PinData>();
        LinkOk = linkOk;
        c.before();
        bench.coder.reply(c.reply);
        c.read();
        EXPECT_EQ(LastError, 0);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, c.said);
        bench.messages().clear();
        bench.coder.frames.clear();
        c.send();
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(bench.messages().empty());
        ASSERT_EQ(bench.coder.frames.size(), 1u);
        EXPECT_EQ(Payload(bench.coder.frames[0]), c.sent);
        pin.reset();
    }
}

// Every text field the main window's SAVE writes, holding blanks: all blanks, blanks in front and
// blanks behind. Each, read from the coder where the coder holds it (the AF method B description
// is the window's alone), comes back from SAVE and OPEN as it went, or SAVE names it with what it
// loads as; OPEN then says nothing of it.
TEST(CoderValuesKeptOrNamed, TextsOfBlanksComeBackFromSaveAndOpenOrSaveNamesThem) {
    struct Case {
        const char* name;
        std::string value;
        std::function<void(ScriptedCoder&, const std::string&)> set;  // reads it from the coder, or sets it
        std::function<std::string()> held;
        std::string loadsAs;  // what OPEN gives
        std::string said;     // SAVE's message ("" when the value survives)
    };
    const std::string blanks64(64, ' ');
    const std::string rtFront = "   NEWS" + std::string(57, ' ');
    const std::string eonRest = "10" "0A" "1234" + std::string(22, '0') + "01" "5158" "1";
    const Case cases[] = {
        {"RT text of blanks", blanks64,
         [](ScriptedCoder& coder, const std::string& v) {
             coder.reply(Frame(command::Rt, 3, "05" + v));
             TheRtData->GetOneRds(3);
         },
         [] { return TheRtData->Data(3); }, blanks64, ""},
        {"RT text with blanks in front", rtFront,
         [](ScriptedCoder& coder, const std::string& v) {
             coder.reply(Frame(command::Rt, 3, "05" + v));
             TheRtData->GetOneRds(3);
         },
         [] { return TheRtData->Data(3); }, rtFront, ""},
        {"PSN name of blanks", "        ",
         [](ScriptedCoder& coder, const std::string& v) {
             coder.reply(Frame(command::Psn, 2, "05" + v));
             ThePsnData->GetOneRds(2);
         },
         [] { return ThePsnData->Data(2); }, "        ", ""},
        {"PSN name with blanks in front", "  RADIO ",
         [](ScriptedCoder& coder, const std::string& v) {
             coder.reply(Frame(command::Psn, 2, "05" + v));
             ThePsnData->GetOneRds(2);
         },
         [] { return ThePsnData->Data(2); }, "  RADIO ", ""},
        {"EON name of blanks", "        ",
         [eonRest](ScriptedCoder& coder, const std::string& v) {
             coder.reply(Frame(command::Eon, 3, v + eonRest));
             TheEonData->GetOneRds(3);
         },
         [] { return TheEonData->Psn(3); }, "        ", ""},
        {"EON name with a blank in front", " RADIO  ",
         [eonRest](ScriptedCoder& coder, const std::string& v) {
             coder.reply(Frame(command::Eon, 3, v + eonRest));
             TheEonData->GetOneRds(3);
         },
         [] { return TheEonData->Psn(3); }, "RADIO   ",
         "The file cannot keep these values as they are:\n"
         "[EON] Psn3=\" RADIO  \" begins with a blank; opened again it loads as \"RADIO   \"."},
        {"AF description with blanks in front", "  North",
         [](ScriptedCoder&, const std::string& v) { TheAfBData->SetDescr(1, v); }, [] { return TheAfBData->Descr(1); },
         "  North", ""},
        {"AF description with blanks behind", "North  ",
         [](ScriptedCoder&, const std::string& v) { TheAfBData->SetDescr(1, v); }, [] { return TheAfBData->Descr(1); },
         "North",
         "The file cannot keep these values as they are:\n"
         "[AF Method B] List01 field 15=\"North  \" ends with a blank; opened again it loads as \"North\"."},
        {"AF description of blanks", "   ",
         [](ScriptedCoder&, const std::string& v) { TheAfBData->SetDescr(1, v); }, [] { return TheAfBData->Descr(1); },
         "",
         "The file cannot keep these values as they are:\n"
         "[AF Method B] List01 field 15=\"   \" ends with a blank; opened again it loads as \"\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        TheConfigData->SetPsnPageEnable(false);  // the PSN list saves its own names
        LinkOk = false;  // the list sizes of the file
        CreateRecords();
        LinkOk = true;
        c.set(bench.coder, c.value);
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
        ASSERT_EQ(c.held(), c.value);

        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        if (c.said.empty()) {
            EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
        } else {
            ASSERT_EQ(bench.messages().size(), 1u);
            EXPECT_EQ(bench.messages()[0].text, c.said);
        }
        bench.messages().clear();
        LinkOk = false;
        OpenAsTheMainWindowDoes();
        EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
        EXPECT_EQ(c.held(), c.loadsAs);
        ReleaseRecords();
    }
}

// A name of blanks written by hand as an empty value is the name of blanks too; a file without the
// key gives the default name.
TEST(CoderValuesKeptOrNamed, AnEonNameKeyThatIsThereIsTheNameItHolds) {
    RecordFiles files;
    files.write("[EON]\r\nMaxListNum=3\r\nPsn0=\r\nPsn1=   \r\n");
    files.startUp();
    EXPECT_TRUE(files.platform.dialogs.messages.empty()) << files.platform.dialogs.messages[0].text;
    EXPECT_EQ(TheEonData->Psn(0), "        ");
    EXPECT_EQ(TheEonData->Psn(1), "        ");
    EXPECT_EQ(TheEonData->Psn(2), "EON PSN ");
}

}  // namespace

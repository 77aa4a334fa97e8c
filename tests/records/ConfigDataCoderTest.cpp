// The station values PI, ECC, LIC, TP, DI and CT on the scripted coder.
#include <gtest/gtest.h>

#include <functional>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/ConfigData.h"
#include "SendOutcome.h"

// Each case writes values into the shared TheConfigData, calls one send member through a member
// pointer, and expects no error and exactly one frame equal to the case's frame. The frames show
// the encodings. PI 5, 0 and 18 go out as "5012", the programme number as two hex digits (18 is
// 0x12). DI sums its flags: defaults give 1 (static PTY), artificial head adds 2 to make 3, and
// mono 8 plus compressed 4 without static PTY make C.
TEST(StationValuesCoder, SendsTheObjectsValues) {
    struct Case {
        const char* what;
        std::function<void(ConfigData&)> set;
        void (ConfigData::*send)();
        Bytes frame;
    } cases[] = {
        {"PI", [](ConfigData& c) { c.SetCountry(5); c.SetCoverage(0); c.SetProgramNum(18); }, &ConfigData::SetPiRds, Frame(1, 0, "5012")},
        {"ECC", [](ConfigData& c) { c.SetEcc(0xE1); }, &ConfigData::SetEccRds, Frame(25, 0, "E1")},
        {"LIC", [](ConfigData& c) { c.SetLic(0x0A); }, &ConfigData::SetLicRds, Frame(26, 0, "0A")},
        {"TP", [](ConfigData& c) { c.SetTp(true); }, &ConfigData::SetTpRds, Frame(2, 0, "1")},
        {"DI defaults", [](ConfigData&) {}, &ConfigData::SetDiRds, Frame(4, 0, "1")},
        {"DI stereo, artificial head", [](ConfigData& c) { c.SetArtificialHead(true); }, &ConfigData::SetDiRds, Frame(4, 0, "3")},
        {"DI mono, compressed, dynamic PTY",
         [](ConfigData& c) { c.SetMono(true); c.SetCompressed(true); c.SetStaticPty(false); }, &ConfigData::SetDiRds, Frame(4, 0, "C")},
        {"CT", [](ConfigData& c) {
             // The clock time goes out as year, month and day in two digits each, one weekday
             // digit, hour, minute, Date PSN, Hour PSN and the offset plus 24: 07 03 07 3 14 05 08
             // 09 26. The 33 seconds are not sent.
             c.SetDateValue(DateTime{2007, 3, 7, 14, 5, 33});
             c.SetDayOfWeek(3);
             c.SetDatePsn(8);
             c.SetHourPsn(9);
             c.SetCtOffset(2);
         }, &ConfigData::SetCtRds, Frame(16, 0, "07030731405080926")},
    };
    for (const auto& c : cases) {
        // A new bench per case, so the frame list holds only this send.
        CoderBench bench;
        c.set(*TheConfigData);
        ((*TheConfigData).*c.send)();
        EXPECT_EQ(LastError, 0) << c.what;
        ASSERT_EQ(bench.coder.frames.size(), 1u) << c.what;
        EXPECT_EQ(bench.coder.frames[0], c.frame) << c.what;
    }
}

// Each case scripts one reply to the expected request, runs a read member, then checks LastError,
// the message count and the stored values.
TEST(StationValuesCoder, ReadsStoreOnlyValidReplies) {
    struct Case {
        const char* what;
        void (ConfigData::*read)();
        Bytes request, reply;
        int16_t error;
        std::function<void(const ConfigData&)> check;
        const char* said = nullptr;  // the one message, where one is shown without an error
    } cases[] = {
        {"PI", &ConfigData::GetPiRds, Request(1, 0), Frame(1, 0, "D3A7"), 0, [](const ConfigData& c) {
             // "D3A7" splits into country D (13), coverage 3 and programme number A7.
             EXPECT_EQ(c.Country(), 13); EXPECT_EQ(c.Coverage(), 3); EXPECT_EQ(c.ProgramNum(), 0xA7); }},
        {"ECC", &ConfigData::GetEccRds, Request(25, 0), Frame(25, 0, "F0"), 0, [](const ConfigData& c) { EXPECT_EQ(c.Ecc(), 0xF0); }},
        {"LIC", &ConfigData::GetLicRds, Request(26, 0), Frame(26, 0, "09"), 0, [](const ConfigData& c) { EXPECT_EQ(c.Lic(), 0x09); }},
        {"TP", &ConfigData::GetTpRds, Request(2, 0), Frame(2, 0, "1"), 0, [](const ConfigData& c) { EXPECT_TRUE(c.Tp()); }},
        {"DI 8", &ConfigData::GetDiRds, Request(4, 0), Frame(4, 0, "8"), 0, [](const ConfigData& c) {
             // DI 8 is the mono bit alone, so the other three flags read false, static PTY
             // included.
             EXPECT_TRUE(c.Mono()); EXPECT_FALSE(c.ArtificialHead()); EXPECT_FALSE(c.Compressed()); EXPECT_FALSE(c.StaticPty()); }},
        {"DI 7", &ConfigData::GetDiRds, Request(4, 0), Frame(4, 0, "7"), 0, [](const ConfigData& c) {
             // DI 7 is 1 plus 2 plus 4: static PTY, artificial head and compressed, without mono.
             EXPECT_FALSE(c.Mono()); EXPECT_TRUE(c.ArtificialHead()); EXPECT_TRUE(c.Compressed()); EXPECT_TRUE(c.StaticPty()); }},
        {"CT", &ConfigData::GetCtRds, Request(16, 0), Frame(16, 0, "08123172359122120"), 0, [](const ConfigData& c) {
             // The weekday 7 is stored although 31-12-2008 is a Wednesday, because an in-range
             // weekday is kept as given. The offset digits 20 read as 20 minus 24, which is -4,
             // and the seconds come back as 0.
             EXPECT_EQ(c.DateValue(), (DateTime{2008, 12, 31, 23, 59, 0}));
             EXPECT_EQ(c.DayOfWeek(), 7); EXPECT_EQ(c.DatePsn(), 12); EXPECT_EQ(c.HourPsn(), 21); EXPECT_EQ(c.CtOffset(), -4); }},
        // A weekday or an offset beyond its field is read as another value and said; the rest of
        // the reply is stored (31-12-2008 is a Wednesday).
        {"CT weekday 9", &ConfigData::GetCtRds, Request(16, 0), Frame(16, 0, "08123192359122120"), 0, [](const ConfigData& c) {
             // Only the weekday digit changes, to 9; the value stored in its place, 3, is the
             // weekday of the date, and the date, PSN and offset are still stored.
             EXPECT_EQ(c.DateValue(), (DateTime{2008, 12, 31, 23, 59, 0}));
             EXPECT_EQ(c.DayOfWeek(), 3); EXPECT_EQ(c.DatePsn(), 12); EXPECT_EQ(c.CtOffset(), -4); },
         "CT: the coder holds the weekday 9, which is none of 1 to 7; read as 3."},
        {"CT offset +26", &ConfigData::GetCtRds, Request(16, 0), Frame(16, 0, "08123172359122150"), 0, [](const ConfigData& c) {
             // The offset digits 50 give 50 minus 24, which is 26, beyond 24, so the stored offset
             // is 2 and one message reports the value.
             EXPECT_EQ(c.DayOfWeek(), 7); EXPECT_EQ(c.DatePsn(), 12); EXPECT_EQ(c.CtOffset(), 2); },
         "CT: the coder holds the CT Offset in half hours 26, which is none of -24 to 24; read as 2."},
    };
    for (const auto& c : cases) {
        CoderBench bench;
        // The weekday is set to 1 before each read, so a stored 7 or 3 shows that the read wrote
        // it.
        TheConfigData->SetDayOfWeek(1);
        bench.coder.replyTo(c.request, c.reply);
        ((*TheConfigData).*c.read)();
        EXPECT_EQ(LastError, c.error) << c.what;
        // No message on a clean read; one when the case expects an error or names a message.
        ASSERT_EQ(bench.messages().size(), c.error || c.said ? 1u : 0u) << c.what;
        if (c.said) {
            EXPECT_EQ(bench.messages()[0].text, c.said) << c.what;
        }
        c.check(*TheConfigData);
    }
}

// A refused DI read (nak with 6) sets LastError to 6 and changes no flag: the artificial head set
// just before stays true and static PTY keeps its true default.
TEST(StationValuesCoder, FailedDiReadLeavesTheFlags) {
    CoderBench bench;
    TheConfigData->SetArtificialHead(true);
    bench.coder.nak(6);
    TheConfigData->GetDiRds();
    EXPECT_EQ(LastError, 6);
    EXPECT_FALSE(TheConfigData->Mono());
    EXPECT_TRUE(TheConfigData->ArtificialHead());
    EXPECT_FALSE(TheConfigData->Compressed());
    EXPECT_TRUE(TheConfigData->StaticPty());
}

// With LinkOk false, each of the twelve get and set members fails with error 13 and one message,
// and nothing reaches the coder.
TEST(StationValuesCoder, UnusableLinkSendsNothingAndSaysSo) {
    struct Case {
        void (ConfigData::*member)();
        const char* label;
    } cases[] = {
        {&ConfigData::GetPiRds, "PI"},   {&ConfigData::SetPiRds, "PI"},   {&ConfigData::GetEccRds, "ECC"},
        {&ConfigData::SetEccRds, "ECC"}, {&ConfigData::GetLicRds, "LIC"}, {&ConfigData::SetLicRds, "LIC"},
        {&ConfigData::GetTpRds, "TP"},   {&ConfigData::SetTpRds, "TP"},   {&ConfigData::GetDiRds, "DI"},
        {&ConfigData::SetDiRds, "DI"},   {&ConfigData::GetCtRds, "CT"},   {&ConfigData::SetCtRds, "CT"},
    };
    CoderBench bench;
    LinkOk = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each member, so the count covers this call only.
        bench.messages().clear();
        LastError = 0;
        ((*TheConfigData).*c.member)();
        EXPECT_EQ(LastError, 13);
        // One report, under the feature's label, with the link's "unconnected" text.
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, std::string(c.label) + ":" + ErrorText(13));
    }
    // No frame from any of the twelve calls.
    EXPECT_TRUE(bench.coder.frames.empty());
    // Country is still 5: the failed PI read stored nothing.
    EXPECT_EQ(TheConfigData->Country(), 5);
}

// A clock-time value outside its field's range (from a hand-edited file) never reaches the line
// in a form the coder does not expect: the send is refused with a message that names the field.
TEST(StationValuesCoder, ClockTimeValuesOutsideTheirRangeAreRefusedByName) {
    // The first two rows are boundary values that must be sent: 0 and 99 for both PSNs, and -24
    // and 24 for the offset.
    struct Case {
        int16_t datePsn, hourPsn, offset;
        const char* message;  // nullptr: sent
    } cases[] = {
        {0, 99, -24, nullptr},
        {99, 0, 24, nullptr},
        {150, 9, 2, "CT: Date PSN 150 is outside 0 to 99, nothing sent."},
        {100, 9, 2, "CT: Date PSN 100 is outside 0 to 99, nothing sent."},
        {-1, 9, 2, "CT: Date PSN -1 is outside 0 to 99, nothing sent."},
        {8, 255, 2, "CT: Hour PSN 255 is outside 0 to 99, nothing sent."},
        {8, 9, 25, "CT: CT Offset in half hours 25 is outside -24 to 24, nothing sent."},
        {8, 9, -30, "CT: CT Offset in half hours -30 is outside -24 to 24, nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.datePsn) + " " + std::to_string(c.hourPsn) + " " + std::to_string(c.offset));
        CoderBench bench;
        ConfigData& config = *TheConfigData;
        config.SetDateValue(DateTime{2007, 3, 7, 14, 5, 0});
        // Weekday 3 matches 2007-03-07, so only the case's own fields can be out of range.
        config.SetDayOfWeek(3);
        config.SetDatePsn(c.datePsn);
        config.SetHourPsn(c.hourPsn);
        config.SetCtOffset(c.offset);
        config.SetCtRds();
        // A null message means the case expects the frame to be sent.
        ExpectSentOrRefusedByName(bench, c.message);
    }
}

// The PI's parts are judged by their rules before the send, as the clock time's values are: a part
// set beyond its hexadecimal digit (or two) is refused by its name, not left to the frame builder's
// nameless refusal. A country code 0, which a file may give and the line carries, goes out.
TEST(StationValuesCoder, PiPartsOutsideTheirRulesAreRefusedByName) {
    // Messages give the value in hex: country 16 as 10, 255 as FF, coverage 16 as 10, programme
    // number 256 as 100. Country 0 and the maxima 15, 15 and 255 go out.
    struct Case {
        int16_t country, coverage, programNumber;
        const char* message;  // nullptr: sent
    } cases[] = {
        {15, 15, 255, nullptr},
        {0, 2, 1, nullptr},
        {16, 2, 1, "PI: the country code 10 is outside 1 to F, nothing sent."},
        {255, 2, 1, "PI: the country code FF is outside 1 to F, nothing sent."},
        {5, 16, 1, "PI: the coverage 10 is outside 0 to F, nothing sent."},
        {5, 2, 256, "PI: the programme number 100 is outside 0 to FF, nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.country) + " " + std::to_string(c.coverage) + " " + std::to_string(c.programNumber));
        CoderBench bench;
        ConfigData& config = *TheConfigData;
        // The uint8_t cast holds every country in the cases, 255 included.
        config.SetCountry(uint8_t(c.country));
        config.SetCoverage(c.coverage);
        config.SetProgramNum(c.programNumber);
        config.SetPiRds();
        ExpectSentOrRefusedByName(bench, c.message);
    }
}

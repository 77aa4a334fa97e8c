// Loading and saving the PIN and AF sections: key formats, round trips of every key, and values
// that cannot be converted.
#include <gtest/gtest.h>

#include <functional>

#include "fakes/AfFrames.h"
#include "link/Commands.h"
#include "fakes/ScriptedCoder.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/PinData.h"
#include "records/PtynData.h"
#include "records/RecordFiles.h"

namespace {
// Starts from TimeOnlyDate and replaces only hour and minute, so every time compared in these
// tests carries the same date parts.
DateTime At(int hour, int minute) {
    DateTime t = TimeOnlyDate;
    t.hour = hour;
    t.minute = minute;
    return t;
}
}  // namespace

// A fresh record holds 255 entries, indexed 0 to 254. The save writes each one under a three-digit
// key as day;HH:MM;two-digit program type;On or Off. Unset entries go out as 00;00:00;00;Off.
TEST(PinDataFile, DefaultListAndKeyFormat) {
    RecordFiles files;
    PinData pin;
    ASSERT_EQ(pin.MaxPinNum(), 255);
    EXPECT_EQ(pin.MonthDay(254), 0);
    EXPECT_EQ(pin.Time(254), At(0, 0));
    EXPECT_FALSE(pin.Issued(0));
    // Traced: day 14, 20:15, type 5 and issued give "14;20:15;05;On". The type is zero-padded to
    // two digits.
    pin.SetMonthDay(7, 14);
    pin.SetTime(7, At(20, 15));
    pin.SetProgramType(7, 5);
    pin.SetIssued(7, true);
    ASSERT_TRUE(pin.SetIni());
    EXPECT_EQ(files.key("PIN", "MaxPinNum"), "255");
    EXPECT_EQ(files.key("PIN", "Pin007"), "14;20:15;05;On");
    EXPECT_EQ(files.key("PIN", "Pin000"), "00;00:00;00;Off");
    EXPECT_EQ(files.key("PIN", "Pin254"), "00;00:00;00;Off");
    // No Pin255 key is written, because the last index is MaxPinNum minus one.
    EXPECT_EQ(files.key("PIN", "Pin255"), "<missing>");
}

TEST(PinDataFile, EveryKeyRoundTrips) {
    RecordFiles files;
    // The count is written with a leading zero. It loads as 40, and the save at 189 is expected to
    // give back the same text "040".
    files.write("[PIN]\nMaxPinNum=040\n");
    {
        PinData pin;
        ASSERT_EQ(pin.MaxPinNum(), 40);
        // The patterns cover every day, hour and minute range. For example, i=5 gives day 6, 11:05
        // (35%24, 65%60), type 5 and not issued.
        for (int16_t i = 0; i < 40; ++i) {
            pin.SetMonthDay(i, int16_t(1 + i % 31));
            pin.SetTime(i, At((i * 7) % 24, (i * 13) % 60));
            pin.SetProgramType(i, i % 32);
            pin.SetIssued(i, i % 3 == 0);
        }
        // The inner scope ends the writing record before the check, so again at 190 is a new
        // record that loads only what the file holds.
        ASSERT_TRUE(pin.SetIni());
    }
    EXPECT_EQ(files.key("PIN", "MaxPinNum"), "040");
    PinData again;
    ASSERT_EQ(again.MaxPinNum(), 40);
    for (int16_t i = 0; i < 40; ++i) {
        EXPECT_EQ(again.MonthDay(i), 1 + i % 31);
        EXPECT_EQ(again.Time(i), At((i * 7) % 24, (i * 13) % 60));
        EXPECT_EQ(again.ProgramType(i), i % 32);
        EXPECT_EQ(again.Issued(i), i % 3 == 0);
    }
}

// Each field falls back on its own. "on" and "ON" count as issued, while "Yes" or an empty field
// do not. An hour of 25 or a minute of 60 drops the whole time to 00:00 but keeps the other
// fields. A one-digit hour like "9:05" is still read, and a trailing ":00" after the minute is
// ignored.
TEST(PinDataFile, FieldsThatCannotBeConvertedKeepTheDefault) {
    struct Case {
        const char* value;
        int day, hour, minute, pty;
        bool issued;
    } cases[] = {
        {"14;20:15;05;on", 14, 20, 15, 5, true},
        {"14;20:15;05;ON", 14, 20, 15, 5, true},
        {"14;20:15;05;Yes", 14, 20, 15, 5, false},
        {"14;20:15;05;", 14, 20, 15, 5, false},
        {"14;25:00;05;On", 14, 0, 0, 5, true},
        {"14;11:60;05;On", 14, 0, 0, 5, true},
        {"x;9:05;y;On", 0, 9, 5, 0, true},
        {"14", 14, 0, 0, 0, false},
        {"03;23:59:00;31;On", 3, 23, 59, 31, true},
    };
    for (const auto& c : cases) {
        RecordFiles files;
        // With MaxPinNum=2, index 1 is the last entry, so Pin001 is read.
        files.write(std::string("[PIN]\nMaxPinNum=2\nPin001=") + c.value + "\n");
        PinData pin;
        EXPECT_EQ(pin.MonthDay(1), c.day) << c.value;
        EXPECT_EQ(pin.Time(1).hour, c.hour) << c.value;
        EXPECT_EQ(pin.Time(1).minute, c.minute) << c.value;
        EXPECT_EQ(pin.ProgramType(1), c.pty) << c.value;
        EXPECT_EQ(pin.Issued(1), c.issued) << c.value;
    }
}

// Whole kHz values are written without decimals. MHz values are written with three integer digits
// and three decimals. 0 and 300 both go out as 000.000, while 1000 goes out as "1000".
TEST(AfADataFile, KeyFormatAndRoundTrip) {
    RecordFiles files;
    {
        AfAData af;
        const float values[] = {98.8f, 107.975f, 153, 1602, 0, 87.5f, 88.05f, 279, 531, 300, 1000};
        for (int16_t i = 0; i < 11; ++i) af.SetFreq(i, values[i]);
        ASSERT_TRUE(af.SetIni());
    }
    EXPECT_EQ(files.key("AF Method A", "FreqList"),
              "098.800;107.975;153;1602;000.000;087.500;088.050;279;531;000.000;1000;"
              "000.000;000.000;000.000;000.000;000.000;000.000;000.000;000.000;000.000;000.000;000.000;000.000;000."
              "000;000.000;");
    // The reload shows what the writing changed: 87.5 and 300 come back as 0, and 1000 comes back
    // as 999. The comment below gives the reasons.
    AfAData again;
    // Loaded as what goes out: 87.5 MHz as none (code 0 is not used), 1000 kHz as its channel 999.
    const float expected[] = {98.8f, 107.975f, 153, 1602, 0, 0, 88.05f, 279, 531, 0, 999};
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(again.Freq(i), expected[i]) << i;
    // Entries 11 to 24 were never set. They were saved as 000.000 and load as 0, which gives 25
    // entries in all, as the throw at 259 confirms.
    for (int i = 11; i < 25; ++i) EXPECT_EQ(again.Freq(i), 0.0f);
}

// Traced: "098,800" reads as 98.8 with a comma separator. "abc" and the empty field read as 0.
// "1,5e3" also reads as 0, not 1500, so exponent forms are not taken. The line ends after ten
// values without a trailing ';'.
TEST(AfADataFile, ReadsEitherDecimalSeparatorAndShortLists) {
    RecordFiles files;
    files.write("[AF Method A]\nFreqList=098,800;101.3;abc;;153;1,5e3;99;100;101;102\n");
    AfAData af;
    const float expected[] = {98.8f, 101.3f, 0, 0, 153, 0, 99, 100, 101, 102};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(af.Freq(i), expected[i]) << i;
    for (int i = 10; i < 25; ++i) EXPECT_EQ(af.Freq(i), 0.0f);

    // GetIni on a section without FreqList resets entry 3, which was set to 95.5, back to 0. A
    // load therefore replaces all 25 entries, not only those the line holds.
    af.SetFreq(3, 95.5f);
    files.write("[AF Method A]\n");
    af.GetIni();
    EXPECT_EQ(af.Freq(3), 0.0f);
    EXPECT_THROW(af.Freq(25), SubscriptError);
    EXPECT_THROW(af.SetFreq(-1, 1), SubscriptError);
}

// By default there are 100 lists, each a main frequency, 13 list frequencies and a description.
// The descriptions of lists 10 to 99 hold ';' to show it survives the round trip after the last
// frequency field.
TEST(AfBDataFile, KeyFormatAndRoundTrip) {
    RecordFiles files;
    {
        AfBData afb;
        ASSERT_EQ(afb.MaxAfBListNum(), 100);
        afb.SetMainFreq(2, 94.3f);
        afb.SetListFreq(2, 0, 98.8f);
        afb.SetListFreq(2, 1, 101.3f);
        afb.SetDescr(2, "North");
        for (int16_t l = 10; l < 100; ++l) {
            afb.SetMainFreq(l, float(87.6 + 0.1 * l));
            for (int16_t k = 0; k < 13; ++k) afb.SetListFreq(l, k, float(88.0 + 0.1 * (l + k)));
            afb.SetDescr(l, "Site; " + std::to_string(l) + ";");
        }
        // The current list number is not kept through the file: the reload at 287 reads 0.
        afb.SetCurrentAfBListNum(7);
        ASSERT_TRUE(afb.SetIni());
    }
    EXPECT_EQ(files.key("AF Method B", "MaxAfBListNum"), "100");
    // List02 traced: main 94.3, then 98.8 and 101.3, then eleven 000.0 fields, fourteen frequency
    // fields in all, then the description. An unset list like List00 is fourteen 000.0 fields and
    // an empty description.
    std::string list2 = "094.3;098.8;101.3;";
    for (int k = 0; k < 11; ++k) list2 += "000.0;";
    EXPECT_EQ(files.key("AF Method B", "List02"), list2 + "North");
    EXPECT_EQ(files.key("AF Method B", "List00"), "000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;");

    AfBData again;
    EXPECT_EQ(again.CurrentAfBListNum(), 0);
    EXPECT_FLOAT_EQ(again.MainFreq(2), 94.3f);
    EXPECT_EQ(again.Descr(2), "North");
    for (int16_t l = 10; l < 100; ++l) {
        EXPECT_FLOAT_EQ(again.MainFreq(l), float(87.6 + 0.1 * l)) << l;
        // Twelve pairs go out: the thirteenth frequency loads as none.
        for (int16_t k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(again.ListFreq(l, k), float(88.0 + 0.1 * (l + k))) << l;
        EXPECT_EQ(again.ListFreq(l, 12), 0.0f) << l;
        EXPECT_EQ(again.Descr(l), "Site; " + std::to_string(l) + ";");
    }
    // The list index stops at 12 and the list number at 99, one below the count.
    EXPECT_THROW(again.ListFreq(0, 13), SubscriptError);
    EXPECT_THROW(again.SetMainFreq(100, 1), SubscriptError);
}

TEST(AfBDataFile, MissingAndMalformedValues) {
    RecordFiles files;
    // The count of 3 limits the lists to 0 to 2. List00 is absent, and List02's single unreadable
    // field leaves its main frequency at 0.
    files.write("[AF Method B]\nMaxAfBListNum=3\nList01=094,3;abc;101.3\nList02=garbage\n");
    AfBData afb;
    ASSERT_EQ(afb.MaxAfBListNum(), 3);
    // "094,3" is read with its comma, and the line has no description field, so Descr stays empty.
    EXPECT_FLOAT_EQ(afb.MainFreq(1), 94.3f);
    // The list loads as its pairs carry it: the frequency after the one that is none moves up.
    EXPECT_FLOAT_EQ(afb.ListFreq(1, 0), 101.3f);
    EXPECT_EQ(afb.ListFreq(1, 1), 0.0f);
    EXPECT_EQ(afb.Descr(1), "");
    EXPECT_EQ(afb.MainFreq(2), 0.0f);
    EXPECT_EQ(afb.MainFreq(0), 0.0f);
}

// Under a decimal-comma locale, reading still accepts both separators, and both saves are checked
// to write points. Without such a locale the test is skipped.
TEST(AfFiles, FrequenciesKeepTheirPointWhateverTheLocale) {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    RecordFiles files;
    // The file is written before any record exists, so afb loads List01 at construction, including
    // the comma in "101,3".
    files.write("[AF Method B]\nMaxAfBListNum=2\nList01=094.3;101,3;;\n");
    {
        AfAData af;
        af.SetFreq(0, 98.8f);
        af.SetFreq(1, 107.975f);
        ASSERT_TRUE(af.SetIni());
        AfBData afb;
        EXPECT_FLOAT_EQ(afb.MainFreq(1), 94.3f);
        EXPECT_FLOAT_EQ(afb.ListFreq(1, 0), 101.3f);
        afb.SetMainFreq(0, 90.5f);
        ASSERT_TRUE(afb.SetIni());
    }
    // Both keys are read after both saves, so the AF B save leaves the AF A section in the file.
    EXPECT_EQ(files.key("AF Method A", "FreqList").substr(0, 16), "098.800;107.975;");
    EXPECT_EQ(files.key("AF Method B", "List00").substr(0, 12), "090.5;000.0;");
    AfAData again;
    EXPECT_FLOAT_EQ(again.Freq(0), 98.8f);
    EXPECT_FLOAT_EQ(again.Freq(1), 107.975f);
}

// A hand-edited file may hold AF values no box of the AF tabs takes (or a list count, or PTYN keys,
// beyond what the frames carry). Each is brought to what the line carries of it when loaded, so
// the tab shows what is sent (and the service-name window can still be closed, as its method A
// boxes pass their check); what goes out is a list the coder expects, with no error message.
TEST(HandEditedAfAndPtyn, ValuesBeyondTheirControlAreBroughtIntoRange) {
    // Each case pairs a hand-edited section with what its tab shows after loading and with what
    // the send emits. A frameCount of 0 means the number of frames is not checked.
    struct Case {
        const char* what;
        const char* file;
        std::function<float()> stored;  // the value the tab shows
        float expected;
        std::function<void()> send;
        Bytes codes;             // of the first frame, an AF frame
        std::size_t frameCount;  // 0: not counted (the first method A send also clears the other lists)
    } cases[] = {
        {"A: 12.3 is no band's: empty", "[AF Method A]\nFreqList=12.3;098.8;\n", [] { return TheAfAData->Freq(0); }, 0.0f,
         [] { TheAfAData->SetOneRds(); }, AfCodeList({225, 205, 113}), 0},
        {"A: 200.0 kHz is the LF channel 198 it is sent as", "[AF Method A]\nFreqList=200.0;\n",
         [] { return TheAfAData->Freq(0); }, 198.0f, [] { TheAfAData->SetOneRds(); }, AfCodeList({225, 250, 6}), 0},
        {"A: 108.5 and -98.8 are empty", "[AF Method A]\nFreqList=108.5;-98.8;099.0;\n",
         [] { return TheAfAData->Freq(0) + TheAfAData->Freq(1); }, 0.0f, [] { TheAfAData->SetOneRds(); },
         AfCodeList({225, 205, 205, 115}), 0},
        {"A: 98.81 is the 98.825 it is sent as", "[AF Method A]\nFreqList=098.81;\n", [] { return TheAfAData->Freq(0); },
         98.825f, [] { TheAfAData->SetOneRds(); }, AfCodeList({227, 205, 253, 113}), 0},
        {"A: 98.88 has no code: empty", "[AF Method A]\nFreqList=098.88;099.0;\n", [] { return TheAfAData->Freq(0); },
         0.0f, [] { TheAfAData->SetOneRds(); }, AfCodeList({225, 205, 115}), 0},
        {"A: 87.6251 is the 87.625 it is sent as", "[AF Method A]\nFreqList=087.6251;\n",
         [] { return TheAfAData->Freq(0); }, 87.625f, [] { TheAfAData->SetOneRds(); }, AfCodeList({227, 205, 253, 1}), 0},
        {"B: 200.0 in a list is no frequency: the list closes up", "[AF Method B]\nMaxAfBListNum=3\nList01=094.3;200.0;098.8;\n",
         [] { return TheAfBData->ListFreq(1, 0); }, 98.8f, [] { TheAfBData->SetOneRds(1); }, AfCodeList({227, 68, 68, 113}), 1},
        {"B: main 107.95 is the 107.9 it is sent as", "[AF Method B]\nMaxAfBListNum=3\nList01=107.95;098.8;\n",
         [] { return TheAfBData->MainFreq(1); }, 107.9f, [] { TheAfBData->SetOneRds(1); }, AfCodeList({227, 204, 113, 204}), 1},
        {"B: main 12.3 is none: the list goes out empty", "[AF Method B]\nMaxAfBListNum=3\nList01=12.3;098.8;\n",
         [] { return TheAfBData->MainFreq(1); }, 0.0f, [] { TheAfBData->SetOneRds(1); }, AfCodeList({224}), 1},
        {"B: 300 lists are cut to the 256 the list byte numbers", "[AF Method B]\nMaxAfBListNum=300\n",
         [] { return float(TheAfBData->MaxAfBListNum()); }, 256.0f, [] { TheAfBData->SetOneRds(255); }, AfCodeList({224}), 1},
        {"PTYN: a key beyond 31 is not read; all 32 names go out",
         "[PTYN]\nPtyN31=Alarm!!!\nPtyN40=Beyond\n", [] { return float(ThePtynData->Ptyn(31) == "Alarm!!!"); }, 1.0f,
         [] { for (uint8_t pty = 0; pty <= ThePtynData->MaxPtyList(); ++pty) ThePtynData->SetOneRds(pty); }, {}, 32},
    };
    // Every case starts a new bench and writes the configuration file directly. It then clears the
    // profile cache so the load reads the text just written. Records are created with LinkOk off,
    // so list sizes come from the file, and the send runs with LinkOk back on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoderBench bench(true);  // Satellite: the first method A send clears the other lists unasked
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before CreateRecords reads it.
        std::ofstream(TheConfigData->Path() + "/" + TheConfigData->File(), std::ios::binary) << c.file;
        profile::ClearCache();
        LinkOk = false;  // list sizes from the file
        CreateRecords();
        LinkOk = true;
        EXPECT_FLOAT_EQ(c.stored(), c.expected);
        // Only the send is checked for messages and errors, so the load's own messages and any
        // earlier LastError are cleared first.
        bench.messages().clear();  // the load said what it brought into range (UnfitValuesTest)
        LastError = 0;
        c.send();
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(bench.messages().empty());
        ASSERT_FALSE(bench.coder.frames.empty());
        if (c.frameCount) {
            EXPECT_EQ(bench.coder.frames.size(), c.frameCount);
        }
        // An empty codes entry, as in the PTYN case, skips the AF code comparison.
        if (!c.codes.empty()) {
            EXPECT_EQ(AfCodesOf(bench.coder.frames.front()), c.codes);
        }
        // Records are released each pass so the next CreateRecords loads the next case's file from
        // scratch.
        ReleaseRecords();
    }
}

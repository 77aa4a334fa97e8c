// The other-networks record: the [EON] keys with their unpadded index, the list-size question
// with its feature enable, the 45-byte entry with the RDS frequency codes, and the TA flags.
#include <gtest/gtest.h>

#include <limits>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/EonData.h"
#include "records/IniManagement.h"
#include "records/RecordFiles.h"

namespace {
const std::string DefaultEntry = "EON PSN " "00" "000000" + [] {
    std::string s;
    for (int k = 0; k < 12; ++k) s += "CD";
    return s;
}() + "5158" "0";
}  // namespace

// With no file content each network takes the defaults: MaxListNum is 10, so 0 and 9 are the first
// and last index, and both are checked against the whole 45-character default entry.
TEST(EonDataFile, WithoutTheSectionEveryNetworkTakesItsDefaults) {
    RecordFiles files;
    EonData eon;
    ASSERT_EQ(eon.MaxListNum(), 10);
    for (int16_t i : {0, 9}) {
        EXPECT_EQ(eon.Psn(i), "EON PSN ");
        EXPECT_EQ(eon.Pi(i), 0x5158);
        EXPECT_EQ(eon.Pin(i), 0);
        EXPECT_EQ(eon.Pty(i), 0);
        EXPECT_FALSE(eon.Enable(i) || eon.Tp(i) || eon.Ta(i));
        EXPECT_EQ(eon.AfA(i, 1), 0.0f);
        EXPECT_EQ(eon.AfB(i, 9), 0.0f);
        EXPECT_EQ(eon.Entry(i), DefaultEntry);
    }
    // The default entry is 8 name characters, 2 flag digits, 2 PTY digits, 4 PIN digits, twelve
    // 2-digit frequency codes, 4 PI digits and the enable digit: 8+2+6+24+4+1 = 45.
    EXPECT_EQ(DefaultEntry.size(), 45u);
}

// MaxListNum 12 allows indexes 10 and 11, so network 10 is a valid target here although the
// default count is 10.
TEST(EonDataFile, NonDefaultValuesSurviveSaveAndLoad) {
    RecordFiles files;
    files.write("[EON]\nMaxListNum=12\n");
    EonData eon;
    ASSERT_EQ(eon.MaxListNum(), 12);
    // "OTHER FM+" has nine characters; only the first eight are stored, which is why the file and
    // the reload both hold "OTHER FM".
    eon.SetPsn("OTHER FM+", 10);
    eon.SetPi(0xD3C1, 10);
    eon.SetPin(0x1A2B, 10);
    eon.SetPty(12, 10);
    eon.SetEnable(true, 10);
    eon.SetTp(true, 10);
    eon.SetTa(true, 10);
    eon.SetAfA(87.6f, 10, 0);
    eon.SetAfA(107.9f, 10, 1);
    eon.SetAfB(98.8f, 10, 0);
    eon.SetAfB(101.1f, 10, 8);
    eon.SetAfB(1602.0f, 10, 9);
    // A zero PI for network 3 must be written as "0", unpadded, unlike the four hex digits of
    // D3C1.
    eon.SetPi(0, 3);
    ASSERT_TRUE(eon.SetIni());
    EXPECT_EQ(files.key("EON", "MaxListNum"), "12");
    EXPECT_EQ(files.key("EON", "Enable10"), "On");
    EXPECT_EQ(files.key("EON", "Psn10"), "OTHER FM");
    EXPECT_EQ(files.key("EON", "Pi10"), "D3C1");
    EXPECT_EQ(files.key("EON", "Pi3"), "0");
    EXPECT_EQ(files.key("EON", "Pin10"), "1A2B");
    EXPECT_EQ(files.key("EON", "Pty10"), "12");
    EXPECT_EQ(files.key("EON", "Pty0"), "00");
    // Method A holds two frequencies and method B ten, each written as 000.0 with a trailing ';'.
    // B's tenth slot is LF/MF in kHz, written without decimals: 1602, or 000 when empty.
    EXPECT_EQ(files.key("EON", "AfMethodA10"), "087.6;107.9;");
    EXPECT_EQ(files.key("EON", "AfMethodB10"),
              "098.8;000.0;000.0;000.0;000.0;000.0;000.0;000.0;101.1;1602;");
    EXPECT_EQ(files.key("EON", "AfMethodB0"),
              "000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000;");
    // Keys carry the index unpadded (Enable10, Pty0), so a zero-padded key such as Enable00 is
    // never written.
    EXPECT_EQ(files.key("EON", "Enable00"), "<missing>");

    // A second record, built after SetIni, reads back what the first one wrote.
    EonData again;
    EXPECT_EQ(again.Psn(10), "OTHER FM");
    EXPECT_EQ(again.Pi(10), 0xD3C1);
    EXPECT_EQ(again.Pi(3), 0);
    EXPECT_EQ(again.Pin(10), 0x1A2B);
    EXPECT_EQ(again.Pty(10), 12);
    EXPECT_TRUE(again.Enable(10) && again.Tp(10) && again.Ta(10));
    EXPECT_FLOAT_EQ(again.AfA(10, 0), 87.6f);
    EXPECT_FLOAT_EQ(again.AfA(10, 1), 107.9f);
    EXPECT_FLOAT_EQ(again.AfB(10, 0), 98.8f);
    EXPECT_FLOAT_EQ(again.AfB(10, 8), 101.1f);
    EXPECT_FLOAT_EQ(again.AfB(10, 9), 1602.0f);
}

// Each key is read on its own. Only the exact spelling "On" sets a flag, and a non-hex PI falls
// back to DefaultPi. Lowercase hex is taken for PIN. A PTY of 300 becomes 0 while 31 is kept, and
// a short name is padded to eight characters. "87,6" reads as 87.6 while "x" reads as 0. Empty B
// fields keep their place, so 95.5 lands in slot 2.
TEST(EonDataFile, ValuesAreReadKeyByKey) {
    RecordFiles files;
    files.write(
        "[EON]\nEnable0=ON\nEnable1=on\nEnable2=On\nTp0=On\nTa0=off\n"
        "Pi0=xyz\nPin0=1a2b\nPty0=300\nPty1=31\nPsn0=AB\n"
        "AfMethodA0=87,6;x\nAfMethodB0=;;95.5\n");
    EonData eon;
    EXPECT_FALSE(eon.Enable(0));
    EXPECT_FALSE(eon.Enable(1));
    EXPECT_TRUE(eon.Enable(2));
    EXPECT_TRUE(eon.Tp(0));
    EXPECT_FALSE(eon.Ta(0));
    EXPECT_EQ(eon.Pi(0), EonData::DefaultPi);  // not hexadecimal
    EXPECT_EQ(eon.Pin(0), 0x1A2B);
    EXPECT_EQ(eon.Pty(0), 0);
    EXPECT_EQ(eon.Pty(1), 31);
    EXPECT_EQ(eon.Psn(0), "AB      ");
    EXPECT_FLOAT_EQ(eon.AfA(0, 0), 87.6f);
    EXPECT_EQ(eon.AfA(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(eon.AfB(0, 2), 95.5f);
    // Method A has slots 0 and 1 and method B 0 to 9. Network 10 is past MaxListNum 10, so each of
    // these throws SubscriptError.
    EXPECT_THROW(eon.AfA(0, 2), SubscriptError);
    EXPECT_THROW(eon.SetAfB(1.0f, 0, 10), SubscriptError);
    EXPECT_THROW(eon.SetPsn("X", 10), SubscriptError);
}

// A value past the end wraps by the count (13 gives 3), while any negative value goes to the last
// network, so -5 gives 9 rather than 5. GetIni then sets the current list back to 0.
TEST(EonDataFile, CurrentListWrapsAround) {
    RecordFiles files;
    EonData eon;
    struct Case {
        int16_t value, current;
    } cases[] = {{-1, 9}, {-5, 9}, {10, 0}, {13, 3}, {4, 4}};
    for (const auto& c : cases) {
        eon.SetCurrentList(c.value);
        EXPECT_EQ(eon.CurrentList(), c.current) << c.value;
    }
    eon.GetIni();
    EXPECT_EQ(eon.CurrentList(), 0);
}

TEST(EonFrequencies, CodesFollowTheRdsTables) {
    struct Fm {
        float mhz;
        int code;
    } fm[] = {{87.6f, 1}, {87.7f, 2}, {100.0f, 125}, {107.9f, 204}, {0.0f, 205}, {87.5f, 0},
              {87.65f, 2}, {87.75f, 2}, {120.0f, 325}, {-50.0f, -1375}};
    for (const auto& c : fm) EXPECT_EQ(eon::FmCode(c.mhz), c.code) << c.mhz;
    // Far outside any band, or no number at all: a code that no field holds, without overflow.
    for (float wild : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(eon::FmCode(wild), -1) << wild;
    // LF/MF codes step 9 kHz: 153 gives 1 up to 279 at 15, then 531 gives 16 up to 1602 at 135.
    // Anything outside both bands, such as 300, 0, 152 or 1611, gives 205. 157 and 158 go to the
    // nearer channel, 153 or 162.
    struct LfMf {
        float khz;
        int code;
    } lfmf[] = {{153, 1}, {162, 2}, {279, 15}, {531, 16}, {540, 17}, {1602, 135}, {300, 205}, {0, 205},
                {152, 205}, {1611, 205}, {157, 1}, {158, 2}};
    for (const auto& c : lfmf) EXPECT_EQ(eon::LfMfCode(c.khz), c.code) << c.khz;

    // The reverse maps give 0.0 for a code with no channel: FM 205, and LF/MF 0 or 136.
    EXPECT_EQ(eon::FmFrequency(205), 0.0f);
    EXPECT_FLOAT_EQ(eon::FmFrequency(0), 87.5f);
    EXPECT_FLOAT_EQ(eon::FmFrequency(1), 87.6f);
    EXPECT_FLOAT_EQ(eon::FmFrequency(204), 107.9f);
    EXPECT_EQ(eon::LfMfFrequency(0), 0.0f);
    EXPECT_EQ(eon::LfMfFrequency(1), 153.0f);
    EXPECT_EQ(eon::LfMfFrequency(15), 279.0f);
    EXPECT_EQ(eon::LfMfFrequency(16), 531.0f);
    EXPECT_EQ(eon::LfMfFrequency(135), 1602.0f);
    EXPECT_EQ(eon::LfMfFrequency(136), 0.0f);
}

// ---- negotiation ----

TEST(EonNegotiation, TheEnableCountsOnlyOnTheDirectLine) {
    // Question 21 asks the coder for the list size, and its reply is hex ("14" is 20). On the
    // direct line it is asked only when the EON enable is on, and a reply of "00" keeps the stored
    // 5. Over the modem it is asked even with the enable off.
    struct Case {
        bool modem, eonEnabled, asked;
        const char* reply;
        const char* stored;
        int size;
    } cases[] = {
        {false, true, true, "14", "5", 20},
        {false, true, true, "00", "5", 5},
        {false, false, false, "14", "5", 5},
        {true, false, true, "14", "", 20},
    };
    for (const auto& c : cases) {
        CoderBench bench;
        WriteIni("RDS Setup", "EON Enable", c.eonEnabled ? "On" : "Off");
        if (*c.stored) WriteIni("EON", "MaxListNum", c.stored);
        // The configuration is read again after the keys are written, so the enable reaches
        // ConfigData before EonData is built.
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(false);
        TheConfigData->Modem(Variant(c.modem));
        TheConfigData->ModemHookOn(Variant(c.modem));
        bench.coder.replyTo(Request(21, 0), Frame(21, 0, c.reply));
        EonData eon;
        EXPECT_EQ(bench.coder.count(21), c.asked ? 1 : 0) << c.modem << c.eonEnabled;
        EXPECT_EQ(eon.MaxListNum(), c.size) << c.modem << c.eonEnabled;
    }
}

// ---- the coder ----

TEST(EonDataCoder, EntryGoesOutAndComesBack) {
    // "0C" answers the size question with 12, which makes index 11 valid for the send below.
    CoderBench bench;
    bench.coder.replyTo(Request(21, 0), Frame(21, 0, "0C"));
    EonData eon;
    ASSERT_EQ(eon.MaxListNum(), 12);
    // Command 22 with the network index carries the 45-character entry.
    eon.SetOneRds(11);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(22, 11, DefaultEntry));

    eon.SetPsn("RADIO 2", 3);
    eon.SetTp(true, 3);
    eon.SetPty(31, 3);
    eon.SetPin(0xFDFB, 3);
    eon.SetAfA(87.6f, 3, 0);
    eon.SetAfB(107.9f, 3, 8);
    eon.SetAfB(531.0f, 3, 9);
    eon.SetPi(0xD201, 3);
    eon.SetEnable(true, 3);
    // Traced: the flags "10" are TP on and TA off, and PTY 31 is 1F. 87.6 gives code 01, and unset
    // slots are CD (205). B slot 8 holds 107.9, which gives CC (204), and B slot 9 holds 531 kHz,
    // which gives 10 (16). PI D201 follows, then the enable digit 1.
    const std::string entry = "RADIO 2 " "10" "1F" "FDFB" "01" "CD" "CDCDCDCDCDCDCDCD" "CC" "10" "D201" "1";
    EXPECT_EQ(eon.Entry(3), entry);
    eon.SetOneRds(3);
    EXPECT_EQ(bench.coder.frames.back(), Frame(22, 3, entry));

    // The reply puts FF (255) in method A slot 1 and 88 (136) in the LF/MF slot; 7D (125) in B
    // slot 8 reads as 100.0.
    bench.coder.replyTo(Request(22, 5), Frame(22, 5, "NET 5   " "01" "05" "0000" "00" "FF" "CDCDCDCDCDCDCDCD" "7D" "88" "C201" "0"));
    eon.GetOneRds(5);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(eon.Psn(5), "NET 5   ");
    EXPECT_FALSE(eon.Tp(5));
    EXPECT_TRUE(eon.Ta(5));
    EXPECT_EQ(eon.Pty(5), 5);
    EXPECT_FLOAT_EQ(eon.AfA(5, 0), 87.5f);   // code 00
    // Codes that are no channel of their band (FM FF would be 113.0 MHz, LF/MF 88 is past MF) are
    // read as none, and said.
    EXPECT_EQ(eon.AfA(5, 1), 0.0f);
    EXPECT_FLOAT_EQ(eon.AfB(5, 8), 100.0f);
    EXPECT_EQ(eon.AfB(5, 9), 0.0f);
    // The two out-of-range codes give one message holding one line for each.
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text,
              "EON: EON network 5 of the coder holds the FM frequency code 255, which is none of 0 to 204; read as 205.\n"
              "EON: EON network 5 of the coder holds the LF/MF frequency code 136, which is none of 1 to 135; read as 205.");
    EXPECT_EQ(eon.Pi(5), 0xC201);
    EXPECT_FALSE(eon.Enable(5));
}

// Offset 12 is the first PIN digit (8 name + 2 flags + 2 PTY), and offset 39 is the second digit
// of the LF/MF code (8+2+2+4+18 slot digits = 38). Both give error 21. A NAK gives its own code 6,
// and the entry stays as it was after every failure.
TEST(EonDataCoder, FailedOrMalformedReadChangesNothing) {
    CoderBench bench;
    bench.coder.replyTo(Request(21, 0), Frame(21, 0, "0A"));
    EonData eon;
    eon.SetPsn("KEEP", 2);
    const std::string before = eon.Entry(2);
    std::string bad = DefaultEntry;
    bad[12] = 'G';  // PIN digit
    bench.coder.reply(Frame(22, 2, bad));
    eon.GetOneRds(2);
    EXPECT_EQ(LastError, 21);
    bad = DefaultEntry;
    bad[39] = ' ';  // LF/MF code digit
    bench.coder.reply(Frame(22, 2, bad));
    eon.GetOneRds(2);
    EXPECT_EQ(LastError, 21);
    bench.coder.nak(6);
    eon.GetOneRds(2);
    EXPECT_EQ(LastError, 6);
    EXPECT_EQ(eon.Entry(2), before);
    EXPECT_EQ(eon.Psn(2), "KEEP    ");
}

// Every case starts from a fresh record, so only the one bad field can refuse the send.
TEST(EonDataCoder, ValuesWithoutAFormInTheEntryAreNotSent) {
    CoderBench bench;
    bench.coder.replyTo(Request(21, 0), Frame(21, 0, "0A"));
    // A code field beyond its rule is named with the field and its range.
    const std::string fmTakes = "0 or 87.5 to 107.9 MHz on 100 kHz steps";
    struct Case {
        void (*set)(EonData&);
        std::string message;
    } cases[] = {
        {[](EonData& e) { e.SetPi(-1, 0); }, "EON: EON network 0 PI -1 is outside 0 to FFFF, nothing sent."},
        {[](EonData& e) { e.SetPi(0x10000, 0); }, "EON: EON network 0 PI 10000 is outside 0 to FFFF, nothing sent."},
        {[](EonData& e) { e.SetPin(-5, 0); }, "EON: EON network 0 PIN -5 is outside 0 to FFFF, nothing sent."},
        {[](EonData& e) { e.SetPty(32, 0); }, "EON: EON network 0 programme type 32 is outside 0 to 31, nothing sent."},
        {[](EonData& e) { e.SetPty(255, 0); }, "EON: EON network 0 programme type 255 is outside 0 to 31, nothing sent."},
        // The name is asked as the numbers are: one its rule does not take is named, not put on
        // the line as it stands.
        {[](EonData& e) { e.SetPsn("EON\nPSN", 0); },
         "EON: EON network 0 name \"EON<LF>PSN \" holds the character 0A at 4; the field takes at most 8 characters "
         "of the line's code page, no control characters, nothing sent."},
        {[](EonData& e) { e.SetPsn("\x9D" "EON", 0); },
         "EON: EON network 0 name \"\x9D" "EON    \" holds the character 9D at 1; the field takes at most 8 characters "
         "of the line's code page, no control characters, nothing sent."},
        // A frequency without a code its rule takes is named with its field and what the field takes.
        {[](EonData& e) { e.SetAfA(120.0f, 0, 1); },
         "EON: EON network 0 method A frequency 1 120.000 is none of " + fmTakes + ", nothing sent."},
        {[](EonData& e) { e.SetAfB(50.0f, 0, 3); },
         "EON: EON network 0 method B frequency 3 50.000 is none of " + fmTakes + ", nothing sent."},
        {[](EonData& e) { e.SetAfB(std::numeric_limits<float>::infinity(), 0, 4); },
         "EON: EON network 0 method B frequency 4 (no number) is none of " + fmTakes + ", nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EonData fresh;
        c.set(fresh);
        // The frame count taken before the send shows that a refusal puts nothing on the line.
        const auto frames = bench.coder.frames.size();
        bench.messages().clear();
        fresh.SetOneRds(0);
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_EQ(bench.coder.frames.size(), frames);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, c.message);
    }
}

// Command 24 sends the TA flag alone as one digit, and reading it back changes only Ta. After a
// NAK, Ta keeps its earlier value and the name is untouched.
TEST(EonDataCoder, TrafficAnnouncementFlags) {
    CoderBench bench;
    bench.coder.replyTo(Request(21, 0), Frame(21, 0, "0A"));
    EonData eon;
    eon.SetTa(true, 4);
    eon.SetPsn("SAME", 4);
    eon.SetTaRds(4);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(24, 4, "1"));
    bench.coder.reply(Frame(24, 4, "0"));
    eon.GetTaRds(4);
    ASSERT_EQ(LastError, 0);
    EXPECT_FALSE(eon.Ta(4));
    bench.coder.nak(2);
    eon.SetTa(true, 4);
    eon.GetTaRds(4);
    EXPECT_EQ(LastError, 2);
    EXPECT_TRUE(eon.Ta(4));
    EXPECT_EQ(eon.Psn(4), "SAME    ");
}

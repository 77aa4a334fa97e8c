// Values of a hand-edited configuration file that the windows would not take back from their
// boxes and grids: the load keeps them as the file gives them, or says what it loads in their
// place, once, naming the file and each key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "records/AfAData.h"
#include "records/ConfigData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RecordFields.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

// Joins times copies of text; a count of 0 or less gives an empty string.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Loads the station settings and gives what one of them holds.
std::function<std::string()> LoadedSetting(int16_t (ConfigData::*setting)() const) {
    // The member pointer is captured by value. Each call reloads the station settings from the
    // file the loop has just written and turns the int16_t into decimal text.
    return [setting] {
        TheConfigData->GetIni();
        return std::to_string((*TheConfigData.*setting)());
    };
}

// Each case writes one file, loads what it concerns, and checks both the value now held and the
// single message the load shows, line by line in the order the keys were met.
TEST(UnfitValuesLoad, AreReportedOnceNamingTheFileAndTheKeysAndKeptAsGiven) {
    // 32 characters, not one of them 0 or 1, used against the TDC command rule.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // The rule text shared by every AF method A line, between the value and what is loaded.
    const std::string afATakes = ": the windows take 0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels; ";
    struct Case {
        const char* name;
        std::string text;
        // Loads the record(s) concerned; returns what the record holds for the first key.
        std::function<std::string()> load;
        std::vector<std::string> lines;  // the lines of the one message; none: no message
        std::string held;
    } cases[] = {
        // A part beyond its hexadecimal digit would make the PI five digits long, which the line
        // does not carry: it loads as its default.
        {"PI country code 13", "[PI]\nCountry=13\nCoverage=3\nProgram Number=88\n",
         LoadedSetting(&ConfigData::Country),
         {"[PI] Country=13: the windows take 1 to F; loaded as 5."}, "5"},
        {"PI country code 0 and coverage 10", "[PI]\nCountry=0\nCoverage=10\n",
         LoadedSetting(&ConfigData::Country),
         {"[PI] Country=0: the windows take 1 to F; kept as the file gives it.",
          "[PI] Coverage=10: the windows take 0 to F; loaded as 0."},
         "0"},
        {"burst counts beyond the setup window's box", "[Serial Setup]\nBurst=15\n",
         LoadedSetting(&ConfigData::Burst),
         {"[Serial Setup] Burst=15: the windows take 2 to 10; loaded as 3."}, "3"},
        {"station values that are no numbers the settings hold", "[PI]\nCountry=xyz\n[Serial Setup]\nBurst=15.4\n",
         LoadedSetting(&ConfigData::Country),
         {"[PI] Country=xyz: the windows take 1 to F; loaded as 5.",
          "[Serial Setup] Burst=15.4: the windows take 2 to 10; loaded as 3."},
         "5"},
        {"numbers of the records that are no whole numbers",
         "[RT]\nMaxRtNum=1\nRt00=x;" + std::string(64, ' ') + ";\n[Groups]\nGroup00A=5.5;On;\nGroup01A=07;On;\n[CT]\nClock Time Offset=two\n",
         [] {
             // The report stays open while the station settings, RT and Groups load, so their
             // three lines come in one message in load order: CT from GetIni first, then RT, then
             // Groups. Only the Groups repetition is returned, and 5.5 loads as 6.
             record::FileLoadReport load;
             TheConfigData->GetIni();
             // RtData is built only so its load reports inside the same report; its values are not
             // checked.
             const RtData rt;
             const GroupsData groups;
             return std::to_string(groups.Repetitions(0));
         },
         {"[CT] Clock Time Offset=two: the windows take -24 to 24; loaded as 2.",
          "[RT] Rt00 field 1=x: the windows take 0 to 255; loaded as 0.",
          "[Groups] Group00A field 1=5.5: the windows take 0 to 255; loaded as 6."},
         "6"},
        {"TMC numbers beyond their six bits", "[TMC]\nLtn=100\nSid=x\n", [] { return std::to_string(TmcData().Ltn()); },
         {"[TMC] Ltn=100: the windows take 0 to 63; loaded as 36.",
          "[TMC] Sid=x: the windows take 0 to 63; loaded as 0."},
         "36"},
        {"a country code of three digits", "[PI]\nExtended Country Code=1FF\n",
         [] {
             // 1FF needs three hex digits. It loads as E0, which the held text gives in decimal as
             // 224.
             TheConfigData->GetIni();
             return std::to_string(TheConfigData->Ecc());
         },
         {"[PI] Extended Country Code=1FF: the windows take 0 to FF; loaded as E0."}, std::to_string(0xE0)},
        {"a set number too large for the record", "[LI]\nLsn=ABCDE\n", [] { return std::to_string(LiData().Lsn()); },
         {"[LI] Lsn=ABCDE: the windows take 0 to FFF; loaded as 501."}, "1281"},
        {"a burst count the box offers", "[Serial Setup]\nBurst=10\n",
         LoadedSetting(&ConfigData::Burst),
         {}, "10"},
        {"a PI the windows take", "[PI]\nCountry=F\nCoverage=f\nProgram Number=FF\n",
         LoadedSetting(&ConfigData::Country),
         {}, "15"},
        // The entry carries four digits each: more, or none, load as the default.
        {"EON PI and PIN", "[EON]\nPi0=12345\nPin1=xyz\nPi2=0ABC\n",
         [] { return std::to_string(EonData().Pi(0)); },
         {"[EON] Pi0=12345: the windows take 0 to FFFF; loaded as 5158.",
          "[EON] Pin1=xyz: the windows take 0 to FFFF; loaded as 0."},
         std::to_string(EonData::DefaultPi)},
        // Programme types are 0 to 31, the PIN day has five bits: beyond them, the default.
        {"EON programme type beyond 31", "[EON]\nPty0=40\nPty1=31\n", [] { return std::to_string(EonData().Pty(0)); },
         {"[EON] Pty0=40: the windows take 0 to 31; loaded as 0."}, "0"},
        {"PIN programme type and day beyond 31", "[PIN]\nPin000=14;20:15;40;On\nPin001=40;20:15;31;On\n",
         [] { return std::to_string(PinData().ProgramType(0)); },
         {"[PIN] Pin000 field 3=40: the windows take 0 to 31; loaded as 0.",
          "[PIN] Pin001 field 1=40: the windows take 0 to 31; loaded as 0."},
         "0"},
        {"EON PI and PIN of four digits, 1000 to FFFF", "[EON]\nPi0=1000\nPin0=FFFF\nPi1=FFFF\nPin1=1000\n",
         [] { return std::to_string(EonData().Pin(0)); },
         {}, std::to_string(0xFFFF)},
        {"EON frequencies the line carries as none", "[EON]\nAfMethodA3=120.0;098.5;\nAfMethodB3=;;;;;;;;;2000;\n",
         [] { return std::to_string(EonData().AfA(3, 0)); },
         {"[EON] AfMethodA3 field 1=120.0: the windows take 0 or 87.5 to 107.9 MHz on 100 kHz steps; loaded as 000.0.",
          "[EON] AfMethodB3 field 10=2000: the windows take 0, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels; "
          "loaded as 000."},
         std::to_string(0.0f)},
        {"LI set number", "[LI]\nLsn=1000\n", [] { return std::to_string(LiData().Lsn()); },
         {"[LI] Lsn=1000: the windows take 0 to FFF; loaded as 501."}, "1281"},
        {"TDC command of letters", "[TDC]\nCh01=On;" + letters + ";\nCh02=Off;" + std::string(32, '1') + ";\n",
         [] { return TdcData().Command(0); },
         {"[TDC] Ch01 field 2=" + letters + ": the windows take 32 characters 0 or 1; loaded as " + std::string(32, '0') + "."},
         std::string(32, '0')},
        {"sub-channel address", "[TDC0]\nCh05=7FFF;On;" + std::string(20, '0') + ";\n",
         [] { return std::to_string(Tdc0Data().Address(5)); },
         {"[TDC0] Ch05 field 1=7FFF: the windows take 0 to FFF; loaded as 000."},
         "0"},
        {"AF method A entries the line cannot carry as they stand", "[AF Method A]\nFreqList=12.3;098.81;087.6251;200;\n",
         [] { return std::to_string(AfAData().Freq(1)); },
         {"[AF Method A] FreqList field 1=12.3" + afATakes + "loaded as 000.000.",
          "[AF Method A] FreqList field 2=098.81" + afATakes + "loaded as 098.825.",
          "[AF Method A] FreqList field 3=087.6251" + afATakes + "loaded as 087.625.",
          "[AF Method A] FreqList field 4=200" + afATakes + "loaded as 198."},
         std::to_string(98.825f)},
        // An entry in a box the tab disables (one per offset entry, from the last) moves up.
        {"an AF method A entry behind the usable boxes", "[AF Method A]\nFreqList=" + Repeated("000.000;", 24) + "089.125;\n",
         [] { return std::to_string(AfAData().Freq(0)); },
         {"[AF Method A] FreqList field 25=089.125: the windows take entries in the boxes left usable, one less for each "
          "offset, LF or MF entry; moved to field 1."},
         std::to_string(89.125f)},
        {"AF method B frequencies beyond the band", "[AF Method B]\nMaxAfBListNum=3\nList01=107.95;200.0;098.8;\n",
         [] { return std::to_string(AfBData().MainFreq(1)); },
         {"[AF Method B] List01 field 1=107.95: the windows take 0 or 87.6 to 107.9 MHz on 100 kHz steps; loaded as 107.9.",
          "[AF Method B] List01 field 2=200.0: the windows take 0 or 87.6 to 107.9 MHz on 100 kHz steps; loaded as 000.0."},
         std::to_string(107.9f)},
        {"flags written otherwise than On or Off", "[Groups]\nGroup00A=05;1;\nGroup01A=05;off;\nGroup02A=05;ON;\n",
         [] { return std::to_string(GroupsData().Active(0)); },
         {"[Groups] Group00A field 2=1: the windows take On or Off; loaded as Off."}, "0"},
        {"flags of a section that reads only On written so", "[TMC]\nUrban=ON\nNational=On\nRegional=Off\n",
         [] { return std::to_string(TmcData().Urban()); },
         {"[TMC] Urban=ON: the windows take On or Off, written so; loaded as Off."}, "0"},
        {"a station flag written 1", "[DI]\nMono=1\nCompressed=on\n",
         [] {
             // Reloads the station settings so Mono reflects this file. Mono=1 is not On, so it
             // reads 0.
             TheConfigData->GetIni();
             return std::to_string(TheConfigData->Mono());
         },
         {"[DI] Mono=1: the windows take On or Off; loaded as Off."}, "0"},
        {"names and messages longer than their boxes",
         "[PSN Pages]\nMaxPsnNum=2\nPsn00.00=05;yes;RADIO ONE;\nPsn00.01=05;On;RADIO   ;\n[RT]\nMaxRtNum=1\nRt00=05;" +
             std::string(64, 'x') + "yz;\n",
         [] {
             // The PSN name, the PSN flag and the RT text share one message. Each over-long text
             // is cut to its box: RADIO ONE to its first 8 characters, the RT text to its first
             // 64.
             record::FileLoadReport load;  // two records, one message
             const PsnData psn;
             const RtData rt;
             return psn.Data(0);
         },
         {"[PSN Pages] Psn00.00 field 2=yes: the windows take On or Off; loaded as Off.",
          "[PSN Pages] Psn00.00 field 3=RADIO ONE: the windows take at most 8 characters; loaded as \"RADIO ON\".",
          "[RT] Rt00 field 2=" + std::string(64, 'x') + "yz: the windows take at most 64 characters; loaded as \"" +
              std::string(64, 'x') + "\"."},
         "RADIO ON"},
        {"page file name with a folder", "[Ih Pages]\nPage00=20;/;/nowhere;sub/page.txt\n",
         [] { return IhData().FileName(0); },
         {"[Ih Pages] Page00 field 4=sub/page.txt: the windows take a file name without \"/\" that is not "
          "\"..\"; kept as the file gives it."},
         "sub/page.txt"},
        {"EON flags written otherwise than On", "[EON]\nEnable0=ON\nTp0=On\nTp1=1\nTa2=on\nTa3=Off\n",
         [] { return std::to_string(EonData().Enable(0)); },
         {"[EON] Enable0=ON: the windows take On or Off, written so; loaded as Off.",
          "[EON] Tp1=1: the windows take On or Off, written so; loaded as Off.",
          "[EON] Ta2=on: the windows take On or Off, written so; loaded as Off."},
         "0"},
        {"an EON name longer than its box and a PTY that is no number", "[EON]\nPsn0=RADIO ONE\nPty0=x\nPty1=07\n",
         [] { return EonData().Psn(0); },
         {"[EON] Psn0=RADIO ONE: the windows take at most 8 characters; loaded as \"RADIO ON\".",
          "[EON] Pty0=x: the windows take 0 to 31; loaded as 0."},
         "RADIO ON"},
        {"PSN plan times, dates and pages of other shapes",
         "[PSN Plan]\nPlan000=7:30;1-2-24;On;Off;Off;Off;Off;Off;Off;3.5;On;\n"
         "Plan001=07:30;01-02-2024;On;Off;Off;Off;Off;Off;Off;03;On;\nPlan002=12:00:30;01-02-20245;Off;Off;Off;Off;Off;Off;Off;x;Off;\n",
         [] {
             // Plan001, with full two-digit fields, loads without a line. Plan000's 7:30 loads as
             // 00:00 and Plan002's 12:00:30 as 12:00, while Plan002's five-digit year keeps its
             // first four digits.
             const PsnPageData pages;
             return pages.Time(0) + " " + pages.Time(1) + " " + pages.TimeDate(1);
         },
         {"[PSN Plan] Plan000 field 1=7:30: the windows take a time of day hh:mm, 00:00 to 23:59; loaded as 00:00.",
          "[PSN Plan] Plan000 field 2=1-2-24: the windows take a date dd-mm-yyyy; loaded as 00-00-0000.",
          "[PSN Plan] Plan000 field 10=3.5: the windows take 0 to 9; loaded as 4.",
          "[PSN Plan] Plan002 field 1=12:00:30: the windows take a time of day hh:mm, 00:00 to 23:59; loaded as 12:00.",
          "[PSN Plan] Plan002 field 2=01-02-20245: the windows take a date dd-mm-yyyy; loaded as 01-02-2024.",
          "[PSN Plan] Plan002 field 10=x: the windows take 0 to 9; loaded as 0."},
         "00:00 07:30 01-02-2024"},
        {"PIN times that are none or hold seconds", "[PIN]\nPin000=14;25:00;05;On\nPin001=14;20:15:30;05;On\nPin002=14;9:05;05;On\n",
         [] {
             // Pin000's 25:00 is no time of day and loads as 00:00, Pin001 drops its seconds, and
             // Pin002's 9:05 loads with no line. std::to_string prints without padding, hence 9:5.
             const PinData pin;
             return std::to_string(pin.Time(1).hour) + ":" + std::to_string(pin.Time(1).minute) + " " +
                    std::to_string(pin.Time(2).hour) + ":" + std::to_string(pin.Time(2).minute);
         },
         {"[PIN] Pin000 field 2=25:00: the windows take a time of day hh:mm, 00:00 to 23:59; loaded as 00:00.",
          "[PIN] Pin001 field 2=20:15:30: the windows take a time of day hh:mm, 00:00 to 23:59; loaded as 20:15."},
         "20:15 9:5"},
        {"PSN scroll settings that are no numbers 0 to 255", "[PSN Pages]\nScrollFrom=x\nScrollTo=300\nScrollTime=2.5\n",
         [] { return std::to_string(PsnData().ScrollTime()); },
         {"[PSN Pages] ScrollFrom=x: the windows take 0 to 255; loaded as 0.",
          "[PSN Pages] ScrollTo=300: the windows take 0 to 255; loaded as 0.",
          "[PSN Pages] ScrollTime=2.5: the windows take 0 to 255; loaded as 2."},
         "2"},
        {"an IH page count beyond the table", "[Ih Pages]\nPage Count=20\n", [] { return std::to_string(IhData().PagesCount()); },
         {"[Ih Pages] Page Count=20: the windows take 1 to 14; loaded as 14."}, "14"},
        {"an IH page count with more fields and a rotation time that is no number",
         "[Ih Pages]\nPage Count=3;x\nPage00=x;;;\n", [] { return std::to_string(IhData().PagesCount()); },
         {"[Ih Pages] Page Count=3;x: the windows take 1 to 14; loaded as 3.",
          "[Ih Pages] Page00 field 1=x: the windows take 0 to 9999; loaded as 1."},
         "3"},
        {"an IH page count of two digits", "[Ih Pages]\nPage Count=05\n", [] { return std::to_string(IhData().PagesCount()); },
         {}, "5"},
        {"a list size beyond what the frames address", "[RT]\nMaxRtNum=300\n", [] { return std::to_string(RtData().MaxRtNum()); },
         {"[RT] MaxRtNum=300: the windows take 1 to 256; loaded as 256."}, "256"},
        {"a parity written as a word", "[Serial Setup]\nParity=Even\n",
         [] {
             // The word Even loads as E, with a line in the message.
             TheConfigData->GetIni();
             return TheConfigData->Parity();
         },
         {"[Serial Setup] Parity=Even: the windows take N, E or O; loaded as E."}, "E"},
        {"a parity letter the setup window does not offer", "[Serial Setup]\nParity=M\n",
         [] {
             // M is none of N, E and O, yet it is kept as written, so the message ends with the
             // note on kept values.
             TheConfigData->GetIni();
             return TheConfigData->Parity();
         },
         {"[Serial Setup] Parity=M: the windows take N, E or O; kept as the file gives it."}, "M"},
        {"a modem on a Satellite link and a plan without pages",
         "[Serial Setup]\nSatellite=On\nModem=On\n[RDS Setup]\nPSN Pages Enable=Off\nPSN Plan Enable=On\n",
         [] {
             // Satellite On forces Modem Off, and PSN Plan Enable Off follows from PSN Pages
             // Enable Off; both lines share one message.
             TheConfigData->GetIni();
             return std::to_string(TheConfigData->Modem());
         },
         {"[Serial Setup] Modem=On: the windows take Off while Satellite is On; loaded as Off.",
          "[RDS Setup] PSN Plan Enable=On: the windows take Off while PSN Pages Enable is Off; loaded as Off."},
         "0"},
        {"a default language the file does not hold", "[Language]\nDefault=7\nName0=English\nFileName0=English.ini\n",
         [] {
             // The file names only language 0, so Default=7 falls back to 0.
             TheConfigData->GetIni();
             return std::to_string(TheConfigData->LanguageDflt());
         },
         {"[Language] Default=7: the windows take a language of the file; loaded as 0."}, "0"},
        {"half of the first language", "[Language]\nName0=Deutsch\n",
         [] {
             // Name0 without FileName0 is half an entry, and the load names it Custom.
             TheConfigData->GetIni();
             return TheConfigData->LanguageName(0);
         },
         {"[Language] Name0=Deutsch: the windows take a name with its file name; loaded as Custom."}, "Custom"},
    };
    // Every case starts from a fresh RecordFiles and clears the shown messages after writing, so
    // only what the load itself shows is counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        files.write(c.text);
        files.platform.dialogs.messages.clear();
        EXPECT_EQ(c.load(), c.held);
        // Cases whose values the windows take must show no message at all.
        if (c.lines.empty()) {
            EXPECT_TRUE(files.platform.dialogs.messages.empty());
            continue;
        }
        // However many keys are unfit, one load shows one message.
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        const ShownMessage& m = files.platform.dialogs.messages[0];
        EXPECT_EQ(m.title, "Open");
        // The header names the file by the full path files.file() gives, and each expected line
        // follows on its own line.
        std::string expected = "The configuration file " + files.file() + " holds values the windows do not take:\n";
        bool kept = false;
        for (const std::string& line : c.lines) {
            expected += line + "\n";
            // The closing note is expected only if some line keeps a value rather than loading
            // another.
            kept = kept || line.ends_with("; kept as the file gives it.");
        }
        // What a kept value means is said only where a line keeps one.
        if (kept)
            expected += "A value kept as the file gives it is shown unchanged, and stays until another is entered in its "
                        "place.";
        else
            expected.pop_back();
        EXPECT_EQ(m.text, expected);
    }
}

// A file spoilt throughout names the first values, then how many more there are.
TEST(UnfitValuesLoad, AFileSpoiltThroughoutNamesTheFirstValuesAndCountsTheRest) {
    // 31 TDC channels, each with the unfit command x in field 2.
    RecordFiles files;
    std::string text = "[TDC]\n";
    // Channel numbers are padded to two digits, Ch01 to Ch31.
    for (int i = 1; i <= 31; ++i) text += "Ch" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=On;x;\n";
    files.write(text);
    files.platform.dialogs.messages.clear();
    TdcData tdc;
    // The whole file still gives one message.
    ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
    const std::string& shown = files.platform.dialogs.messages[0].text;
    // The first twelve unfit values, Ch01 to Ch12, are named and Ch13 is not; the remaining 31 -
    // 12 = 19 are counted in the last line.
    EXPECT_NE(shown.find("[TDC] Ch12 field 2=x:"), std::string::npos);
    EXPECT_EQ(shown.find("[TDC] Ch13 "), std::string::npos);
    EXPECT_TRUE(shown.ends_with("\nand 19 more.")) << shown;
}

}  // namespace

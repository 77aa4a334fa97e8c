/*
 * Tests the settings object behind TheConfigData against files in a fake platform's data folder.
 * It covers what a fresh object holds, how setters and Variant members convert, and how GetIni,
 * SetIni and GetIniFile turn file text into values and back. The fixture writes raw bytes to the
 * default file before Make, which calls CreateConfigData so that construction loads that file;
 * later loads go through GetIni on the same object. profile::ClearCache follows a rewrite of a
 * file an earlier object read, so the next load sees the new bytes. Each test ends with
 * ReleaseConfigData, which also returns the link to Local.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "fakes/FakePlatform.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/RecordBase.h"
#include "records/RecordFiles.h"

namespace {

class ConfigDataTest : public ::testing::Test {
protected:
    FakePlatform platform;
    // The default settings file: the Path and File of a fresh object name this place.
    std::string file = platform.dir + "/data/rdsdesk.rds";

    // Releasing here keeps one test's object and link mode from reaching the next test.
    ~ConfigDataTest() override { ReleaseConfigData(); }

    // Binary and truncating, so CR LF and CR CR LF line ends land exactly as written and no old
    // bytes remain.
    void Put(const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string Get() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The edition file is kept apart from the settings file, at the fake folders' own path.
    void Edition(const std::string& text) {
        std::ofstream out(platform.folders.editionFile(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Runs CreateConfigData and hands back TheConfigData, so the object reflects the file as Put
    // last left it.
    ConfigData& Make() {
        CreateConfigData();
        return *TheConfigData;
    }
};

TEST_F(ConfigDataTest, FreshObjectWithoutFileHoldsEveryDefault) {
    ConfigData& c = Make();
    EXPECT_EQ(c.Country(), 5);
    EXPECT_EQ(c.Coverage(), 0);
    EXPECT_EQ(c.ProgramNum(), 0);
    EXPECT_EQ(c.Ecc(), 0xE0);
    EXPECT_EQ(c.Lic(), 0x15);
    EXPECT_FALSE(c.Tp());
    EXPECT_FALSE(c.Mono());
    EXPECT_FALSE(c.ArtificialHead());
    EXPECT_FALSE(c.Compressed());
    EXPECT_TRUE(c.StaticPty());
    // The date is the fake clock's wall time, and the weekday is computed from that date.
    EXPECT_EQ(c.DateValue(), platform.clock.wall);
    EXPECT_EQ(c.DayOfWeek(), 6);  // 2026-12-12 is a Saturday
    EXPECT_EQ(c.CtOffset(), 2);
    EXPECT_EQ(c.DatePsn(), 8);
    EXPECT_EQ(c.HourPsn(), 9);
    EXPECT_TRUE(c.Satellite());
    EXPECT_EQ(c.Burst(), 3);
    EXPECT_EQ(c.CommPort(), 1);
    EXPECT_EQ(c.Baudrate(), 9600);
    EXPECT_EQ(c.Parity(), "N");
    EXPECT_EQ(c.StopBit(), 2);
    EXPECT_FALSE(c.Modem());
    EXPECT_TRUE(c.ModemTone());
    EXPECT_EQ(c.ModemTel(), "800,12345678");
    EXPECT_FALSE(c.ModemHookOn());
    EXPECT_EQ(c.ModemDlg(), "");
    EXPECT_TRUE(c.AfMethodA());
    EXPECT_TRUE(c.PsnPagesEnable());
    EXPECT_TRUE(c.PsnPlanEnable());
    EXPECT_TRUE(c.EonEnable());
    EXPECT_TRUE(c.EccEnable());
    EXPECT_TRUE(c.LicEnable());
    EXPECT_TRUE(c.PtynEnable());
    EXPECT_TRUE(c.TmcEnable());
    EXPECT_FALSE(c.GroupsEnable());
    EXPECT_FALSE(c.GroupsBEnable());
    EXPECT_FALSE(c.Ta());
    EXPECT_TRUE(c.Music());
    EXPECT_EQ(c.Pty(), 0);
    for (bool preset : {c.PresetPsn(), c.PresetAf(), c.PresetTp(), c.PresetRt(), c.PresetIh(), c.PresetPi(),
                        c.PresetCt(), c.PresetPin(), c.PresetDi(), c.PresetTdc(), c.PresetEon(), c.PresetTmc(),
                        c.PresetLi(), c.PresetLic(), c.PresetEcc(), c.PresetPtyn()})
        EXPECT_FALSE(preset);
    EXPECT_EQ(c.PresetPassword(), "%%%%%");
    EXPECT_EQ(c.PresetNewPassword(), "%%%%%");
    EXPECT_EQ(c.Drive(), "/");
    EXPECT_EQ(c.Path(), platform.dir + "/data");
    EXPECT_EQ(c.File(), "rdsdesk.rds");
    // One language, slot 0 "Custom", is present without any file.
    EXPECT_EQ(c.NumIniLang(), 1);
    EXPECT_EQ(c.LanguageDflt(), 0);
    EXPECT_EQ(c.LanguageName(0), "Custom");
    EXPECT_EQ(c.LanguageFileName(), "Language.ini");
    // Name slots run from 0 to 20; outside them LanguageName throws out_of_range.
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(c.LanguageName(int16_t(i)), "");
    EXPECT_THROW(c.LanguageName(21), std::out_of_range);
    EXPECT_THROW(c.LanguageName(-1), std::out_of_range);
    // SetLanguageDflt does not check its value; the lookup in LanguageFileName is what throws.
    c.SetLanguageDflt(25);
    EXPECT_THROW(c.LanguageFileName(), std::out_of_range);
    EXPECT_FALSE(c.FirmFound());
}

// Setters do not range-check, so a country of 0xFF stays 255. Parity keeps only the first
// character, and an empty text becomes one blank. PsnPlanEnable reads through the pages flag: it
// shows false while pages are off and the stored plan flag again once they are on.
TEST_F(ConfigDataTest, SettersStoreWhatTheyAreGiven) {
    ConfigData& c = Make();
    c.SetBurst(0);
    EXPECT_EQ(c.Burst(), 0);
    c.SetCountry(0xFF);
    EXPECT_EQ(c.Country(), 255);
    c.SetParity("Even");
    EXPECT_EQ(c.Parity(), "E");
    c.SetParity("");
    EXPECT_EQ(c.Parity(), " ");
    c.SetPsnPageEnable(false);
    EXPECT_FALSE(c.PsnPlanEnable());
    c.SetPsnPageEnable(true);
    EXPECT_TRUE(c.PsnPlanEnable());
}

// The boolean modem members accept bools, numbers (any non-zero value is true, 2.5 and -1 too),
// the words True and false, number text even with blanks, and an empty Variant as false. Any other
// text throws invalid_argument and leaves the stored value.
TEST_F(ConfigDataTest, ModemMembersConvertOrRefuse) {
    ConfigData& c = Make();
    struct Case {
        Variant value;
        bool ok, expected;
    } bools[] = {
        {true, true, true},   {false, true, false},  {1, true, true},      {0, true, false},
        {-1, true, true},     {2.5, true, true},     {"True", true, true}, {"false", true, false},
        {" 0 ", true, false}, {"1", true, true},     {Variant(), true, false},
        {"Yes", false, false}, {"", false, false},   {"abc", false, false},
    };
    for (const auto& b : bools) {
        // Each case first stores the opposite of the expected result, so a passing check proves
        // that this call wrote it.
        c.Modem(!b.expected);
        c.ModemHookOn(!b.expected);
        c.ModemTone(!b.expected);
        if (b.ok) {
            c.Modem(b.value);
            c.ModemHookOn(b.value);
            c.ModemTone(b.value);
            EXPECT_EQ(c.Modem(), b.expected);
            EXPECT_EQ(c.ModemHookOn(), b.expected);
            EXPECT_EQ(c.ModemTone(), b.expected);
        } else {
            EXPECT_THROW(c.Modem(b.value), std::invalid_argument);
            EXPECT_THROW(c.ModemHookOn(b.value), std::invalid_argument);
            EXPECT_THROW(c.ModemTone(b.value), std::invalid_argument);
            EXPECT_EQ(c.Modem(), !b.expected);  // unchanged
        }
    }
    // The text members turn any Variant into text: numbers in their plain form, true as "True", an
    // empty Variant as "".
    struct TextCase {
        Variant value;
        const char* expected;
    } texts[] = {{"800,1234", "800,1234"}, {std::string("ATDT"), "ATDT"}, {123, "123"},
                 {true, "True"}, {2.5, "2.5"}, {Variant(), ""}};
    for (const auto& t : texts) {
        c.ModemTel(t.value);
        c.ModemDlg(t.value);
        EXPECT_EQ(c.ModemTel(), t.expected);
        EXPECT_EQ(c.ModemDlg(), t.expected);
    }
}

// Under a decimal-comma locale, numbers still use the point. Burst 5.5 rounds to 6, StopBit "1,0"
// still loads as 1, and ModemTel writes 2.5 as "2.5".
TEST_F(ConfigDataTest, NumbersKeepTheirPointWhateverTheLocale) {
    CommaLocale comma;
    // Skipped rather than failed where no such locale is installed.
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    Put("[Serial Setup]\r\nBurst=5.5\r\nStopBit=1,0\r\n");
    ConfigData& c = Make();
    EXPECT_EQ(c.Burst(), 6);
    EXPECT_EQ(c.StopBit(), 1);
    // "0.5" is non-zero, so it is true.
    c.ModemTone("0.5");
    EXPECT_TRUE(c.ModemTone());
    c.ModemTel(2.5);
    EXPECT_EQ(c.ModemTel(), "2.5");
}

// The Firm word in the edition file's [Firm] section sets FirmFound and at most one of seven
// flags. Section and key names match in any case, blanks round the equals sign are dropped and LF
// line ends work, but the word itself must be uppercase. A lowercase or mixed-case word, an empty
// one, another section or no file leaves FirmFound false. An unknown uppercase word is found but
// sets no flag.
TEST_F(ConfigDataTest, EditionWordsAreExactCase) {
    struct Case {
        const char* file;  // nullptr: no edition file
        bool found, pradu, kestor, hulvan, tramek, quorv, zintra, gallum;
    } cases[] = {
        {"[Firm]\r\nFirm=PRADU\r\n", true, true, false, false, false, false, false, false},
        {"[Firm]\r\nFirm=KESTOR\r\n", true, false, true, false, false, false, false, false},
        {"[Firm]\r\nFirm=HULVAN\r\n", true, false, false, true, false, false, false, false},
        {"[Firm]\r\nFirm=TRAMEK\r\n", true, false, false, false, true, false, false, false},
        {"[Firm]\r\nFirm=QUORV\r\n", true, false, false, false, false, true, false, false},
        {"[Firm]\r\nFirm=ZINTRA\r\n", true, false, false, false, false, false, true, false},
        {"[firm]\nFIRM = GALLUM\n", true, false, false, false, false, false, false, true},
        {"[Firm]\r\nFirm=NEU\r\n", true, false, false, false, false, false, false, false},
        {"[Firm]\r\nFirm=pradu\r\n", false, false, false, false, false, false, false, false},
        {"[Firm]\r\nFirm=Pradu\r\n", false, false, false, false, false, false, false, false},
        {"[Firm]\r\nFirm=neu\r\n", false, false, false, false, false, false, false, false},
        {"[Firm]\r\nFirm=\r\n", false, false, false, false, false, false, false, false},
        {"[Other]\r\nFirm=NEU\r\n", false, false, false, false, false, false, false, false},
        {nullptr, false, false, false, false, false, false, false, false},
    };
    for (const auto& e : cases) {
        // Removed before each case so that a "no file" case truly has none.
        std::remove(platform.folders.editionFile().c_str());
        if (e.file) Edition(e.file);
        ConfigData& c = Make();
        SCOPED_TRACE(e.file ? e.file : "(no file)");
        EXPECT_EQ(c.FirmFound(), e.found);
        EXPECT_EQ(c.Pradu(), e.pradu);
        EXPECT_EQ(c.Kestor(), e.kestor);
        EXPECT_EQ(c.Hulvan(), e.hulvan);
        EXPECT_EQ(c.Tramek(), e.tramek);
        EXPECT_EQ(c.Quorv(), e.quorv);
        EXPECT_EQ(c.Zintra(), e.zintra);
        EXPECT_EQ(c.Gallum(), e.gallum);
    }
}

// Every station key, set to a non-default value, must survive SetIni, a release and a fresh load.
TEST_F(ConfigDataTest, EveryStationKeyRoundTripsWithNonDefaultValues) {
    ConfigData& c = Make();
    c.SetDatePsn(1);
    c.SetHourPsn(42);
    c.SetCtOffset(-5);
    c.SetCountry(0xD);
    c.SetCoverage(3);
    c.SetProgramNum(0xA7);
    c.SetEcc(0x0A);
    c.SetLic(0xFF);
    c.SetMono(true);
    c.SetArtificialHead(true);
    c.SetCompressed(true);
    c.SetStaticPty(false);
    c.SetSatellite(false);
    c.SetBurst(7);
    c.SetCommPort(4);
    c.SetBaudrate(19200);
    c.SetParity("O");
    c.SetStopBit(1);
    c.Modem(true);
    c.ModemTone(false);
    c.ModemTel("0049-89,555 12");
    c.SetAfMethodA(false);
    c.SetTp(true);
    c.SetTa(true);
    c.SetMusic(false);
    c.SetPty(31);
    c.SetPresetPsn(true);
    c.SetPresetAf(true);
    c.SetPresetTp(true);
    c.SetPresetRt(true);
    c.SetPresetIh(true);
    c.SetPresetPi(true);
    c.SetPresetCt(true);
    c.SetPresetPin(true);
    c.SetPresetDi(true);
    c.SetPresetTdc(true);
    c.SetPresetTmc(true);
    c.SetPresetEon(true);
    c.SetPresetLi(true);
    c.SetPresetLic(true);
    c.SetPresetEcc(true);
    c.SetPresetPtyn(true);
    // The addresses hold a high byte, ';', '=' and ',' to show that those characters survive the
    // file form.
    c.SetPresetPassword("AB\xE9;1");
    c.SetPresetNewPassword("x=y,z");
    // One save is one file write, however many keys change.
    unsigned long written = profile::FilesWritten();
    ASSERT_TRUE(c.SetIni());
    EXPECT_EQ(profile::FilesWritten(), written + 1);

    // The enables without setters come from the file only: turn them round there.
    profile::Write(file, "RDS Setup", "EON Enable", "Off");
    profile::Write(file, "RDS Setup", "ECC Enable", "off");
    profile::Write(file, "RDS Setup", "LIC Enable", "OFF");
    profile::Write(file, "RDS Setup", "PTYN Enable", "Off");
    profile::Write(file, "RDS Setup", "TMC Enable", "Off");
    profile::Write(file, "RDS Setup", "Groups Enable", "On");
    profile::Write(file, "RDS Setup", "Groups B Enable", "on");
    profile::Write(file, "RDS Setup", "PSN Pages Enable", "Off");
    // Released and cache cleared, so the second object reads the file from disk.
    ReleaseConfigData();
    profile::ClearCache();

    ConfigData& d = Make();
    EXPECT_EQ(d.DatePsn(), 1);
    EXPECT_EQ(d.HourPsn(), 42);
    EXPECT_EQ(d.CtOffset(), -5);
    EXPECT_EQ(d.Country(), 0xD);
    EXPECT_EQ(d.Coverage(), 3);
    EXPECT_EQ(d.ProgramNum(), 0xA7);
    EXPECT_EQ(d.Ecc(), 0x0A);
    EXPECT_EQ(d.Lic(), 0xFF);
    EXPECT_TRUE(d.Mono());
    EXPECT_TRUE(d.ArtificialHead());
    EXPECT_TRUE(d.Compressed());
    EXPECT_FALSE(d.StaticPty());
    EXPECT_FALSE(d.Satellite());
    EXPECT_EQ(d.Burst(), 7);
    EXPECT_EQ(d.CommPort(), 4);
    EXPECT_EQ(d.Baudrate(), 19200);
    EXPECT_EQ(d.Parity(), "O");
    EXPECT_EQ(d.StopBit(), 1);
    EXPECT_TRUE(d.Modem());
    EXPECT_FALSE(d.ModemTone());
    EXPECT_EQ(d.ModemTel(), "0049-89,555 12");
    EXPECT_FALSE(d.AfMethodA());
    EXPECT_FALSE(d.PsnPagesEnable());
    // Plan reads false here because pages are off, whatever its stored value.
    EXPECT_FALSE(d.PsnPlanEnable());
    EXPECT_FALSE(d.EonEnable());
    EXPECT_FALSE(d.EccEnable());
    EXPECT_FALSE(d.LicEnable());
    EXPECT_FALSE(d.PtynEnable());
    EXPECT_FALSE(d.TmcEnable());
    EXPECT_TRUE(d.GroupsEnable());
    EXPECT_TRUE(d.GroupsBEnable());
    EXPECT_TRUE(d.Tp());
    EXPECT_TRUE(d.Ta());
    EXPECT_FALSE(d.Music());
    EXPECT_EQ(d.Pty(), 31);
    for (bool preset : {d.PresetPsn(), d.PresetAf(), d.PresetTp(), d.PresetRt(), d.PresetIh(), d.PresetPi(),
                        d.PresetCt(), d.PresetPin(), d.PresetDi(), d.PresetTdc(), d.PresetEon(), d.PresetTmc(),
                        d.PresetLi(), d.PresetLic(), d.PresetEcc(), d.PresetPtyn()})
        EXPECT_TRUE(preset);
    EXPECT_EQ(d.PresetPassword(), "AB\xE9;1");
    EXPECT_EQ(d.PresetNewPassword(), "x=y,z");
}

// A save into a file that already holds other sections keeps them, and [Language] gets its own
// keys after Name3 and FileName3, which stay. The expected lines show the forms: PI values as hex
// without a prefix (E0, 15), a country of 0 as 0, DI flags as On or Off, a negative offset in
// decimal, and the new address under the key PresetNewAddress.
TEST_F(ConfigDataTest, SaveWritesTheKeysInTheirFormsAndLeavesOtherKeysAlone) {
    Put("[RT]\r\nRt 00=hello\r\n\r\n[Language]\r\nName3=Late\r\nFileName3=late.ini\r\n");
    ConfigData& c = Make();
    c.SetCountry(0);
    c.SetCtOffset(-3);
    ASSERT_TRUE(c.SetIni());
    const std::string text = Get();
    for (const char* line :
         {"[RT]\r\nRt 00=hello\r\n\r\n[Language]\r\nName3=Late\r\nFileName3=late.ini\r\nDefault=0\r\n"
          "Name0=Custom\r\nFileName0=Language.ini\r\n\r\n",
          "[CT]\r\nDate Psn Number=8\r\nHour Psn Number=9\r\nClock Time Offset=-3\r\n",
          "[PI]\r\nCountry=0\r\nCoverage=0\r\nProgram Number=0\r\nExtended Country Code=E0\r\n"
          "Language Identification Code=15\r\n",
          "[DI]\r\nMono=Off\r\nArtificial Head=Off\r\nCompressed=Off\r\nStatic PTY=On\r\n",
          "Parity=N\r\n", "ModemTel=800,12345678\r\n", "PresetNewAddress=%%%%%\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
}

// Each case writes a one-key file and makes a new object, so a refused value shows as the default.
// Booleans load only from on or off in any case: 1 and Yes give the default, and a blank keeps
// true, while Nope gives Static PTY false. Hex values load within their rule, lowercase allowed: a
// country only up to F ("00F" is 15), ECC and LIC up to FF. Burst rounds halves to even (4.5 to 4,
// 5.5 to 6) and takes a comma as the point. Inner blanks and exponents are refused.
TEST_F(ConfigDataTest, LoadConvertsEachFormAndKeepsWhatCannotBeConverted) {
    struct Case {
        const char *section, *key, *value;
        std::function<int(const ConfigData&)> get;
        int expected;  // after a load at construction: the default when the value is refused
    } cases[] = {
        {"DI", "Mono", "on", [](auto& c) { return c.Mono(); }, 1},
        {"DI", "Mono", "On", [](auto& c) { return c.Mono(); }, 1},
        {"DI", "Mono", "ON", [](auto& c) { return c.Mono(); }, 1},
        {"DI", "Mono", "1", [](auto& c) { return c.Mono(); }, 0},
        {"DI", "Mono", "Yes", [](auto& c) { return c.Mono(); }, 0},
        {"DI", "Static PTY", "Nope", [](auto& c) { return c.StaticPty(); }, 0},
        {"DI", "Static PTY", "  ", [](auto& c) { return c.StaticPty(); }, 1},
        {"PI", "Country", "ZZ", [](auto& c) { return c.Country(); }, 5},
        {"PI", "Country", "1FFFF", [](auto& c) { return c.Country(); }, 5},
        {"PI", "Country", "FFFF", [](auto& c) { return c.Country(); }, 5},
        {"PI", "Country", "00F", [](auto& c) { return c.Country(); }, 15},
        {"PI", "Country", "7fff", [](auto& c) { return c.Country(); }, 5},
        {"PI", "Program Number", "-1", [](auto& c) { return c.ProgramNum(); }, 0},
        {"PI", "Extended Country Code", "1FF", [](auto& c) { return c.Ecc(); }, 0xE0},
        {"PI", "Extended Country Code", "ZZ", [](auto& c) { return c.Ecc(); }, 0xE0},
        {"PI", "Extended Country Code", "e2", [](auto& c) { return c.Ecc(); }, 0xE2},
        {"PI", "Language Identification Code", "100", [](auto& c) { return c.Lic(); }, 0x15},
        {"Serial Setup", "Baudrate", "38400", [](auto& c) { return c.Baudrate(); }, 9600},
        {"Serial Setup", "Baudrate", "4800", [](auto& c) { return c.Baudrate(); }, 4800},
        {"Serial Setup", "Baudrate", "fast", [](auto& c) { return c.Baudrate(); }, 9600},
        // A count the setup window does not offer loads as the default.
        {"Serial Setup", "Burst", "-32768", [](auto& c) { return c.Burst(); }, 3},
        {"Serial Setup", "Burst", "-32769", [](auto& c) { return c.Burst(); }, 3},
        {"Serial Setup", "Burst", "5.0", [](auto& c) { return c.Burst(); }, 5},
        {"Serial Setup", "Burst", "5,0", [](auto& c) { return c.Burst(); }, 5},
        {"Serial Setup", "Burst", "4.5", [](auto& c) { return c.Burst(); }, 4},
        {"Serial Setup", "Burst", "5.5", [](auto& c) { return c.Burst(); }, 6},
        {"Serial Setup", "Burst", "5 5", [](auto& c) { return c.Burst(); }, 3},
        {"Serial Setup", "Burst", "1e3", [](auto& c) { return c.Burst(); }, 3},
        {"Serial Setup", "Parity", "Even", [](auto& c) { return int(c.Parity()[0]); }, 'E'},
        {"CT", "Clock Time Offset", "-4", [](auto& c) { return c.CtOffset(); }, -4},
        {"RDS Setup", "PTY", "0x1F", [](auto& c) { return c.Pty(); }, 0},
        // Programme types are 0 to 31: another loads as none.
        {"RDS Setup", "PTY", "31", [](auto& c) { return c.Pty(); }, 31},
        {"RDS Setup", "PTY", "40", [](auto& c) { return c.Pty(); }, 0},
        {"RDS Setup", "PTY", "-1", [](auto& c) { return c.Pty(); }, 0},
    };
    // ClearCache after each Put, so the new object sees this case's bytes and not the previous
    // case's.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.key) + "=" + k.value);
        Put(std::string("[") + k.section + "]\r\n" + k.key + "=" + k.value + "\r\n");
        profile::ClearCache();
        EXPECT_EQ(k.get(Make()), k.expected);
    }
    // On a later load a refused value keeps what the previous file gave; one beyond the rule the
    // line carries it by loads as the default, whatever the previous file gave.
    Put("[Serial Setup]\r\nBaudrate=4800\r\n[PI]\r\nCountry=A\r\n[RDS Setup]\r\nPTY=12\r\n"
        "[CT]\r\nDate Psn Number=42\r\nClock Time Offset=-7\r\n");
    // The first file sets values that all differ from the defaults.
    ConfigData& c = Make();
    ASSERT_EQ(c.Pty(), 12);
    Put("[Serial Setup]\r\nBaudrate=38400\r\n[PI]\r\nCountry=ZZ\r\n[RDS Setup]\r\nPTY=40\r\n"
        "[CT]\r\nDate Psn Number=150\r\nClock Time Offset=-30\r\n");
    // GetIni on the same object: Baudrate 38400 and Country ZZ are refused and keep 4800 and A
    // (10). PTY 40, Date PSN 150 and offset -30 are beyond their rules and give the defaults 0, 8
    // and 2.
    c.GetIni();
    EXPECT_EQ(c.Baudrate(), 4800);
    EXPECT_EQ(c.Country(), 10);
    EXPECT_EQ(c.Pty(), 0);
    EXPECT_EQ(c.DatePsn(), 8);
    EXPECT_EQ(c.CtOffset(), 2);
    // A missing key never keeps the previous value: after a file with PTY=12, a file without PTY
    // shows and sends none.
    Put("[RDS Setup]\r\nPTY=12\r\n[CT]\r\nDate Psn Number=42\r\nClock Time Offset=-7\r\n");
    c.GetIni();
    ASSERT_EQ(c.Pty(), 12);
    // An empty file gives every default, Baudrate and Country included, whatever was loaded
    // before.
    Put("");
    c.GetIni();
    EXPECT_EQ(c.Baudrate(), 9600);
    EXPECT_EQ(c.Country(), 5);
    EXPECT_EQ(c.Pty(), 0);
    EXPECT_EQ(c.DatePsn(), 8);
    EXPECT_EQ(c.CtOffset(), 2);
}

// Loading Satellite On forces Modem off, and PSN Pages Off clears the stored plan flag, so turning
// pages back on still shows plan false. A save writes these corrected values. With Satellite Off,
// a later load keeps Modem On, and with the pages key missing the plan flag loads again.
TEST_F(ConfigDataTest, SatelliteTurnsModemOffAndPagesGatePlan) {
    Put("[Serial Setup]\r\nSatellite=On\r\nModem=On\r\n[RDS Setup]\r\nPSN Pages Enable=Off\r\nPSN Plan Enable=On\r\n");
    ConfigData& c = Make();
    EXPECT_FALSE(c.Modem());
    EXPECT_FALSE(c.PsnPagesEnable());
    EXPECT_FALSE(c.PsnPlanEnable());
    c.SetPsnPageEnable(true);
    EXPECT_FALSE(c.PsnPlanEnable());  // the stored plan flag was cleared by the load
    ASSERT_TRUE(c.SetIni());
    EXPECT_EQ(profile::Read(file, "Serial Setup", "Modem"), "Off");
    EXPECT_EQ(profile::Read(file, "RDS Setup", "PSN Plan Enable"), "Off");
    EXPECT_EQ(profile::Read(file, "RDS Setup", "PSN Pages Enable"), "On");

    Put("[Serial Setup]\r\nSatellite=Off\r\nModem=On\r\n[RDS Setup]\r\nPSN Plan Enable=On\r\n");
    c.GetIni();
    EXPECT_TRUE(c.Modem());
    EXPECT_TRUE(c.PsnPlanEnable());
}

// The link keeps its own copy of the mode: every way the settings change it reaches the link,
// and without a settings object the link is Local.
TEST_F(ConfigDataTest, TheLinkFollowsTheLinkMode) {
    Put("[Serial Setup]\r\nSatellite=Off\r\n");
    ConfigData& c = Make();
    EXPECT_FALSE(SatelliteLink);
    c.SetSatellite(true);
    EXPECT_TRUE(SatelliteLink);
    // The file says Satellite Off, so the reload sets the link to Local.
    c.GetIni();  // Open
    EXPECT_FALSE(SatelliteLink);
    c.GetIniFile();  // New: the default file, without the key, means Satellite
    EXPECT_FALSE(SatelliteLink);
    // With the default file gone, GetIniFile loads defaults, and the default link mode is
    // Satellite.
    std::remove(file.c_str());
    c.GetIniFile();
    EXPECT_TRUE(SatelliteLink);
    // ResetLinkState keeps Satellite because the settings object still holds it.
    ResetLinkState();
    EXPECT_TRUE(SatelliteLink);  // the settings still say so

    // A replaced settings object leaves its successor's mode; a released one leaves Local.
    c.SetSatellite(false);
    TheConfigData = std::make_unique<ConfigData>();  // still no file: Satellite
    EXPECT_TRUE(SatelliteLink);
    ReleaseConfigData();
    EXPECT_FALSE(SatelliteLink);
}

// Only slots 0 to 19 that have both a name and a file name load, and in these cases NumIniLang
// equals their count. A slot with only a name shows "", and slot 0 keeps "Custom" when the file
// has no complete slot 0. Default must name a loaded slot, else it is 0: 7, 20 and -1 fall back,
// while 3 holds with slot 3 loaded.
TEST_F(ConfigDataTest, LanguageList) {
    struct Case {
        const char* section;
        int num, dflt;
        const char* names[4];
    } cases[] = {
        {"Default=1\r\nName0=English\r\nFileName0=en.ini\r\nName1=Deutsch\r\nFileName1=de.ini\r\n"
         "Name2=Broken\r\nName3=Italiano\r\nFileName3=it.ini\r\n",
         3, 1, {"English", "Deutsch", "", "Italiano"}},
        {"Default=7\r\nName0=English\r\nFileName0=en.ini\r\n", 1, 0, {"English", "", "", ""}},
        {"Default=20\r\nName0=English\r\nFileName0=en.ini\r\nName19=Last\r\nFileName19=l.ini\r\n", 2, 0,
         {"English", "", "", ""}},
        {"Default=-1\r\nName0=English\r\nFileName0=en.ini\r\n", 1, 0, {"English", "", "", ""}},
        {"Default=3\r\nName3=Italiano\r\nFileName3=it.ini\r\n", 1, 3, {"Custom", "", "", "Italiano"}},
        {"Name1=Deutsch\r\nFileName1=de.ini\r\nName20=Never\r\nFileName20=n.ini\r\n", 1, 0,
         {"Custom", "Deutsch", "", ""}},
    };
    for (const auto& l : cases) {
        SCOPED_TRACE(l.section);
        // The section text follows the header directly; ClearCache lets each new object read this
        // case.
        Put(std::string("[Language]\r\n") + l.section);
        profile::ClearCache();
        ConfigData& c = Make();
        EXPECT_EQ(c.NumIniLang(), l.num);
        EXPECT_EQ(c.LanguageDflt(), l.dflt);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.LanguageName(int16_t(i)), l.names[i]) << i;
        // Slot 20 exists but is never loaded, even when the file names it.
        EXPECT_EQ(c.LanguageName(20), "");
    }
    // Saving writes every entry with a file name; an incomplete entry's keys stay.
    Put("[Language]\r\nDefault=1\r\nName0=English\r\nFileName0=en.ini\r\nName1=Deutsch\r\nFileName1=de.ini\r\n"
        "Name2=Broken\r\nName3=Italiano\r\nFileName3=it.ini\r\n");
    ConfigData& c = Make();
    unsigned long written = profile::FilesWritten();
    // The save writes once. Name2, which has no file name, stays untouched in the file, and
    // FileName3 is written.
    ASSERT_TRUE(c.SetIni());
    EXPECT_EQ(profile::FilesWritten(), written + 1);
    EXPECT_EQ(profile::Read(file, "Language", "Name2"), "Broken");
    EXPECT_EQ(profile::Read(file, "Language", "FileName3"), "it.ini");
    // Default 1 picks the file name of slot 1.
    EXPECT_EQ(c.LanguageFileName(), "de.ini");
}

// A list with a gap saves every language the load reads, under a new name too; where the file
// saved over holds a language the list does not, that slot is cleared.
TEST_F(ConfigDataTest, LanguagesBehindAGapSurviveASave) {
    // English is at slot 0 and Italiano at slot 2, with nothing at slot 1 and a default of 2.
    const std::string gap = "[Language]\r\nDefault=2\r\nName0=English\r\nFileName0=en.ini\r\n"
                            "Name2=Italiano\r\nFileName2=it.ini\r\n";
    struct Case {
        const char* what;
        std::string target;  // the file saved over ("" for a new one)
        const char* names[6];
    } cases[] = {
        {"a new file", "", {"English", "", "Italiano", "", "", ""}},
        {"a file with other languages",
         "[Language]\r\nName1=Deutsch\r\nFileName1=de.ini\r\nName5=Suomi\r\nFileName5=fi.ini\r\n",
         {"English", "", "Italiano", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(gap);
        profile::ClearCache();
        ConfigData& config = Make();
        const std::string target = platform.dir + "/data/saved.rds";
        std::filesystem::remove(target);
        // Seeds the target with Deutsch at slot 1 and Suomi at slot 5, which the save must clear.
        if (!c.target.empty()) std::ofstream(target, std::ios::binary) << c.target;
        // SetFile redirects both the save and the reload to saved.rds.
        config.SetFile("saved.rds");
        ASSERT_TRUE(config.SetIni());
        config.GetIni();
        EXPECT_EQ(config.LanguageDflt(), 2);
        EXPECT_EQ(config.LanguageFileName(), "it.ini");
        // Two languages, both from the gap file, whichever target was used.
        EXPECT_EQ(config.NumIniLang(), 2);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(config.LanguageName(int16_t(i)), c.names[i]) << i;
    }
}

// The coder addresses are text values: one comes back from the file as it was exactly when it
// is kept as text (not empty, no blank at either end).
TEST_F(ConfigDataTest, AnAddressComesBackExactlyWhenTheFileKeepsIt) {
    struct Case {
        const char* address;
        bool kept;
    } cases[] = {
        {"AB12", true},  {"A B", true},   {"%;=\xC4", true}, {" AB12", false},
        {"AB12 ", false}, {"     ", false}, {"\tAB", false},   {"", false},
    };
    // One object serves all cases; each save overwrites the previous address.
    ConfigData& config = Make();
    for (const auto& c : cases) {
        config.SetPresetPassword(c.address);
        config.SetPresetNewPassword(c.address);
        ASSERT_TRUE(config.SetIni());
        config.GetIni();
        // KeptAsText states the same rule: an empty text, or one with a blank or tab at either
        // end, does not come back equal.
        EXPECT_EQ(record::KeptAsText(c.address), c.kept) << "\"" << c.address << "\"";
        EXPECT_EQ(config.PresetPassword() == c.address, c.kept) << "\"" << c.address << "\"";
        EXPECT_EQ(config.PresetNewPassword() == c.address, c.kept) << "\"" << c.address << "\"";
    }
}

// Lines ended by CR CR LF load as the values they hold, and a save keeps those line ends.
TEST_F(ConfigDataTest, CrCrLfLinesLoadAsTheirValues) {
    // Every line here ends with CR CR LF.
    Put("[Serial Setup]\r\r\nSatellite=Off\r\r\nBurst=7\r\r\n[RDS Setup]\r\r\nTP=On\r\r\n"
        "PresetAddress=AB123\r\r\n");
    ConfigData& config = Make();
    EXPECT_FALSE(config.Satellite());
    EXPECT_EQ(config.Burst(), 7);
    EXPECT_TRUE(config.Tp());
    EXPECT_EQ(config.PresetPassword(), "AB123");
    config.SetBurst(8);
    ASSERT_TRUE(config.SetIni());
    const std::string text = Get();
    // The changed key is written between CR CR LF ends.
    EXPECT_NE(text.find("\r\r\nBurst=8\r\r\n"), std::string::npos);
    // Counts the LF bytes and those preceded by CR CR; every one must be.
    std::size_t lines = 0, crcrlf = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lines;
            if (i >= 2 && text.compare(i - 2, 3, "\r\r\n") == 0) ++crcrlf;
        }
    EXPECT_EQ(crcrlf, lines);
}

// A default file far larger than any configuration does not end the program: the settings take
// their defaults and the reason can be shown.
TEST_F(ConfigDataTest, AHugeDefaultFileLoadsTheDefaults) {
    Put("[Serial Setup]\r\nBurst=7\r\n");
    // The file is stretched to 64 MiB plus one byte and to 1 TiB, and a size the file system
    // refuses is skipped. Either way Burst is the default 3 rather than the 7 written first,
    // ReadProblem says the file is larger, and SetIni refuses.
    for (off_t size : {(off_t(64) << 20) + 1, off_t(1) << 40}) {
        if (truncate(file.c_str(), size) != 0) continue;
        profile::ClearCache();
        ConfigData& config = Make();
        EXPECT_EQ(config.Burst(), 3) << size;
        EXPECT_NE(profile::ReadProblem(file).find("larger"), std::string::npos) << size;
        EXPECT_FALSE(config.SetIni()) << size;
    }
}

// Coverage -1 is saved in its 16-bit hex form FFFF. The reload refuses that value beyond F, so the
// 4 set just before stays.
TEST_F(ConfigDataTest, CountryOfMinusOneIsSavedAsFourFsAndNotReadBack) {
    ConfigData& c = Make();
    c.SetCoverage(-1);
    ASSERT_TRUE(c.SetIni());
    EXPECT_EQ(profile::Read(file, "PI", "Coverage"), "FFFF");
    c.SetCoverage(4);
    c.GetIni();
    EXPECT_EQ(c.Coverage(), 4);
}

TEST_F(ConfigDataTest, SaveThatCannotBeWrittenIsReported) {
    ConfigData& c = Make();
    Put("[PI]\r\nCountry=3\r\n");
    // A folder path that is a regular file makes SetIni return false.
    c.SetPath(file);  // a "folder" that is a regular file
    c.SetFile("x.rds");
    EXPECT_FALSE(c.SetIni());
    c.SetPath(platform.dir + "/data");
    c.SetFile("rdsdesk.rds");
    // The default file is untouched and no dialog shows; the failure is reported only by the
    // return value.
    EXPECT_EQ(Get(), "[PI]\r\nCountry=3\r\n");
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

// GetIniFile sets File back to rdsdesk.rds and reloads it, giving Burst 9 after the 4 of
// other.rds. It takes the date and weekday from the clock: 2027-03-01 is a Monday, which is 1.
TEST_F(ConfigDataTest, NewCommandReturnsToTheDefaultFileAndThePresentMoment) {
    Put("[Serial Setup]\r\nBurst=9\r\n");
    ConfigData& c = Make();
    std::ofstream(platform.dir + "/data/other.rds") << "[Serial Setup]\r\nBurst=4\r\n";
    c.SetFile("other.rds");
    // GetIni loads from the file named by SetFile.
    c.GetIni();
    EXPECT_EQ(c.Burst(), 4);
    platform.clock.wall = DateTime{2027, 3, 1, 23, 59, 58};
    c.GetIniFile();
    EXPECT_EQ(c.File(), "rdsdesk.rds");
    EXPECT_EQ(c.Burst(), 9);
    EXPECT_EQ(c.DateValue(), platform.clock.wall);
    EXPECT_EQ(c.DayOfWeek(), 1);
}

}  // namespace

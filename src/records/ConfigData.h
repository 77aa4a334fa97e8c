#pragma once
// The station-wide settings: PI, ECC, LIC, TP, DI, clock time, the link (mode, serial line, burst
// count, modem), the feature enables, the immediate TA/M-S/PTY values, the sixteen preset flags
// of the whole-configuration transfer, the coder addresses, the current configuration file, the
// language list and the edition flags. One instance, TheConfigData, created first at start-up.
//
// Texts are 8-bit bytes. Setters store their argument unchanged (no range check) unless stated.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "records/FieldRules.h"
#include "records/RecordFields.h"

// The station's fields, each a key of its own in the file ([PI] Country, [CT] Date Psn Number,
// [RDS Setup] PTY, ...): what the line carries of each and what the station windows show. The
// PI goes out as four hexadecimal digits (country, coverage, two of the programme number); the
// country code takes 1 to F (a 0 of the file is shown and carried, and said); ECC and LIC two
// hexadecimal digits; the clock's PSN numbers two decimal digits; the CT offset in half hours
// from -12 to +12 hours; the programme type one of the 32 of RDS; the coder address the five
// characters Send Address carries. The load, the station windows, the sends and the reads of the
// coder's replies take a field's rule from here.
struct StationFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Country = Rule{"country code", Kind::Hex, 1, 0xF, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Coverage = Rule{"coverage", Kind::Hex, 0, 0xF, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule ProgramNumber = Rule{"programme number", Kind::Hex, 0, 0xFF, 2, nullptr, -1}.OnLineIn(2);
    static constexpr Rule Ecc = Rule{"ECC", Kind::Hex, 0, 0xFF, 2, nullptr, -1}.OnLineIn(2);
    static constexpr Rule Lic = Rule{"LIC", Kind::Hex, 0, 0xFF, 2, nullptr, -1}.OnLineIn(2);
    static constexpr Rule DatePsn = Rule{"Date PSN", Kind::Number, 0, 99, 2, nullptr, -1}.GoesAs(line::DecimalPair);
    static constexpr Rule HourPsn = Rule{"Hour PSN", Kind::Number, 0, 99, 2, nullptr, -1}.GoesAs(line::DecimalPair);
    static constexpr Rule CtOffset = Rule{"CT Offset in half hours", Kind::Number, -24, 24, 3, nullptr, -1}.GoesAs(line::CtOffset);
    // Monday = 1 to Sunday = 7: the weekday of the clock's date.
    static constexpr Rule Weekday = Rule{"weekday", Kind::Number, 1, 7, 1, nullptr, -1}.GoesAs(line::Digit);
    static constexpr Rule Pty = Rule{"PTY", Kind::Number, 0, record::HighestPty, 2, nullptr, -1}.OnLineIn(2);
    static constexpr Rule Tp = Rule{"TP flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Ta = Rule{"TA flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Music = Rule{"music flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    // The decoder information: the four DI flags of the TP/DI tab as one hexadecimal digit.
    static constexpr Rule Di = Rule{"DI", Kind::Hex, 0, 0xF, 1, nullptr, -1}.GoesAs(line::DiCode);
    static constexpr Rule Address = Rule{"address", Kind::Text, 0, 5, 5, nullptr, -1}.GoesAs(line::Address);
    // The program's own settings, no field of the coder's: the setup window's burst count (its
    // box offers 2 to 10), the serial line's numbers and the default language, whole numbers.
    static constexpr Rule Burst = Rule{"burst count", Kind::Number, 2, 10, 2, nullptr, -1}.GoesAs(line::NotOnLine);
    static constexpr Rule SerialNumber =
        Rule{"serial setting", Kind::Number, record::WholeNumberMin, record::WholeNumberMax, 6, nullptr, -1}.GoesAs(line::NotOnLine);
    static constexpr Rule Language =
        Rule{"default language", Kind::Number, record::WholeNumberMin, record::WholeNumberMax, 6, nullptr, -1}.GoesAs(line::NotOnLine);
    // The number the setup window dials, alone between "ATDT" (or "ATDP") and the CR LF that ends
    // the command: the characters of a dial string, that is the digits, the tone keys * # A B C D
    // and the modifiers "," (a pause), "W" (wait for the dial tone), "@" (wait for quiet), "!" (a
    // flash), "P" and "T" (pulse, tone), and blanks and "-", which a modem passes over (numbers are
    // often written "0800-123 45"). No ";" (it ends the
    // dial and leaves the modem taking commands), no other letter and no control character, so
    // the number can hold no second command. At most 36 characters: a modem's command line holds
    // at least 40, four of them "ATDT".
    // It goes to the modem, not in a coder's frame.
    static constexpr Rule ModemNumber =
        Rule{"number", Kind::Text, 0, 36, 0, "0123456789*#ABCD,WPT!@- ", -1}.GoesAs(line::NotOnLine);
    // A language of the setup window's list: the name it shows and the file its texts come from,
    // each a text of the file's values (at most 1023 characters) without control characters.
    static constexpr Rule LanguageName = Rule{"language name", Kind::Text, 0, 1023, 0, nullptr, -1}.GoesAs(line::NotOnLine);
    static constexpr Rule LanguageFile =
        Rule{"language file name", Kind::Text, 0, 1023, 0, nullptr, -1}.GoesAs(line::NotOnLine);
    // The name of the configuration file in its folder, as the main window's box holds it: one
    // name (no "/", which would name another folder), every character one of the line's code
    // page, no control character (a line break in a name would make a file no one can type), at
    // most 255 characters, the longest name the file systems keep.
    static constexpr Rule ConfigFile =
        Rule{"file name", Kind::Text, 0, 255, 0, nullptr, -1}.Refusing("/").GoesAs(line::NotOnLine);
    static constexpr const Rule* All[] = {&Country, &Coverage, &ProgramNumber, &Ecc,         &Lic,          &DatePsn,
                                          &HourPsn, &CtOffset, &Weekday, &Pty,           &Tp,          &Ta,           &Music,
                                          &Di,      &Address, &Burst,    &SerialNumber,  &Language,    &ModemNumber,  &LanguageName,
                                          &LanguageFile, &ConfigFile};

    // What the settings hold where the file gives a field nothing (a missing or empty key), and
    // what a value the file gives beyond its rule loads as where the load says so.
    using Default = record::FieldDefault;
    static constexpr Default CountryDefault = Default::Number(Country, 5);
    static constexpr Default CoverageDefault = Default::Number(Coverage, 0);
    static constexpr Default ProgramNumberDefault = Default::Number(ProgramNumber, 0);
    static constexpr Default EccDefault = Default::Number(Ecc, 0xE0);
    static constexpr Default LicDefault = Default::Number(Lic, 0x15);
    static constexpr Default DatePsnDefault = Default::Number(DatePsn, 8);
    static constexpr Default HourPsnDefault = Default::Number(HourPsn, 9);
    static constexpr Default CtOffsetDefault = Default::Number(CtOffset, 2);
    static constexpr Default PtyDefault = Default::Number(Pty, 0);
    static constexpr Default AddressDefault = Default::Text(Address, "%%%%%");
    static constexpr Default BurstDefault = Default::Number(Burst, 3);
    static constexpr Default SerialPortDefault = Default::Number(SerialNumber, 1);
    static constexpr Default BaudrateDefault = Default::Number(SerialNumber, 9600);
    static constexpr Default StopBitDefault = Default::Number(SerialNumber, 2);
    static constexpr Default LanguageDefault = Default::Number(Language, 0);
    static constexpr Default ModemNumberDefault = Default::Text(ModemNumber, "800,12345678");
    static constexpr const Default* Defaults[] = {
        &CountryDefault,  &CoverageDefault, &ProgramNumberDefault, &EccDefault,        &LicDefault,
        &DatePsnDefault,  &HourPsnDefault,  &CtOffsetDefault,      &PtyDefault,        &AddressDefault,
        &BurstDefault,    &SerialPortDefault, &BaudrateDefault,    &StopBitDefault,    &LanguageDefault,
        &ModemNumberDefault};
};

// A tagged value for the modem members, which take whatever the setup window hands them and
// convert it: Booleans, whole or decimal numbers, or text.
class Variant {
public:
    enum class Kind { Empty, Bool, Number, Text };

    Variant() = default;
    Variant(bool b) : kind_(Kind::Bool), bool_(b) {}
    Variant(int n) : kind_(Kind::Number), number_(n) {}
    Variant(double d) : kind_(Kind::Number), number_(d) {}
    Variant(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    Variant(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}

    Kind kind() const { return kind_; }

    // True/False for a Boolean; a number is True when not 0; a text is True/False when it reads
    // "True"/"False" (any case) or a number. Anything else cannot be converted: nullopt.
    std::optional<bool> toBool() const;
    // A text as it is; a Boolean as "True"/"False"; a number in decimal; Empty as "".
    std::optional<std::string> toText() const;

private:
    Kind kind_ = Kind::Empty;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;
};

struct LanguageEntry {
    std::string Name;
    std::string FileName;
};

class ConfigData {
public:
    // The clock time's offset in half hours, from -12 to +12 hours.
    static constexpr int16_t MinCtOffset = int16_t(StationFields::CtOffset.min),
                             MaxCtOffset = int16_t(StationFields::CtOffset.max);
    // The coder address goes out as five characters.
    static constexpr std::size_t AddressLength = std::size_t(StationFields::Address.max);
    static constexpr int LanguageSlots = 21;  // entries 0-20; loading fills 0-19
    static constexpr int LoadedLanguageSlots = 20;

    // Clears the modem state, reads the edition file and loads the default configuration file.
    // The platform (ThePlatform()) must be installed first.
    ConfigData();
    // Hands the link back the Local mode when no settings object is left.
    ~ConfigData();

    int16_t Country() const { return country_; }
    uint8_t Ecc() const { return ecc_; }
    void SetCountry(uint8_t value) { country_ = int16_t(value); }
    void SetEcc(uint8_t value) { ecc_ = value; }
    uint8_t Lic() const { return lic_; }
    void SetLic(uint8_t value) { lic_ = value; }
    int16_t Coverage() const { return coverage_; }
    void SetCoverage(int16_t value) { coverage_ = value; }
    int16_t ProgramNum() const { return programNum_; }
    void SetProgramNum(int16_t value) { programNum_ = value; }
    void GetPiRds();
    void SetPiRds();
    void GetEccRds();
    void SetEccRds();
    void GetLicRds();
    void SetLicRds();
    bool Tp() const { return tp_; }
    void SetTp(bool value) { tp_ = value; }
    void GetTpRds();
    void SetTpRds();
    bool Mono() const { return mono_; }
    void SetMono(bool value) { mono_ = value; }
    bool ArtificialHead() const { return artificialHead_; }
    void SetArtificialHead(bool value) { artificialHead_ = value; }
    bool Compressed() const { return compressed_; }
    void SetCompressed(bool value) { compressed_ = value; }
    bool StaticPty() const { return staticPty_; }
    void SetStaticPty(bool value) { staticPty_ = value; }
    void GetDiRds();
    void SetDiRds();
    const DateTime& DateValue() const { return dateValue_; }
    void SetDateValue(const DateTime& value) { dateValue_ = value; }
    int16_t DayOfWeek() const { return dayOfWeek_; }
    void SetDayOfWeek(int16_t value) { dayOfWeek_ = value; }
    int16_t CtOffset() const { return ctOffset_; }
    void SetCtOffset(int16_t value) { ctOffset_ = value; }
    int16_t DatePsn() const { return datePsn_; }
    void SetDatePsn(int16_t value) { datePsn_ = value; }
    int16_t HourPsn() const { return hourPsn_; }
    void SetHourPsn(int16_t value) { hourPsn_ = value; }
    void GetCtRds();
    void SetCtRds();
    // The link mode (Satellite or not). The link keeps its own copy (SatelliteLink), which
    // SetSatellite, GetIni and the end of the object keep equal to this value.
    bool Satellite() const { return satellite_; }
    void SetSatellite(bool value);
    int16_t Burst() const { return burst_; }
    void SetBurst(int16_t value) { burst_ = value; }
    int16_t CommPort() const { return commPort_; }
    void SetCommPort(int16_t value) { commPort_ = value; }
    int16_t Baudrate() const { return baudrate_; }
    void SetBaudrate(int16_t value) { baudrate_ = value; }
    // One character.
    std::string Parity() const { return std::string(1, parity_); }
    // Keeps the first character; an empty text stores a blank.
    void SetParity(const std::string& value) { parity_ = value.empty() ? ' ' : value[0]; }
    int16_t StopBit() const { return stopBit_; }
    void SetStopBit(int16_t value) { stopBit_ = value; }
    bool AfMethodA() const { return afMethodA_; }
    void SetAfMethodA(bool value) { afMethodA_ = value; }
    bool GroupsEnable() const { return groupsEnable_; }
    bool GroupsBEnable() const { return groupsBEnable_; }
    bool EonEnable() const { return eonEnable_; }
    bool EccEnable() const { return eccEnable_; }
    bool LicEnable() const { return licEnable_; }
    bool PtynEnable() const { return ptynEnable_; }
    bool TmcEnable() const { return tmcEnable_; }
    // The stored plan flag, and only while PSN pages are enabled.
    bool PsnPlanEnable() const { return psnPlanEnable_ && psnPagesEnable_; }
    bool PsnPagesEnable() const { return psnPagesEnable_; }
    void SetPsnPageEnable(bool value) { psnPagesEnable_ = value; }
    bool Ta() const { return ta_; }
    void SetTa(bool value) { ta_ = value; }
    bool Music() const { return music_; }
    void SetMusic(bool value) { music_ = value; }
    int16_t Pty() const { return pty_; }
    void SetPty(int16_t value) { pty_ = value; }
    bool PresetPsn() const { return presetPsn_; }
    void SetPresetPsn(bool value) { presetPsn_ = value; }
    bool PresetPtyn() const { return presetPtyn_; }
    void SetPresetPtyn(bool value) { presetPtyn_ = value; }
    bool PresetAf() const { return presetAf_; }
    void SetPresetAf(bool value) { presetAf_ = value; }
    bool PresetTp() const { return presetTp_; }
    bool PresetTmc() const { return presetTmc_; }
    void SetPresetTp(bool value) { presetTp_ = value; }
    bool PresetRt() const { return presetRt_; }
    void SetPresetRt(bool value) { presetRt_ = value; }
    bool PresetIh() const { return presetIh_; }
    void SetPresetIh(bool value) { presetIh_ = value; }
    bool PresetPi() const { return presetPi_; }
    void SetPresetPi(bool value) { presetPi_ = value; }
    bool PresetCt() const { return presetCt_; }
    void SetPresetCt(bool value) { presetCt_ = value; }
    bool PresetPin() const { return presetPin_; }
    void SetPresetPin(bool value) { presetPin_ = value; }
    bool PresetDi() const { return presetDi_; }
    void SetPresetDi(bool value) { presetDi_ = value; }
    bool PresetEcc() const { return presetEcc_; }
    void SetPresetEcc(bool value) { presetEcc_ = value; }
    bool PresetEon() const { return presetEon_; }
    void SetPresetEon(bool value) { presetEon_ = value; }
    bool PresetLic() const { return presetLic_; }
    void SetPresetLic(bool value) { presetLic_ = value; }
    bool PresetLi() const { return presetLi_; }
    void SetPresetLi(bool value) { presetLi_ = value; }
    bool PresetTdc() const { return presetTdc_; }
    void SetPresetTdc(bool value) { presetTdc_ = value; }
    void SetPresetTmc(bool value) { presetTmc_ = value; }
    const std::string& PresetPassword() const { return presetPassword_; }
    void SetPresetPassword(const std::string& value) { presetPassword_ = value; }
    const std::string& PresetNewPassword() const { return presetNewPassword_; }
    void SetPresetNewPassword(const std::string& value) { presetNewPassword_ = value; }
    // What Send Address (or Send New Address) carries: the first AddressLength characters of the
    // stored address, blank-padded.
    std::string AddressCode(bool newAddress) const;
    const std::string& Drive() const { return drive_; }
    void SetDrive(const std::string& value) { drive_ = value; }
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& value) { path_ = value; }
    const std::string& File() const { return file_; }
    void SetFile(const std::string& value) { file_ = value; }

    // Loads the station settings from the current configuration file (Path() + "/" + File()).
    // Never fails as a whole: a missing key gives its default, a value that cannot be converted
    // keeps what the object held.
    void GetIni();
    // Points the object at the default configuration file, sets the clock values to the present
    // moment and loads the file.
    void GetIniFile();
    // Saves the station settings into the current configuration file, writing the file once.
    // False when the file could not be written (it then stays as it was).
    bool SetIni();

    bool FirmFound() const { return firmFound_; }
    bool Pradu() const { return pradu_; }
    bool Kestor() const { return kestor_; }
    bool Hulvan() const { return hulvan_; }
    bool Tramek() const { return tramek_; }
    bool Quorv() const { return quorv_; }
    bool Zintra() const { return zintra_; }
    bool Gallum() const { return gallum_; }

    // File name of the selected language; std::out_of_range while LanguageDflt() is outside 0-20.
    std::string LanguageFileName() const;
    int16_t NumIniLang() const { return numIniLang_; }
    // Display name of entry index; std::out_of_range for an index outside 0-20.
    std::string LanguageName(int16_t index) const;
    int16_t LanguageDflt() const { return languageDflt_; }
    void SetLanguageDflt(int16_t value) { languageDflt_ = value; }

    // The modem members: one name for getter and setter. A setter converts its argument and
    // throws std::invalid_argument (storing nothing) when it cannot.
    bool Modem() const { return modem_; }
    void Modem(const Variant& value);
    bool ModemHookOn() const { return modemHookOn_; }
    void ModemHookOn(const Variant& value);
    bool ModemTone() const { return modemTone_; }
    void ModemTone(const Variant& value);
    const std::string& ModemTel() const { return modemTel_; }
    void ModemTel(const Variant& value);
    const std::string& ModemDlg() const { return modemDlg_; }
    void ModemDlg(const Variant& value);

private:
    std::string ReadConfigKey(const std::string& section, const std::string& key);
    void ReadFirmIni();

    int16_t country_ = int16_t(StationFields::CountryDefault.Value());
    int16_t coverage_ = int16_t(StationFields::CoverageDefault.Value());
    int16_t programNum_ = int16_t(StationFields::ProgramNumberDefault.Value());
    bool mono_ = false;
    bool artificialHead_ = false;
    bool compressed_ = false;
    bool staticPty_ = true;
    DateTime dateValue_{};
    int16_t dayOfWeek_ = 1;
    int16_t ctOffset_ = int16_t(StationFields::CtOffsetDefault.Value());
    int16_t datePsn_ = int16_t(StationFields::DatePsnDefault.Value());
    int16_t hourPsn_ = int16_t(StationFields::HourPsnDefault.Value());
    std::string drive_;
    std::string path_;
    std::string file_;
    bool satellite_ = true;
    int16_t burst_ = int16_t(StationFields::BurstDefault.Value());
    int16_t commPort_ = int16_t(StationFields::SerialPortDefault.Value());
    int16_t baudrate_ = int16_t(StationFields::BaudrateDefault.Value());
    char parity_ = 'N';
    int16_t stopBit_ = int16_t(StationFields::StopBitDefault.Value());
    uint8_t ecc_ = uint8_t(StationFields::EccDefault.Value());
    uint8_t lic_ = uint8_t(StationFields::LicDefault.Value());
    bool afMethodA_ = true;
    bool psnPagesEnable_ = true;
    bool psnPlanEnable_ = true;  // as stored; see PsnPlanEnable()
    bool eonEnable_ = true;
    bool groupsEnable_ = false;
    bool groupsBEnable_ = false;
    bool eccEnable_ = true;
    bool licEnable_ = true;
    bool ptynEnable_ = true;
    bool tmcEnable_ = true;
    bool ta_ = false;
    bool tp_ = false;
    bool music_ = true;
    int16_t pty_ = int16_t(StationFields::PtyDefault.Value());
    bool presetPsn_ = false;
    bool presetAf_ = false;
    bool presetTp_ = false;
    bool presetRt_ = false;
    bool presetIh_ = false;
    bool presetPi_ = false;
    bool presetCt_ = false;
    bool presetPin_ = false;
    bool presetDi_ = false;
    bool presetTdc_ = false;
    bool presetEon_ = false;
    bool presetTmc_ = false;
    bool presetLi_ = false;
    bool presetLic_ = false;
    bool presetEcc_ = false;
    bool presetPtyn_ = false;
    std::string presetPassword_ = StationFields::AddressDefault.Characters();
    std::string presetNewPassword_ = StationFields::AddressDefault.Characters();
    bool kestor_ = false;
    bool pradu_ = false;
    bool hulvan_ = false;
    bool tramek_ = false;
    bool quorv_ = false;
    bool zintra_ = false;
    bool gallum_ = false;
    bool firmFound_ = false;
    int16_t languageDflt_ = int16_t(StationFields::LanguageDefault.Value());
    std::array<LanguageEntry, LanguageSlots> languages_{};
    int16_t numIniLang_ = 1;
    bool modem_ = false;
    bool modemTone_ = true;
    std::string modemTel_ = StationFields::ModemNumberDefault.Characters();
    bool modemHookOn_ = false;
    std::string modemDlg_;
};

// The one settings object of the process. The main window creates it at start-up; tests create
// a fresh one (after installing their platform) and release it.
extern std::unique_ptr<ConfigData> TheConfigData;
void CreateConfigData();
void ReleaseConfigData();

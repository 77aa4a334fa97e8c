#include "records/ConfigData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/Profile.h"
#include "records/IniManagement.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"

std::unique_ptr<ConfigData> TheConfigData;

void CreateConfigData() { TheConfigData = std::make_unique<ConfigData>(); }
void ReleaseConfigData() { TheConfigData.reset(); }

namespace {
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// A number as text in the "C" locale, whatever the process's locale.
std::string NumberText(double number, std::chars_format format, int precision) {
    char buf[64];
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, number, format, precision);
    return error == std::errc() ? std::string(buf, end) : std::string();
}
}  // namespace

std::optional<bool> Variant::toBool() const {
    switch (kind_) {
        case Kind::Empty: return false;
        case Kind::Bool: return bool_;
        case Kind::Number: return number_ != 0;
        case Kind::Text: {
            std::string t = Upper(record::Trim(text_));
            if (t == "TRUE") return true;
            if (t == "FALSE") return false;
            auto d = record::ParseNumber(t);
            if (d && std::isfinite(*d)) return *d != 0;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Variant::toText() const {
    switch (kind_) {
        case Kind::Empty: return std::string();
        case Kind::Bool: return std::string(bool_ ? "True" : "False");
        case Kind::Number: {
            if (number_ == std::trunc(number_) && std::fabs(number_) < 1e15)
                return NumberText(number_, std::chars_format::fixed, 0);
            return NumberText(number_, std::chars_format::general, 15);
        }
        case Kind::Text: return text_;
    }
    return std::nullopt;
}

namespace {
bool ToBoolOrThrow(const Variant& value, const char* member) {
    auto b = value.toBool();
    if (!b) throw std::invalid_argument(std::string(member) + ": type mismatch");
    return *b;
}
std::string ToTextOrThrow(const Variant& value, const char* member) {
    auto t = value.toText();
    if (!t) throw std::invalid_argument(std::string(member) + ": type mismatch");
    return *t;
}
}  // namespace

void ConfigData::Modem(const Variant& value) { modem_ = ToBoolOrThrow(value, "Modem"); }
void ConfigData::ModemHookOn(const Variant& value) { modemHookOn_ = ToBoolOrThrow(value, "ModemHookOn"); }
void ConfigData::ModemTone(const Variant& value) { modemTone_ = ToBoolOrThrow(value, "ModemTone"); }
void ConfigData::ModemTel(const Variant& value) { modemTel_ = ToTextOrThrow(value, "ModemTel"); }
void ConfigData::ModemDlg(const Variant& value) { modemDlg_ = ToTextOrThrow(value, "ModemDlg"); }

std::string ConfigData::LanguageName(int16_t index) const {
    if (index < 0 || index >= LanguageSlots) throw std::out_of_range("Subscript out of range");
    return languages_[index].Name;
}

std::string ConfigData::LanguageFileName() const {
    if (languageDflt_ < 0 || languageDflt_ >= LanguageSlots) throw std::out_of_range("Subscript out of range");
    return languages_[languageDflt_].FileName;
}

ConfigData::ConfigData() {
    modemHookOn_ = false;
    modemDlg_.clear();
    ReadFirmIni();
    GetIniFile();
}

ConfigData::~ConfigData() {
    record::FileLoadReport::Forget(this);
    // unique_ptr installs its new object before deleting the old one: a replaced object leaves
    // the mode its successor already handed down, a released one leaves Local.
    if (!TheConfigData) SatelliteLink = false;
}

void ConfigData::SetSatellite(bool value) {
    satellite_ = value;
    SatelliteLink = value;
}

void ConfigData::ReadFirmIni() {
    const std::string& file = ThePlatform().folders->editionFile();
    const std::string value = profile::Read(file, "Firm", "Firm", "");
    // The installation-error window follows; this says that the file, not the installation, failed.
    const std::string failure = profile::ReadFailure(file);
    if (!failure.empty() && ThePlatform().dialogs)
        ThePlatform().dialogs->messageBox("The edition file could not be read:\n" + file + "\n" + failure,
                                          "Installation", MessageIcon::Critical);
    pradu_ = value == "PRADU";
    kestor_ = value == "KESTOR";
    hulvan_ = value == "HULVAN";
    tramek_ = value == "TRAMEK";
    quorv_ = value == "QUORV";
    zintra_ = value == "ZINTRA";
    gallum_ = value == "GALLUM";
    firmFound_ = value == "NEU" || pradu_ || kestor_ || hulvan_ || tramek_ || quorv_ || zintra_ || gallum_;
    DoEvents();
}

void ConfigData::GetIniFile() {
    const Folders& folders = *ThePlatform().folders;
    folders.ensureDataFolder();
    drive_.assign(1, '/');  // Linux has no drives: the root stands for one
    path_ = folders.dataFolder();
    file_ = Folders::programName() + ".rds";
    dateValue_ = ThePlatform().clock->now();
    dayOfWeek_ = int16_t(dateValue_.dayOfWeek());
    GetIni();
}

std::string ConfigData::ReadConfigKey(const std::string& section, const std::string& key) {
    // Our own file, not TheConfigData's: the constructor loads before the object is installed.
    std::string value = profile::Read(path_ + "/" + file_, section, key, "");
    KeepEventsFlowing();
    return value;
}

std::string ConfigData::AddressCode(bool newAddress) const {
    return record::FitText(newAddress ? presetNewPassword_ : presetPassword_, AddressLength);
}

void ConfigData::GetIni() {
    // The values the windows would not take back, or that could not be kept, said in one message
    // (with the records', when the whole file is loaded), which also names every value that the
    // settings' save would write otherwise than the file gives it.
    record::FileLoadReport load;
    record::FileLoadReport::Loaded(this);
    record::UnfitValues unfit(path_ + "/" + file_);
    // Every number loads through its field's rule (record::LoadNumber): a value the rule holds is
    // stored, an empty key gives the default, anything else is said with what the field takes.
    // A text that is no number keeps what the object holds; so does a number beyond the rule,
    // unless `beyond` loads it as the default: a number of 16 bits, that is, for a setting whose
    // box or frame would show or carry another value (a burst count of 15, a country code 16),
    // and a value held beyond the rule's largest; a larger number keeps what the object holds, as
    // a text does. Returns the file's text of the key.
    enum class Beyond { KeepsHeld, LoadsDefault };
    auto number = [&](const char* section, const char* key, auto& target, const record::FieldDefault& builtIn,
                      Beyond beyond = Beyond::KeepsHeld) {
        using Value = std::remove_reference_t<decltype(target)>;
        const record::FieldRule& rule = *builtIn.rule;
        const long dflt = builtIn.Value();
        const std::string v = ReadConfigKey(section, key);
        if (v.empty()) {
            target = Value(dflt);
            return v;
        }
        if (beyond == Beyond::LoadsDefault) {
            const auto n = rule.kind == record::FieldKind::Hex
                               ? rule.NumberOf(v)
                               : record::ParseWhole(v, record::WholeNumberMin, record::WholeNumberMax);
            if ((n && *n >= record::WholeNumberMin && *n <= record::WholeNumberMax) || long(target) > rule.max)
                target = Value(dflt);
        }
        record::LoadNumber(rule, v, target, unfit, section, key);
        return v;
    };
    // The PI tab shows the three parts as one PI of four hexadecimal digits beginning with the
    // country code, and the line carries those four: a part beyond its digits (a country 16)
    // would show a PI of five and go out as none, so it loads as its default, and is said. A part
    // below its range the PI shows and carries (a country 0) is kept, and said.
    auto piPart = [&](const char* key, int16_t& target, const record::FieldDefault& builtIn) {
        const record::FieldRule& rule = *builtIn.rule;
        const std::string v = ReadConfigKey("PI", key);
        if (const auto n = rule.NumberOf(v); n && *n >= 0 && *n < rule.min) {
            target = int16_t(*n);
            unfit.Note("PI", key, v, rule.Takes(), record::UnfitValues::KeptOrLoaded(v, rule.Written(target)));
            return;
        }
        number("PI", key, target, builtIn, Beyond::LoadsDefault);
    };
    auto onOff = [&](const char* section, const char* key, bool& target, bool dflt) {
        std::string v = ReadConfigKey(section, key);
        target = v.empty() ? dflt : record::LoadFlag(v, record::FlagRule::AnyCase, unfit, section, key);
    };
    // A text key is read through its field's rule alone (record::LoadTextKey).
    auto text = [&](const char* section, const std::string& key, const record::FieldRule& rule, const std::string& dflt) {
        return record::LoadTextKey(rule, record::TextFit::WholeKey, section, key, dflt, unfit);
    };

    // A value that the line cannot carry (Send would refuse it) or the window cannot show loads as
    // the default, and is said.
    auto ranged = [&](const char* section, const char* key, int16_t& target, const record::FieldDefault& builtIn) {
        target = int16_t(builtIn.Value());
        number(section, key, target, builtIn);
    };
    using F = StationFields;
    ranged("CT", "Date Psn Number", datePsn_, F::DatePsnDefault);
    ranged("CT", "Hour Psn Number", hourPsn_, F::HourPsnDefault);
    ranged("CT", "Clock Time Offset", ctOffset_, F::CtOffsetDefault);
    piPart("Country", country_, F::CountryDefault);
    piPart("Coverage", coverage_, F::CoverageDefault);
    piPart("Program Number", programNum_, F::ProgramNumberDefault);
    // A code that is no hexadecimal number the setting holds keeps what it holds, and is said.
    number("PI", "Extended Country Code", ecc_, F::EccDefault);
    number("PI", "Language Identification Code", lic_, F::LicDefault);
    onOff("DI", "Mono", mono_, false);
    onOff("DI", "Artificial Head", artificialHead_, false);
    onOff("DI", "Compressed", compressed_, false);
    onOff("DI", "Static PTY", staticPty_, true);
    onOff("Serial Setup", "Satellite", satellite_, true);
    SatelliteLink = satellite_;
    // The setup window's BURST box offers 2 to 10 times: another count would show no entry there
    // while the bursts ran it, so it loads as the default, and is said.
    number("Serial Setup", "Burst", burst_, F::BurstDefault, Beyond::LoadsDefault);
    number("Serial Setup", "SerialPort", commPort_, F::SerialPortDefault);
    number("Serial Setup", "Baudrate", baudrate_, F::BaudrateDefault);
    {
        // One letter: a longer text ("Even") loads as its first character, and is said. The setup
        // window offers N, E and O; another letter is kept, and said.
        const std::string v = ReadConfigKey("Serial Setup", "Parity");
        parity_ = v.empty() ? 'N' : v[0];
        if (!v.empty() && (v.size() > 1 || std::string("NEO").find(parity_) == std::string::npos))
            unfit.Note("Serial Setup", "Parity", v, "N, E or O",
                       record::UnfitValues::KeptOrLoaded(v, std::string(1, parity_)));
    }
    number("Serial Setup", "StopBit", stopBit_, F::StopBitDefault);
    onOff("Serial Setup", "Modem", modem_, false);
    // The link is one of Satellite, Local and Modem: with Satellite on, a modem On is Off.
    if (satellite_ && modem_) {
        modem_ = false;
        unfit.Note("Serial Setup", "Modem", ReadConfigKey("Serial Setup", "Modem"), "Off while Satellite is On",
                   "loaded as Off");
    }
    onOff("Serial Setup", "ModemTone", modemTone_, true);
    modemTel_ = text("Serial Setup", "ModemTel", StationFields::ModemNumber, F::ModemNumberDefault.Characters());
    onOff("RDS Setup", "AF Method A", afMethodA_, true);
    onOff("RDS Setup", "PSN Pages Enable", psnPagesEnable_, true);
    onOff("RDS Setup", "PSN Plan Enable", psnPlanEnable_, true);
    // The plan is one of the pages: without them it is off, and saved so.
    if (psnPlanEnable_ && !psnPagesEnable_) {
        psnPlanEnable_ = false;
        if (const std::string v = ReadConfigKey("RDS Setup", "PSN Plan Enable"); !v.empty())
            unfit.Note("RDS Setup", "PSN Plan Enable", v, "Off while PSN Pages Enable is Off", "loaded as Off");
    }
    onOff("RDS Setup", "EON Enable", eonEnable_, true);
    onOff("RDS Setup", "ECC Enable", eccEnable_, true);
    onOff("RDS Setup", "LIC Enable", licEnable_, true);
    onOff("RDS Setup", "PTYN Enable", ptynEnable_, true);
    onOff("RDS Setup", "TMC Enable", tmcEnable_, true);
    onOff("RDS Setup", "Groups Enable", groupsEnable_, false);
    onOff("RDS Setup", "Groups B Enable", groupsBEnable_, false);
    onOff("RDS Setup", "TP", tp_, false);
    onOff("RDS Setup", "TA", ta_, false);
    onOff("RDS Setup", "Music", music_, true);
    // The TA-PTY-MS window offers the 32 programme types of RDS: another would show no entry
    // while Send put it on the line, so it loads as none (0), and is said.
    ranged("RDS Setup", "PTY", pty_, F::PtyDefault);
    onOff("RDS Setup", "PresetPsn", presetPsn_, false);
    onOff("RDS Setup", "PresetAf", presetAf_, false);
    onOff("RDS Setup", "PresetTp", presetTp_, false);
    onOff("RDS Setup", "PresetRt", presetRt_, false);
    onOff("RDS Setup", "PresetIh", presetIh_, false);
    onOff("RDS Setup", "PresetPi", presetPi_, false);
    onOff("RDS Setup", "PresetCt", presetCt_, false);
    onOff("RDS Setup", "PresetPin", presetPin_, false);
    onOff("RDS Setup", "PresetDi", presetDi_, false);
    onOff("RDS Setup", "PresetTdc", presetTdc_, false);
    onOff("RDS Setup", "PresetTmc", presetTmc_, false);
    onOff("RDS Setup", "PresetEon", presetEon_, false);
    onOff("RDS Setup", "PresetLi", presetLi_, false);
    onOff("RDS Setup", "PresetLic", presetLic_, false);
    onOff("RDS Setup", "PresetEcc", presetEcc_, false);
    onOff("RDS Setup", "PresetPtyn", presetPtyn_, false);
    // Five characters of an address go out: a longer one loads as its first five, so the
    // CONNECTION window shows the address that Send Address carries.
    presetPassword_ = text("RDS Setup", "PresetAddress", StationFields::Address, F::AddressDefault.Characters());
    presetNewPassword_ = text("RDS Setup", "PresetNewAddress", StationFields::Address, F::AddressDefault.Characters());

    const std::string languageGiven = number("Language", "Default", languageDflt_, F::LanguageDefault);
    numIniLang_ = 0;
    for (int i = 0; i < LoadedLanguageSlots; ++i) {
        LanguageEntry entry;
        entry.Name = text("Language", "Name" + std::to_string(i), StationFields::LanguageName, "");
        entry.FileName = text("Language", "FileName" + std::to_string(i), StationFields::LanguageFile, "");
        if (!entry.Name.empty() && !entry.FileName.empty()) {
            languages_[i] = entry;
            ++numIniLang_;
        } else {
            languages_[i] = LanguageEntry{};
        }
    }
    if (numIniLang_ == 0) numIniLang_ = 1;
    const int16_t languageRead = languageDflt_;
    if (languageDflt_ < 0 || languageDflt_ > 19) languageDflt_ = 0;
    if (languages_[languageDflt_].Name.empty()) languageDflt_ = 0;
    // A default that names no language of the file is saved as language 0: said. (A text that is
    // no number is said by decimal already.)
    if (languageDflt_ != languageRead && record::WrittenWhole(languageGiven, -32768, 32767, true))
        unfit.Note("Language", "Default", languageGiven, "a language of the file", "loaded as 0");
    if (languages_[0].Name.empty()) {
        // Half of language 0 (a name without its file name, or the other way round) is saved as
        // the built-in language: said.
        if (const std::string given = ReadConfigKey("Language", "Name0"); !given.empty())
            unfit.Note("Language", "Name0", given, "a name with its file name", "loaded as Custom");
        if (const std::string given = ReadConfigKey("Language", "FileName0"); !given.empty())
            unfit.Note("Language", "FileName0", given, "a file name with its name", "loaded as Language.ini");
        languages_[0] = LanguageEntry{"Custom", "Language.ini"};
    }
    unfit.Report();
}

bool ConfigData::SetIni() {
    const std::string file = path_ + "/" + file_;
    profile::Batch batch;
    bool ok = true;
    using record::FieldKind;
    auto write = [&](const char* section, const std::string& key, const record::SavedValue& saved) {
        ok = profile::Write(file, section, key, saved.Text(), saved.Form()) && ok;
        KeepEventsFlowing();
    };
    // A key without a field of the table: its kind and text as given.
    auto put = [&](const char* section, const std::string& key, const std::string& value, FieldKind kind) {
        write(section, key, {kind, value});
    };
    using F = StationFields;
    write("CT", "Date Psn Number", {F::DatePsn, datePsn_});
    write("CT", "Hour Psn Number", {F::HourPsn, hourPsn_});
    write("CT", "Clock Time Offset", {F::CtOffset, ctOffset_});
    // A PI part set below zero is written as its 16-bit pattern.
    write("PI", "Country", {F::Country, uint16_t(country_)});
    write("PI", "Coverage", {F::Coverage, uint16_t(coverage_)});
    write("PI", "Program Number", {F::ProgramNumber, uint16_t(programNum_)});
    write("PI", "Extended Country Code", {F::Ecc, ecc_});
    write("PI", "Language Identification Code", {F::Lic, lic_});
    put("DI", "Mono", record::OnOff(mono_), FieldKind::Flag);
    put("DI", "Artificial Head", record::OnOff(artificialHead_), FieldKind::Flag);
    put("DI", "Compressed", record::OnOff(compressed_), FieldKind::Flag);
    put("DI", "Static PTY", record::OnOff(staticPty_), FieldKind::Flag);
    put("Serial Setup", "Satellite", record::OnOff(satellite_), FieldKind::Flag);
    put("Serial Setup", "Burst", std::to_string(burst_), FieldKind::Number);
    put("Serial Setup", "SerialPort", std::to_string(commPort_), FieldKind::Number);
    put("Serial Setup", "Baudrate", std::to_string(baudrate_), FieldKind::Number);
    put("Serial Setup", "Parity", std::string(1, parity_), FieldKind::Text);
    put("Serial Setup", "StopBit", std::to_string(stopBit_), FieldKind::Number);
    put("Serial Setup", "Modem", record::OnOff(modem_), FieldKind::Flag);
    put("Serial Setup", "ModemTone", record::OnOff(modemTone_), FieldKind::Flag);
    write("Serial Setup", "ModemTel", {F::ModemNumber, modemTel_});
    put("RDS Setup", "AF Method A", record::OnOff(afMethodA_), FieldKind::Flag);
    put("RDS Setup", "PSN Pages Enable", record::OnOff(psnPagesEnable_), FieldKind::Flag);
    put("RDS Setup", "PSN Plan Enable", record::OnOff(psnPlanEnable_ && psnPagesEnable_), FieldKind::Flag);
    put("RDS Setup", "EON Enable", record::OnOff(eonEnable_), FieldKind::Flag);
    put("RDS Setup", "ECC Enable", record::OnOff(eccEnable_), FieldKind::Flag);
    put("RDS Setup", "LIC Enable", record::OnOff(licEnable_), FieldKind::Flag);
    put("RDS Setup", "PTYN Enable", record::OnOff(ptynEnable_), FieldKind::Flag);
    put("RDS Setup", "TMC Enable", record::OnOff(tmcEnable_), FieldKind::Flag);
    put("RDS Setup", "Groups Enable", record::OnOff(groupsEnable_), FieldKind::Flag);
    put("RDS Setup", "Groups B Enable", record::OnOff(groupsBEnable_), FieldKind::Flag);
    write("RDS Setup", "TP", {F::Tp, tp_});
    write("RDS Setup", "TA", {F::Ta, ta_});
    write("RDS Setup", "Music", {F::Music, music_});
    write("RDS Setup", "PTY", {F::Pty, pty_});
    put("RDS Setup", "PresetPsn", record::OnOff(presetPsn_), FieldKind::Flag);
    put("RDS Setup", "PresetAf", record::OnOff(presetAf_), FieldKind::Flag);
    put("RDS Setup", "PresetTp", record::OnOff(presetTp_), FieldKind::Flag);
    put("RDS Setup", "PresetRt", record::OnOff(presetRt_), FieldKind::Flag);
    put("RDS Setup", "PresetIh", record::OnOff(presetIh_), FieldKind::Flag);
    put("RDS Setup", "PresetPi", record::OnOff(presetPi_), FieldKind::Flag);
    put("RDS Setup", "PresetCt", record::OnOff(presetCt_), FieldKind::Flag);
    put("RDS Setup", "PresetPin", record::OnOff(presetPin_), FieldKind::Flag);
    put("RDS Setup", "PresetDi", record::OnOff(presetDi_), FieldKind::Flag);
    put("RDS Setup", "PresetTdc", record::OnOff(presetTdc_), FieldKind::Flag);
    put("RDS Setup", "PresetTmc", record::OnOff(presetTmc_), FieldKind::Flag);
    put("RDS Setup", "PresetEon", record::OnOff(presetEon_), FieldKind::Flag);
    put("RDS Setup", "PresetLi", record::OnOff(presetLi_), FieldKind::Flag);
    put("RDS Setup", "PresetLic", record::OnOff(presetLic_), FieldKind::Flag);
    put("RDS Setup", "PresetEcc", record::OnOff(presetEcc_), FieldKind::Flag);
    put("RDS Setup", "PresetPtyn", record::OnOff(presetPtyn_), FieldKind::Flag);
    write("RDS Setup", "PresetAddress", {F::Address, presetPassword_});
    write("RDS Setup", "PresetNewAddress", {F::Address, presetNewPassword_});
    put("Language", "Default", std::to_string(languageDflt_), FieldKind::Number);
    // Every slot the load reads, gaps included: a save that stopped at the first empty slot
    // would leave a new file without the languages behind it (and its default language). An
    // empty slot is written only where the file holds a language that would otherwise come back.
    for (int i = 0; i < LoadedLanguageSlots; ++i) {
        const std::string name = "Name" + std::to_string(i), fileName = "FileName" + std::to_string(i);
        const bool inFile = !ReadConfigKey("Language", name).empty() && !ReadConfigKey("Language", fileName).empty();
        if (languages_[i].FileName.empty() && !inFile) continue;
        put("Language", name, languages_[i].Name, FieldKind::Text);
        put("Language", fileName, languages_[i].FileName, FieldKind::Text);
    }
    return batch.Commit() && ok;
}

#include "link/Commands.h"

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "link/CommandTable.h"
#include "link/FrameExchange.h"
#include "link/LinkCodes.h"
#include "link/LineForms.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"

namespace {

constexpr int Attempts = 3;

// ---------------------------------------------------------------- building frames

// A zero-filled frame of the command's size with STX, code, sub-index and ETX in place.
Bytes NewFrame(int code, uint8_t sub, std::size_t size = 0) {
    Bytes f(size ? size : std::size_t(ReplySize(code)), 0);
    f[line::StxAt] = STX;
    f[line::CodeAt] = uint8_t(code);
    f[line::SubIndexAt] = sub;
    f[f.size() - line::EtxFromEnd] = ETX;
    return f;
}

// A request: STX, code, sub-index, payload, ETX, check byte.
Bytes NewRequest(int code, uint8_t sub, const std::string& payload = "") {
    Bytes f = NewFrame(code, sub, line::FrameHeader + payload.size() + line::FrameTrailer);
    for (std::size_t i = 0; i < payload.size(); ++i) f[line::FrameHeader + i] = uint8_t(payload[i]);
    return f;
}

// Collects the reasons a send's arguments have no form in the frame.
struct Fields {
    Bytes& f;
    bool ok = true;

    // An index, list, channel or group number carried as one binary byte.
    uint8_t sub(int value) {
        if (!line::SubIndex.Carries(value)) ok = false;
        return uint8_t(value);
    }
    void put(std::size_t pos, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) f[pos + i] = uint8_t(text[i]);
    }
    // A text in its form: its first `form.width` characters; a shorter one filled behind it
    // with the form's fill, or, where the form takes exactly its width, refused.
    void text(std::size_t pos, const std::string& data, const line::Form& form) {
        if (data.size() < form.width && !form.Filled()) {
            ok = false;
            return;
        }
        std::string t = data.substr(0, form.width);
        t.resize(form.width, form.fill);
        put(pos, t);
    }
    // '0' + value \ 10, '0' + value Mod 10 (line::DecimalPair).
    void decimalPair(std::size_t pos, int value) {
        if (!line::DecimalPair.Carries(value)) {
            ok = false;
            return;
        }
        f[pos] = uint8_t('0' + value / 10);
        f[pos + 1] = uint8_t('0' + value % 10);
    }
    // Two decimal digits only (line::TwoDigits).
    void twoDigits(std::size_t pos, int value) {
        if (!line::TwoDigits.Carries(value)) {
            ok = false;
            return;
        }
        decimalPair(pos, value);
    }
    void digit(std::size_t pos, int value) {
        if (!line::Digit.Carries(value)) {
            ok = false;
            return;
        }
        f[pos] = uint8_t('0' + value);
    }
    // A number in its form of hexadecimal digits (line::HexDigits), refused beyond what they carry.
    void hex(std::size_t pos, int value, const line::Form& form) {
        if (!form.Carries(value)) {
            ok = false;
            return;
        }
        hex(pos, value, int(form.width));
    }
    // IntToHex(value, width), which must come out exactly `width` digits wide.
    void hex(std::size_t pos, int value, int width) {
        if (value < 0) {
            ok = false;
            return;
        }
        const std::string h = IntToHex(value, width);
        if (int(h.size()) != width) {
            ok = false;
            return;
        }
        put(pos, h);
    }
    void flag(std::size_t pos, bool value) { f[pos] = value ? '1' : '0'; }
};

// ---------------------------------------------------------------- reading replies

int HexDigit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes reply fields. A number field whose characters are no value of its form (a letter, a
// blank, a sign) makes the reply one that is not taken; each such field is kept with its name and
// characters, so that the message names it rather than the reply's size.
struct Reader {
    const Bytes& r;
    bool ok = true;
    // Names the item in the messages ("RT: RT 03 of the coder"); the label's coder by default.
    std::string what;
    std::vector<std::pair<std::string, std::string>> noNumbers;  // field, characters

    std::string characters(std::size_t pos, std::size_t count) const {
        return std::string(r.begin() + long(pos), r.begin() + long(pos + count));
    }
    void noNumber(std::size_t pos, std::size_t count, const char* field) {
        ok = false;
        noNumbers.emplace_back(field, characters(pos, count));
    }
    int hex(std::size_t pos, int digits, const char* field) {
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            const int d = HexDigit(r[pos + i]);
            if (d < 0) {
                noNumber(pos, std::size_t(digits), field);
                return 0;
            }
            value = value * 16 + d;
        }
        return value;
    }
    // The pair is a value exactly when its characters are '0' + value / 10 and '0' + value % 10 for
    // a value of the byte: the second a digit, the first from "0" up to the one of 25 ("I5" is 255).
    int decimalPair(std::size_t pos, const char* field) {
        const int hi = r[pos] - '0', lo = r[pos + 1] - '0';
        if (hi < 0 || lo < 0 || lo > 9 || !line::DecimalPair.Carries(hi * 10 + lo)) {
            noNumber(pos, line::DecimalPair.width, field);
            return 0;
        }
        return hi * 10 + lo;
    }
    // `count` decimal digits, each a digit.
    int decimalDigits(std::size_t pos, int count, const char* field) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const int d = r[pos + i] - '0';
            if (d < 0 || d > 9) {
                noNumber(pos, std::size_t(count), field);
                return 0;
            }
            value = value * 10 + d;
        }
        return value;
    }
    int digit(std::size_t pos, const char* field) {
        const int d = r[pos] - '0';
        if (!line::Digit.Carries(d)) {
            noNumber(pos, line::Digit.width, field);
            return 0;
        }
        return d;
    }
    // A flag: "1" on, "0" off; another character is read as off, and said once the whole reply
    // has decoded (ReadReply), naming the item (`what`) and the field.
    std::vector<std::pair<std::string, uint8_t>> oddFlags;
    bool flag(std::size_t pos, const char* field) {
        if (r[pos] != '0' && r[pos] != '1') oddFlags.emplace_back(field, r[pos]);
        return r[pos] == '1';
    }
    // A number in its form of hexadecimal digits.
    int hex(std::size_t pos, const line::Form& form, const char* field) { return hex(pos, int(form.width), field); }
    std::string text(std::size_t pos, std::size_t count) const { return characters(pos, count); }
    // The characters of a text's form, fill included: the record takes what its field takes.
    std::string text(std::size_t pos, const line::Form& form) const { return text(pos, form.width); }
};

// ---------------------------------------------------------------- exchanges

void Report(const char* label) { ReportSerialError(label); }

void Refuse(const char* label) {
    LastError = RefusedValueError;
    Report(label);
}

// A sub-index is one binary byte: an index beyond it has no frame and is refused.
bool SubIndexFits(int sub, const char* label) {
    if (line::SubIndex.Carries(sub)) return true;
    Refuse(label);
    return false;
}

// The send procedure: write the frame, report a failure.
void Send(Bytes& frame, bool fieldsOk, const char* label) {
    if (!fieldsOk) return Refuse(label);
    SendFrame(frame);
    if (LastError != linkerror::Ok) Report(label);
}

enum class Quiet { No, Yes };

// The read procedure: up to `attempts` request/reply rounds, repeated only after a reply
// time-out; then the reply's code and size. True when the reply may be decoded. A silent read
// shows nothing for a final time-out or a wrong reply code or size.
bool Exchange(Bytes request, Bytes& reply, const char* label, Quiet quiet, int attempts = Attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        SendFrame(request);
        if (LastError != linkerror::Ok) {
            Report(label);
            return false;
        }
        ReceiveFrame(reply);
        if (LastError == linkerror::Ok) break;
        if (LastError != linkerror::ReplyTimeout) {
            Report(label);
            return false;
        }
    }
    CheckReply(reply);
    if (LastError != linkerror::Ok) {
        if (quiet == Quiet::No) Report(label);
        return false;
    }
    return true;
}

// A reply that passed the frame checks but holds characters outside its encoding: not taken, and
// each such field named in the reply's report (a silent read says nothing).
bool Decoded(const Reader& in, const char* label, Quiet quiet, ReadAsReport& report) {
    if (in.ok) return true;
    LastError = linkerror::WrongSize;
    if (quiet == Quiet::Yes) return false;
    if (in.noNumbers.empty()) Report(label);
    for (const auto& [field, characters] : in.noNumbers) report.NoNumber(in.what, field, characters);
    return false;
}

// Read of one item: the request, then decode(reader) into locals on a good reply. True when
// everything decoded; the caller assigns its out-arguments only then.
template <class Decode>
bool ReadReply(const Bytes& request, const char* label, Quiet quiet, Decode decode, int attempts = Attempts) {
    Bytes reply(ReplySize(request[line::CodeAt]), 0);
    if (!Exchange(request, reply, label, quiet, attempts)) return false;
    ReadAsReport report;  // joins the report of the record reading the reply, if one is open
    Reader in{reply, true, std::string(label) + ": the coder", {}, {}};
    decode(in);
    if (!Decoded(in, label, quiet, report)) return false;
    for (const auto& [field, held] : in.oddFlags) FlagFromCoder(report, held, in.what, field);
    return true;
}

// The same with the 5-byte request of most commands; a sub-index beyond one byte is refused.
template <class Decode>
bool ReadItem(int code, int sub, const char* label, Quiet quiet, Decode decode) {
    if (!SubIndexFits(sub, label)) return false;
    return ReadReply(NewRequest(code, uint8_t(sub)), label, quiet, decode);
}

// A list size in its form of hexadecimal digits behind the header.
void ReadCount(int code, const char* label, const line::Form& form, int attempts, Quiet quiet, int16_t& Count) {
    int value = 0;
    if (ReadReply(NewRequest(code, 0), label, quiet,
                  [&](Reader& in) { value = in.hex(line::FrameHeader, form, "the list size"); }, attempts))
        Count = int16_t(value);
}

// ---------------------------------------------------------------- one-field commands

// A flag ("1" or "0") behind the header.
void SendFlag(int code, const char* label, int sub, bool value) {
    Bytes f = NewFrame(code, 0);
    Fields w{f};
    f[line::SubIndexAt] = w.sub(sub);
    w.flag(line::FrameHeader, value);
    Send(f, w.ok, label);
}

// A flag read back: True exactly when the character behind the header is "1". `item` names the entry in a message about a
// flag the coder holds as another character ("network 3"; empty for the coder's one flag).
void ReadFlag(int code, const char* label, int sub, const std::string& item, const char* field, bool& value) {
    bool v = false;
    if (ReadItem(code, sub, label, Quiet::No, [&](Reader& in) {
            if (!item.empty()) in.what = std::string(label) + ": " + item + " of the coder";
            v = in.flag(line::FrameHeader, field);
        }))
        value = v;
}

// A state read back as a digit ("0" off, any other digit on); silent like the other
// immediate-command reads.
void ReadDigitState(int code, const char* label, bool& value) {
    int v = 0;
    if (ReadItem(code, 0, label, Quiet::Yes, [&](Reader& in) { v = in.digit(line::FrameHeader, "the state"); }))
        value = v != 0;
}

// A byte in its form of hexadecimal digits behind the header.
void SendHexByte(int code, const char* label, uint8_t value, const line::Form& form) {
    Bytes f = NewFrame(code, 0);
    Fields w{f};
    w.hex(line::FrameHeader, value, form);
    Send(f, w.ok, label);
}

void ReadHexByte(int code, const char* label, const char* field, const line::Form& form, uint8_t& value) {
    int v = 0;
    if (ReadItem(code, 0, label, Quiet::No, [&](Reader& in) { v = in.hex(line::FrameHeader, form, field); }))
        value = uint8_t(v);
}

// What a record built, in its form behind the header.
void SendData(int code, const char* label, int sub, const std::string& Data, const line::Form& form) {
    Bytes f = NewFrame(code, 0);
    Fields w{f};
    f[line::SubIndexAt] = w.sub(sub);
    w.text(line::FrameHeader, Data, form);
    Send(f, w.ok, label);
}

void ReadData(int code, const char* label, int sub, std::string& Data, const line::Form& form) {
    std::string data;
    if (ReadItem(code, sub, label, Quiet::No, [&](Reader& in) { data = in.text(line::FrameHeader, form); })) Data = data;
}

// ---------------------------------------------------------------- timed texts

// The item frames of PSN, PSN page and RT: the sub-index Index, RotationTime as a decimal pair
// at `pos`, then Data in its form. `f` comes with everything else in place.
void SendTimedText(Bytes f, const char* label, int16_t Index, std::size_t pos, int16_t RotationTime,
                   const std::string& Data, const line::Form& form) {
    Fields w{f};
    f[line::SubIndexAt] = w.sub(Index);
    w.decimalPair(pos, RotationTime);
    w.text(pos + line::DecimalPair.width, Data, form);
    Send(f, w.ok, label);
}

// The read of such an item: RotationTime first, then Data.
void ReadTimedText(const Bytes& request, const char* label, std::size_t pos, const line::Form& form,
                   int16_t& RotationTime, std::string& Data, const std::string& item) {
    int rotation = 0;
    std::string data;
    if (ReadReply(request, label, Quiet::No, [&](Reader& in) {
            if (!item.empty()) in.what = std::string(label) + ": " + item + " of the coder";
            rotation = in.decimalPair(pos, "the rotation time");
            data = in.text(pos + line::DecimalPair.width, form);
        })) {
        RotationTime = int16_t(rotation);
        Data = data;
    }
}

// ---------------------------------------------------------------- dates

// Date from year, month and day with carry-over of months and days beyond their range.
std::chrono::sys_days CarryDate(int year, int month, int day) {
    using namespace std::chrono;
    int m0 = month - 1;
    int yearCarry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 -= yearCarry * 12;
    const year_month_day first{std::chrono::year{year + yearCarry}, std::chrono::month{unsigned(m0 + 1)},
                               std::chrono::day{1}};
    return sys_days{first} + days{day - 1};
}

DateTime ToDateTime(std::chrono::sys_days d, int minutesOfDay) {
    using namespace std::chrono;
    d += days{minutesOfDay / 1440};
    const int rest = minutesOfDay % 1440;
    const year_month_day ymd{d};
    DateTime t;
    t.year = int(ymd.year());
    t.month = int(unsigned(ymd.month()));
    t.day = int(unsigned(ymd.day()));
    t.hour = rest / 60;
    t.minute = rest % 60;
    t.second = 0;
    return t;
}

// The days of the month of a date.
int DaysOfMonth(std::chrono::sys_days d) {
    using namespace std::chrono;
    const year_month_day ymd{d};
    return int(unsigned(year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day()));
}

// A two-digit year: 2000 + yy below 30, else 1900 + yy.
int FullYear(int yy) { return yy < line::CtFirstYear % 100 ? 2000 + yy : 1900 + yy; }

// The number that text spells: blanks ignored, reading stops at the first character that
// cannot continue a number, no digits gives 0; rounded half to even.
int16_t NumberValue(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\t') clean.push_back(c);
    double value = 0, scale = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) negative = clean[i++] == '-';
    for (; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c >= '0' && c <= '9') {
            if (scale == 0)
                value = value * 10 + (c - '0');
            else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return int16_t(std::nearbyint(negative ? -value : value));
}

}  // namespace

// ====================================================================== station values

namespace {
constexpr std::size_t PiCountryAt = line::FrameHeader;
constexpr std::size_t PiCoverageAt = line::After(PiCountryAt, line::PiCountry);
constexpr std::size_t PiProgrammeAt = line::After(PiCoverageAt, line::PiCoverage);
}  // namespace

void SendPi(int16_t Country, int16_t Coverage, int16_t ProgramNum) {
    // The four hex digits of the PI code: one each for Country and Coverage, two for the
    // programme number.
    Bytes f = NewFrame(command::Pi, 0);
    Fields w{f};
    w.hex(PiCountryAt, Country, line::PiCountry);
    w.hex(PiCoverageAt, Coverage, line::PiCoverage);
    w.hex(PiProgrammeAt, ProgramNum, line::PiProgramme);
    Send(f, w.ok, "PI");
}

void ReadPi(int16_t& Country, int16_t& Coverage, int16_t& ProgramNum) {
    int c = 0, v = 0, p = 0;
    if (ReadItem(command::Pi, 0, "PI", Quiet::No, [&](Reader& in) {
            c = in.hex(PiCountryAt, line::PiCountry, "the country code");
            v = in.hex(PiCoverageAt, line::PiCoverage, "the coverage");
            p = in.hex(PiProgrammeAt, line::PiProgramme, "the programme number");
        })) {
        Country = int16_t(c);
        Coverage = int16_t(v);
        ProgramNum = int16_t(p);
    }
}

void SendTp(bool Tp) { SendFlag(command::Tp, "TP", 0, Tp); }

void ReadTp(bool& Tp) { ReadFlag(command::Tp, "TP", 0, {}, "the TP flag", Tp); }

void SendDi(int16_t Di) {
    Bytes f = NewFrame(command::Di, 0);
    Fields w{f};
    w.hex(line::FrameHeader, Di & int(line::DiCode.max), line::DiCode);
    Send(f, w.ok, "DI");
}

void ReadDi(int16_t& Di) {
    int v = 0;
    if (ReadItem(command::Di, 0, "DI", Quiet::No, [&](Reader& in) { v = in.hex(line::FrameHeader, line::DiCode, "the DI"); }))
        Di = int16_t(v);
}

void SendCt(const DateTime& DateValue, int16_t DayOfWeek, int16_t DatePsn, int16_t HourPsn, int16_t CtOffset) {
    Bytes f = NewFrame(command::Ct, 0);
    Fields w{f};
    // Two digits carry the year: a year they do not bring back as itself has no form.
    if (DateValue.year < line::CtFirstYear || DateValue.year > line::CtLastYear) w.ok = false;
    w.decimalPair(3, DateValue.year % 100);
    w.decimalPair(5, DateValue.month);
    w.decimalPair(7, DateValue.day);
    w.digit(9, DayOfWeek);
    w.decimalPair(10, DateValue.hour);
    w.decimalPair(12, DateValue.minute);
    w.decimalPair(14, DatePsn);
    w.decimalPair(16, HourPsn);
    w.decimalPair(18, CtOffset - int(line::CtOffset.min));
    Send(f, w.ok, "CT");
}

void ReadCt(DateTime& DateValue, int16_t& DayOfWeek, int16_t& DatePsn, int16_t& HourPsn, int16_t& CtOffset) {
    int yy = 0, mm = 0, dd = 0, dow = 0, hh = 0, mi = 0, datePsn = 0, hourPsn = 0, offset = 0;
    ReadAsReport report;  // the date and time values beyond their fields, in the reply's one message
    if (!ReadItem(command::Ct, 0, "CT", Quiet::No, [&](Reader& in) {
            yy = in.decimalPair(3, "the year");
            mm = in.decimalPair(5, "the month");
            dd = in.decimalPair(7, "the day");
            dow = in.digit(9, "the weekday");
            hh = in.decimalPair(10, "the hour");
            mi = in.decimalPair(12, "the minute");
            datePsn = in.decimalPair(14, "the Date PSN");
            hourPsn = in.decimalPair(16, "the Hour PSN");
            offset = in.decimalPair(18, "the CT Offset in half hours");
        }))
        return;
    // Everything decoded: write all of it. A date or time value beyond its field carries over as
    // date arithmetic does, and is said with the clock time it gives. A date carried beyond the
    // years two digits bring back (1930 to 2029) would go out again as another date a hundred
    // years off: it is read as the nearest day within them, at the time read, and said.
    const DateTime carried = ToDateTime(CarryDate(FullYear(yy), mm, dd), hh * 60 + mi);
    DateTime read = carried;
    if (carried.year > line::CtLastYear) read = DateTime{line::CtLastYear, 12, 31, carried.hour, carried.minute, 0};
    if (carried.year < line::CtFirstYear) read = DateTime{line::CtFirstYear, 1, 1, carried.hour, carried.minute, 0};
    char readAs[32];
    std::snprintf(readAs, sizeof readAs, "%02d-%02d-%04d %02d:%02d", read.day, read.month, read.year, read.hour,
                  read.minute);
    // The days of the month the day is counted in: the month's, after a month beyond its field
    // has carried over.
    const int daysOfMonth = DaysOfMonth(CarryDate(FullYear(yy), mm, 1));
    const struct {
        const char* field;
        int held, lowest, highest;
    } clock[] = {{"the year", yy, 0, 99},         {"the month", mm, 1, 12}, {"the day", dd, 1, daysOfMonth},
                 {"the hour", hh, 0, 23},         {"the minute", mi, 0, 59}};
    for (const auto& f : clock)
        if (f.held < f.lowest || f.held > f.highest)
            report.ReadAs("CT: the coder", f.field, std::to_string(f.held),
                          std::to_string(f.lowest) + " to " + std::to_string(f.highest), readAs);
    if (read.year != carried.year) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%02d-%04d", carried.day, carried.month, carried.year);
        report.ReadAs("CT: the coder", "the date", date,
                      "01-01-" + std::to_string(line::CtFirstYear) + " to 31-12-" + std::to_string(line::CtLastYear),
                      readAs);
    }
    DateValue = read;
    DayOfWeek = int16_t(dow);
    DatePsn = int16_t(datePsn);
    HourPsn = int16_t(hourPsn);
    CtOffset = int16_t(offset + line::CtOffset.min);
}

void SendEcc(uint8_t Ecc) { SendHexByte(command::Ecc, "ECC", Ecc, line::EccCode); }

void ReadEcc(uint8_t& Ecc) { ReadHexByte(command::Ecc, "ECC", "the ECC", line::EccCode, Ecc); }

void SendLic(uint8_t Lic) { SendHexByte(command::Lic, "LIC", Lic, line::LicCode); }

void ReadLic(uint8_t& Lic) { ReadHexByte(command::Lic, "LIC", "the LIC", line::LicCode, Lic); }

void SendPty(int16_t Pty) {
    Bytes f = NewFrame(command::Pty, 0);
    Fields w{f};
    w.hex(line::FrameHeader, Pty, line::PtyCode);
    Send(f, w.ok, "PTY");
}

void ReadPty(int16_t& Pty) {
    int v = 0;
    if (ReadItem(command::Pty, 0, "PTY", Quiet::Yes, [&](Reader& in) { v = in.hex(line::FrameHeader, line::PtyCode, "the PTY"); }))
        Pty = int16_t(v);
}

void SendTa(bool Ta) { SendFlag(command::Ta, "TA", 0, Ta); }

void ReadTa(bool& Ta) { ReadDigitState(command::Ta, "TA", Ta); }

void SendMs(bool Music) { SendFlag(command::Ms, "MS", 0, Music); }

void ReadMs(bool& Music) { ReadDigitState(command::Ms, "MS", Music); }

void SendAddress(const std::string& Code, bool IsNew) {
    Bytes f = NewFrame(command::Address, IsNew ? 1 : 0);
    Fields w{f};
    w.text(line::FrameHeader, Code, line::Address);
    if (!w.ok) {
        LastError = RefusedValueError;
        AddressSent = false;
        Report("Address");
        return;
    }
    SendFrame(f);
    AddressSent = LastError == linkerror::Ok;
    if (LastError != linkerror::Ok) Report("Address");
}

// ====================================================================== service lists

void SendPsn(int16_t Index, int16_t RotationTime, const std::string& Data) {
    SendTimedText(NewFrame(command::Psn, 0), "PSN", Index, line::FrameHeader, RotationTime, Data, line::PsnName);
}

void ReadPsn(int16_t Index, int16_t& RotationTime, std::string& Data, const std::string& Item) {
    if (SubIndexFits(Index, "PSN"))
        ReadTimedText(NewRequest(command::Psn, uint8_t(Index)), "PSN", line::FrameHeader, line::PsnName, RotationTime,
                      Data, Item);
}

namespace {
uint8_t PageCharacter(uint8_t page) { return uint8_t('0' + (page & line::PageCharacter.max)); }
// The page frames: the page character behind the header, then the rotation time and the name.
constexpr std::size_t PageTimedTextAt = line::After(line::FrameHeader, line::PageCharacter);
}  // namespace

void SendPsnPage(uint8_t Page, int16_t Index, int16_t RotationTime, const std::string& Data) {
    Bytes f = NewFrame(command::PsnPage, 0);
    f[line::FrameHeader] = PageCharacter(Page);
    SendTimedText(f, "PSNPage", Index, PageTimedTextAt, RotationTime, Data, line::PsnName);
}

void ReadPsnPage(uint8_t Page, int16_t Index, int16_t& RotationTime, std::string& Data, const std::string& Item) {
    if (!SubIndexFits(Index, "PSNPage")) return;
    const Bytes request = NewRequest(command::PsnPage, uint8_t(Index), std::string(1, char(PageCharacter(Page))));
    ReadTimedText(request, "PSNPage", PageTimedTextAt, line::PsnName, RotationTime, Data, Item);
}

void SendPsnPageActive(uint8_t Page) {
    Bytes f = NewFrame(command::PsnPageActive, 0);
    f[line::FrameHeader] = PageCharacter(Page);
    Send(f, true, "PSNPageActive");
}

void ReadPsnPageActive(uint8_t& Page) {
    int v = 0;
    if (ReadItem(command::PsnPageActive, 0, "PSNPageActive", Quiet::No, [&](Reader& in) {
            v = in.r[line::FrameHeader] - '0';
            if (!line::PageCharacter.Carries(v)) in.noNumber(line::FrameHeader, line::PageCharacter.width, "the active page");
        }))
        Page = uint8_t(v);
}

namespace {
// The plan entry's values in the frame's order: the enable flag (value 0), the values of two
// digits (1 to 5), the weekday flags (6 to 12), the page (13).
constexpr std::size_t PlanEnableAt = line::FrameHeader;
constexpr std::size_t PlanDigitsAt = line::After(PlanEnableAt, line::Flag);
constexpr std::size_t PlanFirstWeekday = 1 + line::PlanTwoDigitValues;
constexpr std::size_t PlanPageValue = PlanFirstWeekday + line::PlanWeekdays;
constexpr std::size_t PlanWeekdaysAt = PlanDigitsAt + line::PlanTwoDigitValues * line::TwoDigits.width;
constexpr std::size_t PlanPageAt = PlanWeekdaysAt + line::PlanWeekdays * line::Flag.width;
static_assert(PlanPageValue + 1 == line::PlanValues, "the page is the entry's last value");
// Where value k of the entry stands in the frame.
constexpr std::size_t PlanValueAt(std::size_t k) {
    return k == 0                  ? PlanEnableAt
           : k < PlanFirstWeekday  ? PlanDigitsAt + (k - 1) * line::TwoDigits.width
           : k < PlanPageValue     ? PlanWeekdaysAt + (k - PlanFirstWeekday) * line::Flag.width
                                   : PlanPageAt;
}
}  // namespace

void SendPsnPlan(int16_t Plan, const Bytes& Values) {
    Bytes f = NewFrame(command::PsnPlan, 0);
    Fields w{f};
    f[line::SubIndexAt] = w.sub(Plan);
    if (Values.size() < line::PlanValues) return Refuse("PSNPlan");
    w.flag(PlanEnableAt, Values[0] % 2 == 1);
    for (std::size_t k = 1; k < PlanFirstWeekday; ++k) w.twoDigits(PlanValueAt(k), Values[k]);
    for (std::size_t k = PlanFirstWeekday; k < PlanPageValue; ++k) w.flag(PlanValueAt(k), Values[k] % 2 == 1);
    w.hex(PlanPageAt, Values[PlanPageValue], line::PlanPage);
    Send(f, w.ok, "PSNPlan");
}

namespace {
// The plan entry's values in the order of the frame, as the messages name them.
const char* const PlanValueFields[line::PlanValues] = {"the enable", "the hour", "the minute", "the day", "the month", "the year",
                                         "the Mo",     "the Tu",   "the We",     "the Th",  "the Fr",    "the Sa",
                                         "the Su",     "the PSN Page"};
}  // namespace

void ReadPsnPlan(int16_t Plan, Bytes& Values, const std::string& Item) {
    Bytes v(line::PlanValues, 0);
    if (!ReadItem(command::PsnPlan, Plan, "PSNPlan", Quiet::No, [&](Reader& in) {
            if (!Item.empty()) in.what = "PSNPlan: " + Item + " of the coder";
            v[0] = uint8_t(in.digit(PlanEnableAt, PlanValueFields[0]));
            for (std::size_t k = 1; k < PlanFirstWeekday; ++k)
                v[k] = uint8_t(in.decimalDigits(PlanValueAt(k), int(line::TwoDigits.width), PlanValueFields[k]));
            for (std::size_t k = PlanFirstWeekday; k < PlanPageValue; ++k)
                v[k] = uint8_t(in.digit(PlanValueAt(k), PlanValueFields[k]));
            // The page comes as two hexadecimal digits ("0A" for 10) or with the page
            // character of the page frames ("0" + page, so ":" for 10) as its low digit.
            int page = 0;
            for (std::size_t pos = PlanPageAt; pos < PlanPageAt + line::PlanPage.width; ++pos) {
                const uint8_t c = in.r[pos];
                int d = HexDigit(c);
                if (c >= ':' && c <= '?') d = c - '0';
                if (d < 0) {
                    in.noNumber(PlanPageAt, line::PlanPage.width, PlanValueFields[PlanPageValue]);
                    break;
                }
                page = page * 16 + d;
            }
            v[PlanPageValue] = uint8_t(page);
        }))
        return;
    Values = v;
}

namespace {
// The PIN index travels as the sub-index (its low byte) and one hex digit above it
// (line::PinIndex); a larger one would address another item.
constexpr int SubIndexValues = int(line::SubIndex.max) + 1;
uint8_t PinLowByte(int16_t Index) { return uint8_t(Index % SubIndexValues); }
char PinHighDigit(int16_t Index) { return IntToHex(Index / SubIndexValues, int(line::PinIndexHigh.width))[0]; }
// Behind the header: the index's high digit, the issued flag, the programme type, the code.
constexpr std::size_t PinHighAt = line::FrameHeader;
constexpr std::size_t PinIssuedAt = line::After(PinHighAt, line::PinIndexHigh);
constexpr std::size_t PinTypeAt = line::After(PinIssuedAt, line::Flag);
constexpr std::size_t PinCodeAt = line::After(PinTypeAt, line::PtyCode);
static_assert(line::SubIndex.width + line::PinIndexHigh.width == line::PinIndex.width, "the index in its two parts");
}  // namespace

void SendPin(int16_t Index, int16_t MonthDay, const DateTime& Time, int16_t ProgramType, bool Issued) {
    Bytes f = NewFrame(command::Pin, 0);
    Fields w{f};
    if (!line::PinIndex.Carries(Index)) w.ok = false;
    else {
        f[line::SubIndexAt] = PinLowByte(Index);
        f[PinHighAt] = uint8_t(PinHighDigit(Index));
    }
    w.flag(PinIssuedAt, Issued);
    w.hex(PinTypeAt, ProgramType, line::PtyCode);
    // The day, hour and minute each in their bits of the programme item number.
    if (!line::PinDay.Carries(MonthDay) || !line::PinHour.Carries(Time.hour) || !line::PinMinute.Carries(Time.minute))
        w.ok = false;
    else w.put(PinCodeAt, PinToHex(MonthDay, Time));
    Send(f, w.ok, "PIN");
}

void ReadPin(int16_t Index, int16_t& MonthDay, DateTime& Time, int16_t& ProgramType, bool& Issued,
             const std::string& Item) {
    if (!line::PinIndex.Carries(Index)) return Refuse("PIN");
    const std::string high(1, PinHighDigit(Index));
    bool issued = false;
    int type = 0, v = 0;
    const std::string what = "PIN: " + (Item.empty() ? "entry " + std::to_string(Index) : Item) + " of the coder";
    if (!ReadReply(NewRequest(command::Pin, PinLowByte(Index), high), "PIN", Quiet::No, [&](Reader& in) {
            in.what = what;
            issued = in.flag(PinIssuedAt, "the issued flag");
            type = in.hex(PinTypeAt, line::PtyCode, "the Program Type");
            v = in.hex(PinCodeAt, line::PinCode, "the PIN code");
        }))
        return;
    // The parts as their bits give them: whether they make a day and a time of day is the
    // record's to judge.
    DateTime time = TimeOnlyDate;
    time.hour = int(line::Unpacked(line::PinHour, v));
    time.minute = int(line::Unpacked(line::PinMinute, v));
    Issued = issued;
    ProgramType = int16_t(type);
    MonthDay = int16_t(line::Unpacked(line::PinDay, v));
    Time = time;
}

void SendAf(int16_t List, const Bytes& Codes) {
    Bytes f = NewFrame(command::Af, 0);
    Fields w{f};
    f[line::SubIndexAt] = w.sub(List);
    if (Codes.size() < line::AfCodeCount) return Refuse("AF");
    for (std::size_t i = 0; i < line::AfCodeCount; ++i)
        w.hex(line::FrameHeader + i * line::AfCode.width, Codes[i], line::AfCode);
    Send(f, w.ok, "AF");
}

void ReadAf(int16_t List, Bytes& Codes, const std::string& Item) {
    Bytes codes(line::AfCodeCount, 0);
    // The codes as the messages name them: "code 5 of 26".
    std::string fields[line::AfCodeCount];
    for (std::size_t i = 0; i < line::AfCodeCount; ++i)
        fields[i] = "code " + std::to_string(i + 1) + " of " + std::to_string(line::AfCodeCount);
    if (ReadItem(command::Af, List, "AF", Quiet::No, [&](Reader& in) {
            if (!Item.empty()) in.what = "AF: " + Item + " of the coder";
            for (std::size_t i = 0; i < line::AfCodeCount; ++i)
                codes[i] = uint8_t(in.hex(line::FrameHeader + i * line::AfCode.width, line::AfCode, fields[i].c_str()));
        }))
        Codes = codes;
}

void SendPtyn(const std::string& Name, uint8_t Pty) {
    Bytes f = NewFrame(command::Ptyn, uint8_t(Pty & line::PtynIndex.max));
    Fields w{f};
    w.text(line::FrameHeader, Name, line::PtynName);
    Send(f, w.ok, "PTYN");
}

void ReadPtyn(std::string& Name, uint8_t Pty) {
    std::string name;
    if (ReadItem(command::Ptyn, Pty & int(line::PtynIndex.max), "PTYN", Quiet::Yes,
                 [&](Reader& in) { name = in.text(line::FrameHeader, line::PtynName); }))
        Name = name;
}

void SendRt(int16_t Index, int16_t RotationTime, const std::string& Data) {
    SendTimedText(NewFrame(command::Rt, 0), "RT", Index, line::FrameHeader, RotationTime, Data, line::RtText);
}

void ReadRt(int16_t Index, int16_t& RotationTime, std::string& Data, const std::string& Item) {
    if (SubIndexFits(Index, "RT"))
        ReadTimedText(NewRequest(command::Rt, uint8_t(Index)), "RT", line::FrameHeader, line::RtText, RotationTime, Data,
                      Item);
}

// ====================================================================== networks, channels, groups

std::string GroupName(int16_t Group) {
    char name[24];
    std::snprintf(name, sizeof name, "Group%02d%c", Group % line::GroupTypes, Group < line::GroupTypes ? 'A' : 'B');
    return name;
}

namespace {
constexpr std::size_t GroupActiveAt = line::After(line::FrameHeader, line::Digit);
constexpr std::size_t GroupRepetitionsAt = line::After(GroupActiveAt, line::Flag);
}  // namespace

void SendGroupEnable(int16_t Group, bool Active, int16_t Repetitions) {
    Bytes f = NewFrame(command::GroupEnable, 0);
    Fields w{f};
    f[line::SubIndexAt] = w.sub(Group);
    // A "0" behind the header, then the flag and the repetitions.
    f[line::FrameHeader] = '0';
    w.flag(GroupActiveAt, Active);
    w.hex(GroupRepetitionsAt, Repetitions, line::Repetitions);
    Send(f, w.ok, "Enable");
}

void ReadGroupEnable(int16_t Group, bool& Active, int16_t& Repetitions, const std::string& Item) {
    bool active = false;
    int repetitions = 0;
    if (ReadItem(command::GroupEnable, Group, "Enable", Quiet::No, [&](Reader& in) {
            in.what = "Enable: " + (Item.empty() ? GroupName(Group) : Item) + " of the coder";
            active = in.flag(GroupActiveAt, "the enable flag");
            repetitions = in.hex(GroupRepetitionsAt, line::Repetitions, "the repetitions");
        })) {
        Active = active;
        Repetitions = int16_t(repetitions);
    }
}

namespace {
constexpr std::size_t TdcDataAt = line::After(line::FrameHeader, line::Flag);
}  // namespace

void SendTdc(int16_t Channel, const std::string& Data, bool Active) {
    Bytes f = NewFrame(command::Tdc, 0);
    Fields w{f};
    f[line::SubIndexAt] = w.sub(Channel);
    w.flag(line::FrameHeader, Active);
    w.text(TdcDataAt, Data, line::TdcData);
    Send(f, w.ok, "TDC");
}

void ReadTdc(int16_t Channel, std::string& Data, bool& Active, const std::string& Item) {
    bool active = false;
    std::string data;
    if (ReadItem(command::Tdc, Channel, "TDC", Quiet::No, [&](Reader& in) {
            if (!Item.empty()) in.what = "TDC: " + Item + " of the coder";
            active = in.flag(line::FrameHeader, "the On flag");
            data = in.text(TdcDataAt, line::TdcData);
        })) {
        Active = active;
        Data = data;
    }
}

namespace {
constexpr int IhBlockSize = int(line::IhBlock.width);
constexpr int IhBlocks = int(line::IhPage.width / line::IhBlock.width);
static_assert(std::size_t(IhBlocks * IhBlockSize) == line::IhPage.width, "the blocks carry the page");
// Behind the code and the block's number: the page's number, then its characters or its rotation time.
constexpr std::size_t IhFieldsAt = line::After(line::FrameHeader, line::IhPageNumber);
constexpr double IhPause = 0.2;
}  // namespace

void SendIh(int32_t Page, const std::string& Text, int16_t RotationTime) {
    if (!line::IhPageNumber.Carries(Page) || !line::IhRotation.Carries(RotationTime)) return Refuse("IH");
    std::string page = Text.substr(0, line::IhPage.width);
    page.resize(line::IhPage.width, line::IhPage.fill);
    const std::string ppp = IntToHex(Page, int(line::IhPageNumber.width));
    for (int b = 0; b < IhBlocks; ++b) {
        Bytes f = NewFrame(command::Ih, uint8_t(b));
        Fields w{f};
        w.put(line::FrameHeader, ppp);
        w.put(IhFieldsAt, page.substr(std::size_t(b) * IhBlockSize, IhBlockSize));
        SendFrame(f);
        if (LastError != linkerror::Ok) return Report("IH");
        DoEvents();
    }
    Bytes f = NewFrame(command::Ih, uint8_t(line::IhClosingSend), command::IhClosingFrameSize);
    Fields w{f};
    w.put(line::FrameHeader, ppp);
    char rotation[16];
    std::snprintf(rotation, sizeof rotation, "%0*d", int(line::IhRotation.width), int(RotationTime));
    w.put(IhFieldsAt, rotation);
    SendFrame(f);
    if (LastError != linkerror::Ok) Report("IH");
    Delay(IhPause);
}

void ReadIh(int32_t Page, std::string& Text, int16_t& RotationTime, const std::string& Item) {
    if (!line::IhPageNumber.Carries(Page)) return Refuse("IH");
    const std::string ppp = IntToHex(Page, int(line::IhPageNumber.width));
    std::string text;
    for (int b = 0; b < IhBlocks; ++b) {
        DoEvents();
        Bytes reply(ReplySize(command::Ih), 0);
        if (!Exchange(NewRequest(command::Ih, uint8_t(b), ppp), reply, "IH", Quiet::No)) return;
        text.append(reply.begin() + IhFieldsAt, reply.begin() + IhFieldsAt + IhBlockSize);
        Delay(IhPause);
    }
    Bytes reply(command::IhClosingFrameSize, 0);
    if (!Exchange(NewRequest(command::Ih, uint8_t(line::IhClosingRequest), ppp + std::string(line::IhRotation.width, ' ')),
                  reply, "IH", Quiet::No))
        return;
    // Four decimal digits carry every rotation time a page takes (blanks among them are read
    // past): any other character there makes the field no number, whatever digits come before
    // it; the page is then not taken, and the field named.
    const std::string rotation(reply.begin() + IhFieldsAt, reply.begin() + IhFieldsAt + line::IhRotation.width);
    const bool digits = std::all_of(rotation.begin(), rotation.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '\t'; });
    if (!digits) {
        LastError = linkerror::WrongSize;
        ReadAsReport report;
        report.NoNumber("IH: " + (Item.empty() ? "page " + std::to_string(Page) : Item) + " of the coder",
                        "the rotation time", rotation);
        return;
    }
    Text = text;
    RotationTime = NumberValue(rotation);
}

void SendEon(int16_t Index, const std::string& Data) { SendData(command::Eon, "EON", Index, Data, line::EonEntry); }

void ReadEon(int16_t Index, std::string& Data) { ReadData(command::Eon, "EON", Index, Data, line::EonEntry); }

void SendEonTa(int16_t Index, bool Ta) { SendFlag(command::EonTa, "EON-TA", Index, Ta); }

void ReadEonTa(int16_t Index, bool& Ta, const std::string& Item) {
    ReadFlag(command::EonTa, "EON-TA", Index, Item.empty() ? "network " + std::to_string(Index) : Item, "the TA flag", Ta);
}

namespace {
// Behind the header: the LA, EG and IL flags, then the linkage set number.
constexpr std::size_t LiLaAt = line::FrameHeader;
constexpr std::size_t LiEgAt = line::After(LiLaAt, line::Flag);
constexpr std::size_t LiIlAt = line::After(LiEgAt, line::Flag);
constexpr std::size_t LiSetNumberAt = line::After(LiIlAt, line::Flag);
}  // namespace

void SendLi(bool La, bool Egi, bool Il, int16_t Lsn) {
    Bytes f = NewFrame(command::Li, 0);
    Fields w{f};
    w.flag(LiLaAt, La);
    w.flag(LiEgAt, Egi);
    w.flag(LiIlAt, Il);
    w.hex(LiSetNumberAt, Lsn, line::LiSetNumber);
    Send(f, w.ok, "LI");
}

void ReadLi(bool& La, bool& Egi, bool& Il, int16_t& Lsn) {
    bool la = false, egi = false, il = false;
    int lsn = 0;
    if (ReadItem(command::Li, 0, "LI", Quiet::No, [&](Reader& in) {
            la = in.flag(LiLaAt, "the LA flag");
            egi = in.flag(LiEgAt, "the EG flag");
            il = in.flag(LiIlAt, "the IL flag");
            lsn = in.hex(LiSetNumberAt, line::LiSetNumber, "the linkage set number");
        })) {
        La = la;
        Egi = egi;
        Il = il;
        Lsn = int16_t(lsn);
    }
}

void SendTmcSystem(const std::string& Data) { SendData(command::TmcSystem, "TMC System", 0, Data, line::TmcSystem); }

void ReadTmcSystem(std::string& Data) { ReadData(command::TmcSystem, "TMC System", 0, Data, line::TmcSystem); }

void SendTmc(int16_t Index, const std::string& Data) { SendData(command::Tmc, "TMC", Index, Data, line::TmcMessage); }

void ReadTmc(int16_t Index, std::string& Data) { ReadData(command::Tmc, "TMC", Index, Data, line::TmcMessage); }

// ====================================================================== list sizes

void ReadRtNum(int16_t& Count) { ReadCount(command::RtCount, "RTnum", line::ListSize, Attempts, Quiet::Yes, Count); }
void ReadPinNum(int16_t& Count) { ReadCount(command::PinCount, "PINnum", line::ListSize, Attempts, Quiet::Yes, Count); }
void ReadAfNum(int16_t& Count) { ReadCount(command::AfCount, "AFnum", line::ListSize, Attempts, Quiet::No, Count); }
void ReadIhNum(int16_t& Count) { ReadCount(command::IhCount, "IHnum", line::IhListSize, 1, Quiet::No, Count); }
void ReadPsnNum(int16_t& Count) { ReadCount(command::PsnCount, "PSNnum", line::ListSize, Attempts, Quiet::No, Count); }
void ReadEonNum(int16_t& Count) { ReadCount(command::EonCount, "EONnum", line::ListSize, Attempts, Quiet::No, Count); }
void ReadPsnPageNumber(int16_t& Count) { ReadCount(command::PsnPageCount, "PSNPageNumber", line::PageListSize, Attempts, Quiet::No, Count); }
void ReadPsnPlanNumber(int16_t& Count) { ReadCount(command::PsnPlanCount, "PSNPlanNumber", line::ListSize, Attempts, Quiet::No, Count); }
void ReadTmcNum(int16_t& Count) { ReadCount(command::TmcCount, "TMCnum", line::ListSize, Attempts, Quiet::No, Count); }

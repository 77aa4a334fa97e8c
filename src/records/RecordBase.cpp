/*
 * Implements the helpers that every feature record shares: index checks, list-size negotiation
 * with the coder, item names for messages, locale-independent parsing and formatting of file
 * values, and the gathering of what a save cannot keep. NegotiateListSize relies on two scoped
 * registries held in file-level pointers. A CoderCountsInUse lends earlier coder counts, and a
 * OneAskEach caches each count question's answer and LastError. In both, the outermost object
 * creates the registry and deletes it, while nested ones leave it alone. SaveReport objects share
 * a live count and a list of lines, and the last one to go hands the lines to one message shown
 * once the file is written.
 */
#include "records/RecordBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "link/CommandTable.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/RecordFields.h"

namespace record {

// A negative index is refused before the cast; with size 32, index 31 passes and 32 throws.
void CheckIndex(long index, std::size_t size) {
    if (index < 0 || std::size_t(index) >= size) throw SubscriptError();
}

// A modem link is decided by its hook state alone; Satellite, LinkOk and the feature flag are then
// not consulted.
bool CoderCanAnswer(bool featureEnabled) {
    const ConfigData& config = *TheConfigData;
    if (config.Modem()) return config.ModemHookOn();
    return !config.Satellite() && LinkOk && featureEnabled;
}

namespace {
// A function-local static, so ListSizeKey objects constructed during static initialisation in
// other files find the vector already built.
std::vector<std::pair<std::string, std::string>>& ListSizeKeys() {
    static std::vector<std::pair<std::string, std::string>> keys;
    return keys;
}
}  // namespace

ListSizeKey::ListSizeKey(std::string sectionName, std::string keyName, int16_t defaultCount, int16_t largest)
    : section(std::move(sectionName)), key(std::move(keyName)), builtInDefault(defaultCount), maxEntries(largest) {
    // Registration only appends; a section and key registered twice is simply matched twice by
    // IsListSizeKey.
    ListSizeKeys().emplace_back(section, key);
}

bool IsListSizeKey(const std::string& section, const std::string& key) {
    return std::any_of(ListSizeKeys().begin(), ListSizeKeys().end(), [&](const auto& known) {
        return SameName(known.first, section) && SameName(known.second, key);
    });
}

int16_t ReadStoredCount(const ListSizeKey& key) {
    const std::string value = ReadIni(key.section, key.key);
    if (value.empty()) return key.builtInDefault;
    // A count that is no number counts as absent; one beyond what the frames can address is cut
    // to the largest list they can.
    auto count = ParseWhole(value, -32768, 32767);
    if (!count) return key.builtInDefault;
    // Only the upper bound is applied here: "300" with maxEntries 256 gives 256, "abc" gives the
    // default, and "0" comes back as 0.
    return int16_t(std::min<long>(*count, key.maxEntries));
}

namespace {
// The coder counts lent while a CoderCountsInUse lives, by the key of their list.
std::vector<std::pair<const ListSizeKey*, int16_t>>* lentCounts = nullptr;

// A lent count is matched by the address of the ListSizeKey object, not by its section and key
// text; the first lent entry wins.
std::optional<int16_t> LentCoderCount(const ListSizeKey& key) {
    if (!lentCounts) return std::nullopt;
    for (const auto& [lentKey, count] : *lentCounts)
        if (lentKey == &key) return count;
    return std::nullopt;
}
}  // namespace

CoderCountsInUse::CoderCountsInUse() {
    // A nested instance finds the registry already made and leaves outer_ false, so its destructor
    // does not delete it.
    if (lentCounts) return;
    lentCounts = new std::vector<std::pair<const ListSizeKey*, int16_t>>();
    outer_ = true;
}

CoderCountsInUse::~CoderCountsInUse() {
    if (!outer_) return;
    delete lentCounts;
    lentCounts = nullptr;
}

void CoderCountsInUse::Lend(const ListSizeKey& key, const ListSize& list) {
    // Outside any CoderCountsInUse the count is dropped, and NegotiateListSize then starts from
    // the list's own coder count.
    if (lentCounts) lentCounts->emplace_back(&key, list.coderCount);
}

namespace {
// The list-size questions asked while a OneAskEach lives: the question, the count it gave (when
// it gave one) and the LastError it left.
struct Asked {
    void (*question)(int16_t&);
    int16_t count;
    int16_t error;
};
std::vector<Asked>* askedOnce = nullptr;

// Asks `readCount`, or takes the answer it gave already within the same OneAskEach.
void AskOnce(void (*readCount)(int16_t&), int16_t& count) {
    if (askedOnce) {
        for (const Asked& a : *askedOnce) {
            if (a.question != readCount) continue;
            // A cached failure leaves count as the caller had it, so KeepsCount behaves as on a
            // real failed read; LastError is restored either way.
            if (a.error == 0) count = a.count;
            LastError = a.error;
            return;
        }
    }
    readCount(count);
    // Failures are cached too, keyed by the function pointer, so a second record sizing a list by
    // the same question gets the same outcome.
    if (askedOnce) askedOnce->push_back({readCount, count, LastError});
}
}  // namespace

OneAskEach::OneAskEach() {
    if (askedOnce) return;
    askedOnce = new std::vector<Asked>();
    outer_ = true;
}

OneAskEach::~OneAskEach() {
    if (!outer_) return;
    delete askedOnce;
    askedOnce = nullptr;
}

int16_t NegotiateListSize(ListSize& list, const ListSizeKey& key, bool askCoder, void (*readCount)(int16_t&),
                          FailedCountRead onFailure) {
    // The lent count is put in place before asking, so that under KeepsCount a failed read keeps
    // the count of the record in use.
    if (const auto lent = LentCoderCount(key)) list.coderCount = *lent;
    if (askCoder) {
        AskOnce(readCount, list.coderCount);
        if (LastError != 0 && onFailure == FailedCountRead::MeansNoAnswer) list.coderCount = -1;
    } else {
        list.coderCount = -1;
    }
    list.storedCount = ReadStoredCount(key);
    // For example, coder -1 (not asked) and stored 12 give 12; coder 20 gives 20; the clamp then
    // keeps the result within 1 to maxEntries.
    int16_t size = FirstPositive(list.coderCount, list.storedCount, key.builtInDefault);
    list.size = std::clamp<int16_t>(size, 1, key.maxEntries);
    // A stored count that is not a whole number of entries the list can hold is saved as the size
    // in use: said with it. So is a count the coder's answer takes the place of.
    if (const std::string value = ReadIni(key.section, key.key); !value.empty()) {
        UnfitValues unfit(CurrentConfigFile());
        if (!PlainWhole(value, 1, key.maxEntries))
            unfit.Note(key.section, key.key, value, "1 to " + std::to_string(key.maxEntries),
                       "loaded as " + std::to_string(list.size));
        else if (list.coderCount > 0 && list.size != list.storedCount)
            unfit.Note(key.section, key.key, value, "the coder's list size", "loaded as " + std::to_string(list.size));
        unfit.Report();
    }
    return list.size;
}


// With word "RT" and digits 2, index 3 gives "RT 03"; with perColumn 16 and columns "AB", index 18
// is number 2 of column 1 with letter "B", and a column beyond the letters gets none.
std::string ItemNames::operator()(long index) const {
    if (perColumn <= 0) return std::string(word) + " " + Picture(index + first, digits);
    const long column = index / perColumn;
    std::string name = std::string(word) + " " + Picture(index % perColumn + first, digits);
    if (column >= 0 && std::size_t(column) < columns.size()) name += std::string(" ") + columns[std::size_t(column)];
    return name;
}

// For one column only the end's number follows "to"; in columns, 14 to 18 with perColumn 16 splits
// into 14 to 15 of A and 0 to 2 of B.
std::string ItemNames::Run(long from, long to) const {
    if (perColumn <= 0) {
        std::string run = (*this)(from);
        if (to > from) run += " to " + Picture(to + first, digits);
        return run;
    }
    std::string runs;
    for (long start = from; start <= to;) {
        const long end = std::min(to, (start / perColumn + 1) * perColumn - 1);
        if (!runs.empty()) runs += " and ";
        runs += (*this)(start);
        if (end > start) runs += " to " + (*this)(end);
        start = end + 1;
    }
    return runs;
}

// Expects ascending indices: [15, 20, 21, 22] gives runs 15 and 20 to 22; a repeated index starts
// a new run.
std::vector<std::string> IndexRuns(const std::vector<long>& indices, const ItemNames& names) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < indices.size();) {
        std::size_t last = i;
        while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1) ++last;
        runs.push_back(names.Run(indices[i], indices[last]));
        i = last + 1;
    }
    return runs;
}

void RejectReply(const std::string& label, bool silent) {
    LastError = linkerror::WrongSize;
    if (!silent) ReportSerialError(label);
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// Only spaces and tabs are removed; a CR or other whitespace stays.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits and at most one decimal separator ("." or ","), nothing else; "." in the result.
std::optional<std::string> NumberText(const std::string& raw) {
    // "1,5" becomes "1.5"; "." alone has no digits and "1e3" leaves characters over, so both are
    // refused and no exponent reaches ParseNumber from here.
    std::string text = Trim(raw);
    std::size_t i = 0, n = text.size(), digits = 0;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        text[i] = '.';
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0 || i != n) return std::nullopt;
    return text;
}
}  // namespace

// The files always use ".", whatever the process's locale (the GUI library adopts the desktop's,
// whose decimal mark may be a comma): the C library's strtod and printf would follow it.
std::optional<double> ParseDecimal(const std::string& text) {
    auto number = NumberText(text);
    if (!number) return std::nullopt;
    return ParseNumber(*number);
}

std::optional<float> ParseSingle(const std::string& text) {
    auto value = ParseDecimal(text);
    if (!value) return std::nullopt;
    // A double beyond float range becomes infinity here (1e39, say), which is refused.
    const float single = float(*value);
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

std::optional<double> ParseNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars does not accept a leading '+', so it is stepped over first.
    if (first != last && *first == '+') ++first;
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<long> ParseWhole(const std::string& text, long lo, long hi) {
    auto value = ParseDecimal(text);
    if (!value) return std::nullopt;
    // nearbyint rounds under the default rounding mode, to nearest with halves to even: "2.5"
    // gives 2 and "3.5" gives 4.
    double rounded = std::nearbyint(*value);
    if (!(rounded >= double(lo) && rounded <= double(hi))) return std::nullopt;
    return long(rounded);
}

// upper must already be in upper case; only text is converted, through unsigned char so bytes
// above 127 stay valid for toupper.
bool UpperCaseIs(const std::string& text, const std::string& upper) {
    return text.size() == upper.size() &&
           std::equal(text.begin(), text.end(), upper.begin(),
                      [](char c, char u) { return std::toupper(static_cast<unsigned char>(c)) == u; });
}

bool IsOn(const std::string& text) { return UpperCaseIs(text, "ON"); }

const char* OnOff(bool value) { return value ? "On" : "Off"; }

std::string Picture(long value, int digits) {
    // A save writes thousands of these: no formatted printing.
    char buf[32];
    // The magnitude is formed in unsigned arithmetic so the most negative long negates without
    // overflow; Picture(-5, 2) pads "5" to "05" after the sign, giving "-05".
    const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    const char* end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    const std::size_t length = std::size_t(end - buf);
    std::string text(value < 0 ? "-" : "");
    if (digits > 0 && length < std::size_t(digits)) text.append(std::size_t(digits) - length, '0');
    return text.append(buf, length);
}

std::string FixedPicture(double value, int whole, int decimals) {
    // -0.0 compares equal to 0 and is replaced by +0, so no "-0.000" is written.
    if (value == 0 || !std::isfinite(value)) value = 0;  // no sign on a negative zero
    char buf[512];
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // On a conversion error only the whole part is written, as zeros.
    if (error != std::errc()) return std::string(std::size_t(whole), '0');
    std::string text(buf, end);
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    // With no '.' (decimals 0) find gives npos and the text length is used; 98.8 with whole 3 has
    // 2 digits, so one '0' goes after any sign: "098.800".
    const std::size_t digits = std::min(text.find('.'), text.size()) - sign;
    if (digits < std::size_t(whole)) text.insert(sign, std::size_t(whole) - digits, '0');
    return text;
}

std::string ItemKey(const std::string& prefix, long index, int digits) { return prefix + Picture(index, digits); }

std::string FitText(const std::string& text, std::size_t width) {
    // FitText("Jazz", 8) gives "Jazz" plus four blanks; a longer text is cut at 8.
    std::string fitted = text.substr(0, width);
    fitted.resize(width, ' ');
    return fitted;
}

bool KeptAsText(const std::string& text) {
    // What a read gives back is stated once, where every write passes (profile::ReadBack).
    return !text.empty() && profile::ReadBack(text) == text;
}

// TailFrom("a;b;c;d;", 2, true) skips two separators to "c;d;" and drops the last ";", giving
// "c;d".
std::string TailFrom(const std::string& value, int index, bool closedBySeparator) {
    std::size_t start = 0;
    for (int field = 0; field < index; ++field) {
        std::size_t at = value.find(';', start);
        if (at == std::string::npos) return "";
        start = at + 1;
    }
    std::string tail = value.substr(start);
    if (closedBySeparator && !tail.empty() && tail.back() == ';') tail.pop_back();
    return tail;
}

namespace {
int saveReports = 0;                // SaveReport objects alive
std::vector<std::string> notKept;   // what they gather
}  // namespace

SaveReport::SaveReport() {
    // Only the first live SaveReport owns the LongValues gate.
    if (saveReports++ == 0) longValues_ = std::make_unique<profile::LongValues>();
}

SaveReport::~SaveReport() {
    if (longValues_) {
        // The keys a read will not give back whole lead: the file's values themselves change.
        std::vector<std::string> cut;
        for (const profile::WrittenKey& written : longValues_->Take())
            if (std::string line = LongValueText(written); !line.empty()) cut.push_back(std::move(line));
        longValues_.reset();
        // The outermost one's long-value lines go in front of the lines NotKeptBySave gathered.
        notKept.insert(notKept.begin(), std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
    }
    // Nothing is shown until the last SaveReport goes, and only when lines were gathered.
    if (--saveReports > 0 || notKept.empty()) return;
    // A file can hold many such values: the box shows the first ones, and its details every one.
    std::vector<std::string> lines = std::move(notKept);
    // A moved-from vector is left in an unspecified state, so the static list is emptied
    // explicitly for the next save.
    notKept.clear();
    // The message is handed to WhenWritten rather than shown here.
    profile::WhenWritten([lines = std::move(lines)] {
        ThePlatform().dialogs->listMessageBox("The file cannot keep these values as they are:", lines, "", "Save",
                                              MessageIcon::Critical);
    });
}

bool SaveReport::Open() { return saveReports > 0; }

void NotKeptBySave(const std::string& section, const std::string& key, const std::string& value, const std::string& why,
                   const std::string& loadsAs) {
    NotKeptBySave("[" + section + "] " + key + "=\"" + value + "\" " + why + "; opened again it loads as \"" + loadsAs +
                  "\".");
}

std::string LongValueText(const profile::WrittenKey& written) {
    const std::string value = Trim(written.value), back = profile::ReadBack(written.value);
    std::string said;
    // Compares the trimmed value with what a read gives back, field by field as the written form
    // lays them out.
    for (const FieldChange& change : FieldChanges(value, back, written.form)) {
        said += said.empty() ? ": opened again, " : "; ";
        said += change.field > 0 ? "field " + std::to_string(change.field) : std::string("the value");
        const std::string& whole = change.given;
        // When the part that comes back is not a prefix of what was given, both are quoted;
        // otherwise only the lost tail is named: "page1.txt" saved as "page1.tx" loses 1
        // character, "t".
        if (change.saved.empty() || !whole.starts_with(change.saved)) {
            said += change.saved.empty() ? " \"" + ShownValue(whole) + "\" does not come back"
                                         : " \"" + ShownValue(whole) + "\" loads as \"" + ShownValue(change.saved) + "\"";
            continue;
        }
        const std::size_t lost = whole.size() - change.saved.size();
        said += " loads as \"" + ShownValue(change.saved) + "\", without its last " +
                (lost == 1 ? std::string("character") : std::to_string(lost) + " characters") + " \"" +
                ShownValue(whole.substr(change.saved.size())) + "\"";
    }
    // No field differs, so the destructor adds no line for this key.
    if (said.empty()) return said;
    return "[" + written.section + "] " + written.key + " is saved with " + std::to_string(value.size()) +
           " characters, and a value of the file is read as its first " + std::to_string(profile::MaxValueLength) +
           said + ".";
}

void NotKeptBySave(const std::string& line) {
    // Outside any SaveReport (a rehearsed save) the line is dropped.
    if (saveReports == 0) return;
    notKept.push_back(line);
}

void Saver::Put(const std::string& section, const std::string& key, const SavedValue& value) {
    // WriteIni is on the left of && so every key is still written after an earlier failure; one
    // failed Put makes the whole save false.
    ok_ = WriteIni(section, key, value.Text(), value.Form()) && ok_;
}

bool Saver::Commit() {
    bool written = batch_.Commit();
    // ok_ stays false once any write or commit has failed, so later calls return the same result.
    ok_ = ok_ && written;
    return ok_;
}

}  // namespace record

#include "records/SavedForms.h"

#include <algorithm>
#include <optional>

namespace record {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string TrimEnd(const std::string& s) {
    std::size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return s.substr(0, e);
}

std::string TrimBoth(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return TrimEnd(s.substr(b));
}

std::string WithoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

// A decimal number (a sign, digits, and a fraction after "." or ",") in one canonical text:
// "098.800" and "98,8" both give "98.8". nullopt for anything else.
std::optional<std::string> CanonicalDecimal(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string whole, fraction;
    while (i < text.size() && IsDigit(text[i])) whole += text[i++];
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
    }
    if (i != text.size() || (whole.empty() && fraction.empty())) return std::nullopt;
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string canonical = WithoutLeadingZeros(whole.empty() ? std::string("0") : whole);
    if (!fraction.empty()) {
        canonical += '.';
        canonical += fraction;
    }
    if (negative && canonical != "0") canonical.insert(canonical.begin(), '-');
    return canonical;
}

// A time or a date: runs of digits between separators, at least one separator that is no decimal
// mark ("9:05", "01-02-2024"). Each run without its leading zeros, the separators as they are.
std::optional<std::string> CanonicalDigitGroups(const std::string& text) {
    std::string canonical, run;
    bool marked = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsDigit(text[i])) {
            run += text[i];
            continue;
        }
        if (run.empty()) return std::nullopt;  // two separators together, or one at an end
        canonical += WithoutLeadingZeros(run);
        run.clear();
        if (i == text.size()) break;
        const char c = text[i];
        if (c != ':' && c != '-' && c != '/' && c != '.') return std::nullopt;
        marked = marked || c != '.';
        canonical += c;
    }
    if (!marked) return std::nullopt;
    return canonical;
}

// A hexadecimal number: upper case, without leading zeros.
std::optional<std::string> CanonicalHex(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsHexDigit)) return std::nullopt;
    std::string upper = WithoutLeadingZeros(text);
    for (char& c : upper) c = Upper(c);
    return upper;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t semi = value.find(';', start);
        fields.push_back(value.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return fields;
}

}  // namespace

bool SameSavedForm(const std::string& given, const std::string& saved) {
    const std::string g = TrimBoth(given), s = TrimBoth(saved);
    if (g.empty() || TrimEnd(given) == TrimEnd(saved)) return true;
    for (auto canonical : {CanonicalDecimal, CanonicalDigitGroups, CanonicalHex}) {
        const auto a = canonical(g), b = canonical(s);
        if (a && b && *a == *b) return true;
    }
    return (s == "On" || s == "Off") && SameIgnoringCase(g, s);
}

std::vector<FieldChange> FieldChanges(const std::string& given, const std::string& saved) {
    std::vector<FieldChange> changes;
    const bool oneField = given.find(';') == std::string::npos && saved.find(';') == std::string::npos;
    if (oneField) {
        if (!SameSavedForm(given, saved)) changes.push_back({0, given, saved, false, 1});
        return changes;
    }
    const std::vector<std::string> g = Fields(given);
    std::vector<std::string> s = Fields(saved);
    if (s.size() > 1 && TrimBoth(s.back()).empty()) s.pop_back();  // the closing ";"
    const int savedFields = int(s.size());
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (i >= s.size()) {
            if (!TrimBoth(g[i]).empty()) changes.push_back({int(i + 1), g[i], "", true, savedFields});
        } else if (!SameSavedForm(g[i], s[i])) {
            changes.push_back({int(i + 1), g[i], s[i], false, savedFields});
        }
    }
    return changes;
}

std::string ShownValue(const std::string& value) {
    // Long enough for a 64-character radiotext or a 36-bit command; a value cut at 1023 bytes is
    // named by its start and its length.
    constexpr std::size_t MaxShown = 72;
    const bool cut = value.size() > MaxShown;
    std::string shown;
    for (std::size_t i = 0; i < value.size() && i < (cut ? MaxShown - 8 : MaxShown); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '\r') shown += "<CR>";
        else if (c == '\n') shown += "<LF>";
        else if (c == '\t') shown += "<TAB>";
        else if (c < 0x20 || c == 0x7F) shown.append("<").append(std::to_string(c)).append(">");
        else shown += char(c);
    }
    if (cut) shown.append("... (").append(std::to_string(value.size())).append(" characters)");
    return shown;
}

}  // namespace record

#include "records/SavedForms.h"

#include <algorithm>
#include <optional>
#include <string_view>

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

// A hexadecimal number: upper case, without leading zeros. A zero may carry a sign ("-0").
std::optional<std::string> CanonicalHex(const std::string& text) {
    if ((text.starts_with('-') || text.starts_with('+')) && text.size() > 1 &&
        text.find_first_not_of('0', 1) == std::string::npos)
        return std::string("0");
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsHexDigit)) return std::nullopt;
    std::string upper = WithoutLeadingZeros(text);
    for (char& c : upper) c = Upper(c);
    return upper;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// The fields of a value as the form says a reader takes them: a key of one field is its whole
// value, a Tail takes the rest, other fields end at the next ";". A closing
// ";" (the form ends with one) belongs to no field. `rest` is what lies beyond the form's fields
// (after their separator), `beyond` whether there is any.
struct Split {
    std::vector<std::string_view> fields;
    std::string_view rest;
    bool beyond = false;
};

Split SplitByForm(std::string_view value, std::string_view form) {
    const bool closed = !form.empty() && form.back() == ';';
    if (closed) form.remove_suffix(1);
    if (form.empty()) form = "t";
    Split split;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < form.size() && pos != std::string_view::npos; ++i) {
        const bool takesRest = form.size() == 1 || form[i] == char(FieldKind::Tail);
        if (takesRest) {
            std::string_view field = value.substr(pos);
            if (closed && !field.empty() && field.back() == ';') field.remove_suffix(1);
            split.fields.push_back(field);
            pos = std::string_view::npos;
        } else {
            const std::size_t semi = value.find(';', pos);
            split.fields.push_back(value.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos));
            pos = semi == std::string_view::npos ? semi : semi + 1;
        }
    }
    if (pos != std::string_view::npos) {
        split.rest = value.substr(pos);
        split.beyond = true;
    }
    return split;
}

}  // namespace

SavedValue& SavedValue::Add(FieldKind kind, const std::string& text) {
    if (!form_.empty()) text_ += ';';
    text_ += text;
    form_ += char(kind);
    return *this;
}

SavedValue& SavedValue::Close() {
    text_ += ';';
    form_ += ';';
    return *this;
}

bool SameSavedForm(const std::string& given, const std::string& saved, FieldKind kind) {
    if (given == saved) return true;
    if (kind == FieldKind::Text || kind == FieldKind::Tail) {
        // A text's fill is blanks: a TAB at its end, or beyond its width, is a character of it.
        auto end = [](const std::string& t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
        return end(given).empty() || end(given) == end(saved);
    }
    const std::string g = TrimBoth(given), s = TrimBoth(saved);
    if (g.empty() || TrimEnd(given) == TrimEnd(saved)) return true;
    if (kind == FieldKind::Text || kind == FieldKind::Tail) return false;
    if (g == s) return true;
    std::optional<std::string> (*canonical)(const std::string&) = nullptr;
    switch (kind) {
        case FieldKind::Number: canonical = CanonicalDecimal; break;
        case FieldKind::Hex: canonical = CanonicalHex; break;
        case FieldKind::Clock: canonical = CanonicalDigitGroups; break;
        case FieldKind::Flag: return (s == "On" || s == "Off") && SameIgnoringCase(g, s);
        case FieldKind::Text:
        case FieldKind::Tail: return false;
    }
    if (!canonical) return false;
    const auto a = canonical(g), b = canonical(s);
    return a && b && *a == *b;
}

std::vector<FieldChange> FieldChanges(const std::string& given, const std::string& saved, std::string_view form) {
    std::vector<FieldChange> changes;
    if (given == saved) return changes;  // most keys of a file the program saved
    const Split g = SplitByForm(given, form), s = SplitByForm(saved, form);
    const int savedFields = int(s.fields.size());
    const bool oneField = s.fields.size() == 1;
    for (std::size_t i = 0; i < g.fields.size(); ++i) {
        const std::string gf(g.fields[i]), sf(i < s.fields.size() ? s.fields[i] : std::string_view());
        const FieldKind kind = i < form.size() && form[i] != ';' ? FieldKind(form[i]) : FieldKind::Text;
        if (!SameSavedForm(gf, sf, kind)) changes.push_back({oneField ? 0 : int(i + 1), 0, gf, sf, false, savedFields});
    }
    // What the file gives beyond the fields the save writes: the fields from the first to the last
    // that hold more than blanks, in one line.
    if (g.beyond) {
        int first = 0, last = 0, count = 0;
        std::size_t begin = 0, end = 0, start = 0;
        while (true) {
            const std::size_t semi = g.rest.find(';', start);
            const std::string_view field = g.rest.substr(start, semi == std::string_view::npos ? semi : semi - start);
            ++count;
            if (field.find_first_not_of(" \t") != std::string_view::npos) {
                if (first == 0) {
                    first = count;
                    begin = start;
                }
                last = count;
                end = semi == std::string_view::npos ? g.rest.size() : semi;
            }
            if (semi == std::string_view::npos) break;
            start = semi + 1;
        }
        if (last > 0)
            changes.push_back({savedFields + first, savedFields + last, std::string(g.rest.substr(begin, end - begin)), "",
                               true, savedFields});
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

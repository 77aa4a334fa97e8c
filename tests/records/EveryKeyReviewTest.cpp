// Every key the program writes, with hostile values in each of its fields: the load names every
// value that the save then writes otherwise than the file gave it, a value said kept is saved as
// given, a value said loaded as X is saved as X, and the saved file loads again without a change
// and saves byte for byte the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "records/SavedForms.h"

namespace {

struct Key {
    std::string section, key, value;
};

// The keys of a configuration file in their order (the first of each name in its section, as the
// program reads them).
std::vector<Key> KeysOf(const std::string& text) {
    std::vector<Key> keys;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) keys.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
    }
    return keys;
}

std::string FileOf(const std::vector<Key>& keys) {
    std::string text, section = "\n";
    for (const Key& k : keys) {
        if (k.section != section) text += "[" + (section = k.section) + "]\r\n";
        text += k.key + "=" + k.value + "\r\n";
    }
    return text;
}

std::vector<std::string> Split(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t semi = value.find(';', start);
        fields.push_back(value.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) return fields;
        start = semi + 1;
    }
}

std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A value as its line gives it: CRs at the line's end belong to the line end, blanks around the
// value are no part of it.
std::string AsRead(std::string value) {
    while (!value.empty() && value.back() == '\r') value.pop_back();
    return Trimmed(value);
}

// The test's own judgement of "the same value": the same text (blanks around it aside), the same
// letters in another case, or the same number.
bool Same(const std::string& given, const std::string& saved) {
    const std::string g = Trimmed(given), s = Trimmed(saved);
    if (g.empty() || g == s) return true;
    if (g.size() == s.size() && std::equal(g.begin(), g.end(), s.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
        return true;
    auto number = [](std::string t, double& out) {
        for (char& c : t)
            if (c == ',') c = '.';
        if (t.empty() || t.find_first_not_of("+-.0123456789") != std::string::npos) return false;
        char* end = nullptr;
        out = std::strtod(t.c_str(), &end);
        return end && *end == '\0';
    };
    double a = 0, b = 0;
    if (number(g, a) && number(s, b) && a == b) return true;
    // A time or date with or without leading zeros.
    const std::regex groups(R"(\d+([:\-/]\d+)+)");
    if (std::regex_match(g, groups) && std::regex_match(s, groups)) {
        const std::regex part(R"(\d+|\D)");
        std::vector<std::string> x, y;
        for (std::sregex_iterator i(g.begin(), g.end(), part), e; i != e; ++i) x.push_back(i->str());
        for (std::sregex_iterator i(s.begin(), s.end(), part), e; i != e; ++i) y.push_back(i->str());
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i] != y[i] && !(std::isdigit(static_cast<unsigned char>(x[i][0])) && std::stol(x[i]) == std::stol(y[i])))
                return false;
        return true;
    }
    return false;
}

// One line of the load's message.
struct Said {
    std::string section, key;
    int field = 0;
    std::string outcome;  // "kept", "dropped" or the X of "loaded as X"
    std::string line;
};

std::vector<Said> LinesOf(const std::vector<ShownMessage>& messages) {
    std::vector<Said> said;
    const std::regex form(
        R"(\[([^\]]+)\] (.+?)(?: field (\d+))?=.*?: (?:the windows take .*?; )?(kept as the file gives it|dropped|loaded as (.*))\.)");
    for (const ShownMessage& m : messages) {
        if (m.title != "Open") continue;
        // The details hold every line where the text holds the first ones only.
        const std::string all = m.details.empty() ? m.text : m.details;
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            const std::string line = all.substr(start, end - start);
            start = end + 1;
            std::smatch k;
            if (!line.starts_with("[") || !std::regex_match(line, k, form)) continue;
            std::string outcome = k[4].str().starts_with("kept") ? "kept" : k[4] == "dropped" ? "dropped" : k[5].str();
            if (outcome.size() >= 2 && outcome.front() == '"' && outcome.back() == '"')
                outcome = outcome.substr(1, outcome.size() - 2);
            said.push_back({k[1], k[2], k[3].matched ? std::stoi(k[3]) : 0, outcome, line});
        }
    }
    return said;
}

// A hostile file: the default file with one change made to every key that has the field (and to
// the fields FieldsApart, 2 * FieldsApart, ... after it).
constexpr int FieldsApart = 12;
struct Variant {
    std::string name;
    int field;  // the field changed (0 for the first); -1: the whole value
    std::string (*change)(const std::string& field);
};

const std::vector<Variant>& Variants() {
    static const std::vector<Variant> variants = [] {
        std::vector<Variant> v;
        struct Kind {
            const char* name;
            std::string (*change)(const std::string&);
        };
        const Kind kinds[] = {
            {"no number", [](const std::string&) { return std::string("9x"); }},
            {"a number out of range", [](const std::string&) { return std::string("99999"); }},
            {"a negative number", [](const std::string&) { return std::string("-7"); }},
            {"a lone CR inside", [](const std::string& f) { return f.empty() ? std::string("1\r2") : f.substr(0, 1) + "\r" + f.substr(1); }},
            {"a leading blank", [](const std::string& f) { return " " + (f.empty() ? std::string("5") : f); }},
            {"a leading CR", [](const std::string& f) { return "\r" + (f.empty() ? std::string("5") : f); }},
            {"empty", [](const std::string&) { return std::string(); }},
        };
        // Most keys have at most twelve fields; the longest (the AF method A list) has 25, and
        // takes each change in every twelfth field at once.
        for (const Kind& k : kinds)
            for (int field = 0; field < FieldsApart; ++field) v.push_back({k.name, field, k.change});
        v.push_back({"extra fields", -1, [](const std::string& f) { return f + ";098.8;Tx North"; }});
        v.push_back({"over 1023 bytes", -1, [](const std::string& f) { return f + std::string(1100, '7'); }});
        v.push_back({"a lone CR in the middle", -1,
                     [](const std::string& f) { return f.substr(0, f.size() / 2) + "\r" + f.substr(f.size() / 2); }});
        return v;
    }();
    return variants;
}

TEST(EveryKeyReview, HostileValuesAreNamedAndTheSavedFileLoadsAndSavesUnchanged) {
    RecordFiles files;
    CreateRecords();  // from a file that holds nothing: every record and setting at its default
    ASSERT_TRUE(SaveAsTheMainWindowDoes());
    const std::vector<Key> defaults = KeysOf(files.contents());
    ASSERT_GT(defaults.size(), 1000u);

    for (const Variant& variant : Variants()) {
        std::vector<Key> hostile = defaults;
        bool changed = false;
        for (Key& k : hostile) {
            if (variant.field < 0) {
                k.value = variant.change(k.value);
                changed = true;
                continue;
            }
            std::vector<std::string> fields = Split(k.value);
            if (std::size_t(variant.field) >= fields.size()) continue;
            for (std::size_t f = std::size_t(variant.field); f < fields.size(); f += FieldsApart)
                fields[f] = variant.change(fields[f]);
            k.value.clear();
            for (std::size_t i = 0; i < fields.size(); ++i) k.value += (i ? ";" : "") + fields[i];
            changed = true;
        }
        if (!changed) continue;
        SCOPED_TRACE(variant.name + (variant.field >= 0 ? ", field " + std::to_string(variant.field + 1) + " and every twelfth after it" : ""));
        files.write(FileOf(hostile));
        files.platform.dialogs.messages.clear();
        OpenAsTheMainWindowDoes();
        const std::vector<Said> said = LinesOf(files.platform.dialogs.messages);
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        const std::string first = files.contents();
        const std::vector<Key> saved = KeysOf(first);

        auto savedValue = [&](const std::string& section, const std::string& key) -> const std::string* {
            for (const Key& k : saved)
                if (k.section == section && k.key == key) return &k.value;
            return nullptr;
        };
        auto named = [&](const Key& k, int field) {
            return std::any_of(said.begin(), said.end(), [&](const Said& s) {
                return s.section == k.section && s.key == k.key && s.field == field;
            });
        };
        // Every change the save makes to a value the file gives is named.
        for (const Key& k : hostile) {
            const std::string* now = savedValue(k.section, k.key);
            ASSERT_NE(now, nullptr) << "[" << k.section << "] " << k.key;
            const std::string given = AsRead(k.value);
            if (given.empty() || *now == given) continue;
            const bool oneField = given.find(';') == std::string::npos && now->find(';') == std::string::npos;
            if (oneField) {
                EXPECT_TRUE(Same(given, *now) || named(k, 0))
                    << "[" << k.section << "] " << k.key << "=" << record::ShownValue(given) << " saved as "
                    << record::ShownValue(*now) << " unnamed";
                continue;
            }
            const std::vector<std::string> g = Split(given);
            std::vector<std::string> s = Split(*now);
            if (s.size() > 1 && Trimmed(s.back()).empty()) s.pop_back();
            for (std::size_t i = 0; i < g.size(); ++i) {
                const bool differs = i < s.size() ? !Same(g[i], s[i]) : !Trimmed(g[i]).empty();
                EXPECT_TRUE(!differs || named(k, int(i + 1)))
                    << "[" << k.section << "] " << k.key << " field " << i + 1 << "=" << record::ShownValue(g[i])
                    << " saved as " << (i < s.size() ? record::ShownValue(s[i]) : std::string("nothing")) << " unnamed";
            }
        }
        // What each line says is what the save wrote.
        for (const Said& s : said) {
            SCOPED_TRACE(s.line);
            const std::string* now = savedValue(s.section, s.key);
            ASSERT_NE(now, nullptr);
            const std::vector<std::string> fields = Split(*now);
            std::string field = s.field == 0 ? *now : std::size_t(s.field) <= fields.size() ? fields[std::size_t(s.field - 1)] : "";
            if (s.outcome == "dropped") {
                EXPECT_TRUE(Trimmed(field).empty());
            } else if (s.outcome == "kept") {
                auto given = std::find_if(hostile.begin(), hostile.end(),
                                          [&](const Key& k) { return k.section == s.section && k.key == s.key; });
                ASSERT_NE(given, hostile.end());
                const std::vector<std::string> g = Split(AsRead(given->value));
                const std::string gf = s.field == 0 ? AsRead(given->value) : std::size_t(s.field) <= g.size() ? g[std::size_t(s.field - 1)] : "";
                EXPECT_EQ(Trimmed(field), Trimmed(gf));
            } else if (const std::size_t cut = s.outcome.find("... ("); cut != std::string::npos) {
                EXPECT_EQ(record::ShownValue(field).substr(0, cut), s.outcome.substr(0, cut));
            } else {
                EXPECT_EQ(Trimmed(record::ShownValue(field)), Trimmed(s.outcome));
            }
        }
        // The saved file is the program's own: it loads with no change and saves the same bytes.
        files.platform.dialogs.messages.clear();
        profile::ClearCache();
        OpenAsTheMainWindowDoes();
        for (const Said& s : LinesOf(files.platform.dialogs.messages))
            EXPECT_TRUE(s.outcome == "kept") << "again: " << s.line;
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        EXPECT_EQ(files.contents(), first);
        if (HasFatalFailure() || ::testing::Test::HasFailure()) break;  // one variant's findings at a time
    }
}

// The format's own forms of one value are no change; anything else is, a decimal mark included.
TEST(EveryKeyReview, SavedFormsOfOneValueAreNoChange) {
    struct Case {
        const char *given, *saved;
        bool same;
    } cases[] = {
        {"5", "05", true},        {" 5", "5", true},         {"98,8", "098.800", true}, {"9:05", "09:05", true},
        {"1-2-2024", "01-02-2024", true}, {"1a3", "01A3", true}, {"on", "On", true},    {"OFF", "Off", true},
        {"RADIO", "RADIO   ", true}, {"", "000.0", true},
        {"98.05", "098.5", false}, {"1.02", "1.2", false},  {"ON", "Off", false},     {"radio", "RADIO", false},
        {" RADIO", "RADIO", false}, {"12\r34", "12 34", false}, {"7:30", "00:00", false}, {"2.5", "2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(record::SameSavedForm(c.given, c.saved), c.same) << c.given << " / " << c.saved;

    // Fields the save drops are named as dropped; a closing ";" opens no field.
    const auto changes = record::FieldChanges("1;2;3;X", "1;02;3;");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].field, 4);
    EXPECT_TRUE(changes[0].dropped);
    EXPECT_EQ(changes[0].savedFields, 3);
    EXPECT_TRUE(record::FieldChanges("On;5", "On;5;").empty());
}

}  // namespace

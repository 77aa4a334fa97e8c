#pragma once
// Reading a configuration file's keys and the load's message the way a test judges them, and the
// judgement itself: every value of a file that a save writes otherwise is named by the load, and
// what a line says became of a value is what the save wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "records/SavedForms.h"

namespace filekeys {


struct Key {
    std::string section, key, value;
};

// The keys of a configuration file in their order (the first of each name in its section, as the
// program reads them).
inline std::vector<Key> KeysOf(const std::string& text) {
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

inline std::string FileOf(const std::vector<Key>& keys) {
    std::string text, section = "\n";
    for (const Key& k : keys) {
        if (k.section != section) text += "[" + (section = k.section) + "]\r\n";
        text += k.key + "=" + k.value + "\r\n";
    }
    return text;
}

inline std::vector<std::string> Split(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t semi = value.find(';', start);
        fields.push_back(value.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) return fields;
        start = semi + 1;
    }
}

inline std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A value as its line gives it: CRs at the line's end belong to the line end, blanks around the
// value are no part of it.
inline std::string AsRead(std::string value) {
    while (!value.empty() && value.back() == '\r') value.pop_back();
    return Trimmed(value);
}

// The test's own judgement of "the same value": the same text (blanks around it aside), the same
// letters in another case, or the same number.
inline bool Same(const std::string& given, const std::string& saved) {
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

inline std::vector<Said> LinesOf(const std::vector<ShownMessage>& messages) {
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

// The value of a key in a file's keys; nullptr when it has none.
inline const std::string* ValueOf(const std::vector<Key>& keys, const std::string& section, const std::string& key) {
    for (const Key& k : keys)
        if (k.section == section && k.key == key) return &k.value;
    return nullptr;
}

// What the load of `hostile` said (`said`) against what the save then wrote (`saved`): every
// change to a value the file gives is named, and each line's outcome is what the save wrote.
inline void ExpectEveryChangeNamed(const std::vector<Key>& hostile, const std::vector<Key>& saved,
                                   const std::vector<Said>& said) {
    auto savedValue = [&](const std::string& section, const std::string& key) { return ValueOf(saved, section, key); };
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
}

}  // namespace filekeys

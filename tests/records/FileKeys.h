#pragma once
// Reading a configuration file's keys and the lines of the load's message the way a test judges
// them.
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

// One line of the load's message.
struct Said {
    std::string section, key;
    int field = 0;
    std::string outcome;  // "kept", "dropped" or the X of "loaded as X"
    std::string line;
};

inline std::vector<Said> LinesOf(const std::vector<ShownMessage>& messages) {
    std::vector<Said> said;
    static const std::regex form(
        R"(\[([^\]]+)\] (.+?)(?: fields? (\d+)(?: to \d+)?)?=.*?: (?:the windows take .*?; )?(kept as the file gives it|dropped|loaded as (.*))\.)");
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

}  // namespace filekeys

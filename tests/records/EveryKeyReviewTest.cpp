// Every key the program writes, with hostile values in each of its fields, at start-up and opened
// after another file: the load names every value that the save then writes otherwise than the
// file gave it, a value said kept is saved as given, a value said loaded as X is saved as X (for
// the field a line names, and for the whole key), and the saved file loads again without a change
// and saves byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "FileKeys.h"
#include "RecordFiles.h"
#include "records/PtynData.h"
#include "records/RecordBase.h"
#include "records/SavedForms.h"

namespace {

using namespace filekeys;

// What each field of a key is, as the program's own load and save show it (Shapes): a field
// where a text of letters is saved back is a text, and the last field takes the rest of the key
// when a text holding ";" is saved back whole there. A key of one field is its whole value.
struct Shape {
    std::vector<bool> text;  // per field
    bool tail = false;       // the last field takes the rest of the key
    bool closed = false;     // the saved value ends with a closing ";"
    std::size_t size() const { return text.size(); }
};

// The fields of a value as a key of that shape is read; `beyond` gets what lies after them.
std::vector<std::string> FieldsAs(const std::string& value, const Shape& shape, std::string* beyond = nullptr) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    bool more = true;
    for (std::size_t i = 0; i < shape.size() && more; ++i) {
        if (shape.size() == 1 || (i + 1 == shape.size() && shape.tail)) {
            std::string rest = value.substr(pos);
            if (shape.closed && !rest.empty() && rest.back() == ';') rest.pop_back();
            fields.push_back(rest);
            more = false;
        } else {
            const std::size_t semi = value.find(';', pos);
            fields.push_back(value.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos));
            more = semi != std::string::npos;
            pos = semi + 1;
        }
    }
    if (beyond) *beyond = more ? value.substr(pos) : std::string();
    return fields;
}

// The test's own judgement of "the same value": an empty field (saved as its default); in a text,
// the same text (blanks at its end aside); in any other field the same text (blanks around it
// aside), the same letters in another case, or the same number.
bool Same(const std::string& given, const std::string& saved, bool text) {
    const std::string g = Trimmed(given), s = Trimmed(saved);
    if (g.empty()) return true;
    if (text) {
        // A text's fill is blanks: a TAB at its end is a character of it.
        auto end = [](const std::string& t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
        return end(given) == end(saved);
    }
    if (g == s) return true;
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
    // A time or date with or without leading zeros. (Built once: this runs for every field of
    // every variant, and building a std::regex costs far more than matching one.)
    static const std::regex groups(R"(\d+([:\-/]\d+)+)");
    if (std::regex_match(g, groups) && std::regex_match(s, groups)) {
        static const std::regex part(R"(\d+|\D)");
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

std::string Joined(const std::vector<std::string>& fields) {
    std::string value;
    for (std::size_t i = 0; i < fields.size(); ++i) value += (i ? ";" : "") + fields[i];
    return value;
}

// A hostile file: the default file with one change made to every key that has the field (and to
// the fields FieldsApart, 2 * FieldsApart, ... after it), or a change made to whole keys.
constexpr int FieldsApart = 12;
struct Variant {
    std::string name;
    // Changes the key (its fields as ";" splits them, and its shape); false when it has nothing to change.
    std::function<bool(std::vector<std::string>& fields, const Shape& shape)> change;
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
            {"a negative zero", [](const std::string&) { return std::string("-0"); }},
            {"a lone CR inside", [](const std::string& f) { return f.empty() ? std::string("1\r2") : f.substr(0, 1) + "\r" + f.substr(1); }},
            {"a leading blank", [](const std::string& f) { return " " + (f.empty() ? std::string("5") : f); }},
            {"a leading CR", [](const std::string& f) { return "\r" + (f.empty() ? std::string("5") : f); }},
            {"empty", [](const std::string&) { return std::string(); }},
            // The edges of the fields the line carries: two digits, a byte, twelve bits, below
            // zero, longer than any field, and characters the line has no form for.
            {"beyond two digits", [](const std::string&) { return std::string("100"); }},
            {"one beyond a byte", [](const std::string&) { return std::string("256"); }},
            {"beyond twelve bits", [](const std::string&) { return std::string("4096"); }},
            {"below its range", [](const std::string&) { return std::string("-1"); }},
            {"far below its range", [](const std::string&) { return std::string("-99999"); }},
            {"too long", [](const std::string&) { return std::string(40, '7'); }},
            {"characters outside the line's", [](const std::string&) { return std::string("\xCE\xA9\x01"); }},
            // The blanks the INI format allows after a value: a flag "On   " is On.
            {"blanks after it", [](const std::string& f) { return (f.empty() ? std::string("On") : f) + "   "; }},
        };
        // Most keys have at most twelve fields; the longest (the AF method A list) has 25, and
        // takes each change in every twelfth field at once.
        for (const Kind& k : kinds)
            for (std::size_t field = 0; field < FieldsApart; ++field)
                v.push_back({k.name + std::string(", field ") + std::to_string(field + 1) + " and every twelfth after it",
                             [k, field](std::vector<std::string>& fields, const Shape&) {
                                 for (std::size_t f = field; f < fields.size(); f += FieldsApart) fields[f] = k.change(fields[f]);
                                 return field < fields.size();
                             }});
        auto whole = [](std::string (*change)(const std::string&)) {
            return [change](std::vector<std::string>& fields, const Shape&) {
                fields = {change(Joined(fields))};
                return true;
            };
        };
        v.push_back({"extra fields", whole([](const std::string& f) { return f + ";098.8;Tx North"; })});
        // A ";" after a value of one field makes it no number, whatever the last file held there.
        v.push_back({"a \";\" after the value", whole([](const std::string& f) { return f + ";"; })});
        v.push_back({"over 1023 bytes", whole([](const std::string& f) { return f + std::string(1100, '7'); })});
        v.push_back({"a lone CR in the middle",
                     whole([](const std::string& f) { return f.substr(0, f.size() / 2) + "\r" + f.substr(f.size() / 2); })});
        // Inside a text, "1.0" and "1." are two texts, and a ";" is a character like another.
        v.push_back({"texts holding \";\" and numbers", [](std::vector<std::string>& fields, const Shape& shape) {
                         bool any = false;
                         for (std::size_t i = shape.size(); i-- > 0;)
                             if (shape.text[i] && i < fields.size()) {
                                 fields[i] = "ABCDE;1.0;X";
                                 any = true;
                             }
                         return any;
                     }});
        // A change to a field and one the whole key's reader sees (a file name with a folder).
        v.push_back({"the first field and the whole key", [](std::vector<std::string>& fields, const Shape& shape) {
                         if (shape.size() < 2 || fields.size() < shape.size()) return false;
                         fields[0] = "9x";
                         fields[shape.size() - 1] = "../a";
                         return true;
                     }});
        return v;
    }();
    return variants;
}

// The default file, each key's shape, and the loads the hostile files go through.
class EveryKey : public ::testing::Test {
protected:
    RecordFiles files;
    std::vector<Key> defaults;
    std::map<std::pair<std::string, std::string>, Shape> shapes;

    void SetUp() override {
        CreateRecords();  // from a file that holds nothing: every record and setting at its default
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        defaults = KeysOf(files.contents());
        ASSERT_GT(defaults.size(), 1000u);
        // Each field in turn holds letters: where they are saved back, the field is a text. An
        // empty last field of the default value is a closing ";" when letters put there are not
        // saved back as a field of their own. Then letters around a ";" in the last field of
        // text: where they are saved back whole, that field takes the rest of the key.
        // The station settings are probed apart from the records: their enables decide which
        // records are saved.
        auto setting = [](const std::string& section) {
            for (const char* s : {"CT", "PI", "DI", "Serial Setup", "RDS Setup", "Language"})
                if (section == s) return true;
            return false;
        };
        std::size_t most = 0;
        for (const Key& k : defaults) {
            const std::vector<std::string> fields = Split(k.value);
            most = std::max(most, fields.size());
            Shape& shape = shapes[{k.section, k.key}];
            shape.text.assign(fields.size(), false);
            shape.closed = fields.size() > 1 && Trimmed(fields.back()).empty();
        }
        // Round i < most: field i holds "Qz#"; round most: the last field of text holds "Qz;Qz".
        for (std::size_t round = 0; round < 2 * (most + 1); ++round) {
            const std::size_t i = round / 2;
            const bool settings = round % 2 == 0, tails = i == most;
            std::vector<Key> probe = defaults;
            std::vector<bool> probed(defaults.size(), false);
            for (std::size_t n = 0; n < probe.size(); ++n) {
                Key& k = probe[n];
                const Shape& shape = ShapeOf(k.section, k.key);
                std::vector<std::string> fields = Split(k.value);
                if (setting(k.section) != settings) continue;
                if (tails) {
                    const std::size_t last = shape.size() - (shape.closed ? 1 : 0);
                    if (last < 2 || !shape.text[last - 1]) continue;
                    fields[last - 1] = "Qz;Qz";
                } else {
                    if (i >= fields.size()) continue;
                    fields[i] = "Qz#";
                }
                k.value = Joined(fields);
                probed[n] = true;
            }
            files.write(FileOf(probe));
            OpenAsTheMainWindowDoes();
            ASSERT_TRUE(SaveAsTheMainWindowDoes());
            const std::vector<Key> saved = KeysOf(files.contents());
            for (std::size_t n = 0; n < defaults.size(); ++n) {
                if (!probed[n]) continue;
                const Key& d = defaults[n];
                auto k = std::find_if(saved.begin(), saved.end(),
                                      [&](const Key& each) { return each.section == d.section && each.key == d.key; });
                ASSERT_NE(k, saved.end());
                Shape& shape = shapes[{d.section, d.key}];
                const std::vector<std::string> fields = Split(k->value);
                const std::size_t m = shape.size();
                if (tails) {
                    const std::size_t last = m - (shape.closed ? 1 : 0);
                    std::string rest = Joined(std::vector<std::string>(fields.begin() + long(std::min(last - 1, fields.size())), fields.end()));
                    if (shape.closed && rest.ends_with(";")) rest.pop_back();
                    shape.tail = Trimmed(rest) == "Qz;Qz";
                    continue;
                }
                // A text of few characters (a dial number) keeps the "#" alone.
                const bool savedBack =
                    i < fields.size() && (Trimmed(fields[i]).starts_with("Qz") || Trimmed(fields[i]) == "#");
                if (i + 1 == m && shape.closed && savedBack && fields.size() == m) shape.closed = false;
                shape.text[i] = savedBack && !(i + 1 == m && shape.closed);
            }
        }
        for (auto& [name, shape] : shapes) {
            if (shape.closed) shape.text.pop_back();
            if (shape.size() == 1) shape.tail = false;
        }
        // A field whose default is a run of more digits than any number of the file has is a
        // pattern of digits (a TDC command's bits): it is judged as a text, "-0" being no form of
        // "000...0" there, though letters put in it load as the default.
        for (const Key& k : defaults) {
            Shape& shape = shapes[{k.section, k.key}];
            const std::vector<std::string> fields = FieldsAs(k.value, shape);
            for (std::size_t i = 0; i < fields.size() && i < shape.size(); ++i) {
                const std::string f = Trimmed(fields[i]);
                if (f.size() > 9 && f.find_first_not_of("0123456789") == std::string::npos) shape.text[i] = true;
            }
        }
        files.platform.dialogs.messages.clear();
    }

    const Shape& ShapeOf(const std::string& section, const std::string& key) { return shapes[{section, key}]; }

    // The default file with every number that is no text another one, and three languages with
    // the last as the default: a file opened before the hostile one, whose values the records hold.
    std::vector<Key> OtherValues() {
        std::vector<Key> other;
        for (Key k : defaults) {
            const Shape& shape = ShapeOf(k.section, k.key);
            std::vector<std::string> fields = FieldsAs(k.value, shape);
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const std::string f = Trimmed(fields[i]);
                if (!shape.text[i] && !f.empty() && f.find_first_not_of("0123456789") == std::string::npos)
                    fields[i] = std::stol(f) == 1 ? "2" : "1";
            }
            k.value = Joined(fields) + (shape.closed ? ";" : "");
            if (k.section == "Language" && k.key == "Default") {
                k.value = "2";
                other.push_back(k);
                for (const char* n : {"1", "2"}) {
                    other.push_back({k.section, std::string("Name") + n, std::string("Other ") + n});
                    other.push_back({k.section, std::string("FileName") + n, std::string("Other") + n + ".ini"});
                }
                continue;
            }
            other.push_back(k);
        }
        return other;
    }

    // Every line agrees with what the save writes, and every change the save makes is named.
    void CheckLinesAgainstTheSave(const std::vector<Key>& hostile, const std::vector<Said>& said) {
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        const std::string first = files.contents();
        const std::vector<Key> saved = KeysOf(first);

        const auto valueIn = ValueOf;
        // A value longer than a value of the file holds is read as its first characters, which can
        // change several fields: one line names the whole key, and with it each of its fields.
        auto named = [&](const Key& k, int field) {
            const bool overLong = AsRead(k.value).size() > profile::MaxValueLength;
            return std::any_of(said.begin(), said.end(), [&](const Said& s) {
                return s.section == k.section && s.key == k.key && (s.field == field || (overLong && s.field == 0));
            });
        };
        // Every change the save makes to a value the file gives is named.
        for (const Key& k : hostile) {
            const std::string* now = valueIn(saved, k.section, k.key);
            ASSERT_NE(now, nullptr) << "[" << k.section << "] " << k.key;
            const std::string given = AsRead(k.value);
            if (given.empty() || *now == given) continue;
            const Shape& shape = ShapeOf(k.section, k.key);
            std::string beyond;
            const std::vector<std::string> g = FieldsAs(given, shape, &beyond), s = FieldsAs(*now, shape);
            const bool oneField = shape.size() == 1;
            for (std::size_t i = 0; i < g.size(); ++i) {
                const bool differs = !Same(g[i], i < s.size() ? s[i] : std::string(), shape.text[i]);
                EXPECT_TRUE(!differs || named(k, oneField ? 0 : int(i + 1)))
                    << "[" << k.section << "] " << k.key << " field " << i + 1 << "=" << record::ShownValue(g[i])
                    << " saved as " << (i < s.size() ? record::ShownValue(s[i]) : std::string("nothing")) << " unnamed";
            }
            if (beyond.find_first_not_of("; \t") != std::string::npos) {
                // One line from the first field beyond that holds more than blanks.
                const std::vector<std::string> extra = Split(beyond);
                const auto first = std::find_if(extra.begin(), extra.end(), [](const std::string& f) { return !Trimmed(f).empty(); });
                EXPECT_TRUE(named(k, int(shape.size() + 1 + std::size_t(first - extra.begin()))))
                    << "[" << k.section << "] " << k.key << ": " << record::ShownValue(beyond) << " dropped unnamed";
            }
        }
        // What each line says is what the save wrote: for the field it names, or for the whole key.
        for (const Said& s : said) {
            SCOPED_TRACE(s.line);
            const std::string* now = valueIn(saved, s.section, s.key);
            const std::string* given = valueIn(hostile, s.section, s.key);
            ASSERT_NE(now, nullptr);
            ASSERT_NE(given, nullptr);
            const Shape& shape = ShapeOf(s.section, s.key);
            const std::vector<std::string> g = FieldsAs(AsRead(*given), shape), fields = FieldsAs(*now, shape);
            const std::size_t at = std::size_t(s.field - 1);
            const std::string field = s.field == 0 ? *now : at < fields.size() ? fields[at] : "";
            if (s.outcome == "dropped") {
                EXPECT_TRUE(s.field > 0 && Trimmed(field).empty());
            } else if (s.outcome == "kept") {
                if (s.field > 0) {
                    ASSERT_LT(at, shape.size());
                    EXPECT_TRUE(Same(at < g.size() ? g[at] : "", field, shape.text[at]));
                } else {
                    std::string beyond;
                    FieldsAs(AsRead(*given), shape, &beyond);
                    EXPECT_EQ(beyond.find_first_not_of("; \t"), std::string::npos);
                    for (std::size_t i = 0; i < g.size(); ++i)
                        EXPECT_TRUE(Same(g[i], i < fields.size() ? fields[i] : "", shape.text[i])) << "field " << i + 1;
                }
            } else if (const std::size_t cut = s.outcome.find("... ("); cut != std::string::npos) {
                EXPECT_EQ(record::ShownValue(field).substr(0, cut), s.outcome.substr(0, cut));
            } else {
                EXPECT_EQ(Trimmed(record::ShownValue(field)), Trimmed(s.outcome));
                // A value loaded as itself is no change ("-0" is the number 0).
                const std::size_t own = s.field > 0 ? at : 0;
                if ((s.field > 0 || shape.size() == 1) && own < g.size()) {
                    EXPECT_FALSE(Same(g[own], field, shape.text[own]));
                }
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
    }

    // Each variant in turn, loaded by `load` (from a file that holds the variant).
    void EveryVariant(const std::function<void(const std::vector<Key>&)>& load) {
        for (const Variant& variant : Variants()) {
            std::vector<Key> hostile = defaults;
            bool changed = false;
            for (Key& k : hostile) {
                std::vector<std::string> fields = Split(k.value);
                if (!variant.change(fields, ShapeOf(k.section, k.key))) continue;
                k.value = Joined(fields);
                changed = true;
            }
            if (!changed) continue;
            SCOPED_TRACE(variant.name);
            load(hostile);
            CheckLinesAgainstTheSave(hostile, LinesOf(files.platform.dialogs.messages));
            if (HasFatalFailure() || ::testing::Test::HasFailure()) break;  // one variant's findings at a time
        }
    }
};

// True for a byte no field of the file takes: a control byte (a CR and a TAB too) or one of the
// five codes the line's code page has no character for.
bool Odd(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}
bool HoldsOdd(const std::string& value) { return std::any_of(value.begin(), value.end(), Odd); }

// Characters no field takes, in every field of every key at once, the settings' and the records'
// alike: control bytes, the five codes without a character, a lone CR inside a value and at its
// start, a TAB as a text's last character and just beyond a text's width (the field's default,
// which fills the width, written with other characters). Each field that the file gives such a
// character is named in the load's report with what it loads as, no value the save writes holds
// one, and the saved file opens again without a line and saves the same bytes.
TEST_F(EveryKey, CharactersNoFieldTakesAreNamedWithWhatTheyLoadAs) {
    struct Kind {
        const char* name;
        std::string (*value)(const std::string& byDefault);
        bool textsOnly = false;
    };
    const Kind kinds[] = {
        {"control bytes", [](const std::string&) { return std::string("7\x01\x0B\x1B\x1F\x7F" "7"); }},
        {"codes without a character", [](const std::string&) { return std::string("7\x81\x8D\x8F\x90\x9D" "7"); }},
        {"a lone CR inside", [](const std::string&) { return std::string("7\r7"); }},
        {"a lone CR at the start", [](const std::string&) { return std::string("\r77"); }},
        // Around a number a TAB is a blank of the file's: only a text's TAB is judged.
        {"a TAB at the end", [](const std::string&) { return std::string("77\t"); }, true},
        {"a TAB just beyond the width",
         [](const std::string& d) { return std::string(std::max<std::size_t>(d.size(), 1), '7') + "\t"; }, true},
    };
    // The station settings, the list sizes and the records' items each in a round of their own:
    // the enables decide which records are saved, the sizes which items are loaded.
    enum Part { Settings, Sizes, Items };
    auto partOf = [](const std::string& section, const std::string& key) {
        for (const char* s : {"CT", "PI", "DI", "Serial Setup", "RDS Setup", "Language"})
            if (section == s) return Settings;
        return record::IsListSizeKey(section, key) ? Sizes : Items;
    };
    const char* const parts[] = {" in the settings", " in the list sizes", " in the items"};
    for (int round = 0; round < 3 * int(std::size(kinds)); ++round) {
        const Kind& kind = kinds[round / 3];
        const Part part = Part(round % 3);
        SCOPED_TRACE(std::string(kind.name) + parts[part]);
        std::vector<Key> hostile = defaults;
        // The fields given the kind, as the file reads them.
        std::vector<std::vector<std::size_t>> changed(hostile.size());
        for (std::size_t n = 0; n < hostile.size(); ++n) {
            Key& k = hostile[n];
            if (partOf(k.section, k.key) != part) continue;
            const Shape& shape = ShapeOf(k.section, k.key);
            std::vector<std::string> fields = FieldsAs(k.value, shape);
            for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = kind.value(fields[i]);
            k.value = Joined(fields) + (shape.closed ? ";" : "");
            const std::vector<std::string> read = FieldsAs(AsRead(k.value), shape);
            for (std::size_t i = 0; i < read.size(); ++i)
                if (HoldsOdd(read[i]) && (!kind.textsOnly || shape.text[i]))
                    changed[n].push_back(i);
        }
        files.write(FileOf(hostile));
        files.platform.dialogs.messages.clear();
        OpenAsTheMainWindowDoes();
        const std::vector<Said> said = LinesOf(files.platform.dialogs.messages);
        for (std::size_t n = 0; n < hostile.size(); ++n) {
            const Key& k = hostile[n];
            const bool oneField = ShapeOf(k.section, k.key).size() == 1;
            for (std::size_t i : changed[n]) {
                const int field = oneField ? 0 : int(i + 1);
                const auto line = std::find_if(said.begin(), said.end(), [&](const Said& s) {
                    return s.section == k.section && s.key == k.key && (s.field == field || (field > 0 && s.field == 0));
                });
                if (line == said.end()) {
                    ADD_FAILURE() << "[" << k.section << "] " << k.key << " field " << i + 1 << "="
                                  << record::ShownValue(FieldsAs(AsRead(k.value), ShapeOf(k.section, k.key))[i]) << " unnamed";
                    continue;
                }
                EXPECT_NE(line->outcome, "kept") << line->line;
            }
        }
        // What is loaded is what the save writes: no such character in any value.
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        for (const Key& k : KeysOf(files.contents())) {
            const std::vector<std::string> fields = FieldsAs(AsRead(k.value), ShapeOf(k.section, k.key));
            for (std::size_t i = 0; i < fields.size(); ++i)
                EXPECT_FALSE(HoldsOdd(kind.textsOnly ? Trimmed(fields[i]) : fields[i]))
                    << "[" << k.section << "] " << k.key << "=" << record::ShownValue(k.value);
        }
        CheckLinesAgainstTheSave(hostile, said);
        if (HasFailure()) break;  // one kind's findings at a time
    }
}

// Open, after a file with other values: a record's note written before the value settled (the
// last file's value in its place) is put right by what the save writes.
TEST_F(EveryKey, HostileValuesOpenedAfterAnotherFileAreNamedAsTheSaveWritesThem) {
    const std::vector<Key> other = OtherValues();
    EveryVariant([&](const std::vector<Key>& hostile) {
        files.write(FileOf(other));
        OpenAsTheMainWindowDoes();
        files.write(FileOf(hostile));
        files.platform.dialogs.messages.clear();
        OpenAsTheMainWindowDoes();
    });
}

// Start-up: the settings and the records made anew from the file, under one report.
TEST_F(EveryKey, HostileValuesAtStartUpAreNamedAsTheSaveWritesThem) {
    EveryVariant([&](const std::vector<Key>& hostile) {
        files.write(FileOf(hostile));
        ReleaseRecords();
        files.startUp();
    });
}

// Every key of the file as long as a read gives a value whole (1023 characters), its numbers in
// the shortest forms the load takes, which the save writes longer (a rotation time "1" saved "01",
// a frequency "0" saved "000.0"): one text field of the key in turn (or, in a key without a text,
// a number's leading zeros) fills the value to that length. Opened, saved, opened and saved again,
// every key of the second save is the first save's, or the first SAVE's one message named it.
TEST_F(EveryKey, KeysAsLongAsAReadGivesComeBackAsSavedOrSaveNamesThem) {
    constexpr std::size_t ReadWhole = 1023;  // the longest value a read of the file gives whole
    // A number without the zeros its value does not need: "05" is "5", "098.800" is "98.8",
    // "000.0" is "0". Anything else stays.
    auto shortest = [](const std::string& field) {
        const std::string f = Trimmed(field);
        if (f.empty() || f.find_first_not_of("0123456789.") != std::string::npos || f.front() == '.' ||
            std::count(f.begin(), f.end(), '.') > 1)
            return field;
        std::string whole = f.substr(0, f.find('.')), fraction = f.find('.') == std::string::npos ? "" : f.substr(f.find('.') + 1);
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        return fraction.empty() ? whole : whole + "." + fraction;
    };
    std::size_t rounds = 1;
    for (const auto& [name, shape] : shapes)
        rounds = std::max<std::size_t>(rounds, std::size_t(std::count(shape.text.begin(), shape.text.end(), true)));
    for (std::size_t round = 0; round < rounds; ++round) {
        SCOPED_TRACE("the text field " + std::to_string(round + 1) + " of each key filling it");
        std::vector<Key> longest = defaults;
        for (Key& k : longest) {
            const Shape& shape = ShapeOf(k.section, k.key);
            std::vector<std::string> fields = FieldsAs(k.value, shape);
            std::vector<std::size_t> texts;
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (shape.text[i]) texts.push_back(i);
                else fields[i] = shortest(fields[i]);
            const std::size_t length = Joined(fields).size() + (shape.closed ? 1 : 0);
            ASSERT_LE(length, ReadWhole) << "[" << k.section << "] " << k.key;
            const std::size_t room = ReadWhole - length;
            if (!texts.empty()) {
                // Letters no text field refuses, none of them a blank the read would trim.
                std::string& text = fields[texts[round % texts.size()]];
                for (std::size_t n = 0; n < room; ++n) text += char('a' + n % 26);
            } else {
                const auto number = std::find_if(fields.begin(), fields.end(), [](const std::string& f) {
                    return !f.empty() && f.find_first_not_of("0123456789") == std::string::npos;
                });
                if (number != fields.end()) number->insert(0, room, '0');
            }
            k.value = Joined(fields) + (shape.closed ? ";" : "");
        }
        files.write(FileOf(longest));
        OpenAsTheMainWindowDoes();
        files.platform.dialogs.messages.clear();
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        const std::string first = files.contents();
        std::string named;  // every line of SAVE's messages
        for (const ShownMessage& m : files.platform.dialogs.messages)
            if (m.title == "Save") named += "\n" + (m.details.empty() ? m.text : m.details) + "\n";
        profile::ClearCache();
        OpenAsTheMainWindowDoes();
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        const std::vector<Key> again = KeysOf(files.contents());
        for (const Key& k : KeysOf(first)) {
            const std::string* now = ValueOf(again, k.section, k.key);
            if (now && *now == k.value) continue;
            EXPECT_NE(named.find("\n[" + k.section + "] " + k.key + " "), std::string::npos)
                << "[" << k.section << "] " << k.key << "=" << record::ShownValue(k.value) << " came back as "
                << (now ? record::ShownValue(*now) : std::string("nothing")) << ", unnamed by SAVE:" << named;
        }
        if (HasFailure()) break;  // one round's findings at a time
    }
}

// The format's own forms of one value are no change; anything else is, a decimal mark included.
// A field is judged by what it is: inside a text, "1.0" and "1." are two texts.
TEST(EveryKeyReview, SavedFormsOfOneValueAreNoChange) {
    using record::FieldKind;
    constexpr FieldKind N = FieldKind::Number, H = FieldKind::Hex, F = FieldKind::Flag, C = FieldKind::Clock,
                        T = FieldKind::Text;
    struct Case {
        const char *given, *saved;
        FieldKind kind;
        bool same;
    } cases[] = {
        {"5", "05", N, true},          {" 5", "5", N, true},          {"98,8", "098.800", N, true},
        {"-0", "0", N, true},          {"9:05", "09:05", C, true},    {"1-2-2024", "01-02-2024", C, true},
        {"1a3", "01A3", H, true},      {"on", "On", F, true},         {"OFF", "Off", F, true},
        {"RADIO", "RADIO   ", T, true}, {"", "000.0", N, true},       {"1.0", "1.", N, true},
        {"98.05", "098.5", N, false},  {"1.02", "1.2", N, false},     {"ON", "Off", F, false},
        {"radio", "RADIO", T, false},  {" RADIO", "RADIO", T, false}, {"12\r34", "12 34", T, false},
        {"7:30", "00:00", C, false},   {"2.5", "2", N, false},        {"1.0", "1.", T, false},
        {"05", "5", T, false},         {"1a3", "01A3", T, false},     {"on", "On", T, false},
        {"12", "C", H, false},         {"-0", "0", H, true},          {"-1", "1", H, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(record::SameSavedForm(c.given, c.saved, c.kind), c.same)
            << c.given << " / " << c.saved << " as " << char(c.kind);

    // How a key's fields are compared: fields the save drops are named as dropped, all of them in
    // one; a closing ";" opens no field; a key of one field is its whole value ("0;" is no number,
    // "ABCDE;1.0;X" one text); a Tail takes the rest of the key, ";" included.
    struct Split {
        const char *given, *saved, *form;
        int changes, field, lastField;
        const char* changed;
    } splits[] = {
        {"1;2;3;X;;Y;", "1;02;3;", "nnn;", 1, 4, 6, "X;;Y"},
        {"1;2;3;; ;X", "1;2;3;", "nnn;", 1, 6, 6, "X"},
        {"On;5", "On;5;", "fn;", 0, 0, 0, ""},
        {"0;", "0", "n", 1, 0, 0, "0;"},
        {"ABCDE;1.0;X", "ABCDE;1.", "t", 1, 0, 0, "ABCDE;1.0;X"},
        {"05;A;1.0;", "05;A;1.0;", "nr;", 0, 0, 0, ""},
        {"05;A;1.0;", "05;A;1.;", "nr;", 1, 2, 0, "A;1.0"},
    };
    for (const Split& c : splits) {
        SCOPED_TRACE(std::string(c.given) + " / " + c.saved + " as " + c.form);
        const auto changes = record::FieldChanges(c.given, c.saved, c.form);
        ASSERT_EQ(changes.size(), std::size_t(c.changes));
        if (changes.empty()) continue;
        EXPECT_EQ(changes[0].field, c.field);
        EXPECT_EQ(changes[0].lastField, c.lastField);
        EXPECT_EQ(changes[0].given, c.changed);
        EXPECT_EQ(changes[0].dropped, c.lastField > 0);
    }
}

// The PTY names take no part in SAVE, so the comparison with a save never sees them: every name
// key with hostile values at start-up, and each name the record holds otherwise than the file
// gives it is named, as the record holds it (what the windows show and send); a name held as
// given is not. A character no name takes (a control character, a lone CR too, a code without a
// character) loads as a blank in its place.
TEST(EveryKeyReview, PtyNamesThatNoSaveWritesAreNamedAsTheRecordHoldsThem) {
    struct Name {
        std::string given, held;
    };
    const std::vector<Name> hostile = {
        {"LONGERNAME", "LONGERNA"},
        {"SHORT", "SHORT   "},
        {std::string(40, '7'), "77777777"},
        {"ABCDEFGH   ", "ABCDEFGH"},
        {"\xCE\xA9\x01", "\xCE\xA9      "},
        {"ABCDE;1.0;X", "ABCDE;1."},
        {"-0", "-0      "},
        {"Off", "Off     "},
        {"\rABCDEFG", " ABCDEFG"},
        {"AB\rCD", "AB CD   "},
        {"AB\x81\x8D\x8F\x90\x9D" "C", "AB     C"},
        {"A\tB\x7F", "A B     "},
    };
    RecordFiles files;
    std::string text = "[PTYN]\n";
    for (int pty = 0; pty < 32; ++pty)
        text += "PtyN" + std::string(pty < 10 ? "0" : "") + std::to_string(pty) + "=" +
                hostile[std::size_t(pty) % hostile.size()].given + "\n";
    files.write(text);
    files.startUp();
    ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
    const ShownMessage& m = files.platform.dialogs.messages[0];
    const std::string& lines = m.details.empty() ? m.text : m.details;
    for (int pty = 0; pty < 32; ++pty) {
        const Name& name = hostile[std::size_t(pty) % hostile.size()];
        const std::string given = Trimmed(name.given);  // as the file reads it
        const std::string held = ThePtynData->Ptyn(int16_t(pty));
        const std::string key = "[PTYN] PtyN" + std::string(pty < 10 ? "0" : "") + std::to_string(pty) + "=";
        SCOPED_TRACE(key + record::ShownValue(given));
        EXPECT_EQ(held, name.held);
        const bool same = Trimmed(held) == given;
        // A character no name takes is named as such; a longer name is cut.
        const bool odd = std::any_of(given.begin(), given.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
        });
        const std::string line = key + record::ShownValue(given) + ": the windows take " +
                                 (odd ? "characters of the line's code page, no control characters" : "at most 8 characters") +
                                 "; loaded as \"" + held + "\".";
        EXPECT_EQ(lines.find(key) != std::string::npos, !same) << lines;
        if (!same) {
            EXPECT_NE(lines.find(line), std::string::npos) << line << "\nnot in\n" << lines;
        }
    }
}

}  // namespace

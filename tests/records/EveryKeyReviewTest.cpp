// Every key the program writes, with hostile values in each of its fields: the load names every
// value that the save then writes otherwise than the file gave it, a value said kept is saved as
// given, a value said loaded as X is saved as X, and the saved file loads again without a change
// and saves byte for byte the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "FileKeys.h"
#include "RecordFiles.h"
#include "records/SavedForms.h"

namespace {

using namespace filekeys;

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

        ExpectEveryChangeNamed(hostile, saved, said);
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

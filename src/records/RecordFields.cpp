#include "records/RecordFields.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "records/FieldRules.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/RecordBase.h"
#include "records/SavedForms.h"

namespace record {

bool IsExactlyOn(const std::string& text) { return text == "On"; }

int32_t HexAt(const std::string& payload, std::size_t from, std::size_t count) {
    if (from > payload.size() || payload.size() - from < count) return -1;
    return HexToInt(payload.substr(from, count));
}

void AppendHex(std::string& payload, int32_t value, int width) {
    payload += IntToHex(value, width).substr(0, std::size_t(width));
}

int PtyFromCoder(ReadAsReport& report, int pty, const std::string& what) {
    return NumberFromCoder(report, pty, HighestPty, 0, what, "the programme type");
}

void RefuseValue(const std::string& label, const std::string& item, const std::string& takes) {
    LastError = RefusedValueError;
    ReportSerialRefusal(label + ": " + item + " holds a value the line cannot carry (" + takes + "), nothing sent.");
}

namespace {
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

namespace {

// The report of the whole-file load under way, if any.
FileLoadReport* openLoad = nullptr;

// A key as a record's note names it: "Ch03 field 2" is field 2 of Ch03.
std::pair<std::string, int> KeyAndField(const std::string& noted) {
    constexpr std::string_view Word = " field ";
    const std::size_t at = noted.rfind(Word);
    if (at != std::string::npos) {
        const std::string number = noted.substr(at + Word.size());
        if (!number.empty() && number.size() < 5 && number.find_first_not_of("0123456789") == std::string::npos)
            return {noted.substr(0, at), std::stoi(number)};
    }
    return {noted, 0};
}

// A saved value as the message says it: in quotes where blanks would hide its ends or its last
// "." would run into the line's own.
std::string SavedShown(const std::string& saved) {
    const std::string shown = ShownValue(saved);
    return saved.empty() || saved.back() == '.' || saved.find_first_of(" \t") != std::string::npos ? "\"" + shown + "\""
                                                                                                   : shown;
}

// Why a value that no record's note explains changes: what can be told from the value alone.
std::string TakesOf(const FieldChange& change, const std::string& given) {
    if (change.dropped) return std::to_string(change.savedFields) + (change.savedFields == 1 ? " field" : " fields");
    if (change.given.find_first_of("\r\n") != std::string::npos) return "a value without a line break";
    if (given.size() > profile::MaxValueLength)
        return "at most " + std::to_string(profile::MaxValueLength) + " characters";
    return "";
}

// A section and key name as the file matches them: without regard to case.
std::string FoldedName(const std::string& section, const std::string& key) {
    std::string name;
    name.reserve(section.size() + key.size() + 1);
    for (char c : section) name += FoldCase(c);
    name += '\0';
    for (char c : key) name += FoldCase(c);
    return name;
}

// One message for a file's lines: those of a section together, sections in the order the load
// met them, each line once. A file edited by a program gone wrong can hold thousands: the box
// shows the first ones, and its details every one.
void ShowUnfitMessage(const std::string& file, const std::vector<UnfitValues::Line>& lines) {
    if (lines.empty()) return;
    std::unordered_map<std::string, std::size_t> sectionAt;
    std::vector<std::vector<const UnfitValues::Line*>> sections;
    for (const UnfitValues::Line& line : lines) {
        const auto [at, added] = sectionAt.try_emplace(FoldedName(line.section, ""), sections.size());
        if (added) sections.emplace_back();
        sections[at->second].push_back(&line);
    }
    std::unordered_set<std::string> seen;
    std::vector<std::string> grouped;
    for (const auto& section : sections)
        for (const UnfitValues::Line* line : section)
            if (std::string text = line->Text(); seen.insert(text).second) grouped.push_back(std::move(text));
    // What a kept value means for the operator, when the message names one.
    const std::string kept = std::string("; ") + UnfitValues::KeptAsGiven + ".";
    const bool keptOne =
        std::any_of(grouped.begin(), grouped.end(), [&](const std::string& line) { return line.ends_with(kept); });
    ThePlatform().dialogs->listMessageBox(
        "The configuration file " + file + " holds values the windows do not take:", grouped,
        keptOne ? "A value kept as the file gives it is shown unchanged, and stays until another is entered in its place."
                : "",
        "Open", MessageIcon::Critical);
}

// What a change makes of a value, as a line says it.
std::string Outcome(const FieldChange& change) {
    return change.dropped ? std::string("dropped") : "loaded as " + SavedShown(change.saved);
}

}  // namespace

std::string UnfitValues::Line::Text() const {
    std::string text;
    text.append("[").append(section).append("] ").append(key);
    if (lastField > field)
        text.append(" fields ").append(std::to_string(field)).append(" to ").append(std::to_string(lastField));
    else if (field > 0)
        text.append(" field ").append(std::to_string(field));
    text.append("=").append(ShownValue(value)).append(": ");
    if (!takes.empty()) text.append("the windows take ").append(takes).append("; ");
    return text.append(loaded).append(".");
}

void UnfitValues::Note(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& takes, const std::string& loaded) {
    const auto [name, field] = KeyAndField(key);
    lines_.push_back({section, name, field, 0, value, takes, loaded, std::nullopt});
}

std::string UnfitValues::KeptOrLoaded(const std::string& value, const std::string& saved) {
    return saved == value ? std::string(KeptAsGiven) : "loaded as " + saved;
}

void UnfitValues::Report() const {
    if (lines_.empty()) return;
    if (openLoad)
        openLoad->Add(file_, lines_);
    else
        ShowUnfitMessage(file_, lines_);
}

bool LoadFlag(const std::string& given, FlagRule rule, UnfitValues& unfit, const std::string& section,
              const std::string& key) {
    // The blanks around a value are no part of it in the file (a key's value is trimmed, and so
    // is every field a number or text reader takes): "On   " is On by either rule.
    const std::string text = Trim(given);
    const bool on = rule == FlagRule::AnyCase ? IsOn(text) : IsExactlyOn(text);
    // Off in any case reads as Off by either rule: only what reads as something else is said.
    const bool asWritten = on || text.empty() || UpperCaseIs(text, "OFF");
    if (!asWritten)
        unfit.Note(section, key, given, rule == FlagRule::AnyCase ? "On or Off" : "On or Off, written so",
                   "loaded as Off");
    return on;
}

bool WrittenWhole(const std::string& text, long lo, long hi, bool sign) {
    const std::string digits = Trim(text);
    const std::size_t first = sign && !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    return digits.size() > first && digits.find_first_not_of("0123456789", first) == std::string::npos &&
           ParseWhole(digits, lo, hi).has_value();
}

std::optional<long> LoadWhole(const std::string& text, long lo, long hi, UnfitValues& unfit, const std::string& section,
                              const std::string& key, const std::string& takes, long current) {
    const std::optional<long> n = ParseWhole(text, lo, hi);
    if (text.empty()) return n;
    // The digits alone (a sign and blanks around them aside) are kept as they are; anything else changes.
    if (!n || !WrittenWhole(text, lo, hi, true))
        unfit.Note(section, key, text, takes, "loaded as " + std::to_string(n ? *n : current));
    return n;
}

bool PlainWhole(const std::string& text, long lo, long hi) { return WrittenWhole(text, lo, hi, false); }

std::string LoadText(const FieldRule& rule, const std::string& text, UnfitValues& unfit, const std::string& section,
                     const std::string& key, TextFit fit) {
    const std::size_t width = std::size_t(rule.max);
    std::string kept = fit == TextFit::Padded ? FitText(text, width) : text.substr(0, width);
    auto loaded = [&] {
        // What stays at an end the file would not give back is no part of the text.
        if (fit == TextFit::WholeKey) return Trim(kept);
        if (fit == TextFit::KeyEnd) return kept.substr(0, kept.find_last_not_of(' ') + 1);
        return kept;
    };
    const bool cut = text.size() > width && text.find_first_not_of(' ', width) != std::string::npos;
    // Each character the field does not take becomes a blank in its place, as at every reading of
    // a text from outside.
    std::vector<TextChange> changes;
    kept = TakenText(rule, kept, changes);
    const bool odd = !changes.empty();
    kept = loaded();
    // One line for the key, however many things its value has wrong: what the field takes, all of it.
    if (cut || odd) {
        const bool listed = rule.characters && *rule.characters;
        const std::string characters = listed ? "characters " + CharactersSaid(rule)
                                              : std::string("characters of the line's code page, no control characters");
        const std::string most = "at most " + std::to_string(width) + " characters";
        const std::string takes = !odd   ? most
                                  : !cut ? (listed ? "the " : "") + characters
                                         : "at most " + std::to_string(width) + " " + characters;
        unfit.Note(section, key, text, takes, "loaded as \"" + kept + "\"");
    }
    return kept;
}

std::string LoadTextKey(const FieldRule& rule, TextFit fit, const std::string& section, const std::string& key,
                        const std::string& dflt, UnfitValues& unfit) {
    const std::optional<std::string> given = profile::ReadGiven(unfit.File(), section, key);
    KeepEventsFlowing();
    if (!given || given->empty()) return dflt;
    // A text left empty is no value the file keeps (an empty key gives the default): it loads
    // as the default, which is what the save then writes.
    std::string loaded = LoadText(rule, *given, unfit, section, key, fit);
    return loaded.empty() ? dflt : loaded;
}

FileLoadReport::FileLoadReport() {
    if (openLoad) return;
    outer_ = true;
    openLoad = this;
}

FileLoadReport::~FileLoadReport() {
    if (!outer_ || shown_) return;
    if (std::uncaught_exceptions() > 0) {
        openLoad = nullptr;
        return;
    }
    Show();
}

void FileLoadReport::Loaded(FeatureRecord record) {
    if (!openLoad) return;
    if (std::find(openLoad->records_.begin(), openLoad->records_.end(), record) == openLoad->records_.end())
        openLoad->records_.push_back(record);
    openLoad->loading_ = record;
}

void FileLoadReport::Discarded(FeatureRecord record) {
    if (!openLoad) return;
    std::erase(openLoad->records_, record);
    if (openLoad->loading_ == record) openLoad->loading_.reset();
    // Its lines go, and so does their mark of having been said: a later load of the record
    // under this report says them again.
    const std::string said = std::to_string(int(record)) + '\0';
    for (File& f : openLoad->files_) {
        std::erase_if(f.lines, [&](const UnfitValues::Line& line) { return line.record == record; });
        std::erase_if(f.said, [&](const std::string& line) { return line.starts_with(said); });
    }
}

void FileLoadReport::KeysTaken(FeatureRecord record,
                               const std::function<bool(const std::string& section, const std::string& key)>& taken) {
    if (!openLoad) return;
    for (File& f : openLoad->files_)
        std::erase_if(f.lines, [&](const UnfitValues::Line& line) {
            return line.record == record && !taken(line.section, line.key);
        });
}

void FileLoadReport::Loaded(ConfigData* settings) {
    if (!openLoad) return;
    openLoad->settings_ = settings;
    openLoad->loading_.reset();
}

void FileLoadReport::Forget(const ConfigData* settings) {
    if (openLoad && openLoad->settings_ == settings) openLoad->settings_ = nullptr;
}

void FileLoadReport::Show() {
    if (!outer_ || shown_) return;
    Review();
    shown_ = true;
    openLoad = nullptr;
    for (const File& f : files_) ShowUnfitMessage(f.name, f.lines);
}

void FileLoadReport::Add(const std::string& file, const std::vector<UnfitValues::Line>& lines) {
    File& f = FileNamed(file);
    // Two records that load one section (the PSN list and the PSN pages both read page 00) note
    // its values alike: each is said once (the message shows a line once), from the record that
    // is saved.
    const std::string record = loading_ ? std::to_string(int(*loading_)) : std::string("-");
    for (UnfitValues::Line line : lines) {
        line.record = loading_;
        if (f.said.insert(record + '\0' + line.Text()).second) f.lines.push_back(std::move(line));
    }
}

FileLoadReport::File& FileLoadReport::FileNamed(const std::string& name) {
    auto f = std::find_if(files_.begin(), files_.end(), [&](const File& each) { return each.name == name; });
    if (f == files_.end()) f = files_.insert(files_.end(), File{name, {}, {}});
    return *f;
}

void FileLoadReport::Review() {
    if (!settings_ && records_.empty()) return;
    std::vector<profile::Rehearsal::Written> writes;
    RecordList saved;
    {
        profile::Rehearsal rehearsal;
        if (settings_) settings_->SetIni();
        saved = RehearseSave(records_);
        writes = rehearsal.Take();
    }
    // A record loaded but not saved (the PSN pages while the PSN list saves their section, and
    // with them the PSN plan) leaves its values in the file as they are: what the windows show
    // and send there comes from the record that is saved, and its notes are no change. A record
    // that no save writes (the PTY names) keeps its notes as it made them: what it loaded is
    // what the windows show and send, and no save will say otherwise.
    const RecordList written = FileRecords();
    for (File& f : files_)
        std::erase_if(f.lines, [&](const UnfitValues::Line& line) {
            return line.record && std::find(saved.begin(), saved.end(), *line.record) == saved.end() &&
                   std::find(written.begin(), written.end(), *line.record) != written.end();
        });
    // The notes of each key, so that every key the save writes finds its own at once.
    std::vector<std::unordered_map<std::string, std::vector<std::size_t>>> notes(files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i)
        for (std::size_t n = 0; n < files_[i].lines.size(); ++n) {
            const UnfitValues::Line& line = files_[i].lines[n];
            notes[i][FoldedName(line.section, line.key)].push_back(n);
        }
    const std::vector<std::optional<std::string>> givens = profile::ReadGiven(writes);
    for (std::size_t wi = 0; wi < writes.size(); ++wi) {
        const profile::Rehearsal::Written& w = writes[wi];
        const std::optional<std::string>& given = givens[wi];
        if (!given || given->empty()) continue;
        const std::vector<FieldChange> changes = FieldChanges(*given, w.value, w.form);
        std::size_t fi = 0;
        while (fi < files_.size() && files_[fi].name != w.file) ++fi;
        if (fi == files_.size()) {
            if (changes.empty()) continue;
            files_.push_back(File{w.file, {}, {}});
            notes.emplace_back();
        }
        File& f = files_[fi];
        std::vector<bool> told(changes.size(), false);
        if (const auto noted = notes[fi].find(FoldedName(w.section, w.key)); noted != notes[fi].end())
            for (std::size_t n : noted->second) {
                // The record's reason stays; what became of the value is what the save writes.
                UnfitValues::Line& line = f.lines[n];
                if (line.field == 1 && !changes.empty() && changes.front().field == 0) line.field = 0;  // a key of one field
                const auto c = std::find_if(changes.begin(), changes.end(), [&](const FieldChange& each) {
                    return each.field == line.field ||
                           (each.dropped && line.field > each.field && line.field <= each.lastField);
                });
                if (c != changes.end()) {
                    if (c->field == line.field) {
                        told[std::size_t(c - changes.begin())] = true;
                        line.value = c->given;
                        line.lastField = c->lastField;
                    }
                    line.loaded = Outcome(*c);
                } else if (line.field == 0 && !changes.empty()) {
                    // A note on a whole key of several fields, some of which the save changes:
                    // the key is saved as the save writes it (its fields are said each).
                    line.value = *given;
                    line.loaded = "loaded as " + SavedShown(w.value);
                } else if (line.loaded == UnfitValues::KeptAsGiven) {
                    // A value the windows would not take back, which the save keeps: said so.
                } else {
                    // The reader took the value for another ("-0" for 0, before it settled), but
                    // the save writes it as the file gives it: no change to name.
                    line.loaded.clear();
                }
            }
        // A value longer than a value of the file holds is read as its first characters, which
        // can change several of its fields (or drop them): it is named once, as the whole key.
        if (given->size() > profile::MaxValueLength && std::find(told.begin(), told.end(), false) != told.end()) {
            f.lines.push_back({w.section, w.key, 0, 0, *given,
                               "at most " + std::to_string(profile::MaxValueLength) + " characters",
                               "loaded as " + SavedShown(w.value), std::nullopt});
            continue;
        }
        for (std::size_t i = 0; i < changes.size(); ++i)
            if (!told[i]) {
                const FieldChange& c = changes[i];
                f.lines.push_back({w.section, w.key, c.field, c.lastField, c.given, TakesOf(c, *given), Outcome(c), std::nullopt});
            }
    }
    for (File& f : files_) std::erase_if(f.lines, [](const UnfitValues::Line& line) { return line.loaded.empty(); });
}

std::string Refit::Text() const {
    std::string text = item.empty() ? "" : item + " ";
    text += std::string(rule.name) + " " + rule.Written(held) + " becomes " + rule.Written(now) + " (" + rule.Takes();
    if (rule.maxDependsOn) text += std::string(" for ") + rule.maxDependsOn + " now";
    return text + ")";
}

void Judge(std::vector<Refit>& found, std::string item, const FieldRule& rule, long held, long fitted,
           std::string section, std::string key, std::function<void()> bring) {
    if (rule.Holds(held)) return;
    found.push_back({std::move(item), rule, held, fitted, std::move(section), std::move(key), std::move(bring)});
}

void BringAtLoad(const std::vector<Refit>& found, UnfitValues& unfit) {
    for (const Refit& r : found) {
        // A key the file lacks gave the built-in default, which is no value of the file's or the
        // operator's: it is taken within the rule without a word.
        if (!ReadIni(r.section, KeyAndField(r.key).first).empty()) {
            std::string takes = r.rule.Takes();
            if (r.rule.maxDependsOn) takes += std::string(" for ") + r.rule.maxDependsOn;
            unfit.Note(r.section, r.key, r.rule.Written(r.held), takes, "loaded as " + r.rule.Written(r.now));
        }
        r.bring();
    }
}

}  // namespace record

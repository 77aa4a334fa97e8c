#include "records/RecordFields.h"

#include <algorithm>
#include <exception>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "records/RecordBase.h"

namespace record {

bool IsExactlyOn(const std::string& text) { return text == "On"; }

int32_t HexAt(const std::string& payload, std::size_t from, std::size_t count) {
    if (from > payload.size() || payload.size() - from < count) return -1;
    return HexToInt(payload.substr(from, count));
}

void AppendHex(std::string& payload, int32_t value, int width) {
    payload += IntToHex(value, width).substr(0, std::size_t(width));
}

void RefuseSend(const std::string& label) {
    LastError = RefusedValueError;
    ReportSerialError(label);
}

void RefuseOutOfRange(const std::string& label, const std::string& field, long value, long min, long max) {
    LastError = RefusedValueError;
    ThePlatform().dialogs->messageBox(label + ": " + field + " " + std::to_string(value) + " is outside " +
                                          std::to_string(min) + " to " + std::to_string(max) + ", nothing sent.",
                                      "Serial Management", MessageIcon::Critical);
}

bool InRangeForSend(const std::string& label, const std::string& field, long value, long min, long max) {
    if (value >= min && value <= max) return true;
    RefuseOutOfRange(label, field, value, min, max);
    return false;
}

namespace {

// The report of the whole-file load under way, if any.
FileLoadReport* openLoad = nullptr;

// One message for a file's lines: those of a section together, sections in the order the load
// met them, then the first lines only.
void ShowUnfitMessage(const std::string& file, const std::vector<UnfitValues::Line>& lines) {
    if (lines.empty()) return;
    std::vector<std::string> sections;
    for (const UnfitValues::Line& line : lines)
        if (std::find(sections.begin(), sections.end(), line.section) == sections.end())
            sections.push_back(line.section);
    std::vector<const std::string*> grouped;
    for (const std::string& section : sections)
        for (const UnfitValues::Line& line : lines)
            if (line.section == section) grouped.push_back(&line.text);
    // A file edited by a program gone wrong can hold hundreds: the first ones tell what to mend.
    constexpr std::size_t MaxLines = 12;
    std::string text = "The configuration file " + file + " holds values the windows do not take:\n";
    for (std::size_t i = 0; i < grouped.size() && i < MaxLines; ++i) text += *grouped[i] + "\n";
    if (grouped.size() > MaxLines) text += "and " + std::to_string(grouped.size() - MaxLines) + " more.\n";
    // What a kept value means for the operator, when the message names one.
    const std::string kept = std::string("; ") + UnfitValues::KeptAsGiven + ".";
    if (std::any_of(grouped.begin(), grouped.end(), [&](const std::string* line) { return line->ends_with(kept); }))
        text += "A value kept as the file gives it is shown unchanged, and stays until another is entered in its place.";
    else
        text.pop_back();  // the last line's end
    ThePlatform().dialogs->messageBox(text, "Open", MessageIcon::Critical);
}

}  // namespace

void UnfitValues::Note(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& takes, const std::string& loaded) {
    lines_.push_back({section, "[" + section + "] " + key + "=" + value + ": the windows take " + takes + "; " + loaded + "."});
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

bool LoadFlag(const std::string& text, FlagRule rule, UnfitValues& unfit, const std::string& section,
              const std::string& key) {
    const bool on = rule == FlagRule::AnyCase ? IsOn(text) : IsExactlyOn(text);
    // Off in any case reads as Off by either rule: only what reads as something else is said.
    const bool asWritten = on || text.empty() || UpperCaseIs(text, "OFF");
    if (!asWritten)
        unfit.Note(section, key, text, rule == FlagRule::AnyCase ? "On or Off" : "On or Off, written so",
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

std::string LoadText(const std::string& text, std::size_t width, UnfitValues& unfit, const std::string& section,
                     const std::string& key) {
    const std::string kept = FitText(text, width);
    if (text.size() > width && text.find_first_not_of(' ', width) != std::string::npos)
        unfit.Note(section, key, text, "at most " + std::to_string(width) + " characters", "loaded as \"" + kept + "\"");
    return kept;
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

void FileLoadReport::Show() {
    if (!outer_ || shown_) return;
    shown_ = true;
    openLoad = nullptr;
    for (const File& f : files_) ShowUnfitMessage(f.name, f.lines);
}

void FileLoadReport::Add(const std::string& file, const std::vector<UnfitValues::Line>& lines) {
    auto f = std::find_if(files_.begin(), files_.end(), [&](const File& each) { return each.name == file; });
    if (f == files_.end()) f = files_.insert(files_.end(), File{file, {}});
    // Two records that load one section (the PSN list and the PSN pages both read page 00) note
    // its values alike: each is said once.
    for (const UnfitValues::Line& line : lines)
        if (std::none_of(f->lines.begin(), f->lines.end(), [&](const UnfitValues::Line& had) { return had.text == line.text; }))
            f->lines.push_back(line);
}

}  // namespace record

/*
 * Builds the words shown when a field's rule refuses an entry. Takes and TakesDigits word what a
 * field accepts. RefusedText joins the item, the field name, the typed text after ToAnsi and that
 * wording, and SayRefused hands the result to ShowProgramMessage. The bool Takes overload is the
 * check itself: it passes the converted text to the rule's TakesText.
 */
#include "windows/common/FieldEntryNet.h"

#include "platform/qt/AnsiText.h"
#include "windows/common/ProgramMessages.h"

namespace fieldentry {

std::string Takes(const record::FieldRule& rule) {
    std::string takes = rule.Takes();
    const bool text = rule.kind == record::FieldKind::Text || rule.kind == record::FieldKind::Tail;
    // Only Text and Tail fields name their characters, and only when the rule's characters string
    // is non-null and non-empty; every other kind keeps just the rule's own words.
    if (text && rule.characters && *rule.characters) takes.append(" ").append(record::CharactersSaid(rule));
    return takes;
}

std::string TakesDigits(const record::FieldRule& rule) {
    const bool hex = rule.kind == record::FieldKind::Hex;
    auto padded = [&](long v) {
        std::string t = rule.Written(v);
        // Left-pads with zeros up to the rule's width: with width 3, a Written result of "F"
        // becomes "00F". A text already as wide as the width, or wider, is left unchanged.
        if (int(t.size()) < rule.width) t.insert(0, std::size_t(rule.width) - t.size(), '0');
        return t;
    };
    return std::to_string(rule.width) + (hex ? " hexadecimal digits, " : " digits, ") + padded(rule.min) + " to " +
           padded(rule.max);
}

std::string RefusedText(const std::string& item, const char* field, const QString& typed, const std::string& takes) {
    return item + " " + field + " " + ToAnsi(typed) + ": the field takes " + takes + ".";
}

std::string RefusedText(const std::string& item, const record::FieldRule& rule, const QString& typed) {
    return RefusedText(item, rule.name, typed, Takes(rule));
}

void SayRefused(const std::string& item, const record::FieldRule& rule, const QString& typed) {
    ShowProgramMessage(RefusedText(item, rule, typed));
}

void SayRefused(const std::string& item, const char* field, const QString& typed, const std::string& takes) {
    ShowProgramMessage(RefusedText(item, field, typed, takes));
}

bool Takes(const record::FieldRule& rule, const QString& typed) { return rule.TakesText(ToAnsi(typed)); }

}  // namespace fieldentry

#pragma once
// One way to make an editor of a field from its rule (record::FieldRule, in the table beside each
// record), for a text box (QLineEdit), a grid column's cell editor (UnboundGrid::SetColumnRule)
// and a page box (QPlainTextEdit). What the line carries is what the editor shows: every way in
// is judged by the same rule.
//  - A typed key the field cannot take (a character without a Windows-1252 code, a control
//    character such as the TAB of Ctrl+I, a character the field does not take, a key beyond the
//    field's length) is dropped with a beep. The keys that move, end or cancel (IsNavigationKey,
//    IsPassingKey) and the editing shortcuts always pass; a key that can begin a value the field
//    takes is never refused: a number's range is judged when the editor is left, not while it is
//    typed.
//  - A paste (the keys, the context menu, the middle button) or a dropped text that would make
//    the entry longer than the field, or that holds a character the field does not take, is
//    refused whole, with the item, the field and what it takes ("RT 04 text "...": the field
//    takes 64 characters."); it is never cut or changed without a word.
//  - The leave check (TakesEntry, RefusedText, CheckLeft) judges the whole entry by the rule, its
//    range included.
// Texts shorter than their field are filled with blanks by their record: only the longest length
// is an editor's.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "records/FieldRules.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;
class QKeyEvent;

namespace fieldeditor {

// What an editor of one field takes.
class EditorRule {
public:
    // The editor of the field as its rule states it: a text takes the characters the rule takes
    // (TakesCharacter) and at most `max` of them; a number its decimal digits (a minus sign where
    // the range goes below 0), a hexadecimal number its hexadecimal digits, at most `width` of
    // them (no limit when the rule sets none).
    EditorRule(const record::FieldRule& rule);  // NOLINT: every rule makes an editor's rule
    // An editor that shows the field in a form of its own (a time "12:30", a frequency "87.6"):
    // the characters (ASCII) and the longest length are given, and what the messages say the
    // field takes ("87.6 to 107.9"). Its range is the window's leave check.
    static EditorRule Shown(const record::FieldRule& rule, int length, const char* characters, std::string takes);

    const record::FieldRule& Rule() const { return rule_; }
    // The most characters the editor holds; 0: no limit.
    int Length() const { return length_; }
    // True when the editor takes this character where it is typed, pasted or dropped.
    bool TakesCharacter(QChar c) const;
    // Why the editor would not hold this text, in the messages' words ("the field takes 64
    // characters", "the field takes no control characters (TAB)"); empty when it would. The
    // range is not judged here.
    std::string Refusal(const QString& text) const;
    // The leave check: true when the field takes the entry, its characters, its length and (a
    // number's) its range.
    bool TakesEntry(const QString& text) const;
    // The message for an entry refused, naming the item, the field, the entry and what the field
    // takes: "RT 04 text "ABC<TAB>": the field takes no control characters (TAB)."
    std::string RefusedText(const std::string& item, const QString& text) const;
    // What the field takes, as the messages say it ("at most 8 characters", "0 to 99").
    std::string Takes() const;

private:
    record::FieldRule rule_;
    int length_ = 0;
    const char* shownCharacters_ = nullptr;
    std::string shownTakes_;
};

// How an entry appears inside a message (the message is Windows-1252 like every text of the
// program): a control character by its name in angle brackets ("<TAB>", "<CR>", "<LF>", "<NUL>",
// "<DEL>", "<1B>"), a character without a Windows-1252 code by its code point ("<U+03A9>").
std::string MessageForm(const QString& text);

// True when the key types a control character (Ctrl+I a TAB, Ctrl+J a LF, Ctrl+M a CR) that no
// editing shortcut stands for: such a key is dropped with a beep by every editor.
bool IsControlCharacterKey(const QKeyEvent* event);

// True when the key would type what the field does not take: a control character
// (IsControlCharacterKey) or a character the rule does not take. Only the characters are judged,
// not the length (a grid's key that opens the cell editor replaces the cell's text).
bool RefusesKey(const EditorRule& rule, const QKeyEvent* event);

// The editor attached to one box: it filters the keys and judges pastes and drops (see above).
// It names the item for its messages through `item` ("RT 04"), asked when a message is shown.
// Attach it after the window's own key filters (ControlEvents), so that it sees a key first.
class FieldEditor : public QObject {
    Q_OBJECT
public:
    static FieldEditor* On(QLineEdit* box, const EditorRule& rule, std::function<std::string()> item);
    // A page box: Tab moves the focus on (it types no TAB), Return types a line break that the
    // rule judges as the character LF.
    static FieldEditor* On(QPlainTextEdit* box, const EditorRule& rule, std::function<std::string()> item);
    // The editor attached to a box; nullptr for a box without one.
    static FieldEditor* Of(const QWidget* box);

    const EditorRule& Rule() const { return rule_; }
    // Another rule from now on (a limit that depends on another value).
    void SetRule(const EditorRule& rule) { rule_ = rule; }
    std::string Item() const { return item_ ? item_() : std::string(); }
    // The entry the box holds now.
    QString Entry() const;
    // The leave check of a box the operator edited: true when the field takes its entry;
    // otherwise the box holds the refused entry (HoldRefusedEntry: it keeps the focus) and the
    // message names it (RefusedText). A box the program filled and the operator did not edit is
    // taken as it is (ShowsStoredValue).
    bool CheckLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldEditor(QWidget* box, const EditorRule& rule, std::function<std::string()> item);
    // The entry the box would hold with `inserted` in place of its selection.
    QString WithInserted(const QString& inserted) const;
    bool SelectionEmpty() const;
    // A paste or a drop that would make the entry `entry` by adding `added`: false (and the
    // refusal said) when the editor does not take it.
    bool Judge(const QString& entry, const QString& added);
    bool FilterKey(QKeyEvent* key);
    void PasteJudged();

    QWidget* box_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* page_ = nullptr;
    EditorRule rule_;
    std::function<std::string()> item_;
};

}  // namespace fieldeditor

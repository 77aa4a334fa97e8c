#pragma once
// One way to make an editor of a field from its rule (record::FieldRule, in the table beside each
// record), for a text box (QLineEdit), a grid column's cell editor (UnboundGrid::SetColumnRule)
// and a page box (QPlainTextEdit). What the line carries is what the editor shows: every change
// of the editor's text is judged by the same rule at the one place all of them go through, so no
// way in passes it by (keys, shortcuts, the context menu, the middle button, drops, an input
// method's commit, undo and redo).
//  - A box's text is judged by its validator (Qt asks it at every change and takes back a change
//    it refuses, leaving it out of the undo history); a page box's at its document's change (a
//    refused change is taken back and the text it replaced put back). A change that brings a
//    character the field does not take, or that makes the entry longer than the field, is
//    refused whole, with the item, the field, the characters by their names and what the field
//    takes ("RT 04 text "AB<LF>CD": the field does not take <LF>; it takes at most 64
//    characters."); it is never cut or changed without a word. The message is shown once the
//    change is over (queued), never from inside the change. The program's own filling of a box
//    (setText, setPlainText) is not judged and says nothing.
//  - A typed key the field cannot take (a character without a Windows-1252 code, a control
//    character such as the TAB of Ctrl+I, a character the field does not take, a key beyond the
//    field's length) is dropped with a beep before it reaches the box. The keys that move, end or
//    cancel (IsNavigationKey, IsPassingKey) and the editing shortcuts always pass; a key that can
//    begin a value the field takes is never refused: a number's range is judged when the editor
//    is left, not while it is typed.
//  - The leave check (TakesEntry, RefusedText, CheckLeft) judges the whole entry by the rule, its
//    range included.
// Texts shorter than their field are filled with blanks by their record: only the longest length
// is an editor's.
#include <QString>
#include <QValidator>
#include <functional>
#include <memory>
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
    // Why the editor would not hold this text, in the messages' words: the characters it does not
    // take by their names, then what it takes ("the field does not take <TAB> and the blank; it
    // takes 1 to 99"), or its length ("the field takes at most 64 characters"); empty when it
    // would. The range is not judged here.
    std::string Refusal(const QString& text) const;
    // True when the entry may change from `before` to `after`: what the change brings holds no
    // character the editor does not take, and the entry grows no longer than the field (an entry
    // already longer, a hand-edited file's, may keep its length or shrink). `length` false: the
    // length is not judged (text moved within the box).
    bool TakesChange(const QString& before, const QString& after, bool length = true) const;
    // The leave check: true when the field takes the entry, its characters, its length and (a
    // number's) its range.
    bool TakesEntry(const QString& text) const;
    // The message for an entry refused, naming the item, the field, the entry and what the field
    // takes: "RT 04 text "ABC<TAB>": the field does not take <TAB>; it takes at most 64
    // characters."
    std::string RefusedText(const std::string& item, const QString& text) const;
    // What the field takes, as the messages say it ("at most 8 characters", "0 to 99").
    std::string Takes() const;

private:
    record::FieldRule rule_;
    int length_ = 0;
    const char* shownCharacters_ = nullptr;
    std::string shownTakes_;
};

// The names of the characters of `text`, each once and in the order they come, as the messages
// name them: a control character or one without a Windows-1252 code as in MessageForm ("<TAB>",
// "<U+03A9>"), the blank as "the blank", any other in quotes ("\"x\""); joined with commas and
// "and".
std::string CharacterNames(const QString& text);

// Shows a refusal once the change being made is over (queued on the event loop): a modal message
// never runs inside an editor's change. The event loop's next pass shows it.
void SayAfterChange(const std::string& text);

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

// The editor attached to one box: it judges every change of the box's text (see above) and
// drops the keys it cannot take with a beep. It names the item for its messages through `item`
// ("RT 04"), asked when a change is refused. Attach it after the window's own key filters
// (ControlEvents), so that it sees a key first.
class FieldEditor : public QValidator {
    Q_OBJECT
public:
    static FieldEditor* On(QLineEdit* box, const EditorRule& rule, std::function<std::string()> item);
    // A box whose rule depends on another value (a scroll range on the list's size): `rule` is
    // asked again at every change and at the leave check, so a refusal says what the box takes
    // at that moment.
    static FieldEditor* On(QLineEdit* box, std::function<EditorRule()> rule, std::function<std::string()> item);
    // A page box: Tab moves the focus on (it types no TAB), a line break is judged by the rule as
    // the character LF. The program's own filling (setPlainText) is not judged; the box's undo
    // must stay on, as it does by default.
    static FieldEditor* On(QPlainTextEdit* box, const EditorRule& rule, std::function<std::string()> item);
    // A page box whose every change its window judges itself, byte by byte, by this same rule
    // (the in-house page: the bytes behind the box, PageText): the editor names the box's rule
    // and item and judges nothing a second time, so that no change is taken back twice.
    static FieldEditor* OnJudgedPage(QPlainTextEdit* box, const EditorRule& rule, std::function<std::string()> item);
    // The editor attached to a box; nullptr for a box without one.
    static FieldEditor* Of(const QWidget* box);

    // The rule the editor judges by now.
    EditorRule Rule() const;
    // Another rule from now on (a limit that depends on another value).
    void SetRule(const EditorRule& rule) {
        rule_ = rule;
        follow_ = nullptr;
    }
    std::string Item() const { return item_ ? item_() : std::string(); }
    // The entry the box holds now.
    QString Entry() const;
    // The leave check of a box the operator edited: true when the field takes its entry;
    // otherwise the box holds the refused entry (HoldRefusedEntry: it keeps the focus) and the
    // message names it (RefusedText). A box the program filled and the operator did not edit is
    // taken as it is (ShowsStoredValue).
    bool CheckLeft();

    // The box's judgement of a change (QValidator): Acceptable for a change the rule takes and
    // for the program's own filling, Invalid (the refusal said once the change is over) for any
    // other. Never Intermediate: a range is the leave check's, and Return still ends the entry.
    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldEditor(QWidget* box, const EditorRule& rule, std::function<std::string()> item);
    // The entry the box would hold with `inserted` in place of its selection.
    QString WithInserted(const QString& inserted) const;
    bool FilterKey(QKeyEvent* key);
    // A page box's document changed: judged, and taken back when refused.
    void PageChanged();
    // A change refused: its message is said once the change is over (SayAfterChange), or at once
    // where the editor itself made the change (SayRefusal).
    struct Refusal {
        std::string text;
        bool said = false;
    };
    void Refused(const std::string& text) const;
    void SayRefusal() const;
    mutable std::shared_ptr<Refusal> refusal_;

    QWidget* box_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* page_ = nullptr;
    EditorRule rule_;
    std::function<EditorRule()> follow_;
    std::function<std::string()> item_;
    // The text as last taken (a box: as its validator last saw it; a page: its document's raw
    // text), against which a change is judged.
    mutable QString taken_;
    bool ownerJudges_ = false;    // a page box its window judges itself (OnJudgedPage)
    bool restoring_ = false;      // a page box's refused change is being taken back
    bool dropWithin_ = false;     // text is being moved within the box by a drop
    bool redispatching_ = false;  // a drop is being delivered again, inside dropWithin_
};

}  // namespace fieldeditor

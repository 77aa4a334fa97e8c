#include "windows/common/FieldEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/RecordBase.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/RefusedEntry.h"

namespace fieldeditor {

namespace {

using record::FieldKind;

constexpr const char* EditorName = "rdsdeskFieldEditor";

bool IsText(const record::FieldRule& rule) { return rule.kind == FieldKind::Text || rule.kind == FieldKind::Tail; }

// The Windows-1252 byte of a character, or -1 when the code page has none (ToAnsi would send "?").
int AnsiCode(QChar c) {
    if (c.isSurrogate()) return -1;
    const QString one(c);
    const std::string ansi = ToAnsi(one);
    if (ansi.size() != 1 || FromAnsi(ansi) != one) return -1;
    return int(static_cast<unsigned char>(ansi[0]));
}

// The control characters of the line's code page and the screen's: below the blank, DEL, and the
// C1 range (U+0080 to U+009F: a Windows-1252 code there stands for another character or for none).
bool IsControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); }

std::string ControlName(char32_t u) {
    switch (u) {
    case 0x00: return "NUL";
    case 0x09: return "TAB";
    case 0x0A: return "LF";
    case 0x0D: return "CR";
    case 0x7F: return "DEL";
    default: {
        static const char digits[] = "0123456789ABCDEF";
        std::string code(2, '0');
        code[0] = digits[(u >> 4) & 0xF];
        code[1] = digits[u & 0xF];
        return code;
    }
    }
}

std::string CodePoint(char32_t u) {
    static const char digits[] = "0123456789ABCDEF";
    std::string code = "U+";
    for (int shift = u > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) code += digits[(u >> shift) & 0xF];
    return code;
}

// The editing shortcuts of a text box: they type nothing, so no key filter drops them.
bool IsEditingShortcut(const QKeyEvent* event) {
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Undo,          QKeySequence::Redo,          QKeySequence::Cut,
        QKeySequence::Copy,          QKeySequence::Paste,         QKeySequence::SelectAll,
        QKeySequence::Delete,        QKeySequence::Backspace,     QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::Deselect};
    for (auto k : keys)
        if (event->matches(k)) return true;
    return false;
}

}  // namespace

// ---- the rule ---------------------------------------------------------------------------------

EditorRule::EditorRule(const record::FieldRule& rule) : rule_(rule) {
    if (IsText(rule))
        length_ = int(rule.max);
    else if (rule.kind == FieldKind::Number || rule.kind == FieldKind::Hex)
        length_ = rule.width;
}

EditorRule EditorRule::Shown(const record::FieldRule& rule, int length, const char* characters, std::string takes) {
    EditorRule r(rule);
    r.length_ = length;
    r.shownCharacters_ = characters;
    r.shownTakes_ = std::move(takes);
    return r;
}

bool EditorRule::TakesCharacter(QChar c) const {
    const int code = AnsiCode(c);
    if (code < 0) return false;
    if (shownCharacters_) return code < 0x80 && code > 0 && std::strchr(shownCharacters_, char(code));
    switch (rule_.kind) {
    case FieldKind::Text:
    case FieldKind::Tail: return rule_.TakesCharacter(static_cast<unsigned char>(code));
    case FieldKind::Number: return (code >= '0' && code <= '9') || (code == '-' && rule_.min < 0);
    case FieldKind::Hex:
        return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
    default: return false;
    }
}

std::string EditorRule::Takes() const {
    if (shownCharacters_) return shownTakes_;
    return IsText(rule_) ? fieldentry::Takes(rule_) : rule_.Takes();
}

std::string EditorRule::Refusal(const QString& text) const {
    for (char32_t u : text.toUcs4()) {
        if (IsControl(u)) {
            std::string why = "the field takes no control characters (";
            why += ControlName(u);
            why += ')';
            return why;
        }
        const QString one = QString::fromUcs4(&u, 1);
        if (one.size() != 1 || AnsiCode(one[0]) < 0)
            return "the field takes only characters of the Windows-1252 code page, not " + CodePoint(u);
        if (!TakesCharacter(one[0])) return "the field takes " + Takes();
    }
    if (length_ > 0 && text.size() > length_) return "the field takes " + Takes();
    return {};
}

bool EditorRule::TakesEntry(const QString& text) const {
    if (!Refusal(text).empty()) return false;
    if (shownCharacters_ || IsText(rule_)) return true;
    return rule_.TakesText(ToAnsi(text));
}

std::string EditorRule::RefusedText(const std::string& item, const QString& text) const {
    std::string why = Refusal(text);
    if (why.empty()) why = "the field takes " + Takes();
    return item + " " + rule_.name + " \"" + MessageForm(text) + "\": " + why + ".";
}

std::string MessageForm(const QString& text) {
    std::string out;
    for (char32_t u : text.toUcs4()) {
        const QString one = QString::fromUcs4(&u, 1);
        if (IsControl(u) || one.size() != 1 || AnsiCode(one[0]) < 0) {
            out += '<';
            out += IsControl(u) ? ControlName(u) : CodePoint(u);
            out += '>';
        } else
            out += ToAnsi(one);
    }
    return out;
}

bool IsControlCharacterKey(const QKeyEvent* event) {
    if (IsNavigationKey(event) || IsPassingKey(event) || IsEditingShortcut(event)) return false;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return false;
    const QString text = event->text();
    return text.size() == 1 && IsControl(text[0].unicode());
}

// ---- the editor on a box ----------------------------------------------------------------------

FieldEditor::FieldEditor(QWidget* box, const EditorRule& rule, std::function<std::string()> item)
    : QObject(box), box_(box), line_(qobject_cast<QLineEdit*>(box)), page_(qobject_cast<QPlainTextEdit*>(box)),
      rule_(rule), item_(std::move(item)) {
    setObjectName(EditorName);
    box->installEventFilter(this);
    // A page box's typing and drops reach its viewport.
    if (page_) page_->viewport()->installEventFilter(this);
}

FieldEditor* FieldEditor::On(QLineEdit* box, const EditorRule& rule, std::function<std::string()> item) {
    if (!box) return nullptr;
    if (auto* existing = Of(box)) {
        existing->rule_ = rule;
        existing->item_ = std::move(item);
        box->installEventFilter(existing);  // first in line again
        return existing;
    }
    return new FieldEditor(box, rule, std::move(item));
}

FieldEditor* FieldEditor::On(QPlainTextEdit* box, const EditorRule& rule, std::function<std::string()> item) {
    if (!box) return nullptr;
    // Tab moves on, as in every other box: a page box types no TAB from the keyboard.
    box->setTabChangesFocus(true);
    if (auto* existing = Of(box)) {
        existing->rule_ = rule;
        existing->item_ = std::move(item);
        box->installEventFilter(existing);
        return existing;
    }
    return new FieldEditor(box, rule, std::move(item));
}

FieldEditor* FieldEditor::Of(const QWidget* box) {
    return box ? box->findChild<FieldEditor*>(EditorName, Qt::FindDirectChildrenOnly) : nullptr;
}

QString FieldEditor::Entry() const {
    if (line_) return line_->text();
    if (page_) return page_->toPlainText();
    return {};
}

bool FieldEditor::SelectionEmpty() const {
    if (line_) return !line_->hasSelectedText();
    return !page_ || !page_->textCursor().hasSelection();
}

QString FieldEditor::WithInserted(const QString& inserted) const {
    if (line_) {
        QString text = line_->text();
        if (line_->hasSelectedText())
            text.replace(line_->selectionStart(), line_->selectedText().size(), inserted);
        else
            text.insert(line_->cursorPosition(), inserted);
        return text;
    }
    if (page_) {
        const QTextCursor c = page_->textCursor();
        QString text = page_->toPlainText();
        text.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), inserted);
        return text;
    }
    return inserted;
}

bool FieldEditor::Judge(const QString& entry, const QString& added) {
    if (rule_.Refusal(entry).empty()) return true;
    // A box that holds more than its field already (a hand-edited file) takes an addition that
    // makes it no longer and brings nothing the field refuses: its leave check names the rest.
    if (rule_.Refusal(added).empty() && entry.size() <= Entry().size()) return true;
    ShowProgramMessage(rule_.RefusedText(Item(), entry));
    return false;
}

namespace {
// True when the key types its text into a box: no key that moves, edits or is a shortcut (a key
// with Control, Alt or Meta types nothing into a text box).
bool TypesText(const QKeyEvent* key) {
    if (IsNavigationKey(key) || IsPassingKey(key) || IsEditingShortcut(key)) return false;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !key->text().isEmpty();
}
}  // namespace

bool RefusesKey(const EditorRule& rule, const QKeyEvent* key) {
    if (IsControlCharacterKey(key)) return true;
    if (!TypesText(key)) return false;
    for (QChar c : key->text())
        if (c.isSurrogate() || !rule.TakesCharacter(c)) return true;
    return false;
}

bool FieldEditor::FilterKey(QKeyEvent* key) {
    // Return in a page box types a line break, judged as any character.
    const bool lineBreak = page_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (lineBreak) {
        if (rule_.TakesCharacter(QLatin1Char('\n')) && !rule_.Refusal(WithInserted(QStringLiteral("\n"))).size())
            return false;
        ThePlatform().dialogs->beep();
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        PasteJudged();
        return true;
    }
    bool refused = RefusesKey(rule_, key);
    // A key beyond the field's length: the entry would grow past it.
    const QString typed = key->text();
    if (!refused && TypesText(key) && rule_.Length() > 0) {
        const QString after = WithInserted(typed);
        refused = after.size() > rule_.Length() && after.size() > Entry().size();
    }
    if (!refused) return false;
    ThePlatform().dialogs->beep();
    return true;
}

void FieldEditor::PasteJudged() {
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!Judge(WithInserted(clip), clip)) return;
    if (line_) line_->paste();
    if (page_) page_->paste();
}

bool FieldEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only the events that bring characters are looked at: the box is asked nothing about the
    // others, which also come while it is being destroyed, when it is no longer a box.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu: break;
    default: return false;
    }
    const bool readOnly = (line_ && line_->isReadOnly()) || (page_ && page_->isReadOnly());
    if (readOnly || !box_->isEnabled()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: return watched == box_ && FilterKey(static_cast<QKeyEvent*>(event));
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasText()) return false;
        // Text moved within the box changes no length and brings no character.
        const bool within = drop->source() == box_ || (page_ && drop->source() == page_->viewport());
        const QString added = within ? QString() : drop->mimeData()->text();
        QString entry = Entry();
        const int at = line_ ? line_->cursorPositionAt(drop->position().toPoint()) : int(entry.size());
        entry.insert(std::clamp(at, 0, int(entry.size())), added);
        if (Judge(entry, added)) return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        const QString added = QGuiApplication::clipboard()->text(QClipboard::Selection);
        return !Judge(Entry() + added, added);
    }
    case QEvent::InputMethod: {
        const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
        if (commit.isEmpty() || rule_.Refusal(WithInserted(commit)).empty()) return false;
        ThePlatform().dialogs->beep();
        return true;
    }
    case QEvent::ContextMenu: {
        // The menu's Paste goes through the same judgement as the keys' paste.
        QMenu* menu = line_ ? line_->createStandardContextMenu() : page_ ? page_->createStandardContextMenu() : nullptr;
        if (!menu) return false;
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste")) continue;
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { PasteJudged(); });
        }
        QPointer<QMenu> alive(menu);
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        delete alive.data();
        return true;
    }
    default: return false;
    }
}

bool FieldEditor::CheckLeft() {
    if (line_ && ShowsStoredValue(line_)) return true;
    if (page_ && !page_->document()->isModified()) return true;
    const QString entry = Entry();
    if (rule_.TakesEntry(entry)) return true;
    HoldRefusedEntry(box_);
    ShowProgramMessage(rule_.RefusedText(Item(), entry));
    return false;
}

}  // namespace fieldeditor

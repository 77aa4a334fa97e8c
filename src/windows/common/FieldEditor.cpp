#include "windows/common/FieldEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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
    QString refused;
    for (char32_t u : text.toUcs4()) {
        const QString one = QString::fromUcs4(&u, 1);
        if (IsControl(u) || one.size() != 1 || !TakesCharacter(one[0])) refused += one;
    }
    if (!refused.isEmpty()) return "the field does not take " + CharacterNames(refused) + "; it takes " + Takes();
    if (length_ > 0 && text.size() > length_) return "the field takes " + Takes();
    return {};
}

namespace {
// The part of `after` that a change from `before` brought: what lies between the text the two
// share at the start and at the end.
QString Added(const QString& before, const QString& after) {
    qsizetype first = 0;
    const qsizetype shortest = std::min(before.size(), after.size());
    while (first < shortest && before[first] == after[first]) ++first;
    qsizetype tail = 0;
    while (tail < shortest - first && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    return after.mid(first, after.size() - first - tail);
}
}  // namespace

bool EditorRule::TakesChange(const QString& before, const QString& after, bool length) const {
    for (char32_t u : Added(before, after).toUcs4()) {
        const QString one = QString::fromUcs4(&u, 1);
        if (IsControl(u) || one.size() != 1 || !TakesCharacter(one[0])) return false;
    }
    return !length || length_ <= 0 || after.size() <= length_ || after.size() <= before.size();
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

std::string CharacterNames(const QString& text) {
    std::vector<std::string> names;
    std::vector<char32_t> seen;
    for (char32_t u : text.toUcs4()) {
        if (std::find(seen.begin(), seen.end(), u) != seen.end()) continue;
        seen.push_back(u);
        const QString one = QString::fromUcs4(&u, 1);
        if (u == U' ')
            names.push_back("the blank");
        else if (IsControl(u) || one.size() != 1 || AnsiCode(one[0]) < 0)
            names.push_back(MessageForm(one));
        else {
            std::string quoted(1, '"');
            quoted += MessageForm(one);
            quoted += '"';
            names.push_back(quoted);
        }
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

void SayAfterChange(const std::string& text) {
    QMetaObject::invokeMethod(qApp, [text] { ShowProgramMessage(text); }, Qt::QueuedConnection);
}

bool IsControlCharacterKey(const QKeyEvent* event) {
    if (IsNavigationKey(event) || IsPassingKey(event) || IsEditingShortcut(event)) return false;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return false;
    const QString text = event->text();
    return text.size() == 1 && IsControl(text[0].unicode());
}

// ---- the editor on a box ----------------------------------------------------------------------

namespace {
// A page's text as its rule judges it: the document's line breaks (between paragraphs, and the
// line separator Shift+Return types) as LF.
QString PageEntry(const QString& raw) {
    QString text = raw;
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return text;
}
}  // namespace

FieldEditor::FieldEditor(QWidget* box, const EditorRule& rule, std::function<std::string()> item)
    : QValidator(box), box_(box), line_(qobject_cast<QLineEdit*>(box)), page_(qobject_cast<QPlainTextEdit*>(box)),
      rule_(rule), item_(std::move(item)) {
    setObjectName(EditorName);
    box->installEventFilter(this);
    if (line_) {
        taken_ = line_->text();
        line_->setValidator(this);
    }
    if (page_) {
        // A page box's typing and drops reach its viewport; every change reaches its document.
        page_->viewport()->installEventFilter(this);
        taken_ = page_->document()->toRawText();
        connect(page_->document(), &QTextDocument::contentsChange, this, [this] { PageChanged(); });
    }
}

FieldEditor* FieldEditor::On(QLineEdit* box, const EditorRule& rule, std::function<std::string()> item) {
    if (!box) return nullptr;
    if (auto* existing = Of(box)) {
        existing->SetRule(rule);
        existing->item_ = std::move(item);
        box->installEventFilter(existing);  // first in line again
        box->setValidator(existing);
        return existing;
    }
    return new FieldEditor(box, rule, std::move(item));
}

FieldEditor* FieldEditor::On(QLineEdit* box, std::function<EditorRule()> rule, std::function<std::string()> item) {
    FieldEditor* editor = On(box, rule(), std::move(item));
    if (editor) editor->follow_ = std::move(rule);
    return editor;
}

FieldEditor* FieldEditor::On(QPlainTextEdit* box, const EditorRule& rule, std::function<std::string()> item) {
    if (!box) return nullptr;
    // Tab moves on, as in every other box: a page box types no TAB from the keyboard.
    box->setTabChangesFocus(true);
    if (auto* existing = Of(box)) {
        existing->SetRule(rule);
        existing->item_ = std::move(item);
        box->installEventFilter(existing);
        return existing;
    }
    return new FieldEditor(box, rule, std::move(item));
}

FieldEditor* FieldEditor::OnJudgedPage(QPlainTextEdit* box, const EditorRule& rule, std::function<std::string()> item) {
    FieldEditor* editor = On(box, rule, std::move(item));
    if (editor) editor->ownerJudges_ = true;
    return editor;
}

FieldEditor* FieldEditor::Of(const QWidget* box) {
    return box ? box->findChild<FieldEditor*>(EditorName, Qt::FindDirectChildrenOnly) : nullptr;
}

EditorRule FieldEditor::Rule() const { return follow_ ? follow_() : rule_; }

QString FieldEditor::Entry() const {
    if (line_) return line_->text();
    if (page_) return PageEntry(page_->document()->toRawText());
    return {};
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
        QString text = page_->document()->toRawText();
        text.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), inserted);
        return PageEntry(text);
    }
    return inserted;
}

QValidator::State FieldEditor::validate(QString& input, int&) const {
    // The program's own filling (setText) starts the box's undo history afresh: it is not judged.
    // Every change of the operator's (a key, a paste, a drop, an input method's commit, a redo)
    // is one step of that history, made before the change is judged; the read-only box takes
    // none. An undo brings back a text taken before.
    const bool operatorChange = line_ && !line_->isReadOnly() && line_->isUndoAvailable() && input != taken_;
    if (operatorChange) {
        const EditorRule rule = Rule();
        if (!rule.TakesChange(taken_, input, !dropWithin_)) {
            Refused(rule.RefusedText(Item(), input));
            return Invalid;
        }
    }
    taken_ = input;
    return Acceptable;
}

void FieldEditor::Refused(const std::string& text) const {
    auto refusal = std::make_shared<Refusal>(Refusal{text});
    refusal_ = refusal;
    QMetaObject::invokeMethod(
        qApp,
        [refusal] {
            if (refusal->said) return;
            refusal->said = true;
            ShowProgramMessage(refusal->text);
        },
        Qt::QueuedConnection);
}

void FieldEditor::SayRefusal() const {
    const std::shared_ptr<Refusal> refusal = std::move(refusal_);
    refusal_.reset();
    if (!refusal || refusal->said) return;
    refusal->said = true;
    ShowProgramMessage(refusal->text);
}

void FieldEditor::PageChanged() {
    if (restoring_ || !page_ || ownerJudges_) return;
    QTextDocument* document = page_->document();
    const QString now = document->toRawText();
    // The program's own filling (setPlainText) runs with the undo history off: not judged.
    const EditorRule rule = Rule();
    if (!document->isUndoRedoEnabled() || page_->isReadOnly() ||
        rule.TakesChange(PageEntry(taken_), PageEntry(now), !dropWithin_)) {
        taken_ = now;
        return;
    }
    // Taken back as part of the same edit (one undo step), the text it replaced put back.
    qsizetype first = 0;
    const qsizetype shortest = std::min(taken_.size(), now.size());
    while (first < shortest && taken_[first] == now[first]) ++first;
    qsizetype tail = 0;
    while (tail < shortest - first && taken_[taken_.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    restoring_ = true;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    cursor.setPosition(int(first));
    cursor.setPosition(int(now.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(taken_.mid(first, taken_.size() - first - tail));
    cursor.endEditBlock();
    restoring_ = false;
    Refused(rule.RefusedText(Item(), PageEntry(now)));
    taken_ = document->toRawText();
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
    const EditorRule rule = Rule();
    // Return in a page box types a line break, judged as any character.
    const bool lineBreak = page_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (lineBreak) {
        if (rule.TakesChange(Entry(), WithInserted(QStringLiteral("\n")))) return false;
        ThePlatform().dialogs->beep();
        return true;
    }
    // The editing shortcuts that change the text are done here, so that a refusal of what they
    // bring is said as soon as the shortcut is done (SayRefusal) rather than when the event loop
    // next runs; what they change is judged as every change is (validate, PageChanged).
    const struct {
        QKeySequence::StandardKey key;
        void (QLineEdit::*line)();
        void (QPlainTextEdit::*page)();
    } shortcuts[] = {{QKeySequence::Paste, &QLineEdit::paste, &QPlainTextEdit::paste},
                     {QKeySequence::Undo, &QLineEdit::undo, &QPlainTextEdit::undo},
                     {QKeySequence::Redo, &QLineEdit::redo, &QPlainTextEdit::redo},
                     {QKeySequence::Cut, &QLineEdit::cut, &QPlainTextEdit::cut}};
    for (const auto& shortcut : shortcuts) {
        if (!key->matches(shortcut.key)) continue;
        if (line_) (line_->*shortcut.line)();
        if (page_) (page_->*shortcut.page)();
        SayRefusal();
        return true;
    }
    // A key refused here beeps; the box's judgement of the change (validate, PageChanged) is what
    // keeps out whatever comes another way.
    bool refused = RefusesKey(rule, key);
    if (!refused && TypesText(key)) refused = !rule.TakesChange(Entry(), WithInserted(key->text()));
    if (!refused) return false;
    ThePlatform().dialogs->beep();
    return true;
}

bool FieldEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only keys and drops are looked at: the box is asked nothing about other events, which also
    // come while it is being destroyed, when it is no longer a box.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Drop) return false;
    if (redispatching_ || ownerJudges_) return false;
    const bool readOnly = (line_ && line_->isReadOnly()) || (page_ && page_->isReadOnly());
    if (readOnly || !box_->isEnabled()) return false;
    if (event->type() == QEvent::KeyPress) return watched == box_ && FilterKey(static_cast<QKeyEvent*>(event));
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasText()) return false;
    const bool within = drop->source() == box_ || (page_ && drop->source() == page_->viewport());
    if (within) {
        // Text moved within the box brings no character and no length of its own; the box may
        // hold it twice for a moment while it moves.
        dropWithin_ = redispatching_ = true;
        QCoreApplication::sendEvent(watched, event);
        dropWithin_ = redispatching_ = false;
        return true;
    }
    // A drop from elsewhere that the field cannot take is refused before the box takes it, so a
    // text moved here stays where it came from.
    const QString added = drop->mimeData()->text();
    QString entry = Entry();
    const int at = line_ ? line_->cursorPositionAt(drop->position().toPoint()) : int(entry.size());
    entry.insert(std::clamp(at, 0, int(entry.size())), added);
    const EditorRule rule = Rule();
    if (rule.TakesChange(Entry(), entry)) return false;
    Refused(rule.RefusedText(Item(), entry));
    SayRefusal();
    drop->setDropAction(Qt::IgnoreAction);
    drop->ignore();
    return true;
}

bool FieldEditor::CheckLeft() {
    if (ownerJudges_) return true;
    if (line_ && ShowsStoredValue(line_)) return true;
    if (page_ && !page_->document()->isModified()) return true;
    const QString entry = Entry();
    const EditorRule rule = Rule();
    if (rule.TakesEntry(entry)) return true;
    HoldRefusedEntry(box_);
    ShowProgramMessage(rule.RefusedText(Item(), entry));
    return false;
}

}  // namespace fieldeditor

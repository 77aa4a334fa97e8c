#pragma once
// The one check of an editable box or grid cell against its field, shared by the tables of every
// window (one table per window group, each row a control). A row states the field as the coder's
// protocol fixes it, written out (RT text 64 characters, PSN name 8, coder address 5): never
// taken from the tables under test. Each control gets, as the operator gives them:
//  - a key outside the line's code page ("Ω") and Ctrl+I (a TAB): dropped with a beep;
//  - pastes holding a TAB, CR LF, LF or "Ω", a paste and a drop longer than the field: refused by
//    name (the message names the item, the field and the characters refused), the editor
//    unchanged;
//  - every way text enters an editor (Ctrl+V, the context menu's Paste as the menu triggers it,
//    the middle button where the platform has a selection, a drop, an input method's commit):
//    the full value taken whole, a text with a line break and one longer than the field refused
//    by name, the editor unchanged; then undo and redo bring back only values the field took;
//  - the field filled to its length by keys, then one key more: dropped with a beep;
//  - left with that value and sent (where the window has a Send): the bytes on the line are what
//    the editor shows.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "OperatorInput.h"
#include "fakes/FakePlatform.h"
#include "platform/qt/AnsiText.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/UnboundGrid.h"

namespace editorharness {

// The characters a field's editor takes, as the protocol states them.
enum class Chars {
    Text,    // the line's code page from the blank up
    Digits,  // decimal digits
    Hex,     // hexadecimal digits
    Shown,   // a form of its own (a time "12:30"): `full` gives a value of it
};

// One editable control of a window and its field.
struct Row {
    const char* window;   // "CONNECTION"
    const char* tab;      // "RT"; "" for a window without tabs
    const char* control;  // the control's object name, and the column for a grid ("rtGrid 2")
    Chars chars;
    int length;           // the most characters the field takes (the protocol's number)
    const char* named;    // what a refusal of this control names ("Coder address", "RT 00 text")
    const char* full;     // a value of `length` characters the field takes, typed to fill it
                          // (nullptr: `length` times "A")
    const char* shown = nullptr;  // what the editor shows once the value is stored (nullptr: full)
    const char* line = nullptr;   // the field's characters in the frame Send puts on the line
                                  // (nullptr: what the editor shows)
};

inline std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.window << " / " << (*row.tab ? row.tab : "-") << " / " << row.control;
}

// The control as a test reaches it: a box, a page box, or a grid whose current cell is the
// field's (not being edited).
struct Control {
    QLineEdit* box = nullptr;
    QPlainTextEdit* page = nullptr;
    UnboundGrid* grid = nullptr;
};

// What the table of a window gives for a row.
struct Hooks {
    // Puts the control's window and tab in front and the focus on the control (on the grid's
    // field cell), as the operator does.
    std::function<Control()> reach;
    // Runs the window's Send for the item and returns the field's characters in the frame the
    // coder received (unset: the control has no Send of its own).
    std::function<std::string()> send;
};

// ---- input as the keyboard and the clipboard give it -------------------------------------------

inline void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}
inline void Type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        const int key = c.isLetter() && c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(c.unicode());
        Key(target, key, Qt::NoModifier, QString(c));
    }
}
// A TAB typed with Ctrl+I (the window system gives the key its control character).
inline void CtrlI(QWidget* target) { Key(target, Qt::Key_I, Qt::ControlModifier, QStringLiteral("\t")); }
inline void Paste(QWidget* target, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Key(target, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
}

// The editor typed into: the box, the page box, or the grid's open cell editor.
inline QWidget* EditorOf(const Control& c) {
    if (c.box) return c.box;
    if (c.page) return c.page;
    for (QLineEdit* e : c.grid->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}
inline QString TextOf(const Control& c) {
    if (c.box) return c.box->text();
    if (c.page) return c.page->toPlainText();
    if (auto* e = qobject_cast<QLineEdit*>(EditorOf(c))) return e->text();
    return c.grid->currentIndex().data().toString();
}
inline void SelectAll(const Control& c) {
    if (c.page) c.page->selectAll();
    if (auto* e = qobject_cast<QLineEdit*>(EditorOf(c))) e->selectAll();
}
// A grid's cell editor opened with F2 (the cell's text selected), or by the first character of
// `first` where the column opens only on a key it takes.
inline QWidget* OpenEditor(const Control& c, QChar first) {
    if (c.grid && !EditorOf(c)) Key(c.grid, Qt::Key_F2, Qt::NoModifier, QString());
    if (c.grid && !EditorOf(c)) Type(c.grid, QString(first));
    return EditorOf(c);
}

inline QString CharactersOf(const Row& row) {
    return row.full ? QString::fromUtf8(row.full) : QString(row.length, QLatin1Char('A'));
}
inline QString ShownOf(const Row& row) { return row.shown ? QString::fromUtf8(row.shown) : CharactersOf(row); }
inline std::string LineOf(const Row& row) { return row.line ? std::string(row.line) : ToAnsi(ShownOf(row)); }
inline QString TooLong(const Row& row) {
    QString text = CharactersOf(row);
    while (text.size() <= row.length) text += text.isEmpty() ? QStringLiteral("1") : QString(text[0]);
    return text;
}
// Texts that hold a control character or a character outside the code page, for the field, and
// how a refusal names what it refuses.
struct Foreign {
    QString text;
    const char* named;
};
inline std::vector<Foreign> ForeignPastes(const Row& row) {
    const QString a = QString(CharactersOf(row)[0]);
    return {{a + "\t" + a, "<TAB>"},
            {a + "\r\n" + a, "<LF>"},  // a page box makes one line break of CR LF
            {a + "\n" + a, "<LF>"},
            {a + QChar(0x3A9) + a, "<U+03A9>"}};
}

// ---- every way text enters an editor -----------------------------------------------------------

enum class Way { CtrlV, ContextMenu, MiddleButton, Drop, InputMethod };
inline const char* NameOf(Way way) {
    switch (way) {
    case Way::CtrlV: return "Ctrl+V";
    case Way::ContextMenu: return "the context menu's Paste";
    case Way::MiddleButton: return "the middle button";
    case Way::Drop: return "a drop";
    case Way::InputMethod: return "an input method's commit";
    }
    return "";
}
// Where the mouse and the menu act on an editor: a page box's viewport, a box itself.
inline QWidget* MouseTarget(QWidget* editor) {
    if (auto* page = qobject_cast<QPlainTextEdit*>(editor)) return page->viewport();
    return editor;
}
// While a menu is open over a window, the window stays active as the window system keeps it: the
// offscreen platform makes the menu's window the active one and leaves none active once it
// closes, which takes the focus from the window and closes an open cell editor.
class WindowKeptActive : public QObject {
public:
    explicit WindowKeptActive(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~WindowKeptActive() override {
        qApp->removeEventFilter(this);
        if (window_ && QApplication::activeWindow() != window_) {
            window_->activateWindow();
            QApplication::setActiveWindow(window_);
        }
        QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !window_ || widget->window() != window_) return false;
        if (event->type() == QEvent::WindowDeactivate) return true;
        return event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    }

private:
    QPointer<QWidget> window_;
};

// The context menu opened with the right button, and its Paste chosen with "p" as the operator
// chooses it in the menu on screen. False when no menu came up.
inline bool PasteByContextMenu(QWidget* editor, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QPointer<QWidget> at = MouseTarget(editor);
    WindowKeptActive active(editor->window());
    bool chosen = false;
    // The menu may run its own loop (exec) or only show itself (popup): the key comes from the
    // event loop either way.
    QTimer::singleShot(0, at, [&chosen] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_P);
            chosen = true;
        }
    });
    const QPoint pos = at->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, at->mapToGlobal(pos));
    QApplication::sendEvent(at, &menu);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
    return chosen;
}
// `text` entered into the editor by `way`. False when the way does not exist here (the middle
// button where the platform has no selection).
inline bool Enter(Way way, QWidget* editor, const QString& text) {
    switch (way) {
    case Way::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        Key(editor, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        return true;
    case Way::ContextMenu: return PasteByContextMenu(editor, text);
    case Way::MiddleButton: {
        if (!QGuiApplication::clipboard()->supportsSelection()) return false;
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QWidget* at = MouseTarget(editor);
        QTest::mouseClick(at, Qt::MiddleButton, {}, at->rect().center());
        QApplication::processEvents();
        return true;
    }
    case Way::Drop: {
        QWidget* at = MouseTarget(editor);
        DropTextAt(at, at->rect().center(), text);
        return true;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(editor, &commit);
        QApplication::processEvents();
        return true;
    }
    }
    return false;
}

// ---- the check --------------------------------------------------------------------------------

inline void Check(const Row& row, const Hooks& hooks, RecordingDialogs& dialogs) {
    SCOPED_TRACE(::testing::Message() << row);
    ASSERT_EQ(CharactersOf(row).size(), row.length) << "the row's full value must fill the field";
    auto expectBeep = [&](int before, const char* what) { EXPECT_EQ(dialogs.beeps, before + 1) << what; };
    // Refused by one message that names the item and field and `names` (the characters refused,
    // or what the field takes).
    auto expectRefused = [&](std::size_t before, const QString& what, const std::string& names) {
        ASSERT_EQ(dialogs.messages.size(), before + 1) << "refused by name: " << fieldeditor::MessageForm(what);
        const std::string& text = dialogs.messages.back().text;
        EXPECT_NE(text.find(row.named), std::string::npos) << text;
        EXPECT_NE(text.find(names), std::string::npos) << text;
        EXPECT_NE(text.find("takes"), std::string::npos) << "says what the field takes: " << text;
        EXPECT_EQ(text.find('?'), std::string::npos) << "nothing shown as \"?\": " << text;
    };

    // Keys on the control as it is reached (a grid: on the cell, opening no editor).
    Control c = hooks.reach();
    ASSERT_TRUE(c.box || c.page || c.grid);
    QWidget* target = c.grid ? static_cast<QWidget*>(c.grid) : EditorOf(c);
    {
        SCOPED_TRACE("a key outside the code page");
        SelectAll(c);  // a box's text selected: the key would replace it, whatever its length
        const QString before = TextOf(c);
        const int beeps = dialogs.beeps;
        Key(target, 0x3A9, Qt::NoModifier, QString(QChar(0x3A9)));
        expectBeep(beeps, "Ω dropped with a beep");
        EXPECT_EQ(TextOf(c), before);
        EXPECT_FALSE(TextOf(c).contains(QChar(0x3A9)));
    }
    {
        SCOPED_TRACE("Ctrl+I");
        const QString before = TextOf(c);
        const int beeps = dialogs.beeps;
        CtrlI(target);
        expectBeep(beeps, "TAB dropped with a beep");
        EXPECT_EQ(TextOf(c), before);
    }
    // In the editor: pastes, a drop, the keys that fill the field and one more.
    QWidget* editor = OpenEditor(c, CharactersOf(row)[0]);
    ASSERT_TRUE(editor) << "the cell editor opens";
    ASSERT_TRUE(editor->hasFocus() || c.grid) << "the control has the focus";
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->text().isEmpty()) {
        SCOPED_TRACE("Ctrl+A");  // an editing shortcut: no window's key filter takes it for a letter
        line->end(false);
        const QString before = line->text();
        const int beeps = dialogs.beeps;
        Key(editor, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        EXPECT_EQ(line->selectedText(), before) << "the whole entry selected";
        EXPECT_EQ(line->text(), before);
        EXPECT_EQ(dialogs.beeps, beeps);
    }
    for (const Foreign& foreign : ForeignPastes(row)) {
        SCOPED_TRACE("a paste of " + fieldeditor::MessageForm(foreign.text));
        SelectAll(c);
        const QString before = TextOf(c);
        const std::size_t messages = dialogs.messages.size();
        Paste(editor, foreign.text);
        expectRefused(messages, foreign.text, foreign.named);
        EXPECT_EQ(TextOf(c), before);
    }
    {
        SCOPED_TRACE("a paste longer than the field");
        SelectAll(c);
        const QString before = TextOf(c);
        const std::size_t messages = dialogs.messages.size();
        Paste(editor, TooLong(row));
        expectRefused(messages, TooLong(row), "the field takes");
        EXPECT_EQ(TextOf(c), before);
    }
    if (c.box) {
        SCOPED_TRACE("a drop longer than the field");
        const QString before = TextOf(c);
        const std::size_t messages = dialogs.messages.size();
        DropTextAt(c.box, c.box->rect().center(), TooLong(row) + TooLong(row));
        expectRefused(messages, TooLong(row), "the field takes");
        EXPECT_EQ(TextOf(c), before);
    }
    // Every way in: the full value taken whole into the emptied editor; a line break and a text
    // longer than the field refused by name, the editor unchanged; undo and redo after the
    // refusals bring back only what the editor took.
    const QString lineBreak = CharactersOf(row).left(1) + "\n" + CharactersOf(row).left(1);
    for (Way way : {Way::CtrlV, Way::ContextMenu, Way::MiddleButton, Way::Drop, Way::InputMethod}) {
        SCOPED_TRACE(NameOf(way));
        SelectAll(c);
        Key(editor, Qt::Key_Delete, Qt::NoModifier, QString());
        ASSERT_EQ(TextOf(c), QString()) << "the editor emptied";
        std::size_t messages = dialogs.messages.size();
        if (!Enter(way, editor, CharactersOf(row))) continue;
        ASSERT_EQ(EditorOf(c), editor) << "the editor stays open";
        EXPECT_EQ(TextOf(c), CharactersOf(row)) << "taken whole";
        EXPECT_EQ(dialogs.messages.size(), messages) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
        for (const QString& refused : {lineBreak, TooLong(row)}) {
            SCOPED_TRACE(fieldeditor::MessageForm(refused));
            SelectAll(c);
            messages = dialogs.messages.size();
            ASSERT_TRUE(Enter(way, editor, refused));
            expectRefused(messages, refused, refused == lineBreak ? "<LF>" : "the field takes");
            EXPECT_EQ(TextOf(c), CharactersOf(row)) << "the editor unchanged";
        }
        messages = dialogs.messages.size();
        for (bool undo : {true, false}) {
            SCOPED_TRACE(undo ? "undo" : "redo");
            // The keys as the window system gives them, with their control character.
            if (undo)
                Key(editor, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
            else
                Key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x1a"));
            const QString now = TextOf(c);
            EXPECT_FALSE(now.contains(QLatin1Char('\n')) || now.contains(QChar(QChar::ParagraphSeparator)))
                << fieldeditor::MessageForm(now);
            EXPECT_LE(now.size(), row.length) << fieldeditor::MessageForm(now);
            EXPECT_TRUE(now.isEmpty() || now == CharactersOf(row)) << fieldeditor::MessageForm(now);
        }
        EXPECT_EQ(TextOf(c), CharactersOf(row)) << "redo brings back the value taken";
        EXPECT_EQ(dialogs.messages.size(), messages);
    }
    {
        SCOPED_TRACE("a key beyond the field");
        SelectAll(c);
        Type(editor, CharactersOf(row));
        EXPECT_EQ(TextOf(c), CharactersOf(row));
        const int beeps = dialogs.beeps;
        Type(editor, QString(CharactersOf(row)[0]));
        expectBeep(beeps, "the key beyond the field dropped with a beep");
        EXPECT_EQ(TextOf(c), CharactersOf(row));
    }
    // Left (Tab) with the full value: taken without a word, and shown as Send puts it on the line.
    const std::size_t messages = dialogs.messages.size();
    Key(editor, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(dialogs.messages.size(), messages) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
    if (hooks.send) {
        const std::string sent = hooks.send();
        EXPECT_EQ(sent, LineOf(row)) << "what the editor showed is what went out";
    }
    c = hooks.reach();
    EXPECT_EQ(TextOf(c), ShownOf(row)) << "the editor shows what went out";
}

}  // namespace editorharness

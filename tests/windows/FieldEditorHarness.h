#pragma once
// The one check of an editable box or grid cell against its field, shared by the tables of every
// window (one table per window group, each row a control). A row states the field as the coder's
// protocol fixes it, written out (RT text 64 characters, PSN name 8, coder address 5): never
// taken from the tables under test. Each control gets, as the operator gives them:
//  - a key outside the line's code page ("Ω") and Ctrl+I (a TAB): dropped with a beep;
//  - pastes holding a TAB, CR LF, LF or "Ω", a paste and a drop longer than the field: refused by
//    name (the message names the item and the field), the editor unchanged;
//  - the field filled to its length by keys, then one key more: dropped with a beep;
//  - left with that value and sent (where the window has a Send): the bytes on the line are what
//    the editor shows.
#include <QApplication>
#include <QClipboard>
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
// Texts that hold a control character or a character outside the code page, for the field.
inline std::vector<QString> ForeignPastes(const Row& row) {
    const QString a = QString(CharactersOf(row)[0]);
    return {a + "\t" + a, a + "\r\n" + a, a + "\n" + a, a + QChar(0x3A9) + a};
}

// ---- the check --------------------------------------------------------------------------------

inline void Check(const Row& row, const Hooks& hooks, RecordingDialogs& dialogs) {
    SCOPED_TRACE(::testing::Message() << row);
    ASSERT_EQ(CharactersOf(row).size(), row.length) << "the row's full value must fill the field";
    auto expectBeep = [&](int before, const char* what) { EXPECT_EQ(dialogs.beeps, before + 1) << what; };
    auto expectRefused = [&](std::size_t before, const QString& what) {
        ASSERT_EQ(dialogs.messages.size(), before + 1) << "refused by name: " << what.toStdString();
        const std::string& text = dialogs.messages.back().text;
        EXPECT_NE(text.find(row.named), std::string::npos) << text;
        EXPECT_NE(text.find("the field takes"), std::string::npos) << text;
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
    for (const QString& foreign : ForeignPastes(row)) {
        SCOPED_TRACE("a paste of " + fieldeditor::MessageForm(foreign));
        SelectAll(c);
        const QString before = TextOf(c);
        const std::size_t messages = dialogs.messages.size();
        Paste(editor, foreign);
        expectRefused(messages, foreign);
        EXPECT_EQ(TextOf(c), before);
    }
    {
        SCOPED_TRACE("a paste longer than the field");
        SelectAll(c);
        const QString before = TextOf(c);
        const std::size_t messages = dialogs.messages.size();
        Paste(editor, TooLong(row));
        expectRefused(messages, TooLong(row));
        EXPECT_EQ(TextOf(c), before);
    }
    if (c.box) {
        SCOPED_TRACE("a drop longer than the field");
        const QString before = TextOf(c);
        const std::size_t messages = dialogs.messages.size();
        DropTextAt(c.box, c.box->rect().center(), TooLong(row) + TooLong(row));
        expectRefused(messages, TooLong(row));
        EXPECT_EQ(TextOf(c), before);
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

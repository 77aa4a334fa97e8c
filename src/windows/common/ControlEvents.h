#pragma once
// The events of a plain control delivered to a window's handlers (a key typed, the focus coming
// in, the control left), and setters that raise a control's change event exactly when its value
// changes.
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The keys that move the focus or move within a control, or end or cancel what it does: Tab,
// Shift+Tab, Return, Enter, Escape, the arrows, Home, End, Page Up and Page Down. They type no
// character, so no key filter of a window sees them (some have a text: Tab's is a tab character).
bool IsNavigationKey(const QKeyEvent* event);

// The keys that only move the focus on (Tab, Shift+Tab), cancel (Escape), or are held for another
// key (Shift, Control, Alt, AltGr, Meta, Caps Lock): they change nothing in the control they reach.
bool IsPassingKey(const QKeyEvent* event);

// The character code a key press types (Backspace 8, Ctrl+letter 1-26 but an editing shortcut, a printable character its
// Windows-1252 code); 0 for a key that types nothing (the navigation keys, Delete, function keys),
// which no key filter sees.
int KeyAsciiOf(const QKeyEvent* event);
// True for the editing shortcuts of a text box (undo, redo, cut, copy, paste, select all, the
// deleting and moving shortcuts): they type nothing, so no key filter judges or drops them.
bool IsEditingShortcut(const QKeyEvent* event);

// Sets a box's text only when it differs, so that its change event runs exactly when the value
// changes.
void SetBoxText(QLineEdit* box, const QString& text);
// Shows a stored value in a box (as SetBoxText) as the program's own filling: the box counts as
// not edited until the operator types into it, pastes or deletes (its modified flag). A handler
// that stores a value shows it again through this, in the value's own form, so that the box
// always holds either the stored value or the operator's entry. A value of a hand-edited file
// may have no form the box's check takes: the box is then passed through, clicked into and left,
// or closed without refusing anything, and its handlers take nothing from it (ShowsStoredValue).
void ShowStoredValue(QLineEdit* box, const QString& text);
// True while the operator has not edited the box since the program last filled it
// (ShowStoredValue or any other setText): there is nothing to check or to store. An edit that
// ends on the text the box was filled with is still an edit, checked and stored like any other.
bool ShowsStoredValue(const QLineEdit* box);
// Cuts a box's text to its first `length` characters; true when it did (its change event has
// then run with the cut text). The cut is part of the operator's entry: the box stays edited.
bool CutText(QLineEdit* box, int length);
// Checks or unchecks a box only when that changes it, so that its click handler runs exactly
// when the value changes.
void SetCheckValue(QCheckBox* box, bool on);

// The events of one control, delivered to the window's handlers:
//  - keyPress(keyAscii): may set the code to 0 (the key is dropped) or to another character
//    (that one is typed instead);
//  - entered(): the control received the keyboard focus;
//  - lostFocus(): the focus moved to another control of the same window, or the operator put
//    another tab in front of the control's tab (then the handler runs once the tabs have
//    changed); not when the whole window is deactivated, disabled or closed. A handler that
//    shows a message box is not run again for the focus changes the box itself causes.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    static ControlEvents* On(QWidget* control);
    std::function<void(int& keyAscii)> keyPress;
    std::function<void()> entered;
    std::function<void()> lostFocus;

    // Runs lostFocus as leaving the control would, for an entry made without the focus (a text
    // dropped onto the control).
    void Leave() { runLostFocus(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ControlEvents(QWidget* control);
    void runLostFocus();
};

// Return or Enter in an editable combo box ends the entry as leaving the box does: `leave` judges
// and stores it, and the key goes no further, so the typed text never picks another item (the
// combo box would take a text equal to an item's as a choice of that item). Owned by the box.
void ReturnEndsEntry(QComboBox* combo, std::function<void()> leave);

#pragma once
// Small pieces the other-network and data-channel windows share (and the service-name window
// reuses): flag check boxes painted green or red, command buttons and the layout of a tab, the
// key-press / focus events of plain text boxes, the leading number of a typed text, fixed-width
// number formats and the refusal of an entry with "WARNING! Not Allowed.".
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QCheckBox;
class QColor;
class QKeyEvent;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Green (0, 255, 0) for a set flag, red (255, 0, 0) for a clear one.
QColor FlagColour(bool on);
// Paints the box's background.
void PaintFlagBox(QCheckBox* box, bool on);
// The colour a box is painted with.
QColor PaintedColour(const QCheckBox* box);
// A new flag box: named for the window's handlers, unchecked and painted red, of a plain check
// box's size with a margin in which the colour shows.
QCheckBox* NewFlagBox(QWidget* parent, const char* name);
// A flag box's click: paints the box by its state and returns that state, for the record.
bool PaintByState(QCheckBox* box);
// Checks or unchecks a box only when that changes it, so that its click handler runs exactly
// when the value changes.
void SetCheckValue(QCheckBox* box, bool on);

// A new command button named for the window's handlers (its caption comes from the texts).
QPushButton* NewCommandButton(QWidget* parent, const char* name);

// How a tab's fields take the room the tab has: they keep their size (the buttons stay at the
// bottom) or they grow (grids and page texts).
enum class TabFields { Keep, Grow };
// Lays out a tab: its fields, below them the row of command buttons, then the brand logos.
void LayOutTab(QWidget* tab, QLayout* fields, std::initializer_list<QPushButton*> buttons, QWidget* logos,
               TabFields room);

// The character code a key press types (Backspace 8, Enter 13, Esc 27, Ctrl+letter 1-26, a
// printable character its Windows-1252 code); 0 for a key that types nothing (arrows, Delete,
// Tab, function keys), which no key filter sees.
int KeyAsciiOf(const QKeyEvent* event);

// Sets a box's text only when it differs, so that its change event runs exactly when the value
// changes.
void SetBoxText(QLineEdit* box, const QString& text);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ControlEvents(QWidget* control);
    void runLostFocus();
};

// The value of the number a text begins with (blanks skipped, an optional sign, digits with
// one decimal point ".", an optional exponent); 0 when the text does not begin with a number.
// The desktop's locale plays no part: "98.5" is 98.5 wherever the comma is the decimal mark.
double LeadingNumber(const std::string& text);

// Rounds half away from zero to a whole number; nothing when the result does not fit a 16-bit
// integer.
std::optional<int16_t> RoundToInt16(double value);

// The value with at least `intDigits` digits before the point and exactly `decimals` after it
// ("000.0" gives 098.5; "000" gives 153), rounded half away from zero.
QString FormatFixed(double value, int intDigits, int decimals);

// "WARNING! Not Allowed." in a modal box with only an OK button, no icon, under the program's
// title.
void ShowNotAllowed();
// A modal message with only an OK button, no icon, under the program's title.
void ShowProgramMessage(const std::string& text);
// An entry that cannot be taken: the box's tab comes to the front, the focus goes back to the
// box and stays there (HoldRefusedEntry), then "WARNING! Not Allowed.".
void RefuseEntry(QWidget* box);
// The frequency typed in a box (its leading number, single precision); an empty box is refused
// (RefuseEntry) and counts as 0.
float EnteredFrequency(QLineEdit* box);

#pragma once
// Small pieces the other-network and data-channel windows share: flag check boxes painted green
// or red, the key-press / focus events of plain text boxes, the leading number of a typed text,
// fixed-width number formats and the "WARNING! Not Allowed." message.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QColor;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Green (0, 255, 0) for a set flag, red (255, 0, 0) for a clear one.
QColor FlagColour(bool on);
// Paints the box's background.
void PaintFlagBox(QCheckBox* box, bool on);
// The colour a box is painted with.
QColor PaintedColour(const QCheckBox* box);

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
//  - lostFocus(): the focus moved to another control of the same window (not when the whole
//    window is deactivated, disabled or closed). A handler that shows a message box is not run again for the focus
//    changes the box itself causes.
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
    bool inLostFocus_ = false;
};

// The value of the number a text begins with (blanks skipped, an optional sign, digits with
// one decimal point, an optional exponent); 0 when the text does not begin with a number.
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

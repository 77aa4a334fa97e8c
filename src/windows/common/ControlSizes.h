#pragma once
// Sizes and fonts that several windows share: a box as wide as the characters it holds, and the
// fixed-pitch font in which names are shown as a receiver shows them (every character one cell,
// so that scrolling names generated from one text line up).
#include <QChar>
#include <QFont>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The fixed-pitch font of the desktop, at the size of `like`.
QFont FixedPitchFont(const QFont& like);

// The width a text box needs to show `chars` characters as wide as `sample` in its own font,
// frame and margins included.
int WidthForCharacters(const QLineEdit* box, int chars, QChar sample = QLatin1Char('W'));
// Gives the box exactly that width; it keeps it whatever room its layout has.
void FitToCharacters(QLineEdit* box, int chars, QChar sample = QLatin1Char('W'));

// Keeps a command button at least as wide as its caption with the style's margin on both sides,
// so that no caption touches the button's border, whatever room its row leaves.
void FitCaption(QPushButton* button);

// Keeps a drop-down list, closed, at least as wide as its longest entry (now and after every
// change of its entries), so that whatever is chosen is shown whole.
void ShowEntriesWhole(QComboBox* combo);

// Keeps a window at least as wide as its title bar needs to show its caption whole (title bars
// use a larger, bold font), when the caption is longer than the controls are wide.
void KeepTitleWhole(QWidget* window);

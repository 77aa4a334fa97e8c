#pragma once
// Flag check boxes: a box painted green while its flag is set and red while it is clear.
class QCheckBox;
class QColor;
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

#include "windows/common/FlagBoxes.h"

#include <QCheckBox>
#include <QColor>
#include <QPalette>

QColor FlagColour(bool on) { return on ? QColor(0, 255, 0) : QColor(255, 0, 0); }

void PaintFlagBox(QCheckBox* box, bool on) {
    if (!box) return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, FlagColour(on));
    palette.setColor(QPalette::Button, FlagColour(on));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

QColor PaintedColour(const QCheckBox* box) { return box->palette().color(QPalette::Window); }

QCheckBox* NewFlagBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    // The box of a check box with room around its mark for the colour to show; it keeps this
    // size in any layout instead of growing into a bar across the window.
    const QSize mark = box->sizeHint();
    box->setFixedSize(mark.width() + mark.height() / 2, mark.height() + 4);
    PaintFlagBox(box, false);
    return box;
}

bool PaintByState(QCheckBox* box) {
    const bool on = box->isChecked();
    PaintFlagBox(box, on);
    return on;
}

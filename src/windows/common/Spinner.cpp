#include "windows/common/Spinner.h"

Spinner::Spinner(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(0, 2 * Rest - 1);
    setSingleStep(1);
    setPageStep(1);
    setValue(Rest);
    connect(this, &QScrollBar::valueChanged, this, &Spinner::changed);
}

void Spinner::changed(int value) {
    const int step = StepOf(value);
    setValue(Rest);
    if (Change) Change(step);
}

#include "windows/common/Spinner.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>

#include "windows/common/EntrySwitch.h"

Spinner::Spinner(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(0, 2 * Rest - 1);
    setSingleStep(1);
    setPageStep(1);
    setValue(Rest);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QScrollBar::valueChanged, this, &Spinner::changed);
    // Its arrows, wheel and keys step only after the entry being edited was left.
    GuardEntrySwitch(this);
}

void Spinner::changed(int value) {
    const int step = StepOf(value);
    setValue(Rest);
    if (Change) Change(step);
}

QSize Spinner::sizeHint() const {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Two arrows of extent x extent, so that no slider is left between them.
    return {extent, 2 * extent};
}

QHBoxLayout* BesideSpinner(QWidget* box, Spinner* spinner) {
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(box);
    row->addWidget(spinner);
    row->addStretch();
    SpinnerOfShownNumber(box, spinner);
    return row;
}

void SpinnerOfShownNumber(QWidget* box, Spinner* spinner) {
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    if (!edit || !edit->isReadOnly()) return;
    spinner->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(box, spinner);
}

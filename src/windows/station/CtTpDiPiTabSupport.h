#pragma once
// Small pieces the tabs of the identification and clock window share: the settings object, the
// clock's number formats, combo selection and the label and box factories.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <cmath>
#include <cstdint>

#include "records/ConfigData.h"

namespace ctwin {

inline ConfigData& Config() { return *TheConfigData; }

inline QString TwoDigits(int value) { return QString::asprintf("%02d", value); }

// The offset in hours, half hours as ".5": 2 -> "+01.0", -3 -> "-01.5".
inline QString OffsetText(int16_t halfHours) {
    const double hours = halfHours / 2.0;
    return QString::asprintf("%c%04.1f", hours < 0 ? '-' : '+', std::fabs(hours));
}

// Selects entry `index`, or none when the combo has no such entry.
inline void Select(QComboBox* combo, int index) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

inline QLabel* LabelBox(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The style's panel draws all four sides (a plain sunken panel's light sides vanish on the
    // window's background); the panel keeps the height of one line of text.
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(2);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// A small caption naming the spinner beside it.
inline QLabel* SpinnerCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

inline QLineEdit* ReadOnlyBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

}  // namespace ctwin

/*
 * Shows the brand logos that the edition allows and puts interface texts, converted with FromAnsi,
 * on widgets through the Qt setter that suits each kind of widget.
 */
#include "windows/common/WindowTexts.h"

#include <QAbstractButton>
#include <array>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Logos.h"

void ShowBrandLogos(std::initializer_list<LogoSet*> logoSets) {
    // All flags start false, so without a settings object every set hides every brand.
    std::array<bool, kBrandCount> flags{};
    if (TheConfigData) flags = EditionFlags(*TheConfigData);
    for (LogoSet* set : logoSets)
        if (set) set->ApplyFlags(flags);
}

void SetCaption(QWidget* control, const std::string& text) {
    if (!control) return;
    const QString t = FromAnsi(text);
    // Buttons are tested first, then labels, then group boxes. A null control is ignored, and a
    // widget of any other kind that is not a window keeps its text unchanged.
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setText(t);
        if (auto* command = qobject_cast<QPushButton*>(b)) FitCaption(command);
    }
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(t);
    else if (control->isWindow())
        control->setWindowTitle(t);
}

void SetTip(QWidget* control, const std::string& text) {
    if (control) control->setToolTip(FromAnsi(text));
}

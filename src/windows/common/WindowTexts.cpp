#include "windows/common/WindowTexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"

void ShowBrandLogos(const BrandLogos& logos) {
    const ConfigData* c = TheConfigData.get();
    auto set = [](QWidget* w, bool on) {
        if (w) w->setVisible(on);
    };
    set(logos.Kestor, c && c->Kestor());
    set(logos.Pradu, c && c->Pradu());
    set(logos.Hulvan, c && c->Hulvan());
    set(logos.Tramek, c && c->Tramek());
    set(logos.Quorv, c && c->Quorv());
    set(logos.Zintra, c && c->Zintra());
    set(logos.Gallum, c && c->Gallum());
}

void SetCaption(QWidget* control, const std::string& text) {
    if (!control) return;
    const QString t = FromAnsi(text);
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(t);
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

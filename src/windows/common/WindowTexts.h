#pragma once
// The pieces of every window's ApplyLanguageTexts routine: brand logos visible by the edition,
// captions and tool tips from the interface texts (8-bit bytes, shown as Windows-1252).
#include <string>

class QWidget;

// One logo picture per brand, in the order Kestor, Pradu, Hulvan, Tramek, Quorv, Zintra, Gallum
// (a null entry is skipped).
struct BrandLogos {
    QWidget* Kestor = nullptr;
    QWidget* Pradu = nullptr;
    QWidget* Hulvan = nullptr;
    QWidget* Tramek = nullptr;
    QWidget* Quorv = nullptr;
    QWidget* Zintra = nullptr;
    QWidget* Gallum = nullptr;
};

// Each picture is visible exactly when its brand flag of the settings object is set; with the
// neutral edition none is.
void ShowBrandLogos(const BrandLogos& logos);

// Caption of a button, check box, option button, label, group box or window.
void SetCaption(QWidget* control, const std::string& text);
void SetTip(QWidget* control, const std::string& text);
inline void SetCaptionAndTip(QWidget* control, const std::string& caption, const std::string& tip) {
    SetCaption(control, caption);
    SetTip(control, tip);
}

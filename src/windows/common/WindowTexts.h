#pragma once
// The pieces of every window's ApplyLanguageTexts routine: brand logos visible by the edition
// (one LogoSet per window or tab), captions and tool tips from the interface texts (8-bit bytes,
// shown as Windows-1252).
#include <initializer_list>
#include <string>

#include "texts/LanguageData.h"

// The current interface text of a getter, e.g. UI_TEXT(PsnReadOneKey).
#define UI_TEXT(getter) language::CurrentText(language::TextId::getter)

class LogoSet;
class QWidget;

// Each set shows its brand's picture exactly when the settings object's brand flag is set;
// with the neutral edition (or no settings object) none is visible.
void ShowBrandLogos(std::initializer_list<LogoSet*> logoSets);

// Caption of a button, check box, option button, label, group box or window; a command button
// keeps room for its whole caption.
void SetCaption(QWidget* control, const std::string& text);
void SetTip(QWidget* control, const std::string& text);
inline void SetCaptionAndTip(QWidget* control, const std::string& caption, const std::string& tip) {
    SetCaption(control, caption);
    SetTip(control, tip);
}

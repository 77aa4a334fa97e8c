#pragma once
// Small pieces the tabs of the service-name window share: the texts of the current language,
// the row label of the grids, the send loops and the number texts of the boxes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "records/FrequencyChannels.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/GridCommands.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/NumberTexts.h"
#include "windows/common/TabControls.h"


namespace psnwin {

// "RT 00", "PSN 07", "PIN 254": the prefix, a blank and at least two digits.
inline QString RowLabel(const char* prefix, int index) {
    return QString::fromLatin1(prefix) + QStringLiteral(" %1").arg(index, 2, 10, QChar('0'));
}

// The send loop of the lists that pause 0.2 s after every item sent without error.
inline ListOptions PausedSendLoop(bool resetLastError) {
    ListOptions o;
    o.resetLastError = resetLastError;
    o.pumpAfterItem = true;
    o.pauseAfterItem = 0.2;
    return o;
}

// The value of a box as a whole number (an empty box or one without digits counts as 0).
inline int BoxValue(const QLineEdit* box) {
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A whole text that is a number: blanks around it, a sign, digits with at most one decimal
// point, an optional exponent; at least one digit.
inline bool IsNumericText(const std::string& text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        bool expDigits = false;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            expDigits = true;
            ++i;
        }
        if (!expDigits) return false;
    }
    return i == n;
}

// The editor of a frequency box: the box shows the channel in MHz ("87.6", a comma typed for the
// point), with at most `length` characters, and its messages name it "frequency" and say what
// the list takes.
inline fieldeditor::EditorRule FrequencyEditor(const record::FieldRule& code, int length, record::FrequencyList list) {
    record::FieldRule rule = code;
    rule.name = "frequency";
    return fieldeditor::EditorRule::Shown(rule, length, "0123456789.,", record::FrequencyForm(list).Takes());
}

// The value of a text that passed IsInteger (blanks, a sign and an exponent allowed).
inline int IntegerValue(const std::string& text) { return int(LeadingNumber(text)); }

}  // namespace psnwin

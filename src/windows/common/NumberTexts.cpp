#include "windows/common/NumberTexts.h"

#include <QLineEdit>
#include <cmath>
#include <limits>

#include "platform/qt/AnsiText.h"
#include "records/RecordBase.h"
#include "windows/common/RefusedEntry.h"

double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false, point = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
        if (j > start) number += exponent;
    }
    // Not strtod: the GUI library adopts the desktop's locale, whose decimal mark may be ",".
    const auto v = record::ParseNumber(number);
    return v && std::isfinite(*v) ? *v : 0.0;
}

std::optional<int16_t> RoundToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return int16_t(r);
}

QString FormatFixed(double value, int intDigits, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // A hand-edited file can hold a frequency far beyond what the whole-number route below holds
    // exactly (or at all): such a value is shown in its exact decimal form, as the file has it.
    if (!(std::fabs(value) * scale < 1e15))
        return QString::fromStdString(record::FixedPicture(value, intDigits, decimals));
    double scaled = std::fabs(value) * scale;
    scaled = std::floor(scaled + 0.5);
    const bool negative = value < 0 && scaled > 0;
    const long long whole = (long long)(scaled / scale);
    const long long fraction = (long long)(scaled - double(whole) * scale + 0.5);
    QString text = QString::number(whole).rightJustified(intDigits, '0');
    if (decimals > 0) text += '.' + QString::number(fraction).rightJustified(decimals, '0');
    return negative ? '-' + text : text;
}

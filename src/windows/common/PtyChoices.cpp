#include "windows/common/PtyChoices.h"

#include <QString>

const char* const PtyChoices[32] = {
    "0    No program type or undefined", "1    News", "2    Current Affairs", "3    Information",
    "4    Sport", "5    Education", "6    Drama", "7    Culture", "8    Science", "9    Varied",
    "10  Pop Music", "11  Rock Music", "12  M.O.R. Music", "13  Light classics", "14  Serious classics",
    "15  Other Music", "16  Weather", "17  Finance", "18  Children's programs", "19  Social Affairs",
    "20  Religion", "21  Phone-In", "22  Travel", "23  Leisure", "24  Jazz Music", "25  Country Music",
    "26  National Music", "27  Oldies Music", "28  Folk Music", "29  Documentary", "30  Alarm Test",
    "31  Alarm"};

namespace {
// The name of type `code` as its item shows it, without the code and the blanks before it.
QString NameOf(int code) {
    const QString item = QString::fromLatin1(PtyChoices[code]);
    qsizetype at = 0;
    while (at < item.size() && item[at].isDigit()) ++at;
    return item.mid(at).trimmed();
}
// The code a run of decimal digits gives, when it is one of the 32.
std::optional<int> CodeOf(const QString& digits) {
    if (digits.isEmpty() || digits.size() > 2) return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int code = digits.toInt();
    return code <= 31 ? std::optional<int>(code) : std::nullopt;
}
std::optional<int> CodeOfName(const QString& name) {
    const QString simple = name.simplified();
    for (int code = 0; code < 32; ++code)
        if (QString::compare(NameOf(code), simple, Qt::CaseInsensitive) == 0) return code;
    return std::nullopt;
}
}  // namespace

std::optional<int> PtyOfText(const QString& text) {
    for (int code = 0; code < 32; ++code)
        if (text == QString::fromLatin1(PtyChoices[code])) return code;
    const QString typed = text.trimmed();
    if (const auto code = CodeOf(typed)) return code;
    if (const auto code = CodeOfName(typed)) return code;
    // The code and then the name: both must name the same type.
    qsizetype at = 0;
    while (at < typed.size() && typed[at].isDigit()) ++at;
    if (at == 0 || at == typed.size() || !typed[at].isSpace()) return std::nullopt;
    const auto code = CodeOf(typed.left(at));
    const auto named = CodeOfName(typed.mid(at));
    if (code && named && *code == *named) return code;
    return std::nullopt;
}

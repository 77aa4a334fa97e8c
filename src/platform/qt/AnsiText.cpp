#include "platform/qt/AnsiText.h"

#include <QList>
#include <QString>

namespace {
// Windows-1252 positions 0x80-0x9F; 0 marks the five unassigned codes (kept as themselves).
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

QString FromAnsi(const std::string& bytes) {
    QString out;
    out.reserve(int(bytes.size()));
    for (unsigned char c : bytes) {
        if (c >= 0x80 && c <= 0x9F && kCp1252High[c - 0x80])
            out.append(QChar(kCp1252High[c - 0x80]));
        else
            out.append(QChar(char16_t(c)));
    }
    return out;
}

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(text.size());
    // By code point: a character beyond the basic plane is one character, so it becomes one "?".
    for (char32_t u : text.toUcs4()) {
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(char(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == u) mapped = char(0x80 + i);
        if (u >= 0x80 && u <= 0x9F) mapped = char(u);
        out.push_back(mapped);
    }
    return out;
}

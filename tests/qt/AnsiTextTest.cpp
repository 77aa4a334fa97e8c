// Windows-1252 bytes to screen text and back.
#include <gtest/gtest.h>

#include <QString>

#include "platform/qt/AnsiText.h"

TEST(AnsiText, EveryByteComesBackAsItWas) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(char(b));
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(AnsiText, ScreenCharactersMapToOneByteEach) {
    struct Case {
        QString text;
        std::string bytes;
    } cases[] = {
        {QString::fromUtf8("\xE2\x82\xAC 5"), "\x80 5"},          // euro sign
        {QString::fromUtf8("K\xC3\xB6ln"), "K\xF6ln"},             // Latin-1 range
        {QString::fromUtf8("\xC4\x80" "A"), "?A"},                // outside Windows-1252
        {QString::fromUtf8("\xF0\x9F\x93\xBB" "FM"), "?FM"},      // beyond the basic plane: one "?"
    };
    for (const auto& c : cases) EXPECT_EQ(ToAnsi(c.text), c.bytes) << c.text.toStdString();
}

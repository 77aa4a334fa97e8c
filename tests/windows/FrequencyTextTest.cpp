// How the frequency boxes show a value: the usual picture, and values that a hand-edited file can
// put into a record, far beyond any band (they once went through a conversion to a 64-bit integer
// that they do not fit).
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "windows/common/NumberTexts.h"

TEST(FrequencyText, ShowsThePictureAlsoForValuesBeyondAnyBand) {
    struct Case {
        double value;
        int whole, decimals;
        const char* text;
    } cases[] = {
        {98.8f, 3, 1, "098.8"},
        {1602, 3, 0, "1602"},
        {107.975f, 3, 3, "107.975"},
        {0, 3, 1, "000.0"},
        {-0.01, 3, 1, "000.0"},
        {1e14, 3, 1, "100000000000000.0"},
        {1e19, 3, 1, "10000000000000000000.0"},
        {FLT_MAX, 3, 1, "340282346638528859811704183484516925440.0"},
        {-double(FLT_MAX), 3, 0, "-340282346638528859811704183484516925440"},
        {std::numeric_limits<double>::infinity(), 3, 1, "000.0"},
        {std::numeric_limits<double>::quiet_NaN(), 3, 3, "000.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.whole, c.decimals).toStdString(), c.text) << c.value;
}

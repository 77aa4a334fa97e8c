// The small pieces the other-network and data-channel windows share with the service-name tabs.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "windows/common/NumberTexts.h"

namespace {

// Puts a locale whose decimal mark is "," in place for one test (the GUI library adopts the
// desktop's locale at start-up, so the program may well run under one).
struct CommaLocale {
    std::string saved;
    bool active = false;
    CommaLocale() {
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) saved = current;
        for (const char* name : {"de_DE.utf8", "de_DE.UTF-8", "fr_FR.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) {
                active = true;
                break;
            }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved.empty() ? "C" : saved.c_str()); }
};

}  // namespace

TEST(NumberTexts, LeadingNumberReadsThePointWhateverTheLocale) {
    CommaLocale comma;
    if (!comma.active) GTEST_SKIP() << "no locale with a decimal comma installed";
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"98.5", 98.5},   {" 107.975", 107.975}, {"87.6MHz", 87.6}, {"-3", -3.0}, {"+12", 12.0},
        {".5", 0.5},      {"5.", 5.0},           {"1e3", 1000.0},   {"2e", 2.0},  {"7.5.3", 7.5},
        {"abc", 0.0},     {"", 0.0},             {"-", 0.0},        {"1e999", 0.0},
        {"98,5", 98.0},  // the comma ends the number, as the point does not
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

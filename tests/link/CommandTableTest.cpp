/*
 * Checks the link's shared tables against fixed expectations. BuildFrameTable must give codes 1-35
 * a name, code and last index. ErrorText must return 28-character texts with one fallback.
 * ReportSerialError must turn LastError and a label into one dialog. The report test captures
 * dialogs through FakePlatform and calls ResetLinkState before and after, since LastError is
 * global state other tests read.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "link/CommandTable.h"
#include "link/LinkState.h"

namespace {

TEST(CommandTableTest, EveryCodeHasItsNameAndSize) {
    BuildFrameTable();
    struct Case {
        int code;
        const char* name;
        int size;
    } cases[] = {
        {1, "Pi", 9},         {2, "Tp", 6},          {3, "Psn", 15},       {4, "Di", 6},
        {5, "Af", 57},        {6, "Pin", 13},        {7, "Rt", 71},        {8, "Address", 10},
        {9, "Enable", 9},     {10, "MaxRtNum", 7},   {11, "MaxPinNum", 7}, {12, "MaxAfListNum", 7},
        {13, "Pty", 7},       {14, "Ta", 6},         {15, "M/S", 6},       {16, "Ct", 22},
        {17, "TDC", 14},      {18, "IH", 136},       {19, "MaxIHPagesNum", 8}, {20, "MaxPsnNum", 7},
        {21, "MaxEonNum", 7}, {22, "EON", 50},       {23, "PTYN", 13},     {24, "EON TA", 6},
        {25, "PI ECC", 7},    {26, "LIC", 7},        {27, "LI", 11},       {28, "PSN Page", 16},
        {29, "PSN Page Active", 6}, {30, "Max PSN Page Number", 6}, {31, "PSN Plan", 25},
        {32, "Max PSN Plan Number", 7}, {33, "TMC System", 13}, {34, "TMC", 17}, {35, "Max TMC Number", 7},
    };
    // LastIndex is one below the reply size, so code 7 with 71 bytes has LastIndex 70.
    for (const auto& c : cases) {
        EXPECT_EQ(FrameTable[c.code].Name, c.name) << c.code;
        EXPECT_EQ(FrameTable[c.code].Code, c.code);
        EXPECT_EQ(FrameTable[c.code].LastIndex, c.size - 1) << c.code;
        EXPECT_EQ(ReplySize(c.code), c.size) << c.code;
    }
    EXPECT_EQ(FrameTable[0].Name, "");
    EXPECT_EQ(FrameTable[0].Code, 0);
    // Entry 0 stays blank, and ReplySize gives 0 for codes outside 1-35, negative or large.
    for (int code : {0, -1, 36, 255}) EXPECT_EQ(ReplySize(code), 0) << code;
}

TEST(CommandTableTest, ErrorTextsAre28Characters) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {0, "                            "},  {1, "  [RDS] checksum was wrong  "},
        {10, " [RDS]write mode not allowed"}, {11, "  [RDS] address was wrong   "},
        {12, "   [ TX ] serial timeout    "}, {13, " [ TX ] serial unconnected  "},
        {17, "[ RX ] pointer value too big"}, {25, "     Baudrate mismatch      "},
        {26, " [ RX ] error not codified  "}, {27, " [ TX ] RDS not responding  "},
        {-1, "       Unmanged error       "}, {29, "       Unmanged error       "},
        {100, "       Unmanged error       "}, {-32768, "       Unmanged error       "},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorText(c.code), c.text) << c.code;
    // Codes without a text of their own still get the padded fallback, while 28 alone gives an
    // empty string.
    for (int code = -1; code <= 27; ++code) EXPECT_EQ(ErrorText(code).size(), 28u) << code;
    EXPECT_EQ(ErrorText(28), "");
}

TEST(CommandTableTest, ReportShowsLabelAndTextUnlessCancelled) {
    FakePlatform platform;
    ResetLinkState();
    struct Case {
        int16_t error;
        const char* label;
        const char* text;  // nullptr: no box
    } cases[] = {
        {12, "ENQ", "ENQ:   [ TX ] serial timeout    "},
        {26, "Rt", "Rt: [ RX ] error not codified  "},
        {-1, "Pi", "Pi:       Unmanged error       "},
        {28, "Pi", nullptr},
    };
    for (const auto& c : cases) {
        platform.dialogs.messages.clear();
        LastError = c.error;
        ReportSerialError(c.label);
        // Reporting leaves LastError as it was.
        EXPECT_EQ(LastError, c.error);
        if (!c.text) {
            EXPECT_TRUE(platform.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(platform.dialogs.messages[0].text, c.text);
        // The text is label, colon and the 28 characters with no space between, so "Rt" gives 2 +
        // 1 + 28 = 31.
        EXPECT_EQ(platform.dialogs.messages[0].text.size(), std::string(c.label).size() + 1 + 28);
        EXPECT_EQ(platform.dialogs.messages[0].title, "Serial Management");
        EXPECT_EQ(platform.dialogs.messages[0].icon, MessageIcon::Critical);
    }
    ResetLinkState();
}

}  // namespace

/*
 * Checks RtData against the configuration file: the 50-message default when the RT section is
 * missing, each RtNN key as rotation time, a semicolon and the 64-character message with a closing
 * semicolon, how malformed values and counts are read, and the bounds of the accessors. Every test
 * builds a fresh RecordFiles, so the file, the link state and the settings start anew.
 */
#include <gtest/gtest.h>

#include "records/RecordFiles.h"
#include "records/RtData.h"

namespace {
std::string Blanks(std::size_t n) { return std::string(n, ' '); }
}  // namespace

TEST(RtDataFile, WithoutSectionGivesFiftyBlankMessagesAndSavesThem) {
    RecordFiles files;
    RtData rt;
    ASSERT_EQ(rt.MaxRtNum(), 50);
    for (int16_t i = 0; i < 50; ++i) {
        EXPECT_EQ(rt.Data(i), Blanks(64));
        EXPECT_EQ(rt.RotationTime(i), 0);
    }
    ASSERT_TRUE(rt.SetIni());
    // The count is saved with two digits and every index below it gets a key, a blank message as
    // "00", a semicolon, 64 spaces and a closing semicolon; Rt50 stays absent.
    EXPECT_EQ(files.key("RT", "MaxRtNum"), "50");
    EXPECT_EQ(files.key("RT", "Rt00"), "00;" + Blanks(64) + ";");
    EXPECT_EQ(files.key("RT", "Rt49"), "00;" + Blanks(64) + ";");
    EXPECT_EQ(files.key("RT", "Rt50"), "<missing>");
}

TEST(RtDataFile, EveryKeyRoundTrips) {
    RecordFiles files;
    {
        RtData rt;
        // Rotation times of (i * 37) % 256 spread over 0 to 255; for example i = 7 gives 259 % 256
        // = 3. Semicolons inside the text and bytes above 127 must survive the round trip.
        for (int16_t i = 0; i < rt.MaxRtNum(); ++i)
            rt.SetOne(i, "Message " + std::to_string(i) + " \xE4\xF6\xFC; with; separators;", int16_t((i * 37) % 256));
        rt.SetData(3, "ends with a separator;");
        // Even a message made of nothing but 64 semicolons loads back whole, so separators inside
        // the text do not cut it short.
        rt.SetData(4, std::string(64, ';'));
        ASSERT_TRUE(rt.SetIni());
    }
    RtData again;
    ASSERT_EQ(again.MaxRtNum(), 50);
    for (int16_t i = 0; i < 50; ++i) {
        std::string expected = i == 3   ? "ends with a separator;"
                               : i == 4 ? std::string(64, ';')
                                        : "Message " + std::to_string(i) + " \xE4\xF6\xFC; with; separators;";
        EXPECT_EQ(again.Data(i), expected + Blanks(64 - expected.size())) << i;
        EXPECT_EQ(again.RotationTime(i), (i * 37) % 256) << i;
    }
}

TEST(RtDataFile, ItemKeyWritesTheRotationPictureAndTheWholeMessage) {
    RecordFiles files;
    RtData rt;
    rt.SetOne(3, "Hello world!", 5);
    rt.SetOne(10, "x", 150);
    ASSERT_TRUE(rt.SetIni());
    // The rotation time takes at least two digits, 5 as "05" and 150 as "150", and the message is
    // padded to 64 characters before the closing semicolon: 12 characters plus 52 spaces.
    EXPECT_EQ(files.key("RT", "Rt03"), "05;Hello world!" + Blanks(52) + ";");
    EXPECT_EQ(files.key("RT", "Rt10"), "150;x" + Blanks(63) + ";");
}

TEST(RtDataFile, MalformedItemValuesLoseOnlyTheirField) {
    struct Case {
        std::string value;
        int rotation;
        std::string message;
    } cases[] = {
        {"abc;Hello;", 0, "Hello"},
        {"300;Hi;", 0, "Hi"},
        {"-1;Hi;", 0, "Hi"},
        {"7", 7, ""},
        {"no separator", 0, ""},
        {"12;no closing separator", 12, "no closing separator"},
        {"09;" + std::string(70, 'y') + ";", 9, std::string(64, 'y')},
    };
    for (const auto& c : cases) {
        RecordFiles files;
        // A bad rotation time (no number, 300, -1) becomes 0 while the text stays; a value without
        // a separator is read as the rotation time alone; text without a closing separator is
        // kept; 70 characters are cut to 64.
        files.write("[RT]\nMaxRtNum=3\nRt01=" + c.value + "\n");
        RtData rt;
        ASSERT_EQ(rt.MaxRtNum(), 3);
        EXPECT_EQ(rt.RotationTime(1), c.rotation) << c.value;
        EXPECT_EQ(rt.Data(1), c.message + Blanks(64 - c.message.size())) << c.value;
        EXPECT_EQ(rt.Data(0), Blanks(64));
    }
}

TEST(RtDataFile, StoredCountIsBoundedAndFallsBackToTheDefault) {
    struct Case {
        const char* value;
        int size;
    } cases[] = {
        {"20", 20}, {"0", 50}, {"-4", 50}, {"abc", 50}, {"", 50}, {"256", 256}, {"300", 256}, {"32767", 256}, {"99999", 50},
    };
    // Counts from 1 to 255 are kept and 256 to 32767 are capped at 256, while 0, negatives,
    // non-numbers, an empty value and 99999 give the default 50.
    for (const auto& c : cases) {
        RecordFiles files;
        files.write(std::string("[RT]\nMaxRtNum=") + c.value + "\n");
        RtData rt;
        EXPECT_EQ(rt.MaxRtNum(), c.size) << c.value;
    }
}

TEST(RtDataFile, NonNumericCountAtAReloadGivesTheDefaultNotThePreviousFile) {
    RecordFiles files;
    files.write("[RT]\nMaxRtNum=20\n");
    RtData rt;
    ASSERT_EQ(rt.MaxRtNum(), 20);
    files.write("[RT]\nMaxRtNum=twenty\n");
    rt.GetIni();
    EXPECT_EQ(rt.MaxRtNum(), 50);
}

TEST(RtDataFile, SaveLeavesKeysBeyondTheListSize) {
    RecordFiles files;
    files.write("[RT]\nMaxRtNum=3\nRt05=11;old message;\n");
    RtData rt;
    ASSERT_TRUE(rt.SetIni());
    // Saving writes MaxRtNum as "03" and only the keys below it, so Rt05 from the file is left as
    // it was.
    EXPECT_EQ(files.key("RT", "MaxRtNum"), "03");
    EXPECT_EQ(files.key("RT", "Rt05"), "11;old message;");
}

TEST(RtDataFile, ReloadDiscardsEditsAndSaveFailureIsReported) {
    RecordFiles files;
    RtData rt;
    rt.SetData(0, "edited");
    // GetIni reloads from the file, which has no RT section, so the edit is discarded.
    rt.GetIni();
    EXPECT_EQ(rt.Data(0), Blanks(64));

    // A configuration file whose folder is a regular file cannot be written.
    std::ofstream(files.platform.dir + "/plain") << "x";
    TheConfigData->SetPath(files.platform.dir + "/plain");
    EXPECT_FALSE(rt.SetIni());
}

TEST(RtDataAccessors, BoundsAndRanges) {
    RecordFiles files;
    RtData rt;
    EXPECT_THROW(rt.Data(50), SubscriptError);
    EXPECT_THROW(rt.Data(-1), SubscriptError);
    EXPECT_THROW(rt.SetData(50, "x"), SubscriptError);
    EXPECT_THROW(rt.SetRotationTime(0, 256), OverflowError);
    EXPECT_THROW(rt.SetRotationTime(0, -1), OverflowError);
    EXPECT_EQ(rt.RotationTime(0), 0);
    rt.SetRotationTime(0, 255);
    EXPECT_EQ(rt.RotationTime(0), 255);
    // SetOne stores the text before the rotation time fails.
    EXPECT_THROW(rt.SetOne(1, "kept", 300), OverflowError);
    EXPECT_EQ(rt.Data(1), "kept" + Blanks(60));
    EXPECT_EQ(rt.RotationTime(1), 0);
    std::string text;
    int16_t rotation = -1;
    // GetOne hands back the padded 64-character text and the rotation time through its out
    // parameters.
    rt.GetOne(0, text, rotation);
    EXPECT_EQ(rotation, 255);
    EXPECT_EQ(text.size(), 64u);
}

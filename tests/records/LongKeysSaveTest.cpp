// A key that SAVE writes longer than a read of the file gives back (1023 characters): written
// whole, and named in SAVE's one message with the fields that do not come back; the next OPEN
// reads its first 1023 characters and names the cut as well.
#include <gtest/gtest.h>

#include <string>

#include "records/RecordFiles.h"
#include "records/SavedForms.h"

namespace {

TEST(LongKeysSave, AKeyThatSaveLengthensBeyondAReadIsWrittenWholeAndNamed) {
    const std::string drive(1010, 'f'), description(995, 'd');
    std::string zeros;  // the frequencies of a method B list at their shortest: 14 fields "0"
    for (int f = 0; f < 14; ++f) zeros += "0;";
    std::string saved;  // and as SAVE writes them
    for (int f = 0; f < 14; ++f) saved += "000.0;";
    const struct Case {
        const char* name;
        std::string file;           // a file whose key a read gives whole (1023 characters)
        std::string section, key;
        std::string written;        // the key as SAVE writes it, longer
        std::string line;           // SAVE's line of it
        std::string opened;         // the start of the next OPEN's line of the cut key
    } cases[] = {
        {"an IH page key whose rotation time SAVE writes with two digits",
         "[Ih Pages]\r\nPage01=1;" + drive + ";;page1.txt\r\n", "Ih Pages", "Page01", "01;" + drive + ";;page1.txt",
         "[Ih Pages] Page01 is saved with 1024 characters, and a value of the file is read as its first 1023: opened "
         "again, field 4 loads as \"page1.tx\", without its last character \"t\".",
         "[Ih Pages] Page01=01;"},
        {"an AF method B list whose frequencies SAVE writes as 000.0",
         "[AF Method B]\r\nMaxAfBListNum=1\r\nList00=" + zeros + description + "\r\n", "AF Method B", "List00",
         saved + description,
         "[AF Method B] List00 is saved with 1079 characters, and a value of the file is read as its first 1023: "
         "opened again, field 15 loads as \"" + record::ShownValue(std::string(939, 'd')) +
             "\", without its last 56 characters \"" + std::string(56, 'd') + "\".",
         "[AF Method B] List00=000.0;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFiles files;
        files.write(c.file);
        files.startUp();
        EXPECT_TRUE(files.platform.dialogs.messages.empty()) << files.platform.dialogs.messages[0].text;
        ASSERT_TRUE(SaveAsTheMainWindowDoes());
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        const ShownMessage& said = files.platform.dialogs.messages[0];
        EXPECT_EQ(said.title, "Save");
        EXPECT_EQ(said.text, "The file cannot keep these values as they are:\n" + c.line);
        // The file keeps the whole key; a read gives its first 1023 characters.
        EXPECT_EQ(profile::ReadGiven(files.file(), c.section, c.key), c.written);
        EXPECT_EQ(files.key(c.section, c.key), c.written.substr(0, 1023));
        files.platform.dialogs.messages.clear();
        OpenAsTheMainWindowDoes();
        ASSERT_EQ(files.platform.dialogs.messages.size(), 1u);
        const std::string& opened = files.platform.dialogs.messages[0].text;
        const std::size_t line = opened.find("\n" + c.opened);
        ASSERT_NE(line, std::string::npos) << opened;
        EXPECT_NE(opened.find("characters): the windows take at most 1023 characters; loaded as ", line),
                  std::string::npos)
            << opened;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes/FakePlatform.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"

namespace {

class IniManagementTest : public ::testing::Test {
protected:
    FakePlatform platform;
    IniManagementTest() { CreateConfigData(); }
    ~IniManagementTest() override { ReleaseConfigData(); }
    std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(IniManagementTest, ReadsAndWritesTheCurrentConfigurationFile) {
    EXPECT_EQ(CurrentConfigFile(), platform.dir + "/data/rdsdesk.rds");
    EXPECT_EQ(ReadIni("RT", "Rt 00"), "");  // no file yet
    ASSERT_TRUE(WriteIni("RT", "Rt 00", "10;Hello, world"));
    EXPECT_EQ(Slurp(CurrentConfigFile()), "[RT]\r\nRt 00=10;Hello, world\r\n");
    EXPECT_EQ(ReadIni("rt", "RT 00"), "10;Hello, world");
    EXPECT_EQ(ReadIni("RT", "Rt 01"), "");

    ASSERT_TRUE(WriteIni("IH", "Long", std::string(1100, 'z')));
    EXPECT_EQ(ReadIni("IH", "Long"), std::string(1023, 'z'));

    // The file is taken at every call: it follows the settings object.
    TheConfigData->SetFile("other.rds");
    EXPECT_EQ(ReadIni("RT", "Rt 00"), "");
    ASSERT_TRUE(WriteIni("RT", "Rt 00", "x"));
    EXPECT_EQ(Slurp(platform.dir + "/data/other.rds"), "[RT]\r\nRt 00=x\r\n");

    TheConfigData->SetPath(platform.dir + "/missing");
    EXPECT_FALSE(WriteIni("RT", "Rt 00", "x"));
    EXPECT_EQ(ReadIni("RT", "Rt 00"), "");
}

TEST_F(IniManagementTest, LongLoadsLetTheEventLoopRunEvery10Milliseconds) {
    ASSERT_TRUE(WriteIni("S", "k", "1"));
    // Each key "takes" 4 ms here: the loop gets a turn about every third key, not every key.
    long before = platform.pump.turns;
    for (int i = 0; i < 100; ++i) {
        platform.clock.t += 0.004;
        ReadIni("S", "k");
    }
    long turns = platform.pump.turns - before;
    EXPECT_GE(turns, 30);
    EXPECT_LE(turns, 40);
    // Keys that cost nothing on this clock still give the loop its first turn.
    before = platform.pump.turns;
    platform.clock.t += 1;
    for (int i = 0; i < 1000; ++i) ReadIni("S", "k");
    EXPECT_EQ(platform.pump.turns - before, 1);
}

}  // namespace

// The two data-channel records: "TDC0" and "TDC" keys, the channel byte of each item, the
// payload built from address and command bits, and loads that start every item afresh.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/RecordFiles.h"
#include "records/TdcData.h"

namespace {
// Twenty command bits whose groups of four read B, 0, 0, 0, F, so on the line they become the five
// hexadecimal digits "B000F" after the three-digit address.
const std::string twentyBitCommand = "1011" "0000" "0000" "0000" "1111";
// Thirty-two bits that read as hexadecimal "12345678" on the line.
const std::string thirtyTwoBitCommand = "0001" "0010" "0011" "0100" "0101" "0110" "0111" "1000";
}  // namespace

// With no sections in the file, every item loads off with address 0 and an all-zero command; the
// sub-channels run 0 to 99 and the channels 0 to 30, and the first index past either end throws.
TEST(TdcDataFile, WithoutTheSectionsEverythingIsOff) {
    RecordFiles files;
    Tdc0Data tdc0;
    TdcData tdc;
    EXPECT_EQ(tdc0.MaxSubChannelNum(), 100);
    EXPECT_EQ(tdc.MaxChannelNum(), 31);
    EXPECT_EQ(tdc0.Address(99), 0);
    EXPECT_EQ(tdc0.Command(99), std::string(20, '0'));
    EXPECT_FALSE(tdc0.Active(99));
    EXPECT_EQ(tdc.Command(30), std::string(32, '0'));
    EXPECT_FALSE(tdc.Active(30));
    EXPECT_THROW(tdc0.Address(100), SubscriptError);
    EXPECT_THROW(tdc.Command(31), SubscriptError);
}

// The key numbers differ: TDC0's "Ch05" is sub-channel 5 and "Ch00" is index 0, while TDC's "Ch01"
// is channel 0 and index 30 is saved as "Ch31", so TDC has no "Ch00". Addresses are read as
// hexadecimal in either case ("1a3" is 419) and written in capitals, and "on" is read whatever its
// case and written "On".
TEST(TdcDataFile, KeysAndRoundTrip) {
    RecordFiles files;
    files.write("[TDC0]\nCh05=1a3;on;" + twentyBitCommand + ";\n[TDC]\nCh01=ON;" + thirtyTwoBitCommand + ";\n");
    Tdc0Data tdc0;
    TdcData tdc;
    EXPECT_EQ(tdc0.Address(5), 419);
    EXPECT_TRUE(tdc0.Active(5));
    EXPECT_EQ(tdc0.Command(5), twentyBitCommand);
    EXPECT_TRUE(tdc.Active(0));
    EXPECT_EQ(tdc.Command(0), thirtyTwoBitCommand);
    tdc0.SetAddress(99, 4095);
    tdc0.SetCommand(99, twentyBitCommand + "11111");  // 25 characters: the first 20 are kept
    tdc.SetCommand(30, "1111");
    tdc.SetActive(30, true);
    ASSERT_TRUE(tdc0.SetIni());
    ASSERT_TRUE(tdc.SetIni());
    EXPECT_EQ(files.key("TDC0", "Ch05"), "1A3;On;" + twentyBitCommand + ";");
    EXPECT_EQ(files.key("TDC0", "Ch00"), "000;Off;" + std::string(20, '0') + ";");
    EXPECT_EQ(files.key("TDC0", "Ch99"), "FFF;Off;" + twentyBitCommand + ";");
    EXPECT_EQ(files.key("TDC", "Ch01"), "On;" + thirtyTwoBitCommand + ";");
    // The four bits set are padded with 28 blanks up to the field's 32 characters.
    EXPECT_EQ(files.key("TDC", "Ch31"), "On;1111" + std::string(28, ' ') + ";");
    EXPECT_EQ(files.key("TDC", "Ch00"), "<missing>");

    Tdc0Data again0;
    TdcData again;
    EXPECT_EQ(again0.Address(99), 4095);
    EXPECT_EQ(again0.Command(99), twentyBitCommand);
    // A command padded by the setter is none the line carries: it loads as the default.
    EXPECT_EQ(again.Command(30), std::string(32, '0'));
    EXPECT_TRUE(again.Active(30));
}

// A second load must reset items the new file leaves out or spoils, not keep the values of the
// first load.
TEST(TdcDataFile, EveryLoadStartsFromTheDefaults) {
    RecordFiles files;
    files.write("[TDC0]\nCh07=123;On;" + twentyBitCommand + ";\n[TDC]\nCh02=On;" + thirtyTwoBitCommand + ";\n");
    Tdc0Data tdc0;
    TdcData tdc;
    ASSERT_EQ(tdc0.Address(7), 0x123);
    files.write("[TDC0]\nCh07=xyz;Off;\n");
    tdc0.GetIni();
    tdc.GetIni();
    EXPECT_EQ(tdc0.Address(7), 0);  // not a number: the default, not the last file's value
    EXPECT_EQ(tdc0.AddressText(7), "000");
    EXPECT_EQ(tdc0.Command(7), std::string(20, '0'));  // none in the file: the default, not the last file's
    // The new file has no [TDC] section, so channel index 1 ("Ch02") goes back to off and zeros.
    EXPECT_FALSE(tdc.Active(1));
    EXPECT_EQ(tdc.Command(1), std::string(32, '0'));
}

// The frame's third byte is the channel byte: sub-channel 0 gives 0 and the other sub-channels
// give 31 plus the index (5 gives 36, 99 gives 130), while channel n gives n + 1.
TEST(TdcChannels, EveryItemHasItsOwnChannelByte) {
    struct Case {
        bool channel0;
        int index, byte;
    } cases[] = {{true, 0, 0}, {true, 1, 32}, {true, 5, 36}, {true, 99, 130}, {false, 0, 1}, {false, 30, 31}};
    CoderBench bench;
    Tdc0Data tdc0;
    TdcData tdc;
    for (const auto& c : cases) {
        if (c.channel0) {
            EXPECT_EQ(tdc::SubChannelByte(c.index), c.byte);
            tdc0.SendOneRds(int16_t(c.index));
        } else {
            EXPECT_EQ(tdc::ChannelByte(c.index), c.byte);
            tdc.SendOneRds(int16_t(c.index));
        }
        ASSERT_EQ(LastError, 0);
        EXPECT_EQ(bench.coder.frames.back()[2], c.byte) << c.channel0 << " " << c.index;
    }
}

// The character after the channel byte carries the active state ("1" when active, "0" when not).
// For sub-channel 5 it is followed by address 1A3 and the command B000F; for a channel it is
// followed by the eight command digits.
TEST(TdcDataCoder, PayloadsGoOutAndComeBack) {
    CoderBench bench;
    Tdc0Data tdc0;
    TdcData tdc;
    tdc0.SetAddress(5, 419);
    tdc0.SetCommand(5, twentyBitCommand);
    tdc0.SetActive(5, true);
    tdc0.SendOneRds(5);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(17, 36, "1" "1A3B000F"));
    tdc.SetCommand(0, thirtyTwoBitCommand);
    tdc.SendOneRds(0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(17, 1, "0" "12345678"));

    // Lower-case hexadecimal in a reply is accepted: FFF gives address 4095, and abcde gives five
    // groups of bits.
    bench.coder.reply(Frame(17, 0, "1" "FFFabcde"));
    tdc0.GetOneRds(0);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(tdc0.Address(0), 4095);
    EXPECT_EQ(tdc0.Command(0), "1010" "1011" "1100" "1101" "1110");
    EXPECT_TRUE(tdc0.Active(0));
    // Channel byte 31 answers channel index 30, and "80000001" sets the first and last of the 32
    // bits.
    bench.coder.reply(Frame(17, 31, "0" "80000001"));
    tdc.GetOneRds(30);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(tdc.Command(30), "1" + std::string(30, '0') + "1");
    EXPECT_FALSE(tdc.Active(30));
}

// A reply holding a non-hexadecimal character or a blank sets LastError 21, and a refusal with
// code 3 sets LastError 3. In each case the channel keeps the command and the inactive state it
// had before.
TEST(TdcDataCoder, FailedMalformedAndUnfitValuesChangeNothing) {
    CoderBench bench;
    Tdc0Data tdc0;
    TdcData tdc;
    tdc.SetCommand(2, thirtyTwoBitCommand);
    for (const Bytes& answer : {Frame(17, 3, "1" "1234567G"), Frame(17, 3, "1" "1234 678")}) {
        bench.coder.reply(answer);
        tdc.GetOneRds(2);
        EXPECT_EQ(LastError, 21);
    }
    bench.coder.nak(3);
    tdc.GetOneRds(2);
    EXPECT_EQ(LastError, 3);
    EXPECT_EQ(tdc.Command(2), thirtyTwoBitCommand);
    EXPECT_FALSE(tdc.Active(2));

    // Refused by name: the message says which sub-channel or channel, and what the line takes.
    const std::string sub01 = "TDC: TDC sub-channel 01 holds a value the line cannot carry (an address of 0 to FFF and a "
                              "command of 20 characters 0 or 1), nothing sent.";
    struct Case {
        void (*set)(Tdc0Data&, TdcData&);
        bool channel0;
        std::string message;
    } cases[] = {
        {[](Tdc0Data& t, TdcData&) { t.SetAddress(1, 4096); }, true, sub01},
        {[](Tdc0Data& t, TdcData&) { t.SetAddress(1, -1); }, true, sub01},
        {[](Tdc0Data& t, TdcData&) { t.SetCommand(1, "1011"); }, true, sub01},  // blanks after the bits
        {[](Tdc0Data& t, TdcData&) { t.SetCommand(1, std::string(19, '0') + "2"); }, true, sub01},
        {[](Tdc0Data&, TdcData& t) { t.SetCommand(1, std::string(31, '1')); }, false,
         "TDC: TDC channel 02 holds a value the line cannot carry (a command of 32 characters 0 or 1), nothing sent."},
    };
    // Each case gets fresh records, so only its one bad value is present when the send is refused.
    for (const auto& c : cases) {
        Tdc0Data fresh0;
        TdcData fresh;
        c.set(fresh0, fresh);
        // The bench keeps the frames of the earlier sends, so the count is taken here and must not
        // grow.
        const auto frames = bench.coder.frames.size();
        bench.messages().clear();
        if (c.channel0)
            fresh0.SendOneRds(1);
        else
            fresh.SendOneRds(1);
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_EQ(bench.coder.frames.size(), frames);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, c.message);
    }
}

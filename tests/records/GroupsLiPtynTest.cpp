// The group-timing, linkage information and programme type name records: their keys and values
// and, for LI and PTYN, the frames on the scripted coder.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/GroupsData.h"
#include "records/LiData.h"
#include "records/PtynData.h"
#include "records/RecordFiles.h"

// Group keys map to indices by number, with A at 0 to 15 and B at 16 to 31: Group03B is 19 and
// index 31 saves as Group15B; the flag is read without regard to case ("on" and "ON" both count).
TEST(GroupsDataFile, KeysValuesAndRoundTrip) {
    RecordFiles files;
    files.write("[Groups]\nGroup03B=7;on\nGroup00A=12\nGroup15A=x;ON\n");
    GroupsData groups;
    EXPECT_EQ(groups.MaxGroupNum(), 32);
    EXPECT_EQ(groups.MaxRepetitions(), 256);  // the spinners wrap past the 255 the line carries
    EXPECT_EQ(groups.Repetitions(19), 7);
    EXPECT_TRUE(groups.Active(19));
    EXPECT_EQ(groups.Repetitions(0), 12);
    EXPECT_FALSE(groups.Active(0));
    // "x" is no count, so it reads as 0 while its flag still loads.
    EXPECT_EQ(groups.Repetitions(15), 0);
    EXPECT_TRUE(groups.Active(15));
    EXPECT_FALSE(groups.Active(31));
    // Thirty-two groups are indexed 0 to 31, so 32 is out of range.
    EXPECT_THROW(groups.Active(32), SubscriptError);
    groups.SetRepetitions(31, 100);
    groups.SetActive(31, true);
    ASSERT_TRUE(groups.SetIni());
    // A count is written with at least two digits, so 7 becomes "07" and 100 stays "100"; every
    // flag is written "On" or "Off".
    EXPECT_EQ(files.key("Groups", "Group03B"), "07;On");
    EXPECT_EQ(files.key("Groups", "Group15B"), "100;On");
    EXPECT_EQ(files.key("Groups", "Group01A"), "00;Off");
    GroupsData again;
    EXPECT_EQ(again.Repetitions(31), 100);
    EXPECT_TRUE(again.Active(31));
    EXPECT_EQ(again.Repetitions(19), 7);
}

// Each GetIni resets to the defaults before reading, so an unreadable count gives 0 rather than
// the 40 loaded before, and an empty file clears the flag.
TEST(GroupsDataFile, EveryLoadStartsFromTheDefaults) {
    RecordFiles files;
    files.write("[Groups]\nGroup05A=40;On\n");
    GroupsData groups;
    ASSERT_EQ(groups.Repetitions(5), 40);
    files.write("[Groups]\nGroup05A=many;Off\n");
    groups.GetIni();
    EXPECT_EQ(groups.Repetitions(5), 0);
    files.write("");
    groups.GetIni();
    EXPECT_FALSE(groups.Active(5));
}

// Unlike the group flags, the LI flags count only when written exactly "On": "ON" and "on" read as
// false. Lsn is read as hex, defaulting to 0x501.
TEST(LiDataFile, KeysValuesAndRoundTrip) {
    struct Case {
        const char* text;
        bool la, egi, il;
        int lsn;
    } cases[] = {
        {"", false, false, false, 0x501},
        {"[LI]\nLa=On\nEgi=ON\nIl=on\nLsn=abc\n", true, false, false, 0xABC},
        // Beyond the three digits of the line, or no number: the default.
        {"[LI]\nLa=\nEgi=On\nIl=On\nLsn=FFFFF\n", false, true, true, 0x501},
        {"[LI]\nLsn=1000\n", false, false, false, 0x501},
        {"[LI]\nLsn=5G1\n", false, false, false, 0x501},
    };
    for (const auto& c : cases) {
        RecordFiles files;
        files.write(c.text);
        LiData li;
        EXPECT_EQ(li.La(), c.la) << c.text;
        EXPECT_EQ(li.Egi(), c.egi) << c.text;
        EXPECT_EQ(li.Il(), c.il) << c.text;
        EXPECT_EQ(li.Lsn(), c.lsn) << c.text;
    }
    RecordFiles files;
    LiData li;
    li.SetLa(true);
    li.SetIl(true);
    ASSERT_TRUE(li.SetIni());
    EXPECT_EQ(files.key("LI", "Lsn"), "501");
    EXPECT_EQ(files.key("LI", "La"), "On");
    EXPECT_EQ(files.key("LI", "Egi"), "Off");
    // "[LI]\n" is five characters plus one, so Egi starts the section's first line.
    EXPECT_EQ(files.contents().find("Egi"), files.contents().find("[LI]") + 6);  // Egi first
    LiData again;
    EXPECT_TRUE(again.La());
    EXPECT_FALSE(again.Egi());
    // 1281 is 0x501, the default Lsn saved as "501".
    EXPECT_EQ(again.Lsn(), 1281);
}

TEST(LiDataCoder, SendsAndReadsTheRecord) {
    CoderBench bench;
    LiData li;
    li.SetLa(true);
    li.SetIl(true);
    li.SetLsn(1281);
    li.SetOneRds();
    ASSERT_EQ(LastError, 0);
    // The frame carries the La, Egi and Il flags as 1 or 0, then Lsn as three hex digits, so La
    // and Il set with Lsn 0x501 give "101501".
    EXPECT_EQ(bench.coder.frames.back(), Frame(27, 0, "101501"));
    bench.coder.reply(Frame(27, 0, "010FFF"));
    li.GetOneRds();
    ASSERT_EQ(LastError, 0);
    EXPECT_FALSE(li.La());
    EXPECT_TRUE(li.Egi());
    EXPECT_FALSE(li.Il());
    EXPECT_EQ(li.Lsn(), 0xFFF);
    // A NAK leaves its code in LastError.
    bench.coder.nak(9);
    li.GetOneRds();
    EXPECT_EQ(LastError, 9);
    // "0X1" is no hex number, so the reply is refused with error 21 and the record keeps what the
    // previous read gave.
    bench.coder.reply(Frame(27, 0, "1110X1"));
    li.GetOneRds();
    EXPECT_EQ(LastError, 21);
    EXPECT_TRUE(li.Egi());
    EXPECT_EQ(li.Lsn(), 0xFFF);
}

TEST(PtynDataFile, NamesLoadPaddedAndSaveWithTheirBlanks) {
    RecordFiles files;
    files.write("[PTYN]\nPtyN00=NEWS\nPtyN31=LONGERNAME\n");
    PtynData ptyn;
    EXPECT_EQ(ptyn.MaxPtyList(), 31);
    EXPECT_EQ(ptyn.CurrentPtyn(), 0);
    // Names are padded with blanks or cut to eight characters, and an unset name reads as eight
    // dashes.
    EXPECT_EQ(ptyn.Ptyn(0), "NEWS    ");
    EXPECT_EQ(ptyn.Ptyn(31), "LONGERNA");
    EXPECT_EQ(ptyn.Ptyn(1), "--------");
    EXPECT_THROW(ptyn.SetPtyn("X", 32), SubscriptError);
    EXPECT_THROW(ptyn.SetPtyn("X", -1), SubscriptError);
    ptyn.SetPtyn("JAZZ", 5);
    ASSERT_TRUE(ptyn.SetIni());
    EXPECT_EQ(files.key("PTYN", "PtyN05"), "JAZZ");
    // key() gives the name without its padding, while the raw line keeps the four trailing blanks.
    EXPECT_NE(files.contents().find("PtyN05=JAZZ    \n"), std::string::npos);
    PtynData again;
    EXPECT_EQ(again.Ptyn(5), "JAZZ    ");
}

TEST(PtynDataCoder, SendsAndReadsOneName) {
    CoderBench bench;
    PtynData ptyn;
    ptyn.SetPtyn("ROCK", 10);
    ptyn.SetOneRds(10);
    ASSERT_EQ(LastError, 0);
    // The frame's second field is the name's index, and its text is the padded eight characters.
    EXPECT_EQ(bench.coder.frames.back(), Frame(23, 10, "ROCK    "));
    bench.coder.reply(Frame(23, 11, "CLASSIC "));
    ptyn.GetOneRds(11);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(ptyn.Ptyn(11), "CLASSIC ");
    bench.coder.nak(2);
    ptyn.GetOneRds(10);
    EXPECT_EQ(LastError, 2);
    EXPECT_EQ(ptyn.Ptyn(10), "ROCK    ");
    // The index is checked before any request, so 32 throws.
    EXPECT_THROW(ptyn.GetOneRds(32), SubscriptError);
}

// Every coder command: the exact bytes a send writes, the exact read request, and the decoding
// of a reply, against a scripted coder on the fake platform.
#include <gtest/gtest.h>

#include <functional>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"

namespace {

// A text of `n` copies of one character, for fields filled to their width.
std::string Repeat(char c, int n) { return std::string(std::size_t(n), c); }

// Bytes cycle by steps of 7 over 0x20 to 0xFE, so payloads include bytes above 0x7F and catch
// decoding that stops at 7 bits.
std::string Pattern(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char(0x20 + (i * 7) % 0xDF));  // 8-bit bytes too
    return s;
}

// 26 distinct codes from 226 falling by 9 to 1 (226 - 25*9 = 1).
Bytes AfCodes() {
    Bytes codes(26);
    for (int i = 0; i < 26; ++i) codes[i] = uint8_t(226 - i * 9);
    return codes;
}

// Each code as two upper-case hex digits, high nibble first: 226 gives "E2", and the whole payload
// is 52 characters.
std::string AfPayload() {
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    for (uint8_t c : AfCodes()) {
        s.push_back(hex[c >> 4]);
        s.push_back(hex[c & 15]);
    }
    return s;
}

DateTime At(int y, int mo, int d, int h, int mi) { return DateTime{y, mo, d, h, mi, 0}; }

// One send under test: `send` runs a Send function on a fresh bench, and `expected` is the single
// frame it must write.
struct SendCase {
    const char* name;
    std::function<void()> send;
    Bytes expected;
};

}  // namespace

TEST(CommandFrames, EverySendWritesItsGoldenFrame) {
    // Exactly the RT width of 64, so these cases need neither fill nor cut; the 32- and
    // 80-character cases test those.
    const std::string rtText = Repeat('A', 64);
    const std::string eon = Pattern(45);
    // Worked cases: PI 5/0/18 gives "5" "0" "12", with 18 as hex 0x12. DI 29 (0x1D) keeps its low
    // nibble D. PSN rotation 150 sends its tens value 15 as '0'+15, which is '?', the shift that
    // also sends active page 10 as ':'. PIN index 300 (0x12C) goes as sub-index 0x2C = 44 with the
    // high digit "1" leading the payload. Day 31 at 23:59 packs as 31<<11 | 23<<6 | 59 = 0xFDFB.
    const SendCase cases[] = {
        {"PI 5/0/18 is PI code 5012", [] { SendPi(5, 0, 18); }, Frame(1, 0, "5012")},
        {"PI FFFF", [] { SendPi(15, 15, 255); }, Frame(1, 0, "FFFF")},
        {"TP on", [] { SendTp(true); }, Frame(2, 0, "1")},
        {"DI 13", [] { SendDi(13); }, Frame(4, 0, "D")},
        {"DI 29 sends its low four bits", [] { SendDi(29); }, Frame(4, 0, "D")},
        {"Address", [] { SendAddress("AB1  ", false); }, Frame(8, 0, "AB1  ")},
        {"New address", [] { SendAddress("XYZ12", true); }, Frame(8, 1, "XYZ12")},
        {"PTY 31", [] { SendPty(31); }, Frame(13, 0, "1F")},
        {"PTY 9", [] { SendPty(9); }, Frame(13, 0, "09")},
        {"TA on", [] { SendTa(true); }, Frame(14, 0, "1")},
        {"M/S speech", [] { SendMs(false); }, Frame(15, 0, "0")},
        {"CT 7 March 07 14:05", [] { SendCt(At(2007, 3, 7, 14, 5), 3, 8, 9, 2); }, Frame(16, 0, "07030731405080926")},
        {"CT offset -2", [] { SendCt(At(2007, 3, 7, 14, 5), 3, 8, 9, -2); }, Frame(16, 0, "07030731405080922")},
        {"ECC", [] { SendEcc(0xE0); }, Frame(25, 0, "E0")},
        {"LIC", [] { SendLic(0x09); }, Frame(26, 0, "09")},
        {"PSN item 2", [] { SendPsn(2, 5, "RADIO 1 "); }, Frame(3, 2, "05RADIO 1 ")},
        {"PSN rotation 150 goes as ?0", [] { SendPsn(0, 150, "ABCDEFGH"); }, Frame(3, 0, "?0ABCDEFGH")},
        {"PSN page 3", [] { SendPsnPage(3, 1, 12, "PAGENAME"); }, Frame(28, 1, "312PAGENAME")},
        {"Active page 10", [] { SendPsnPageActive(10); }, Frame(29, 0, ":")},
        {"PSN plan", [] { SendPsnPlan(4, Bytes{1, 7, 30, 15, 6, 7, 1, 1, 1, 1, 1, 0, 0, 2}); },
         Frame(31, 4, "10730150607111110002")},
        {"PSN plan page 11", [] { SendPsnPlan(0, Bytes{0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 11}); },
         Frame(31, 0, "0" "00" "00" "01" "01" "00" "0000000" "0B")},
        {"PIN index 300, day 31 23:59",
         [] { SendPin(300, 31, At(1899, 12, 30, 23, 59), 21, true); }, Frame(6, 44, "1115FDFB")},
        {"AF list", [] { SendAf(3, AfCodes()); }, Frame(5, 3, AfPayload())},
        {"PTYN pads to 8, PTY 33 gives sub-index 1", [] { SendPtyn("ROCK", 33); }, Frame(23, 1, "ROCK    ")},
        {"PTYN cuts at 8", [] { SendPtyn("CLASSICAL", 2); }, Frame(23, 2, "CLASSICA")},
        {"RT item 3", [rtText] { SendRt(3, 7, rtText); }, Frame(7, 3, "07" + rtText)},
        {"RT rotation 45", [rtText] { SendRt(0, 45, rtText); }, Frame(7, 0, "45" + rtText)},
        // A text shorter than the line's width goes out filled with blanks to it.
        {"RT text of 32 fills 64", [] { SendRt(1, 5, Repeat('B', 32)); }, Frame(7, 1, "05" + Repeat('B', 32) + Repeat(' ', 32))},
        {"RT text of 80 goes as its first 64", [rtText] { SendRt(1, 5, rtText + "0123456789012345"); },
         Frame(7, 1, "05" + rtText)},
        {"PSN name of 5 fills 8", [] { SendPsn(2, 5, "RADIO"); }, Frame(3, 2, "05RADIO   ")},
        {"Address of 3 fills 5", [] { SendAddress("AB1", false); }, Frame(8, 0, "AB1  ")},
        {"Group enable 16", [] { SendGroupEnable(16, true, 100); }, Frame(9, 16, "0164")},
        {"TDC channel 0", [] { SendTdc(0, "ABCDEFGH", false); }, Frame(17, 0, "0ABCDEFGH")},
        {"EON entry 4", [eon] { SendEon(4, eon); }, Frame(22, 4, eon)},
        {"EON TA 4", [] { SendEonTa(4, true); }, Frame(24, 4, "1")},
        {"LI", [] { SendLi(true, false, true, 1281); }, Frame(27, 0, "101501")},
        {"TMC system", [] { SendTmcSystem("12345678"); }, Frame(33, 0, "12345678")},
        {"TMC message", [] { SendTmc(5, "ABCDEFGHIJKL"); }, Frame(34, 5, "ABCDEFGHIJKL")},
    };
    // Each case gets its own bench, so writes and messages start empty and link state cannot carry
    // from one case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        c.send();
        EXPECT_EQ(LastError, 0);
        // ASSERT stops the case before writes[0] is read when the send wrote no frame or more than
        // one.
        ASSERT_EQ(bench.port.writes.size(), 1u);
        EXPECT_EQ(bench.port.writes[0], c.expected);
        // A valid send raises no dialog.
        EXPECT_TRUE(bench.messages().empty());
    }
}

// Recomputes the check byte without FrameChecksum, over a full RT frame, so a wrong checksum
// routine cannot agree with itself.
TEST(CommandFrames, CheckByteIsTheXorOfEveryByteBeforeIt) {
    CoderBench bench;
    SendRt(3, 7, Repeat('A', 64));
    const Bytes& f = bench.port.writes.at(0);
    // 71 = STX, code, sub-index, two rotation digits, 64 text bytes, ETX and the check byte.
    ASSERT_EQ(f.size(), 71u);
    uint8_t x = 0;
    for (std::size_t i = 0; i + 1 < f.size(); ++i) x ^= f[i];
    EXPECT_EQ(f.back(), x);
    // STX (2), code 7, sub-index 3, then rotation 7 as the ASCII digits '0' (48) and '7' (55).
    EXPECT_EQ((Bytes{f.begin(), f.begin() + 5}), (Bytes{2, 7, 3, 48, 55}));
    // ETX (3) sits just before the check byte.
    EXPECT_EQ(f[69], 3);
}

namespace {
// One read under test: the exact request the coder answers, the reply, a lambda that reads and
// checks the decoded values, and the expected message.
struct ReadCase {
    const char* name;
    Bytes request;
    Bytes reply;
    std::function<void()> readAndCheck;
    const char* said = nullptr;  // the one message of a reply holding a value beyond its field
};
}  // namespace

TEST(CommandFrames, EveryReadSendsItsRequestAndDecodesTheReply) {
    const std::string rtText = Pattern(64);
    const std::string eon = Pattern(45);
    // Decoding examples: DI accepts lower-case "d" as 13. TA "2" reads as on, unlike the flags of
    // the next test. PSN "?0" reads back as 150. The IH count has three hex digits (0x1F4 = 500),
    // and the PSN page count has one.
    const ReadCase cases[] = {
        {"PI", Request(1, 0), Frame(1, 0, "5012"),
         [] {
             // Sentinels of -9 show that each output was written, not left as it was.
             int16_t c = -9, v = -9, p = -9;
             ReadPi(c, v, p);
             EXPECT_EQ(c, 5); EXPECT_EQ(v, 0); EXPECT_EQ(p, 18);
         }},
        {"TP '0' is off", Request(2, 0), Frame(2, 0, "0"),
         [] {
             // Starts true so that a reply of "0" must clear it.
             bool tp = true;
             ReadTp(tp);
             EXPECT_FALSE(tp);
         }},
        {"DI", Request(4, 0), Frame(4, 0, "d"),
         [] {
             int16_t di = 0;
             ReadDi(di);
             EXPECT_EQ(di, 13);
         }},
        {"PTY 1F", Request(13, 0), Frame(13, 0, "1F"),
         [] {
             int16_t pty = 0;
             ReadPty(pty);
             EXPECT_EQ(pty, 31);
         }},
        {"TA '2' is on", Request(14, 0), Frame(14, 0, "2"),
         [] {
             bool ta = false;
             ReadTa(ta);
             EXPECT_TRUE(ta);
         }},
        {"M/S '0' is speech", Request(15, 0), Frame(15, 0, "0"),
         [] {
             bool music = true;
             ReadMs(music);
             EXPECT_FALSE(music);
         }},
        {"CT", Request(16, 0), Frame(16, 0, "07030731405080926"),
         [] {
             DateTime d;
             int16_t dow = 0, dp = 0, hp = 0, off = 0;
             ReadCt(d, dow, dp, hp, off);
             EXPECT_EQ(d, At(2007, 3, 7, 14, 5));
             EXPECT_EQ(dow, 3); EXPECT_EQ(dp, 8); EXPECT_EQ(hp, 9); EXPECT_EQ(off, 2);
         }},
        {"CT month 13 carries into the next year", Request(16, 0), Frame(16, 0, "07130172359000000"),
         [] {
             // Month 13 of 2007 carries into January 2008 instead of failing, and the read raises
             // exactly the one message given below.
             DateTime d;
             int16_t dow = 0, dp = 0, hp = 0, off = 0;
             ReadCt(d, dow, dp, hp, off);
             EXPECT_EQ(d, At(2008, 1, 1, 23, 59));
             EXPECT_EQ(off, -24);
         },
         "CT: the coder holds the month 13, which is none of 1 to 12; read as 01-01-2008 23:59."},
        {"ECC", Request(25, 0), Frame(25, 0, "E0"),
         [] {
             uint8_t ecc = 0;
             ReadEcc(ecc);
             EXPECT_EQ(ecc, 0xE0);
         }},
        {"LIC", Request(26, 0), Frame(26, 0, "7F"),
         [] {
             uint8_t lic = 0;
             ReadLic(lic);
             EXPECT_EQ(lic, 0x7F);
         }},
        {"PSN", Request(3, 2), Frame(3, 2, "?0RADIO 1 "),
         [] {
             int16_t rot = 0;
             std::string data;
             ReadPsn(2, rot, data);
             EXPECT_EQ(rot, 150); EXPECT_EQ(data, "RADIO 1 ");
         }},
        {"PSN page: 6-byte request", Request(28, 5, "3"), Frame(28, 5, "312PAGENAME"),
         [] {
             // The page number 3 rides in the request as a payload, making it 6 bytes where
             // payload-free requests are 5.
             int16_t rot = 0;
             std::string data;
             ReadPsnPage(3, 5, rot, data);
             EXPECT_EQ(rot, 12); EXPECT_EQ(data, "PAGENAME");
         }},
        {"Active page ':' is 10", Request(29, 0), Frame(29, 0, ":"),
         [] {
             // ':' is '0'+10, the same shift the send uses.
             uint8_t page = 0;
             ReadPsnPageActive(page);
             EXPECT_EQ(page, 10);
         }},
        {"PSN plan", Request(31, 4), Frame(31, 4, "10730150607111110002"),
         [] {
             // The plan is one digit, five two-digit decimal fields (07, 30, 15, 06, 07), seven
             // one-digit flags and a last field in hex, as "0B" for 11 in the send case shows.
             Bytes v;
             ReadPsnPlan(4, v);
             EXPECT_EQ(v, (Bytes{1, 7, 30, 15, 6, 7, 1, 1, 1, 1, 1, 0, 0, 2}));
         }},
        {"PIN: 6-byte request with the high index digit", Request(6, 44, "1"), Frame(6, 44, "1115FDFB"),
         [] {
             // The reply "1115FDFB" after the high digit reads as issued "1", type 0x15 = 21, and
             // 0xFDFB as day 31 at 23:59.
             int16_t day = 0, type = 0;
             DateTime t;
             bool issued = false;
             ReadPin(300, day, t, type, issued);
             EXPECT_TRUE(issued); EXPECT_EQ(type, 21); EXPECT_EQ(day, 31);
             EXPECT_EQ(t, At(1899, 12, 30, 23, 59));
         }},
        {"AF", Request(5, 3), Frame(5, 3, AfPayload()),
         [] {
             // The 52 hex digits are decoded back into the 26 codes, in order.
             Bytes codes;
             ReadAf(3, codes);
             EXPECT_EQ(codes, AfCodes());
         }},
        {"PTYN", Request(23, 1), Frame(23, 1, "ROCK    "),
         [] {
             // Starts as "old" so the read must replace it; the reply's trailing blanks are kept.
             std::string name = "old";
             ReadPtyn(name, 33);
             EXPECT_EQ(name, "ROCK    ");
         }},
        {"RT", Request(7, 3), Frame(7, 3, "45" + rtText),
         [rtText] {
             int16_t rot = 0;
             std::string data;
             ReadRt(3, rot, data);
             EXPECT_EQ(rot, 45); EXPECT_EQ(data, rtText);
         }},
        {"Group enable", Request(9, 16), Frame(9, 16, "0164"),
         [] {
             bool active = false;
             int16_t reps = 0;
             ReadGroupEnable(16, active, reps);
             EXPECT_TRUE(active); EXPECT_EQ(reps, 100);
         }},
        {"TDC", Request(17, 2), Frame(17, 2, "1ABCDEFGH"),
         [] {
             std::string data;
             bool active = false;
             ReadTdc(2, data, active);
             EXPECT_TRUE(active); EXPECT_EQ(data, "ABCDEFGH");
         }},
        {"EON", Request(22, 4), Frame(22, 4, eon),
         [eon] {
             std::string data;
             ReadEon(4, data);
             EXPECT_EQ(data, eon);
         }},
        {"EON TA", Request(24, 4), Frame(24, 4, "1"),
         [] {
             bool ta = false;
             ReadEonTa(4, ta);
             EXPECT_TRUE(ta);
         }},
        {"LI", Request(27, 0), Frame(27, 0, "101501"),
         [] {
             // The first three characters are the LA, EG and IL flags; "501" is hex for 1281.
             bool la = false, egi = true, il = false;
             int16_t lsn = 0;
             ReadLi(la, egi, il, lsn);
             EXPECT_TRUE(la); EXPECT_FALSE(egi); EXPECT_TRUE(il); EXPECT_EQ(lsn, 1281);
         }},
        {"TMC system", Request(33, 0), Frame(33, 0, "12345678"),
         [] {
             std::string data;
             ReadTmcSystem(data);
             EXPECT_EQ(data, "12345678");
         }},
        {"TMC", Request(34, 5), Frame(34, 5, "ABCDEFGHIJKL"),
         [] {
             std::string data;
             ReadTmc(5, data);
             EXPECT_EQ(data, "ABCDEFGHIJKL");
         }},
        {"RT count", Request(10, 0), Frame(10, 0, "1F"), [] { int16_t n = 0; ReadRtNum(n); EXPECT_EQ(n, 31); }},
        {"PIN count", Request(11, 0), Frame(11, 0, "08"), [] { int16_t n = 0; ReadPinNum(n); EXPECT_EQ(n, 8); }},
        {"AF count", Request(12, 0), Frame(12, 0, "63"), [] { int16_t n = 0; ReadAfNum(n); EXPECT_EQ(n, 99); }},
        {"IH count: three digits", Request(19, 0), Frame(19, 0, "1F4"), [] { int16_t n = 0; ReadIhNum(n); EXPECT_EQ(n, 500); }},
        {"PSN count", Request(20, 0), Frame(20, 0, "0A"), [] { int16_t n = 0; ReadPsnNum(n); EXPECT_EQ(n, 10); }},
        {"EON count", Request(21, 0), Frame(21, 0, "14"), [] { int16_t n = 0; ReadEonNum(n); EXPECT_EQ(n, 20); }},
        {"PSN page count: one digit", Request(30, 0), Frame(30, 0, "F"), [] { int16_t n = 0; ReadPsnPageNumber(n); EXPECT_EQ(n, 15); }},
        {"PSN plan count", Request(32, 0), Frame(32, 0, "20"), [] { int16_t n = 0; ReadPsnPlanNumber(n); EXPECT_EQ(n, 32); }},
        {"TMC count", Request(35, 0), Frame(35, 0, "FF"), [] { int16_t n = 0; ReadTmcNum(n); EXPECT_EQ(n, 255); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        // With autoAck off, any request other than c.request gets no answer, and the writes check
        // below also compares it byte for byte.
        bench.coder.autoAck = false;  // only the exact request gets an answer
        bench.coder.replyTo(c.request, c.reply);
        c.readAndCheck();
        EXPECT_EQ(LastError, 0);
        ASSERT_EQ(bench.port.writes.size(), 1u);
        EXPECT_EQ(bench.port.writes[0], c.request);
        // Only a reply holding an out-of-range value may raise a message, and then exactly one.
        if (c.said) {
            ASSERT_EQ(bench.messages().size(), 1u);
            EXPECT_EQ(bench.messages()[0].text, c.said);
        } else {
            EXPECT_TRUE(bench.messages().empty());
        }
    }
}

// A flag of a reply that is neither "0" nor "1" is read as off, and said in one message for the
// reply, a line for each such flag, naming the item and the flag; the rest of the reply is read as
// it is.
TEST(CommandFrames, AFlagOtherThanZeroOrOneIsReadAsOffAndNamed) {
    // Each reply puts a character other than 0 or 1 in a flag position while the other fields stay
    // valid; `said` holds the expected message texts.
    struct Case {
        const char* name;
        Bytes request, reply;
        std::function<bool()> read;  // the flag as read (the first of several)
        std::vector<std::string> said;
    } cases[] = {
        {"TP", Request(2, 0), Frame(2, 0, "2"),
         [] {
             bool tp = true;
             ReadTp(tp);
             return tp;
         },
         {"TP: the coder holds the TP flag \"2\", which is none of 0 and 1; read as 0."}},
        {"EON TA", Request(24, 4), Frame(24, 4, "x"),
         [] {
             // A letter is treated like any other character outside 0 and 1.
             bool ta = true;
             ReadEonTa(4, ta);
             return ta;
         },
         {"EON-TA: network 4 of the coder holds the TA flag \"x\", which is none of 0 and 1; read as 0."}},
        {"PIN issued", Request(6, 1, "0"), Frame(6, 1, "0715FDFB"),
         [] {
             // The issued flag "7" comes first in the payload; the type 0x15 = 21 behind it must
             // still decode.
             int16_t day = 0, type = 0;
             DateTime t;
             bool issued = true;
             ReadPin(1, day, t, type, issued);
             EXPECT_EQ(type, 21);
             return issued;
         },
         {"PIN: entry 1 of the coder holds the issued flag \"7\", which is none of 0 and 1; read as 0."}},
        {"group 00B", Request(9, 16), Frame(9, 16, "0264"),
         [] {
             bool active = true;
             int16_t reps = 0;
             ReadGroupEnable(16, active, reps);
             EXPECT_EQ(reps, 100);
             return active;
         },
         {"Enable: Group00B of the coder holds the enable flag \"2\", which is none of 0 and 1; read as 0."}},
        {"TDC", Request(17, 2), Frame(17, 2, "2ABCDEFGH"),
         [] {
             std::string data;
             bool active = true;
             // The last argument names the item as the message shows it.
             ReadTdc(2, data, active, "channel 01");
             EXPECT_EQ(data, "ABCDEFGH");
             return active;
         },
         {"TDC: channel 01 of the coder holds the On flag \"2\", which is none of 0 and 1; read as 0."}},
        {"LI: two flags", Request(27, 0), Frame(27, 0, "9A1501"),
         [] {
             // LA "9" and EG "A" are both bad, giving two lines in one message; IL "1" and the
             // count 0x501 = 1281 still decode.
             bool la = true, egi = true, il = false;
             int16_t lsn = 0;
             ReadLi(la, egi, il, lsn);
             EXPECT_FALSE(egi);
             EXPECT_TRUE(il);
             EXPECT_EQ(lsn, 1281);
             return la;
         },
         {"LI: the coder holds the LA flag \"9\", which is none of 0 and 1; read as 0.\n"
          "LI: the coder holds the EG flag \"A\", which is none of 0 and 1; read as 0."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        bench.coder.autoAck = false;
        bench.coder.replyTo(c.request, c.reply);
        // Every flag starts true, so false here proves the read set it off.
        EXPECT_FALSE(c.read());
        EXPECT_EQ(LastError, 0);
        std::vector<std::string> said;
        for (const ShownMessage& m : bench.messages()) {
            EXPECT_EQ(m.title, "Serial Management");
            said.push_back(m.text);
        }
        EXPECT_EQ(said, c.said);
    }
}

// The programme item number is read as its bits carry the day (five), the hour (five) and the
// minute (six), FFFF too: the link says nothing of them, since whether they make a day and a time
// of day is the record's rule (PinData reads 31:63 as the empty entry and names it).
TEST(CommandFrames, APinCodeIsReadAsItsBitsCarryTheDayHourAndMinute) {
    // Day is bits 15-11, hour bits 10-6, minute bits 5-0: 0x2BFC = 11260 = 5*2048 + 15*64 + 60
    // gives day 5, hour 15, minute 60, and 0x0E00 = 2048 + 24*64 gives day 1, hour 24.
    const struct {
        const char* code;
        int day, hour, minute;
    } cases[] = {
        {"FFFF", 31, 31, 63},
        {"0E00", 1, 24, 0},
        {"2BFC", 5, 15, 60},
        {"FDFB", 31, 23, 59},
        {"0000", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CoderBench bench;
        bench.coder.autoAck = false;
        // Payload "0015" is the issued flag 0 and type 0x15 = 21, followed by the code.
        bench.coder.replyTo(Request(6, 1, "0"), Frame(6, 1, std::string("0015") + c.code));
        // Outputs start on other values so each must be overwritten.
        int16_t day = 5, type = 9;
        DateTime t = At(2020, 1, 1, 1, 1);
        bool issued = true;
        ReadPin(1, day, t, type, issued);
        EXPECT_EQ(LastError, 0);
        EXPECT_FALSE(issued);
        EXPECT_EQ(type, 21);
        EXPECT_EQ(day, c.day);
        // The time lands on TimeOnlyDate with only hour and minute set, even when they are 24 or
        // 60, out of range for a time of day.
        DateTime expected = TimeOnlyDate;
        expected.hour = c.hour;
        expected.minute = c.minute;
        EXPECT_EQ(t, expected);
        EXPECT_TRUE(bench.messages().empty());
    }
}

TEST(CommandFrames, InHousePageSendsSixteenBlocksAndAClosingFrame) {
    CoderBench bench;
    std::string text;
    // 2048 characters, the letter changing every 128, so each block is one letter and a block sent
    // out of place shows.
    for (int i = 0; i < 2048; ++i) text.push_back(char('a' + (i / 128) % 26));
    const double start = bench.clock().t;
    SendIh(13, text, 30);
    EXPECT_EQ(LastError, 0);
    // 16 blocks of 128 characters plus one closing frame.
    ASSERT_EQ(bench.port.writes.size(), 17u);
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(bench.port.writes[b], Frame(18, uint8_t(b), "00D" + text.substr(b * 128, 128))) << b;
    // Block 3 covers characters 384 to 511, all 'd'.
    EXPECT_EQ(bench.port.writes[3], Frame(18, 3, "00D" + std::string(128, 'd')));
    // The closing frame goes under sub-index 1 with the page "00D" and rotation 30 as four decimal
    // digits.
    EXPECT_EQ(bench.port.writes[16], Frame(18, 1, "00D0030"));
    EXPECT_GT(bench.clock().t, start + 0.2);  // the closing pause
}

TEST(CommandFrames, AShortInHousePageGoesOutFilledWithBlanks) {
    CoderBench bench;
    SendIh(1, "PAGE", 5);
    EXPECT_EQ(LastError, 0);
    ASSERT_EQ(bench.port.writes.size(), 17u);
    // "PAGE" is filled with 124 blanks to 128; index 1 gives "001", and rotation 5 gives "0005" in
    // the closing frame.
    EXPECT_EQ(bench.port.writes[0], Frame(18, 0, "001PAGE" + std::string(124, ' ')));
    for (int b = 1; b < 16; ++b) EXPECT_EQ(bench.port.writes[b], Frame(18, uint8_t(b), "001" + std::string(128, ' '))) << b;
    EXPECT_EQ(bench.port.writes[16], Frame(18, 1, "0010005"));
}

TEST(CommandFrames, InHousePageReadCollectsBlocksThenTheRotationTime) {
    struct Case {
        const char* name;
        std::string rotationField;
        int16_t rotation;
    } cases[] = {{"digits", "0012", 12}, {"blanks", "    ", 0}, {"blank-led", " 7 5", 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        bench.coder.autoAck = false;
        std::string text;
        for (int b = 0; b < 16; ++b) {
            const std::string block(128, char('A' + b));
            text += block;
            // Block requests carry only the page number "00D"; each block has its own letter, so a
            // block stored out of order changes `got`.
            bench.coder.replyTo(Request(18, uint8_t(b), "00D"), Frame(18, uint8_t(b), "00D" + block));
        }
        // The rotation request is told apart by four blanks after the page number and uses
        // sub-index 0, while the send's closing frame uses 1.
        bench.coder.replyTo(Request(18, 0, "00D    "), Frame(18, 0, "00D" + c.rotationField));
        std::string got;
        int16_t rotation = -1;
        ReadIh(13, got, rotation);
        EXPECT_EQ(LastError, 0);
        // 17 requests: each of the 16 blocks once, then the rotation.
        EXPECT_EQ(bench.port.writes.size(), 17u);
        EXPECT_EQ(got, text);
        EXPECT_EQ(rotation, c.rotation);
    }
}

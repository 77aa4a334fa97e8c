// What a read of a reply or a send changes or leaves out is said once, naming the item as its window
// labels it. A number field of a reply holding letters, blanks or signs is named by item, field and
// characters, nothing is stored and the item keeps what the read before it gave; a reply holding
// several values beyond their fields gives one message, whichever layer reads each value; a send
// refused by a record's check names the item as the window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/AfFrames.h"
#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

// Every record of the model with a read, made from the file's defaults (no coder asked).
struct Records {
    std::unique_ptr<CoderBench> bench = std::make_unique<CoderBench>();
    std::unique_ptr<RtData> rt;
    std::unique_ptr<PsnData> psn;
    std::unique_ptr<PsnPageData> pages;
    std::unique_ptr<PinData> pin;
    std::unique_ptr<AfAData> afa;
    std::unique_ptr<AfBData> afb;
    std::unique_ptr<EonData> eon;
    std::unique_ptr<LiData> li;
    std::unique_ptr<TmcData> tmc;
    std::unique_ptr<Tdc0Data> tdc0;
    std::unique_ptr<TdcData> tdc;
    std::unique_ptr<IhData> ih;

    Records() {
        LinkOk = false;
        rt = std::make_unique<RtData>();
        psn = std::make_unique<PsnData>();
        pages = std::make_unique<PsnPageData>();
        pin = std::make_unique<PinData>();
        afa = std::make_unique<AfAData>();
        afb = std::make_unique<AfBData>();
        eon = std::make_unique<EonData>();
        li = std::make_unique<LiData>();
        tmc = std::make_unique<TmcData>();
        tdc0 = std::make_unique<Tdc0Data>();
        tdc = std::make_unique<TdcData>();
        ih = std::make_unique<IhData>();
        LinkOk = true;
        // The first method A send asks how many method B lists the coder has, to clear them.
        bench->coder.replyTo(Request(command::AfCount, 0), Frame(command::AfCount, 0, "01"));
    }
    ~Records() {
        ih.reset(), tdc.reset(), tdc0.reset(), tmc.reset(), li.reset(), eon.reset();
        afb.reset(), afa.reset(), pin.reset(), pages.reset(), psn.reset(), rt.reset();
        bench.reset();
    }
    std::vector<ShownMessage>& messages() { return bench->messages(); }
};

// A number field of a reply: where it stands in the payload (after STX, code and sub-index), its
// characters, and how the message names it.
struct NumberField {
    const char* field;  // "the rotation time"
    std::size_t at, width;
    bool decimal;  // decimal digits (a decimal pair among them), else hexadecimal
    // Blanks among the digits are read past (the IH page's rotation time: four blanks are 0).
    bool blanksReadPast = false;
};

// One reply of the coder as a record reads it.
struct Reply {
    const char* name;
    uint8_t code, sub;
    std::string payload;  // every field one its rule takes
    const char* what;     // the item as the messages name it
    std::vector<NumberField> fields;
    std::function<void()> read, send;
    // Queues the coder's answers to the read holding `payload`; one frame when not given.
    std::function<void(ScriptedCoder&, const std::string&)> answer = {};
};

// Letters, blanks and signs in a field of `width` characters, none of them a value of its form. A
// decimal pair is a value only as '0' + n / 10, '0' + n % 10 for n of 0 to 255: "Z1" ('Z' is 42
// beyond "0") and "1 " are none; a hexadecimal field takes 0-9 and A-F only.
std::vector<std::string> NoNumbers(const NumberField& f) {
    const std::string ones(f.width - 1, '1');
    std::vector<std::string> held = {std::string(f.width, 'Z'), "Z" + ones, std::string(f.width, ' '), "-" + ones,
                                     "+" + ones};
    if (!f.decimal) held.push_back("G" + ones);
    if (f.width > 1) held.push_back(ones + " ");
    if (f.width == 1) held = {"Z", " ", "-", "+"};
    if (f.blanksReadPast)
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [](const std::string& h) { return h.find_first_not_of(" 1") == std::string::npos; }),
                   held.end());
    return held;
}

// The frames sent with `code` (and the sub-index `sub`, unless negative).
std::vector<Bytes> SentWith(const ScriptedCoder& coder, uint8_t code, int sub = -1) {
    std::vector<Bytes> sent;
    for (const Bytes& f : coder.frames)
        if (f.size() > 2 && f[1] == code && (sub < 0 || f[2] == sub)) sent.push_back(f);
    return sent;
}

std::vector<Reply> EveryReply(Records& r) {
    ConfigData& c = *TheConfigData;
    const std::string text64(64, 'T');
    auto ih = [](ScriptedCoder& coder, const std::string& rotation) {
        for (uint8_t b = 0; b < 16; ++b) coder.reply(Frame(command::Ih, b, "002" + std::string(128, char('a' + b))));
        coder.reply(Frame(command::Ih, 0, "002" + rotation));
    };
    return {
        {"RT", command::Rt, 3, "07" + text64, "RT: RT 03 of the coder", {{"the rotation time", 0, 2, true}},
         [&r] { r.rt->GetOneRds(3); }, [&r] { r.rt->SetOneRds(3); }},
        {"PSN", command::Psn, 4, "05" "RADIO   ", "PSN: PSN 04 of the coder", {{"the rotation time", 0, 2, true}},
         [&r] { r.psn->GetOneRds(4); }, [&r] { r.psn->SetOneRds(4); }},
        {"PSN page", command::PsnPage, 4, "1" "05" "RADIO   ", "PSNPage: page 1 PSN 04 of the coder",
         {{"the rotation time", 1, 2, true}}, [&r] { r.pages->GetOneRds(1, 4); }, [&r] { r.pages->SetOneRds(1, 4); }},
        // Enable, hour, minute, day, month, year, Mo..Su, page.
        {"PSN plan", command::PsnPlan, 2, "1" "07" "30" "15" "06" "26" "1000000" "01", "PSNPlan: Plan 002 of the coder",
         {{"the hour", 1, 2, true}, {"the minute", 3, 2, true}, {"the day", 5, 2, true}, {"the month", 7, 2, true},
          {"the year", 9, 2, true}, {"the PSN Page", 18, 2, false}},
         [&r] { r.pages->GetOneRdsPlan(2); }, [&r] { r.pages->SetOneRdsPlan(2); }},
        {"active page", command::PsnPageActive, 0, "1", "PSNPageActive: the coder", {{"the active page", 0, 1, true}},
         [&r] { r.pages->GetOnePageActive(); }, [&r] { r.pages->SetOnePageActive(r.pages->CurrentPage()); }},
        // High index digit, issued flag, programme type, PIN code (day 15, 10:30).
        {"PIN", command::Pin, 1, "0" "1" "15" "7A9E", "PIN: PIN 01 of the coder",
         {{"the Program Type", 2, 2, false}, {"the PIN code", 4, 4, false}}, [&r] { r.pin->GetOneRds(1); },
         [&r] { r.pin->SetOneRds(1); }},
        {"AF method A", command::Af, 0, AfPayload({227, 1, 2, 3}), "AF: the coder",
         {{"code 1 of 26", 0, 2, false}, {"code 3 of 26", 4, 2, false}}, [&r] { r.afa->GetOneRds(); },
         [&r] { r.afa->SetOneRds(); }},
        {"AF method B", command::Af, 3, AfPayload({227, 68, 68, 113}), "AF: AF list 03 of the coder",
         {{"code 2 of 26", 2, 2, false}, {"code 26 of 26", 50, 2, false}}, [&r] { r.afb->GetOneRds(3); },
         [&r] { r.afb->SetOneRds(3); }},
        // Name, TP, TA, PTY, PIN, eleven FM codes, the LF/MF code, PI, enable.
        {"EON", command::Eon, 3, "RADIO ON" "10" "0A" "1234" + std::string(22, '0') + "01" "5158" "1",
         "EON: EON network 3 of the coder",
         {{"the programme type", 10, 2, false}, {"the PIN", 12, 4, false}, {"the FM frequency code", 16, 2, false},
          {"the FM frequency code", 36, 2, false}, {"the LF/MF frequency code", 38, 2, false}, {"the PI", 40, 4, false}},
         [&r] { r.eon->GetOneRds(3); }, [&r] { r.eon->SetOneRds(3); }},
        {"LI", command::Li, 0, "101" "ABC", "LI: the coder", {{"the linkage set number", 3, 3, false}},
         [&r] { r.li->GetOneRds(); }, [&r] { r.li->SetOneRds(); }},
        // Events, location, direction, extent, diversion, duration, repetition.
        {"TMC message", command::Tmc, 6, "038" "04D2" "1" "3" "0" "2" "C", "TMC: TMC message 06 of the coder",
         {{"the event", 0, 3, false}, {"the location", 3, 4, false}, {"the extent", 8, 1, false},
          {"the duration", 10, 1, false}, {"the repetition", 11, 1, false}},
         [&r] { r.tmc->GetOneRds(6); }, [&r] { r.tmc->SetOneRds(6); }},
        {"TMC system", command::TmcSystem, 0, "05" "21" "1010", "TMC System: the coder",
         {{"the location table number", 0, 2, false}, {"the service identifier", 2, 2, false}},
         [&r] { r.tmc->GetOneSystemRds(); }, [&r] { r.tmc->SetOneSystemRds(); }},
        // The flag, then three digits of address and five of command.
        {"TDC sub-channel", command::Tdc, uint8_t(tdc::SubChannelByte(5)), "1" "1A3" "B000F",
         "TDC: TDC sub-channel 05 of the coder", {{"the address", 1, 3, false}, {"the command", 4, 5, false}},
         [&r] { r.tdc0->GetOneRds(5); }, [&r] { r.tdc0->SendOneRds(5); }},
        {"TDC channel", command::Tdc, uint8_t(tdc::ChannelByte(0)), "0" "12345678", "TDC: TDC channel 01 of the coder",
         {{"the command", 1, 8, false}}, [&r] { r.tdc->GetOneRds(0); }, [&r] { r.tdc->SendOneRds(0); }},
        // The closing frame: the page number, then the rotation time in four decimal digits.
        {"IH page", command::Ih, 0, "0012", "IH: IH page 02 of the coder", {{"the rotation time", 0, 4, true, true}},
         [&r] { r.ih->GetOneRds(2); }, [&r] { r.ih->SetOneRds(2); }, ih},
        {"PI", command::Pi, 0, "D3A7", "PI: the coder",
         {{"the country code", 0, 1, false}, {"the coverage", 1, 1, false}, {"the programme number", 2, 2, false}},
         [&c] { c.GetPiRds(); }, [&c] { c.SetPiRds(); }},
        {"DI", command::Di, 0, "5", "DI: the coder", {{"the DI", 0, 1, false}}, [&c] { c.GetDiRds(); },
         [&c] { c.SetDiRds(); }},
        {"ECC", command::Ecc, 0, "E1", "ECC: the coder", {{"the ECC", 0, 2, false}}, [&c] { c.GetEccRds(); },
         [&c] { c.SetEccRds(); }},
        {"LIC", command::Lic, 0, "0A", "LIC: the coder", {{"the LIC", 0, 2, false}}, [&c] { c.GetLicRds(); },
         [&c] { c.SetLicRds(); }},
        // Year, month, day, weekday, hour, minute, Date PSN, Hour PSN, offset + 24.
        {"CT", command::Ct, 0, "08" "12" "31" "7" "23" "59" "12" "21" "20", "CT: the coder",
         {{"the year", 0, 2, true}, {"the month", 2, 2, true}, {"the day", 4, 2, true}, {"the weekday", 6, 1, true},
          {"the hour", 7, 2, true}, {"the minute", 9, 2, true}, {"the Date PSN", 11, 2, true},
          {"the Hour PSN", 13, 2, true}, {"the CT Offset in half hours", 15, 2, true}},
         [&c] { c.GetCtRds(); }, [&c] { c.SetCtRds(); }},
    };
}

TEST(OneReportPerReply, LettersBlanksAndSignsInANumberFieldAreNamedAndNothingIsStored) {
    Records r;
    for (const Reply& reply : EveryReply(r)) {
        auto answer = [&](const std::string& payload) {
            if (reply.answer)
                reply.answer(r.bench->coder, payload);
            else
                r.bench->coder.reply(Frame(reply.code, reply.sub, payload));
        };
        for (const NumberField& f : reply.fields) {
            for (const std::string& held : NoNumbers(f)) {
                SCOPED_TRACE(std::string(reply.name) + " " + f.field + " \"" + held + "\"");
                // The item as a read of a sound reply leaves it, and as it then goes out.
                LastError = 0;
                r.messages().clear();
                answer(reply.payload);
                reply.read();
                ASSERT_EQ(LastError, 0);
                ASSERT_TRUE(r.messages().empty()) << r.messages()[0].text;
                r.bench->coder.frames.clear();
                reply.send();
                ASSERT_EQ(LastError, 0);
                // An IH page goes out in block frames, each with its block number.
                const int sub = reply.answer ? -1 : reply.sub;
                const std::vector<Bytes> before = SentWith(r.bench->coder, reply.code, sub);
                ASSERT_FALSE(before.empty());

                std::string payload = reply.payload;
                payload.replace(f.at, f.width, held);
                r.messages().clear();
                answer(payload);
                reply.read();
                EXPECT_EQ(LastError, linkerror::WrongSize) << "the reply is not taken";
                ASSERT_EQ(r.messages().size(), 1u);
                EXPECT_EQ(r.messages()[0].text,
                          std::string(reply.what) + " holds " + f.field + " \"" + held + "\", which is no number; nothing is read.");
                EXPECT_EQ(r.messages()[0].title, "Serial Management");

                // Nothing stored: the item goes out as before.
                LastError = 0;
                r.messages().clear();
                r.bench->coder.frames.clear();
                reply.send();
                EXPECT_EQ(LastError, 0);
                EXPECT_EQ(SentWith(r.bench->coder, reply.code, sub), before);
            }
        }
    }
}

// The repetitions of a group come in the group-timing window's own read: the link's reply reader
// names the field and writes nothing.
TEST(OneReportPerReply, AGroupsRepetitionsOfLettersAreNamedAndNothingIsWritten) {
    CoderBench bench;
    for (const std::string held : {"ZZ", "G1", "  ", "-1", "+1"}) {
        SCOPED_TRACE(held);
        bench.messages().clear();
        bool active = false;
        int16_t repetitions = 7;
        bench.coder.reply(Frame(command::GroupEnable, 3, "01" + held));
        ReadGroupEnable(3, active, repetitions, "Group 03A");
        EXPECT_EQ(LastError, linkerror::WrongSize);
        EXPECT_FALSE(active);
        EXPECT_EQ(repetitions, 7);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text,
                  "Enable: Group 03A of the coder holds the repetitions \"" + held + "\", which is no number; nothing is read.");
    }
}

// A reply holding several values beyond their fields, read by the link and the record alike, gives
// one message with a line for each.
TEST(OneReportPerReply, SeveralValuesBeyondTheirFieldsGiveOneMessage) {
    Records r;
    struct Case {
        const char* name;
        uint8_t code, sub;
        std::string payload;
        std::function<void()> read;
        std::string said;  // "" where only the lines are counted
        std::size_t lines;
    };
    ConfigData& c = *TheConfigData;
    const Case cases[] = {
        // Enable, hour, minute, day, month, year, Mo..Su, page (of the ten pages).
        {"plan date and page", command::PsnPlan, 2, "1" "07" "30" "99" "13" "26" "0000000" "0C",
         [&r] { r.pages->GetOneRdsPlan(2); },
         "PSNPlan: Plan 002 of the coder holds the day 99, which is none of 0 to 31; read as 0.\n"
         "PSNPlan: Plan 002 of the coder holds the month 13, which is none of 0 to 12; read as 0.\n"
         "PSNPlan: Plan 002 of the coder holds the PSN Page 12, which is none of 0 to 9; read as 0.",
         3},
        // Day 1 and month 13: the month read as 0 leaves a day without its month, read as no date.
        {"plan day without its month", command::PsnPlan, 2, "1" "07" "30" "01" "13" "26" "0000000" "01",
         [&r] { r.pages->GetOneRdsPlan(2); },
         "PSNPlan: Plan 002 of the coder holds the month 13, which is none of 0 to 12; read as 0.\n"
         "PSNPlan: Plan 002 of the coder holds the day 1, which is none of 0 in a date without a month; read as 0 "
         "(no date).",
         2},
        {"plan time", command::PsnPlan, 3, "1" "25" "61" "00" "00" "00" "0000000" "00",
         [&r] { r.pages->GetOneRdsPlan(3); },
         "PSNPlan: Plan 003 of the coder holds the hour 25, which is none of 0 to 23; read as 0.\n"
         "PSNPlan: Plan 003 of the coder holds the minute 61, which is none of 0 to 59; read as 0.",
         2},
        // The issued flag and the time are the link's, the programme type the record's.
        {"PIN", command::Pin, 1, "0" "7" "28" "FFFF", [&r] { r.pin->GetOneRds(1); },
         "PIN: PIN 01 of the coder holds the issued flag \"7\", which is none of 0 and 1; read as 0.\n"
         "PIN: PIN 01 of the coder holds the time 31:63 (PIN code FFFF), which is none of 00:00 to 23:59; read as day 0, "
         "00:00.\n"
         "PIN: PIN 01 of the coder holds the Program Type 40, which is none of 0 to 31; read as 0.",
         3},
        // TP "7", TA "x", programme type 40, an FM code 206, enable "9".
        {"EON", command::Eon, 3, "RADIO ON" "7x" "28" "1234" "CE" + std::string(20, '0') + "01" "5158" "9",
         [&r] { r.eon->GetOneRds(3); }, "", 5},
        // Events 4095, direction "7", extent 9, duration 8.
        {"TMC message", command::Tmc, 6, "FFF" "04D2" "7" "9" "0" "8" "C", [&r] { r.tmc->GetOneRds(6); }, "", 4},
        // Location table number 7F, service identifier 40, the urban flag "5".
        {"TMC system", command::TmcSystem, 0, "7F" "40" "1015", [&r] { r.tmc->GetOneSystemRds(); }, "", 3},
        {"LI", command::Li, 0, "7x1" "ABC", [&r] { r.li->GetOneRds(); }, "", 2},
        // Date PSN 150 ("?0") and Hour PSN 100 (":0").
        {"CT", command::Ct, 0, "08" "12" "31" "7" "23" "59" "?0" ":0" "20", [&c] { c.GetCtRds(); }, "", 2},
        // Hour 25, minute 61, weekday 9, Date PSN 150 ("?0"), offset 26 ("50" less 24): the time
        // carries into 01-01-2009 02:01, a Thursday; the PSN number and the offset keep 8 and 2.
        {"CT time, weekday, PSN and offset", command::Ct, 0, "08" "12" "31" "9" "25" "61" "?0" "12" "50",
         [&c] {
             c.SetDatePsn(8);
             c.SetCtOffset(2);
             c.GetCtRds();
         },
         "CT: the coder holds the hour 25, which is none of 0 to 23; read as 01-01-2009 02:01.\n"
         "CT: the coder holds the minute 61, which is none of 0 to 59; read as 01-01-2009 02:01.\n"
         "CT: the coder holds the weekday 9, which is none of 1 to 7; read as 4.\n"
         "CT: the coder holds the Date PSN 150, which is none of 0 to 99; read as 8.\n"
         "CT: the coder holds the CT Offset in half hours 26, which is none of -24 to 24; read as 2.",
         5},
        // Month 13 of 2007 is January 2008, whose day 32 is 1 February, a Friday.
        {"CT date and weekday", command::Ct, 0, "07" "13" "32" "0" "14" "05" "08" "09" "26", [&c] { c.GetCtRds(); },
         "CT: the coder holds the month 13, which is none of 1 to 12; read as 01-02-2008 14:05.\n"
         "CT: the coder holds the day 32, which is none of 1 to 31; read as 01-02-2008 14:05.\n"
         "CT: the coder holds the weekday 0, which is none of 1 to 7; read as 5.",
         3},
        // Two offset codes 206 and 210 behind their prefixes.
        {"AF method A", command::Af, 0, AfPayload({228, 254, 206, 254, 210}), [&r] { r.afa->GetOneRds(); }, "", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LastError = 0;
        r.messages().clear();
        r.bench->coder.reply(Frame(k.code, k.sub, k.payload));
        k.read();
        EXPECT_EQ(LastError, 0);
        ASSERT_EQ(r.messages().size(), 1u);
        const std::string& text = r.messages()[0].text;
        if (!k.said.empty()) {
            EXPECT_EQ(text, k.said);
        }
        EXPECT_EQ(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1, k.lines) << text;
    }
}

// A clock time reply of the right length holding a value beyond its field is taken: the date and
// time carry over as a calendar does, a weekday other than 1 to 7 is read as the weekday of the
// date read, a PSN number or an offset beyond its field keeps the one held; each such value is
// named with what it was read as, and the values at the fields' ends are taken without a word.
TEST(OneReportPerReply, AClockTimeValueBeyondItsFieldIsReadAsAnotherAndNamed) {
    struct Case {
        const char* name;
        std::string payload;  // year, month, day, weekday, hour, minute, Date PSN, Hour PSN, offset + 24
        DateTime date;
        int16_t weekday, datePsn, hourPsn, offset;
        std::string said;  // "" for no message
    };
    const std::string what = "CT: the coder holds the ";
    const Case cases[] = {
        {"every field at an end of its range", "08" "01" "01" "1" "00" "00" "00" "99" "00",
         {2008, 1, 1, 0, 0, 0}, 1, 0, 99, -24, ""},
        {"the other ends", "99" "12" "31" "7" "23" "59" "99" "00" "48", {1999, 12, 31, 23, 59, 0}, 7, 99, 0, 24, ""},
        // The year 2070 has no two digits that bring it back: read as the last day they do.
        {"year 170", "A0" "12" "31" "7" "23" "59" "12" "21" "20", {2029, 12, 31, 23, 59, 0}, 7, 12, 21, -4,
         what + "year 170, which is none of 0 to 99; read as 31-12-2029 23:59.\n" + what +
             "date 31-12-2070, which is none of 01-01-1930 to 31-12-2029; read as 31-12-2029 23:59."},
        {"month 0", "08" "00" "31" "7" "23" "59" "12" "21" "20", {2007, 12, 31, 23, 59, 0}, 7, 12, 21, -4,
         what + "month 0, which is none of 1 to 12; read as 31-12-2007 23:59."},
        {"31 April", "08" "04" "31" "7" "23" "59" "12" "21" "20", {2008, 5, 1, 23, 59, 0}, 7, 12, 21, -4,
         what + "day 31, which is none of 1 to 30; read as 01-05-2008 23:59."},
        {"day 0 of March 2008", "08" "03" "00" "7" "23" "59" "12" "21" "20", {2008, 2, 29, 23, 59, 0}, 7, 12, 21, -4,
         what + "day 0, which is none of 1 to 31; read as 29-02-2008 23:59."},
        {"hour 24", "08" "12" "31" "7" "24" "00" "12" "21" "20", {2009, 1, 1, 0, 0, 0}, 7, 12, 21, -4,
         what + "hour 24, which is none of 0 to 23; read as 01-01-2009 00:00."},
        {"minute 60", "08" "12" "31" "7" "23" "60" "12" "21" "20", {2009, 1, 1, 0, 0, 0}, 7, 12, 21, -4,
         what + "minute 60, which is none of 0 to 59; read as 01-01-2009 00:00."},
        // 31-12-2008 is a Wednesday.
        {"weekday 8", "08" "12" "31" "8" "23" "59" "12" "21" "20", {2008, 12, 31, 23, 59, 0}, 3, 12, 21, -4,
         what + "weekday 8, which is none of 1 to 7; read as 3."},
        {"Hour PSN 100", "08" "12" "31" "7" "23" "59" "12" ":0" "20", {2008, 12, 31, 23, 59, 0}, 7, 12, 9, -4,
         what + "Hour PSN 100, which is none of 0 to 99; read as 9."},
        {"offset 25", "08" "12" "31" "7" "23" "59" "12" "21" "49", {2008, 12, 31, 23, 59, 0}, 7, 12, 21, 2,
         what + "CT Offset in half hours 25, which is none of -24 to 24; read as 2."},
        {"offset 231", "08" "12" "31" "7" "23" "59" "12" "21" "I5", {2008, 12, 31, 23, 59, 0}, 7, 12, 21, 2,
         what + "CT Offset in half hours 231, which is none of -24 to 24; read as 2."},
    };
    CoderBench bench;
    ConfigData& c = *TheConfigData;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.SetDateValue(DateTime{2001, 2, 3, 4, 5, 0});
        c.SetDayOfWeek(6);
        c.SetDatePsn(8);
        c.SetHourPsn(9);
        c.SetCtOffset(2);
        LastError = 0;
        bench.messages().clear();
        bench.coder.reply(Frame(command::Ct, 0, k.payload));
        c.GetCtRds();
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(c.DateValue(), k.date);
        EXPECT_EQ(c.DayOfWeek(), k.weekday);
        EXPECT_EQ(c.DatePsn(), k.datePsn);
        EXPECT_EQ(c.HourPsn(), k.hourPsn);
        EXPECT_EQ(c.CtOffset(), k.offset);
        if (k.said.empty()) {
            EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
        } else {
            EXPECT_EQ(bench.messages().size(), 1u);
            if (bench.messages().empty()) continue;
            EXPECT_EQ(bench.messages()[0].text, k.said);
            EXPECT_EQ(bench.messages()[0].title, "Serial Management");
        }
    }
}

// A send refused by its record's check names the item as the record's window labels it.
TEST(OneReportPerReply, EverySendRefusalNamesTheItemAsItsWindowLabelsIt) {
    Records r;
    struct Case {
        const char* name;
        std::function<void()> set, send;
        uint8_t code;
        std::string said;
    };
    const Case cases[] = {
        {"PIN", [&r] { r.pin->SetMonthDay(1, 32); }, [&r] { r.pin->SetOneRds(1); }, command::Pin,
         "PIN: PIN 01 day 32 is outside 0 to 31, nothing sent."},
        {"PSN plan", [&r] { r.pages->SetHour(2, 24); }, [&r] { r.pages->SetOneRdsPlan(2); }, command::PsnPlan,
         "PSNPlan: Plan 002 hour 24 is outside 0 to 23, nothing sent."},
        {"EON", [&r] { r.eon->SetPty(32, 3); }, [&r] { r.eon->SetOneRds(3); }, command::Eon,
         "EON: EON network 3 programme type 32 is outside 0 to 31, nothing sent."},
        {"TMC", [&r] { r.tmc->SetDuration(6, 8); }, [&r] { r.tmc->SetOneRds(6); }, command::Tmc,
         "TMC: TMC message 06 duration 8 is outside 0 to 7, nothing sent."},
        {"LI", [&r] { r.li->SetLsn(0x1000); }, [&r] { r.li->SetOneRds(); }, command::Li,
         "LI: the linkage set number 1000 is outside 0 to FFF, nothing sent."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LastError = 0;
        r.messages().clear();
        r.bench->coder.frames.clear();
        k.set();
        k.send();
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_TRUE(SentWith(r.bench->coder, k.code).empty());
        ASSERT_EQ(r.messages().size(), 1u);
        EXPECT_EQ(r.messages()[0].text, k.said);
    }
}

}  // namespace

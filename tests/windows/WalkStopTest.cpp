// The whole-configuration walk stopped by an item, from the connection window's buttons on the
// fake coder: every list of the PSN step (the names of the one list, the names of the pages, the
// plan) says, in the failure's one message, where it stopped, the items and pages it did not
// reach and the features it did not start; the items after the stop keep their values.
#include "windows/ConnectionBench.h"

#include "link/LinkState.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "windows/main/ConfigTransfer.h"

namespace {

using WalkStop = ConnectionBench;

enum class Fault { NoNumber, Nak, Silence };
enum class List { Names, Pages, Plan };
enum class Command { Read, Send, Burst };

// The first lines of the failure's message: the link's error, or the reply's field that is no
// number, for the item named.
std::string FailureLine(Fault fault, List list, const std::string& item) {
    const std::string label = list == List::Names ? "PSN" : list == List::Pages ? "PSNPage" : "PSNPlan";
    switch (fault) {
        case Fault::Nak: return label + ":     [RDS] code unknown     ";
        case Fault::Silence: return label + ":   [ TX ] serial timeout    ";
        case Fault::NoNumber:
            return label + ": " + item + " of the coder holds the " + (list == List::Plan ? "hour" : "rotation time") +
                   " \"Z1\", which is no number; nothing is read.";
    }
    return {};
}

TEST_F(WalkStop, EveryListOfTheWalkSaysWhereItStoppedAndWhatItDidNotReachInOneMessage) {
    // Three names (on each of three pages) and three plan entries; RT follows PSN. The item that
    // fails is the first, a middle or the last one of its list (of every name of the pages).
    struct Place {
        List list;
        int page, index;  // page: of the names of the pages
        const char* item;
        // What follows the failure line, for a read and for a send (the burst adds its passes).
        const char* read;
        const char* send;
        const char* burst = nullptr;  // when a burst pass says other than a send
    };
    const Place places[] = {
        {List::Names, 0, 0, "PSN 00",
         "The read stopped at PSN 00; PSN 01 to 02 were not read and show what they held.\n"
         "RT was not read and shows what it held.",
         "The send stopped at PSN 00; PSN 01 to 02 were not sent.\nRT was not sent."},
        {List::Names, 0, 1, "PSN 01",
         "The read stopped at PSN 01; PSN 02 was not read and shows what it held.\n"
         "RT was not read and shows what it held.",
         "The send stopped at PSN 01; PSN 02 was not sent.\nRT was not sent."},
        {List::Names, 0, 2, "PSN 02",
         "The read stopped at PSN 02, the list's last item.\nRT was not read and shows what it held.",
         "The send stopped at PSN 02, the list's last item.\nRT was not sent."},
        // A read ends the pages at a failing name; a send goes on with the next page, and then
        // with RT when that page's names went out (a burst pass after the plan it always sends).
        {List::Pages, 0, 0, "page 0 PSN 00",
         "The read stopped at page 0 PSN 00; page 0 PSN 01 to 02 were not read and show what they held.\n"
         "Page 1 to 2 were not read and show what they held.\n"
         "RT was not read and shows what it held.",
         "The send stopped at page 0 PSN 00; page 0 PSN 01 to 02 were not sent."},
        {List::Pages, 1, 1, "page 1 PSN 01",
         "The read stopped at page 1 PSN 01; page 1 PSN 02 was not read and shows what it held.\n"
         "Page 2 was not read and shows what it held.\n"
         "RT was not read and shows what it held.",
         "The send stopped at page 1 PSN 01; page 1 PSN 02 was not sent."},
        {List::Pages, 2, 2, "page 2 PSN 02",
         "The read stopped at page 2 PSN 02, the list's last item.\nRT was not read and shows what it held.",
         "The send stopped at page 2 PSN 02, the list's last item.\nRT was not sent.",
         "The send stopped at page 2 PSN 02, the list's last item."},
        {List::Plan, 0, 0, "Plan 000",
         "The read stopped at Plan 000; Plan 001 to 002 were not read and show what they held.\n"
         "RT was not read and shows what it held.",
         "The send stopped at Plan 000; Plan 001 to 002 were not sent.\nRT was not sent."},
        {List::Plan, 0, 1, "Plan 001",
         "The read stopped at Plan 001; Plan 002 was not read and shows what it held.\n"
         "RT was not read and shows what it held.",
         "The send stopped at Plan 001; Plan 002 was not sent.\nRT was not sent."},
        {List::Plan, 0, 2, "Plan 002",
         "The read stopped at Plan 002, the list's last item.\nRT was not read and shows what it held.",
         "The send stopped at Plan 002, the list's last item.\nRT was not sent."},
    };
    struct Run {
        Command command;
        Fault fault;
    };
    const Run runs[] = {{Command::Read, Fault::NoNumber}, {Command::Read, Fault::Nak}, {Command::Read, Fault::Silence},
                        {Command::Send, Fault::Nak},      {Command::Send, Fault::Silence}, {Command::Burst, Fault::Nak},
                        {Command::Burst, Fault::Silence}};
    for (const Place& place : places) {
        for (const Run& run : runs) {
            SCOPED_TRACE(std::string(place.item) + (run.command == Command::Read ? " read " : run.command == Command::Send ? " send " : " burst ") +
                         std::to_string(int(run.fault)));
            TearDown();
            SetUp();
            coder.replyTo(Request(command::PsnPlanCount, 0), Frame(command::PsnPlanCount, 0, "03"));
            config("RDS Setup", "PSN Plan Enable", place.list == List::Plan ? "On" : "Off");
            start();
            ConnectionForm* form = openConnection();
            ASSERT_TRUE(form);
            Presets({Psn, Rt});
            TheConfigData->SetPsnPageEnable(place.list != List::Names);
            TheConfigData->SetBurst(3);
            ASSERT_EQ(ThePsnData->MaxPsnNum(), 3);
            ASSERT_EQ(ThePsnPageData->MaxPsnPageNum(), 3);
            ASSERT_EQ(ThePsnPageData->MaxPsnNum(), 3);
            if (place.list == List::Plan) {
                ASSERT_EQ(ThePsnPageData->MaxPsnPlanNum(), 3);
            }
            for (int i = 0; i < 3; ++i) {
                ThePsnData->SetData(int16_t(i), "KEPT    ");
                for (int p = 0; p < 3; ++p) ThePsnPageData->SetData(uint8_t(p), int16_t(i), "KEPT    ");
                ThePsnPageData->SetTime(int16_t(i), "07:00");
            }
            const uint8_t code = place.list == List::Names ? command::Psn
                                 : place.list == List::Pages ? command::PsnPage
                                                             : command::PsnPlan;
            auto failing = [&](const Bytes& f) {
                return f.size() > 3 && f[0] == STX && f[1] == code && f[2] == place.index &&
                       (place.list != List::Pages || PageOf(f) == place.page);
            };
            reader = run.command == Command::Read;
            // The coder answers the failing item's first frame with the fault, every other as
            // the bench does.
            bool failed = false;
            const auto benchWrite = port.onWrite;
            port.onWrite = [&, benchWrite](const Bytes& f) {
                if (failed || !failing(f)) return benchWrite(f);
                failed = true;
                switch (run.fault) {
                    case Fault::Nak: coder.nak(3); break;
                    case Fault::Silence: coder.silence(); break;
                    case Fault::NoNumber:
                        coder.reply(place.list == List::Plan
                                        ? Frame(code, f[2], "0" "Z1" "00" "00" "00" "90" "0000000" "00")
                                        : Frame(code, f[2], place.list == List::Pages ? std::string(1, char(f[3])) + "Z1PAGENAME"
                                                                                      : "Z1LISTNAME"));
                        break;
                }
                const bool wasReader = reader;
                reader = false;  // the fault is the answer
                benchWrite(f);
                reader = wasReader;
            };
            switch (run.command) {
                case Command::Read: QTest::mouseClick(form->readConfigButton, Qt::LeftButton); break;
                case Command::Send: QTest::mouseClick(form->sendConfigButton, Qt::LeftButton); break;
                case Command::Burst: form->sendBurstConfig(); break;  // its button is Satellite's
            }
            EXPECT_TRUE(failed);
            std::string expected = FailureLine(run.fault, place.list, place.item) + "\n" +
                                   (run.command == Command::Read                     ? place.read
                                    : run.command == Command::Burst && place.burst ? place.burst
                                                                                    : place.send);
            // A send goes on after a failing page with the next page, and a burst pass with the
            // plan, which it sends whatever the plan setting: when that goes out, so does RT.
            const bool walkGoesOn = place.list == List::Pages && run.command != Command::Read &&
                                    (place.page < 2 || run.command == Command::Burst);
            if (run.command == Command::Burst && !walkGoesOn)
                expected += "\nThe burst stopped in pass 1 of 4; passes 2 to 4 were not sent.";
            ASSERT_EQ(platform.dialogs.messages.size(), 1u) << messageTexts()[0];
            EXPECT_EQ(platform.dialogs.messages[0].text, expected);
            // RT went out only where the walk went on.
            EXPECT_EQ(codeCounts()[command::Rt], walkGoesOn ? (run.command == Command::Burst ? 4 * 3 : 3) : 0);
            // A read took the items before the stop; the stopped item and those after it keep
            // their values.
            if (run.command == Command::Read) {
                for (int p = 0; p < 3; ++p)
                    for (int i = 0; i < 3; ++i) {
                        const bool before = place.list == List::Names ? p == 0 && i < place.index
                                                                      : p * 3 + i < place.page * 3 + place.index;
                        if (place.list == List::Names && p == 0) {
                            EXPECT_EQ(ThePsnData->Data(int16_t(i)), before ? "LISTNAME" : "KEPT    ") << i;
                        } else if (place.list == List::Pages) {
                            EXPECT_EQ(ThePsnPageData->Data(uint8_t(p), int16_t(i)), before ? "PAGENAME" : "KEPT    ")
                                << p << " " << i;
                        } else if (place.list == List::Plan && p == 0) {
                            EXPECT_EQ(ThePsnPageData->Time(int16_t(i)), i < place.index ? "00:00" : "07:00") << i;
                        }
                    }
            }
            port.onWrite = benchWrite;
        }
    }
}

// A burst stopped by a value the send refuses (a date beyond the years the line's two digits
// bring back) says the refusal and the stop in one message, as it says a link error.
TEST_F(WalkStop, ABurstStoppedByARefusedDateSaysItInOneMessage) {
    start();
    ConnectionForm* form = openConnection();
    ASSERT_TRUE(form);
    Presets({Ct, Tp, Di});
    TheConfigData->SetBurst(3);
    TheConfigData->SetDateValue(DateTime{2040, 2, 3, 4, 5, 6});
    form->sendBurstConfig();
    EXPECT_TRUE(coder.frames.empty());
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0].text,
              "CT: the date 03-02-2040 is outside 01-01-1930 to 31-12-2029, nothing sent.\n"
              "TP and DI were not sent.\n"
              "The burst stopped in pass 1 of 4; passes 2 to 4 were not sent.");
}

}  // namespace

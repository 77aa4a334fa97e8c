// What Read and Read All bring from the coder is shown in the grid as read, not as typed: a value
// is judged once, when the record takes it, and no row check meant for the operator's typing
// judges it again (an empty PIN entry's day 0; a plan date's day without its month, which the read
// brings to no date and names in one message for the Read or the Read All). The row shown is no
// changed row, so nothing of it goes back to the record: a plan entry without a day keeps the month
// and year the coder holds through Send One and SAVE.
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>

#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/PinData.h"
#include "records/PsnPageData.h"
#include "windows/common/RefusedEntry.h"
#include "PsnFixture.h"

namespace {

struct ReadCase {
    const char* name;
    PsnRtPinAfForm::Tab tab;
    UnboundGrid* PsnRtPinAfForm::*grid;
    QPushButton* PsnRtPinAfForm::*read;
    QPushButton* PsnRtPinAfForm::*readAll;
    QPushButton* PsnRtPinAfForm::*sendOne;
    uint8_t code;
    int count;  // the list's entries (the file's defaults)
    // The request for entry i and the coder's reply holding the value the typing check would refuse.
    std::function<Bytes(int)> request, reply;
    // The entry as the record holds it after the read, compared with the value read.
    std::function<bool(int)> heldAsRead;
    // What the read says of entry i: "" for nothing.
    std::function<std::string(int)> said = [](int) { return std::string(); };
};

// PIN: day, time as one 16-bit PIN code (day * 2048 + hour * 64 + minute), issued flag and
// programme type: "0000" "0000" is the empty entry, day 0 at 00:00.
// Plan: enable, hour, minute, day, month and two-digit year as decimal pairs, seven weekday
// flags, the page in two hexadecimal digits; the 5th of month 0 of 2026.
std::vector<ReadCase> Cases() {
    return {
        {"an empty PIN entry", PsnRtPinAfForm::PinTab, &PsnRtPinAfForm::pinGrid, &PsnRtPinAfForm::pinReadButton,
         &PsnRtPinAfForm::pinReadAllButton, &PsnRtPinAfForm::pinSendOneButton, command::Pin, 255,
         [](int i) { return Request(command::Pin, uint8_t(i), "0"); },
         [](int i) { return Frame(command::Pin, uint8_t(i), "0000" "0000"); },
         [](int i) { return ThePinData->MonthDay(int16_t(i)) == 0 && ThePinData->Time(int16_t(i)).hour == 0; }},
        // A programme type beyond the 32 of RDS (28 hexadecimal, 40): read as 0 and named, every
        // entry of a Read All in the one message of that command.
        {"a PIN programme type of 40", PsnRtPinAfForm::PinTab, &PsnRtPinAfForm::pinGrid, &PsnRtPinAfForm::pinReadButton,
         &PsnRtPinAfForm::pinReadAllButton, &PsnRtPinAfForm::pinSendOneButton, command::Pin, 255,
         [](int i) { return Request(command::Pin, uint8_t(i), "0"); },
         [](int i) { return Frame(command::Pin, uint8_t(i), "0" "0" "28" "0000"); },
         [](int i) { return ThePinData->ProgramType(int16_t(i)) == 0 && ThePinData->MonthDay(int16_t(i)) == 0; },
         [](int i) {
             return "PIN: PIN " + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                    " of the coder holds the Program Type 40, which is none of 0 to 31; read as 0.";
         }},
        {"a plan date of month 0", PsnRtPinAfForm::PsnPlanTab, &PsnRtPinAfForm::planGrid,
         &PsnRtPinAfForm::planReadButton, &PsnRtPinAfForm::planReadAllButton, &PsnRtPinAfForm::planSendOneButton,
         command::PsnPlan, 20, [](int i) { return Request(command::PsnPlan, uint8_t(i)); },
         [](int i) { return Frame(command::PsnPlan, uint8_t(i), "1" "07" "30" "05" "00" "26" "0000000" "03"); },
         [](int i) {
             const PsnPageData& p = *ThePsnPageData;
             return p.Day(int16_t(i)) == 0 && p.Month(int16_t(i)) == 0 && p.Year(int16_t(i)) == 2026;
         },
         [](int i) {
             return "PSNPlan: Plan " + std::string(i < 10 ? "00" : "0") + std::to_string(i) +
                    " of the coder holds the day 5, which is none of 0 in a date without a month; read as 0 (no date).";
         }},
    };
}

struct ReadShownAsRead : PsnFixture {
    void SetUp() override {
        start(false, {{"PSN Pages Enable", "On"}});
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
    }
    void show(PsnRtPinAfForm::Tab tab) {
        form->tabWidget->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    void clickCell(UnboundGrid* grid, int row, int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(ReadShownAsRead, ReadAndReadAllRaiseNoRowCheckAndLeaveNoChangedRow) {
    for (const ReadCase& c : Cases()) {
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (all ? ", Read All" : ", Read"));
            start(false, {{"PSN Pages Enable", "On"}});
            open();
            form->activateWindow();
            QApplication::setActiveWindow(form);
            show(c.tab);
            UnboundGrid* grid = form->*c.grid;
            for (int i = 0; i < c.count; ++i) coder().replyTo(c.request(i), c.reply(i));
            clickCell(grid, 3, 0);
            click(form->*(all ? c.readAll : c.read));
            // One message at most, for the Read or the whole Read All.
            // A box of more than 12 lines shows the first 12 and says how many more; its details
            // hold every line.
            std::string said, shown;
            int lines = 0;
            for (int i = all ? 0 : 3; i < (all ? c.count : 4); ++i)
                if (const std::string line = c.said(i); !line.empty()) {
                    said += (said.empty() ? "" : "\n") + line;
                    if (++lines <= 12) shown = said;
                }
            if (said.empty()) {
                EXPECT_TRUE(messages().empty()) << messages()[0].text;
            } else {
                ASSERT_EQ(messages().size(), 1u);
                if (lines <= 12) {
                    EXPECT_EQ(messages()[0].text, said);
                } else {
                    EXPECT_EQ(messages()[0].text, shown + "\nand " + std::to_string(lines - 12) + " more.");
                    EXPECT_EQ(messages()[0].details, said);
                }
                messages().clear();
            }
            EXPECT_EQ(beeps(), 0);
            EXPECT_TRUE(c.heldAsRead(3));
            if (all) {
                EXPECT_TRUE(c.heldAsRead(c.count - 1));
            }
            EXPECT_FALSE(grid->HasPendingRow());
            // The operator goes on: another row, then Send One of it. No refusal holds the grid,
            // and the row read stays as read.
            clickCell(grid, 5, 0);
            frames().clear();
            click(form->*c.sendOne);
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
            EXPECT_EQ(subs(c.code), std::vector<int>{5});
            EXPECT_TRUE(c.heldAsRead(3));
        }
    }
}

// A plan entry the coder holds without a day (00) but with a month and year: the grid shows no
// date, and Send One, SAVE and an edit of the time alone keep the month and year the coder holds.
TEST_F(ReadShownAsRead, APlanEntryWithoutADayKeepsTheCodersMonthAndYearThroughSendAndSave) {
    show(PsnRtPinAfForm::PsnPlanTab);
    UnboundGrid* grid = form->planGrid;
    const std::string held = "1" "07" "30" "00" "05" "26" "0000000" "03";
    coder().replyTo(Request(command::PsnPlan, 2), Frame(command::PsnPlan, 2, held));
    clickCell(grid, 2, 0);
    click(form->planReadButton);
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
    clickCell(grid, 2, 2);
    EXPECT_EQ(grid->ColumnText(2), "00-00-0000");
    frames().clear();
    click(form->planSendOneButton);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], Frame(command::PsnPlan, 2, held));
    ASSERT_TRUE(ThePsnPageData->SetIni());
    const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
    EXPECT_EQ(profile::Read(file, "PSN Plan", "Plan002"), "07:30;00-05-2026;Off;Off;Off;Off;Off;Off;Off;3;On;");

    // The operator changes the time alone: the entry's month and year stay as the coder gave them.
    clickCell(grid, 2, 1);
    typeCell(grid, "1");
    for (int i = 0; i < 6; ++i) typeCell(grid, QString(QChar(8)));
    typeCell(grid, "0845");
    clickCell(grid, 3, 0);
    clickCell(grid, 2, 0);
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
    frames().clear();
    click(form->planSendOneButton);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], Frame(command::PsnPlan, 2, "1" "08" "45" "00" "05" "26" "0000000" "03"));
}

}  // namespace

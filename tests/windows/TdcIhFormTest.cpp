// The data-channel window: its frame (load, link-mode buttons, kept page), the TDC tab and the
// in-house pages tab, on the fake coder, opened through the main window's registry.
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QFontMetrics>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "GridKeyboard.h"
#include "OperatorInput.h"
#include "RefusedTabClick.h"
#include "link/Utility.h"
#include "platform/Profile.h"
#include "platform/qt/AnsiText.h"
#include "records/IniManagement.h"
#include "records/IhData.h"
#include "records/RecordFiles.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/Logos.h"
#include "windows/common/FileBrowser.h"
#include "windows/network/TdcIhForm.h"
#include "NetworkTestSupport.h"

namespace {

namespace fs = std::filesystem;

struct TdcIhTest : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    TdcIhForm* form = nullptr;

    void start(bool satellite = false, const std::function<void(const std::string&)>& configure = {}) {
        close();
        net.reset();
        TheTdcIhState() = {};
        net = std::make_unique<NetworkBench>(satellite, configure);
    }
    void open() {
        close();
        if (!net) start();
        form = OpenThroughMainWindow(*net, "TdcIhForm", &OpenTdcIhForm);
        ASSERT_TRUE(form);
    }
    void close() { CloseWindow(form, &OpenTdcIhForm); }
    void TearDown() override {
        close();
        net.reset();
        TheTdcIhState() = {};
    }
    std::string dir() const { return net->bench.platform.dir; }
    // The window opened on its IH tab by a click on the tab.
    void openIhTab() {
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(TdcIhForm::IhTab).center());
    }
    // Page 00 shown as READ Page reads `file` from the pages folder ("" for the record's padded
    // default page), the box clicked and its cursor at `position` (-1 for the end).
    QPlainTextEdit* showPage(const std::string& file, int position) {
        const std::string folder = dir() + "/pages";
        fs::create_directories(folder);
        if (file.empty()) {
            ih().SetPath(0, TheConfigData->Path());
            ih().SetPage(0, "Default Page");
            form->ihPageCombo->setCurrentIndex(0);
            LeaveControl(form->ihPageCombo);
        } else {
            ih().SetPath(0, folder);
            ih().SetFileName(0, "page.txt");
            writeFile(folder + "/page.txt", file);
            form->readPageFile();
        }
        QPlainTextEdit* box = form->ihPageText;
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTextCursor cursor = box->textCursor();
        if (position < 0)
            cursor.movePosition(QTextCursor::End);
        else
            cursor.setPosition(position);
        box->setTextCursor(cursor);
        return box;
    }
    int frames(uint8_t code) const { return net->framesWithCode(code); }
    int beeps() const { return net->bench.platform.dialogs.beeps; }
    IhData& ih() { return *TheIhData; }
    // The pages whose blocks went out, in order (one entry per page: its first block).
    std::vector<int> pagesSent() const {
        std::vector<int> out;
        for (const Bytes& f : net->bench.coder.frames)
            if (f.size() > 6 && f[1] == 18 && f[2] == 0 && f.size() > 100)
                out.push_back(std::stoi(std::string(f.begin() + 3, f.begin() + 6), nullptr, 16));
        return out;
    }
    // Satellite mode before any coder address was sent: each of these sends says so and
    // transmits nothing.
    void expectAddressFirst(std::initializer_list<void (TdcIhForm::*)()> presses) {
        AddressSent = false;
        for (auto press : presses) {
            net->messages().clear();
            (form->*press)();
            ASSERT_EQ(net->messages().size(), 1u);
            EXPECT_EQ(net->messages()[0].text, "Before send Address");
        }
        EXPECT_TRUE(net->coder().frames.empty());
    }
    void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    // The window open and active, on the TDC tab.
    void openOnTdcTab() {
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        form->tabWidget->setCurrentIndex(0);
        QApplication::processEvents();
    }
    // The window open on the TDC tab, `digits` ones typed into the command of sub-channel row 6.
    UnboundGrid* typeTdcCommand(int digits) {
        openOnTdcTab();
        UnboundGrid* grid = form->tdc0Grid;
        SelectCell(grid, 6, 2);
        grid->setFocus();
        for (int i = 0; i < digits; ++i) QTest::keyClick(GridKeyTarget(grid), '1');
        return grid;
    }
};

// ---- the frame ------------------------------------------------------------------------------------

TEST_F(TdcIhTest, OpensWithThePagesInUseAndButtonsByLinkMode) {
    for (bool satellite : {false, true}) {
        SCOPED_TRACE(satellite ? "Satellite" : "Local");
        start(satellite);
        open();
        EXPECT_EQ(form->windowTitle(),
                  "Transparent Data Channel - In House Applications - Traffic Message Channel");
        const int pages = ih().PagesCount();
        ASSERT_EQ(pages, 14);
        ASSERT_EQ(form->ihPageCombo->count(), 14);
        EXPECT_EQ(form->ihPageCombo->itemText(0), "Page00");
        EXPECT_EQ(form->ihPageCombo->itemText(13), "Page13");
        EXPECT_EQ(form->ihPageCombo->currentIndex(), 0);
        for (int k = 0; k < 15; ++k) {
            EXPECT_EQ(form->ihPageChecks[k]->isEnabled(), k < 14) << k;
            EXPECT_FALSE(form->ihPageChecks[k]->isChecked());
            EXPECT_EQ(form->ihPageLabels[k]->text(), QStringLiteral("PAGE %1").arg(k, 2, 10, QChar('0')));
        }
        for (QPushButton* read : {form->tdcReadOneButton, form->tdcReadAllButton, form->ihReadSelectedButton, form->ihReadAllButton, form->tmcReadOneButton,
                                  form->tmcReadAllButton, form->tmcSystemReadButton, form->tmcSendOneButton,
                                  form->tmcSendAllButton, form->tmcSystemSendButton})
            EXPECT_EQ(read->isEnabled(), !satellite) << read->objectName().toStdString();
        for (QPushButton* burst :
             {form->tdcSendAllBurstButton, form->ihSendAllBurstButton, form->tmcSystemSendBurstButton, form->tmcSendAllBurstButton})
            EXPECT_EQ(burst->isEnabled(), satellite) << burst->objectName().toStdString();
        for (QPushButton* always : {form->tdcSendOneButton, form->tdcSendAllButton, form->ihSendSelectedButton, form->ihSendAllButton, form->ihReadPageButton,
                                    form->ihWritePageButton, form->ihNewButton})
            EXPECT_TRUE(always->isEnabled());
        EXPECT_TRUE(form->tabWidget->isTabEnabled(2));
        EXPECT_TRUE(form->tabWidget->isTabEnabled(3));
        EXPECT_EQ(form->ihSendAllBurstButton->text(), "Send All Burst");
        EXPECT_EQ(form->tmcSendAllBurstButton->toolTip(), "Sends repeatedly all TMC Messages");
        for (LogoSet* logos : form->Logos)
            for (Brand b : kAllBrands) EXPECT_TRUE(logos->logo(b)->isHidden());
    }
}

TEST_F(TdcIhTest, FewerPagesAndTmcDisabled) {
    start(false, [](const std::string& file) {
        profile::Write(file, "Ih Pages", "Page Count", "05");
        profile::Write(file, "RDS Setup", "TMC Enable", "Off");
    });
    open();
    EXPECT_EQ(form->ihPageCombo->count(), 5);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(form->ihPageChecks[k]->isEnabled(), k < 5) << k;
    EXPECT_TRUE(form->tabWidget->isTabEnabled(0));
    EXPECT_TRUE(form->tabWidget->isTabEnabled(1));
    EXPECT_FALSE(form->tabWidget->isTabEnabled(2));
    EXPECT_FALSE(form->tabWidget->isTabEnabled(3));
    // Send All walks the five pages only.
    form->sendAllIh();
    EXPECT_EQ(pagesSent(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TdcIhTest, TheCurrentPageIsKeptFromOneOpeningToTheNext) {
    open();
    form->tabWidget->setCurrentIndex(1);
    ih().SetPage(3, "third page");
    form->ihPageCombo->setCurrentIndex(3);
    EXPECT_EQ(TheTdcIhState().CurrentIhPage, 0);  // choosing alone changes nothing
    EXPECT_TRUE(form->ihPageText->toPlainText().startsWith("Default Page"));
    LeaveControl(form->ihPageCombo);
    EXPECT_EQ(TheTdcIhState().CurrentIhPage, 3);
    EXPECT_TRUE(form->ihPageText->toPlainText().startsWith("third page"));
    form->ihPageChecks[2]->setChecked(true);
    EnterControl(form->tdcGrid);
    open();
    EXPECT_EQ(form->ihPageCombo->currentIndex(), 3);
    EXPECT_TRUE(form->ihPageText->toPlainText().startsWith("third page"));
    EXPECT_FALSE(form->ihPageChecks[2]->isChecked());
    EXPECT_EQ(form->tdcGridChoice->Current(), 0);
}

TEST_F(TdcIhTest, APageNoLongerInUseIsStillShown) {
    open();
    form->tabWidget->setCurrentIndex(1);
    ih().SetPage(3, "page three");
    form->ihPageCombo->setCurrentIndex(3);
    LeaveControl(form->ihPageCombo);
    close();
    // The page count shrinks (a new file with two pages): page 3 stays current but unlisted.
    profile::Write(net->bench.platform.folders.dataFolder() + "/rdsdesk.rds", "Ih Pages", "Page Count", "02");
    TheTdcIhState().CurrentIhPage = 3;
    ih().GetIni();
    ih().SetPage(3, "page three");
    open();
    EXPECT_EQ(form->ihPageCombo->count(), 2);
    EXPECT_EQ(form->ihPageCombo->currentIndex(), -1);
    EXPECT_TRUE(form->ihPageText->toPlainText().startsWith("page three"));
}

// ---- the TDC tab -------------------------------------------------------------------------------

TEST_F(TdcIhTest, TdcGridsShowTheRecordsAndReadOneFollowsTheSelectedGrid) {
    open();
    EXPECT_EQ(form->tdc0Grid->RowTotal(), 100);
    EXPECT_EQ(form->tdcGrid->RowTotal(), 31);
    SelectCell(form->tdc0Grid, 0, 0);
    EXPECT_EQ(form->tdc0Grid->ColumnText(0), " 00");
    EXPECT_EQ(form->tdc0Grid->ColumnText(1), "000");
    EXPECT_EQ(form->tdc0Grid->ColumnText(2), QString(20, '0'));
    SelectCell(form->tdcGrid, 4, 0);
    EXPECT_EQ(form->tdcGrid->ColumnText(0), " 05");
    // The second grid selected: Read One reads channel item 4 (coder channel 5) into its row.
    EnterControl(form->tdcGrid);
    EXPECT_EQ(form->tdcGridChoice->Current(), 1);
    net->coder().reply(Frame(17, 5, "1" "80000001"));
    form->readSelectedTdc();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0][2], 5);
    EXPECT_TRUE(TheTdcData->Active(4));
    EXPECT_EQ(TheTdcData->Command(4), std::string(1, '1').append(30, '0').append(1, '1'));
    EXPECT_EQ(form->tdcGrid->ColumnText(1).toStdString(), TheTdcData->Command(4));
    EXPECT_EQ(form->tdcGrid->ColumnText(2), "1");
    EXPECT_EQ(form->tdcGrid->Col(), 0);
    // Send One on the first grid after reopening.
    open();
    EXPECT_EQ(form->tdcGridChoice->Current(), 0);
    SelectCell(form->tdc0Grid, 5, 0);
    form->sendSelectedTdc();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0][2], 36);  // sub-channel 5
}

TEST_F(TdcIhTest, EveryDigitOfAnAddressOrCommandIsInSight) {
    open();
    struct Case {
        UnboundGrid* grid;
        int col;
        int digits;
    } cases[] = {{form->tdc0Grid, 1, 3}, {form->tdc0Grid, 2, 20}, {form->tdcGrid, 1, 32}};
    for (const Case& c : cases) {
        const QFontMetrics metrics = c.grid->fontMetrics();
        // The cell's own margins come on top of the digits.
        EXPECT_GE(c.grid->ColumnWidth(c.col),
                  metrics.horizontalAdvance(QString(c.digits, '0')) + 2 * metrics.averageCharWidth())
            << c.grid->objectName().toStdString() << " column " << c.col;
    }
}

// Every grid of the window lets the keyboard out at its ends and switches the tabs with Ctrl+Tab.
TEST_F(TdcIhTest, TheKeyboardLeavesEveryGridAndSwitchesTabsFromInside) {
    start(false, [](const std::string& file) { profile::Write(file, "RDS Setup", "TMC Enable", "On"); });
    open();
    ExpectKeyboardLeavesGrids(form->tabWidget, {
                                                   {"TDC sub-channels", form->tdc0Grid, TdcIhForm::TdcTab},
                                                   {"TDC channels", form->tdcGrid, TdcIhForm::TdcTab},
                                                   {"TMC", form->tmcGrid, TdcIhForm::TmcTab},
                                               });
}

TEST_F(TdcIhTest, TdcKeyFiltersAndRowChecks) {
    open();
    struct Case {
        const char* name;
        UnboundGrid* grid;
        int col;
        QString keys;
        QString text;
        int beeps;
    } cases[] = {
        {"address: lower case is upper case", form->tdc0Grid, 1, "a", "A", 0},
        // A key beyond the field is dropped with a beep.
        {"address: fourth digit dropped", form->tdc0Grid, 1, "abcd", "ABC", 1},
        {"address: no hexadecimal digit", form->tdc0Grid, 1, "Gg", "000", 2},
        {"command: only 0 and 1", form->tdc0Grid, 2, "2", QString(20, '0'), 1},
        {"command: 21st character dropped", form->tdc0Grid, 2, QString(21, '1'), QString(20, '1'), 1},
        {"channel command: 33rd dropped", form->tdcGrid, 1, QString(33, '1'), QString(32, '1'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectCell(c.grid, 2, c.col);
        const int before = beeps();
        TypeIntoGrid(c.grid, c.keys);
        EXPECT_EQ(c.grid->Text(), c.text);
        EXPECT_EQ(beeps() - before, c.beeps);
        GridKey(c.grid, Qt::Key_Escape);
        c.grid->Refresh();
    }
    // Backspace is refused in both kinds of cell.
    SelectCell(form->tdc0Grid, 3, 1);
    TypeIntoGrid(form->tdc0Grid, "1");
    const int before = beeps();
    GridKey(form->tdc0Grid, Qt::Key_Backspace);
    EXPECT_EQ(beeps() - before, 1);
    EXPECT_EQ(form->tdc0Grid->Text(), "1");
    // Leaving the row: a one-digit address is completed to three digits.
    SelectCell(form->tdc0Grid, 4, 0);
    EXPECT_EQ(TheTdc0Data->Address(3), 1);
    SelectCell(form->tdc0Grid, 3, 0);
    EXPECT_EQ(form->tdc0Grid->ColumnText(1), "001");
    // A command one bit short cannot be left: beep, the row stays, the record keeps its command.
    SelectCell(form->tdc0Grid, 6, 2);
    TypeIntoGrid(form->tdc0Grid, QString(19, '1'));
    const int beforeLeave = beeps();
    form->tdc0Grid->SetRow(8);
    EXPECT_EQ(beeps() - beforeLeave, 1);
    EXPECT_EQ(form->tdc0Grid->Bookmark(), "6");
    EXPECT_EQ(TheTdc0Data->Command(6), std::string(20, '0'));
    // An emptied address is refused the same way rather than stored as a value of no digits.
    GridKey(form->tdc0Grid, Qt::Key_Escape);
    form->tdc0Grid->Refresh();
    SelectCell(form->tdc0Grid, 7, 1);
    form->tdc0Grid->SetText("");
    EXPECT_FALSE(form->tdc0Grid->CommitPending());
    EXPECT_EQ(TheTdc0Data->Address(7), 0);
    // Closing keeps the window open with the row check's one beep until the row is put right.
    const int beforeClose = beeps();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(beeps() - beforeClose, 1);
    form->tdc0Grid->SetCol(1);
    form->tdc0Grid->SetText("7");
    close();
    EXPECT_EQ(TheTdc0Data->Address(7), 7);
}

TEST_F(TdcIhTest, TdcAllCommandsWorkThroughBothGridsSubChannelsFirst) {
    start(true);
    open();
    expectAddressFirst({&TdcIhForm::sendSelectedTdc, &TdcIhForm::sendAllTdc, &TdcIhForm::sendAllTdcBurst});
    // Burst count 3: the 100 sub-channels three times, then the 31 channels three times.
    AddressSent = true;
    TheConfigData->SetBurst(3);
    form->sendAllTdcBurst();
    ASSERT_EQ(net->coder().frames.size(), 3u * 100 + 3u * 31);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(net->coder().frames[pass * 100][2], 0);
        EXPECT_EQ(net->coder().frames[pass * 100 + 99][2], 99 + 31);
        EXPECT_EQ(net->coder().frames[300 + pass * 31][2], 1);
    }
}

TEST_F(TdcIhTest, TdcReadAllStopsAtTheFailingSubChannelAndKeepsTheGridPosition) {
    open();
    // Every read answered: the grids come back to where they stood.
    for (int i = 0; i < 100; ++i) {
        const uint8_t channel = uint8_t(i == 0 ? 0 : i + 31);
        net->coder().replyTo(Request(17, channel), Frame(17, channel, "1" "ABC" "0000F"));
    }
    for (int i = 1; i <= 31; ++i) net->coder().replyTo(Request(17, uint8_t(i)), Frame(17, uint8_t(i), "0" "0000000F"));
    form->tdc0Grid->SetFirstRow("40");
    form->tdc0Grid->SetRow(2);
    form->readAllTdc();
    EXPECT_EQ(frames(17), 131);
    EXPECT_EQ(form->tdc0Grid->FirstRow(), "40");
    EXPECT_EQ(form->tdc0Grid->Bookmark(), "42");
    EXPECT_EQ(form->tdc0Grid->Col(), 0);
    EXPECT_EQ(form->tdc0Grid->ColumnText(1), "ABC");
    EXPECT_EQ(TheTdc0Data->Address(99), 0xABC);
    EXPECT_EQ(TheTdcData->Command(30), std::string(28, '0') + "1111");
    // A failure at sub-channel 7: no channel of the second grid is read.
    open();
    net->coder().frames.clear();
    for (int i = 0; i < 7; ++i) {
        const uint8_t channel = uint8_t(i == 0 ? 0 : i + 31);
        net->coder().reply(Frame(17, channel, "1" "123" "00000"));
    }
    net->coder().nak(4);
    form->readAllTdc();
    EXPECT_EQ(frames(17), 8);
    EXPECT_EQ(net->messages().size(), 1u);
}

// ---- the IH tab --------------------------------------------------------------------------------

TEST_F(TdcIhTest, ReadPageTakesAtMostTheFirst2048BytesAndKeepsThePageWhenTheFileCannotBeRead) {
    open();
    const std::string folder = dir() + "/pages/";
    fs::create_directories(folder);
    std::string big;
    for (int i = 0; i < 5000; ++i) big += char('a' + i % 26);
    writeFile(folder + "big.txt", big);
    writeFile(folder + "small.txt", "ten chars!");
    ASSERT_EQ(::mkfifo((folder + "fifo.txt").c_str(), 0600), 0);
    writeFile(folder + "empty.txt", "");
    // A file that cannot be read leaves the page as it was (here: the short file's text) and
    // says so; an empty file is a page of blanks. A longer file is read as its first 2048 and
    // what it leaves out is said.
    struct Case {
        const char* name;
        const char* file;
        std::string page;
        std::string shown;
        bool message;
        const char* says = "could not be read";
    } cases[] = {
        {"long file", "big.txt", big.substr(0, 2048), big.substr(0, 2048), true,
         "big.txt holds characters IH page 00 does not take (2048 characters of the line's code page, line breaks as "
         "CR LF and no other control characters):\n5000 characters, read as its first 2048; its last 2952 characters "
         "are not loaded."},
        {"short file", "small.txt", "ten chars!" + std::string(2038, ' '), "ten chars!", false},
        {"missing file", "none.txt", "ten chars!" + std::string(2038, ' '), "ten chars!", true},
        {"FIFO", "fifo.txt", "ten chars!" + std::string(2038, ' '), "ten chars!", true},
        {"folder", "", "ten chars!" + std::string(2038, ' '), "ten chars!", true},
        {"empty file", "empty.txt", std::string(2048, ' '), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net->messages().clear();
        ih().SetPath(0, folder);  // a folder ending in "/" is joined without a second one
        ih().SetFileName(0, c.file);
        form->readPageFile();
        EXPECT_EQ(ih().Page(0), c.page);
        EXPECT_EQ(form->ihPageText->toPlainText().toStdString(), c.shown);
        ASSERT_EQ(net->messages().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(net->messages()[0].text.find(c.says), std::string::npos) << net->messages()[0].text;
        }
    }
    EXPECT_TRUE(net->coder().frames.empty());
}

// Folder and file names are the file system's own bytes: a page file in a folder named outside
// ASCII is listed, picked and read as it stands.
TEST_F(TdcIhTest, PageFilesOutsideAsciiAreFoundWhereTheyAre) {
    open();
    const std::string folder = dir() + "/K\xC3\xB6ln";  // "Köln" in UTF-8
    const std::string name = "\xC3\xA4nderung.txt";       // "änderung.txt"
    fs::create_directories(folder);
    writeFile(folder + "/" + name, "page text");
    ih().SetPath(0, folder);
    ih().SetFileName(0, name);
    open();  // the window shows the stored folder and file when it opens
    EXPECT_EQ(form->ihFolderList->path().toStdString(), folder);
    ASSERT_EQ(form->ihFileList->count(), 1);
    EXPECT_EQ(form->ihFileList->item(0)->text().toStdString(), name);
    form->ihFileList->setCurrentRow(0);
    form->ihFileListPicked();
    form->ihFolderListChanged();
    EXPECT_EQ(ih().Path(0), folder);
    EXPECT_EQ(ih().FileName(0), name);
    form->readPageFile();
    EXPECT_TRUE(net->messages().empty());
    EXPECT_EQ(ih().Page(0).substr(0, 9), "page text");
}

TEST_F(TdcIhTest, WritePageReplacesTheFileAndReportsAFailure) {
    open();
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder);
    writeFile(folder + "/p.txt", std::string(4000, 'x'));
    ih().SetPath(0, folder);
    ih().SetFileName(0, "p.txt");
    form->newIhPage();  // NEW: the page only; the file is untouched
    EXPECT_EQ(ih().Page(0), "Default Page" + std::string(2036, ' '));
    EXPECT_EQ(fs::file_size(folder + "/p.txt"), 4000u);
    form->ihPageText->moveCursor(QTextCursor::Start);
    form->ihPageText->insertPlainText("My ");
    EXPECT_EQ(ih().Page(0).substr(0, 15), "My Default Page");
    const std::string stored = ih().Page(0);
    // The file is longer than a page: WRITE Page asks before it cuts it, and writes on Yes.
    net->bench.platform.dialogs.answerYes = true;
    form->writePageFile();
    net->bench.platform.dialogs.answerYes = false;
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_TRUE(net->messages()[0].question);
    EXPECT_EQ(net->messages()[0].text,
              "WRITE Page: " + folder + "/p.txt holds 4000 characters; a page holds its first 2048. Writing IH page 00 "
              "replaces the file, and its last 1952 characters are lost.\n\nWrite IH page 00 into the file all the same?");
    net->messages().clear();
    EXPECT_EQ(fs::file_size(folder + "/p.txt"), 2048u + 2);
    // Written, then read back: the same 2048 characters.
    form->newIhPage();
    form->readPageFile();
    EXPECT_EQ(ih().Page(0), stored);
    // A new file is listed after writing it.
    ih().SetFileName(0, "new.txt");
    form->ihFolderList->setPath(QString::fromStdString(folder));
    form->writePageFile();
    EXPECT_FALSE(form->ihFileList->findItems("new.txt", Qt::MatchExactly).isEmpty());
    // A page file that cannot be written (its folder is a regular file): one message, nothing else.
    ih().SetPath(0, folder + "/p.txt");
    form->writePageFile();
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_NE(net->messages()[0].text.find("could not be written"), std::string::npos);
    // A FIFO under the page's name is neither written nor waited for.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    ih().SetPath(0, folder);
    ih().SetFileName(0, "fifo");
    form->writePageFile();
    EXPECT_EQ(net->messages().size(), 2u);
}

TEST_F(TdcIhTest, EditingAPageKeepsItsLineBreaks) {
    open();
    form->tabWidget->setCurrentIndex(1);
    ih().SetPage(0, "line one\r\nline two");
    form->newIhPage();
    ih().SetPage(0, "line one\r\nline two");
    form->ihPageCombo->setCurrentIndex(0);
    LeaveControl(form->ihPageCombo);
    EXPECT_EQ(form->ihPageText->toPlainText().left(17), "line one\nline two");
    form->ihPageText->moveCursor(QTextCursor::Start);
    form->ihPageText->insertPlainText(">");
    EXPECT_EQ(ih().Page(0).substr(0, 20), ">line one\r\nline two ");
    EXPECT_EQ(ih().Page(0).size(), 2048u);
}

TEST_F(TdcIhTest, ShowingAPageKeepsItsFileAndAMissingFolderFallsBackToTheProgramFolder) {
    open();
    form->tabWidget->setCurrentIndex(1);
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder);
    writeFile(folder + "/a.txt", "A");
    ih().SetDrive(2, "");
    ih().SetPath(2, folder);
    ih().SetFileName(2, "a.txt");
    ih().SetPath(3, dir() + "/gone");
    ih().SetFileName(3, "b.txt");
    form->ihPageCombo->setCurrentIndex(2);
    LeaveControl(form->ihPageCombo);
    EXPECT_EQ(form->ihFileNameEdit->text(), "a.txt");
    EXPECT_EQ(form->ihFolderList->path().toStdString(), folder);
    ASSERT_TRUE(form->ihFileList->currentItem());
    EXPECT_EQ(form->ihFileList->currentItem()->text(), "a.txt");
    EXPECT_EQ(ih().Path(2), folder);
    EXPECT_EQ(ih().Drive(2), "");
    form->ihPageCombo->setCurrentIndex(3);
    LeaveControl(form->ihPageCombo);
    const std::string program = net->bench.platform.folders.dataFolder();
    EXPECT_EQ(form->ihFolderList->path().toStdString(), program);
    EXPECT_EQ(ih().Path(3), program);
    EXPECT_EQ(ih().FileName(3), "b.txt");
    // Picking a file in the list makes it the page's file.
    form->ihPageCombo->setCurrentIndex(2);
    LeaveControl(form->ihPageCombo);
    writeFile(folder + "/c.txt", "C");
    form->ihFileList->refreshList();
    const auto picked = form->ihFileList->findItems("c.txt", Qt::MatchExactly);
    ASSERT_EQ(picked.size(), 1);
    ClickItem(form->ihFileList, picked[0]);
    EXPECT_EQ(ih().FileName(2), "c.txt");
    EXPECT_EQ(form->ihFileNameEdit->text(), "c.txt");
    form->ihFileNameEdit->selectAll();
    QTest::keyClicks(form->ihFileNameEdit, "typed.txt");
    LeaveControl(form->ihFileNameEdit);
    EXPECT_EQ(ih().FileName(2), "typed.txt");
}

// A page whose folder is missing (an unmounted share) is pointed at the program's folder when it
// is shown, as before; one message names the page, the folder the file gave and where the page's
// file is looked for now, before anything can be saved.
TEST_F(TdcIhTest, APageWhoseFolderIsMissingIsMovedToTheProgramFolderAndSaid) {
    start(false, [](const std::string& file) {
        profile::Write(file, "Ih Pages", "Page00", "05;/;/nonexistent/pages;news.txt");
        profile::Write(file, "Ih Pages", "Page02", "07;;/nonexistent/other;traffic.txt");
    });
    const std::string program = net->bench.platform.folders.dataFolder();
    auto said = [&](const char* page, const char* folder, const char* file) {
        return std::string("The folder of IH page ") + page + " does not exist:\n" + folder +
               "\nThe page's file is now looked for in the program's folder:\n" + program + "/" + file +
               "\nSAVE writes this folder for the page.";
    };
    EXPECT_TRUE(net->messages().empty());
    ASSERT_TRUE(OpenRegisteredWindow("TdcIhForm"));
    form = OpenTdcIhForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text, said("00", "/nonexistent/pages", "news.txt"));
    EXPECT_EQ(ih().Path(0), program);
    EXPECT_EQ(ih().FileName(0), "news.txt");
    EXPECT_EQ(ih().Path(2), "/nonexistent/other");  // not shown yet
    // The operator opens the list with the mouse, picks page 02 with the keys and leaves the list
    // with a click elsewhere.
    net->messages().clear();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QTabBar* bar = form->tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(TdcIhForm::IhTab).center());
    QTest::mouseClick(form->ihPageCombo, Qt::LeftButton);
    QAbstractItemView* list = form->ihPageCombo->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(form->ihPageCombo->currentIndex(), 2);
    QTest::mouseClick(form->ihFileNameEdit, Qt::LeftButton);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text, said("02", "/nonexistent/other", "traffic.txt"));
    EXPECT_EQ(form->ihFileNameEdit->text(), "traffic.txt");
    // SAVE writes what was said; showing the pages again says nothing more.
    ASSERT_TRUE(ih().SetIni());
    const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
    EXPECT_EQ(profile::Read(file, "Ih Pages", "Page00", ""), "05;/;" + program + ";news.txt");
    EXPECT_EQ(profile::Read(file, "Ih Pages", "Page02", ""), "07;;" + program + ";traffic.txt");
    net->messages().clear();
    open();
    EXPECT_TRUE(net->messages().empty());
}

TEST_F(TdcIhTest, PageCommandsOnTheLine) {
    open();
    // Send Selected: only the checked pages, in order; none checked sends nothing.
    form->sendSelectedIh();
    EXPECT_TRUE(net->coder().frames.empty());
    form->ihPageChecks[2]->setChecked(true);
    form->ihPageChecks[5]->setChecked(true);
    form->sendSelectedIh();
    EXPECT_EQ(pagesSent(), (std::vector<int>{2, 5}));
    EXPECT_EQ(frames(18), 34);
    // Read Selected after an earlier operation ended in an error: the checked page is read.
    LastError = 12;
    form->ihPageChecks[2]->setChecked(false);
    form->ihPageChecks[5]->setChecked(false);
    form->ihPageChecks[4]->setChecked(true);
    for (uint8_t b = 0; b < 16; ++b)
        net->coder().replyTo(Request(18, b, "004"), Frame(18, b, "004" + std::string(128, char('A' + b))));
    net->coder().replyTo(Request(18, 0, "004    "), Frame(18, 0, "0040012"));
    net->coder().frames.clear();
    form->readSelectedIh();
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(frames(18), 17);
    EXPECT_EQ(ih().Page(4).substr(0, 3), "AAA");
    // The current page (0) is shown as the record holds it.
    EXPECT_TRUE(form->ihPageText->toPlainText().startsWith("Default Page"));
}

TEST_F(TdcIhTest, PageBurstSendsEveryPageInEachPass) {
    start(true);
    open();
    form->ihPageChecks[0]->setChecked(true);
    expectAddressFirst({&TdcIhForm::sendSelectedIh, &TdcIhForm::sendAllIh, &TdcIhForm::sendAllIhBurst});
    AddressSent = true;
    TheConfigData->SetBurst(3);
    form->sendAllIhBurst();
    const std::vector<int> sent = pagesSent();
    ASSERT_EQ(sent.size(), 42u);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(sent[i], i % 14);
}

}  // namespace

namespace {

TEST_F(TdcIhTest, AReadNeverWritesIntoARowTheRowCheckKeeps) {
    open();
    // Row 5 holds a command one bit short: the grid cannot leave it.
    SelectCell(form->tdc0Grid, 5, 2);
    TypeIntoGrid(form->tdc0Grid, QString(19, '1'));
    // Read All reads sub-channels 0 to 2 and fails at 3.
    for (int i = 0; i < 3; ++i) {
        const uint8_t channel = uint8_t(i == 0 ? 0 : i + 31);
        net->coder().reply(Frame(17, channel, std::string("1").append(IntToHex(0x100 + i, 3)) + "0000F"));
    }
    net->coder().nak(4);
    form->readAllTdc();
    EXPECT_EQ(frames(17), 4);
    EXPECT_EQ(TheTdc0Data->Address(2), 0x102);
    // The kept row shows its own edit, not the values of a sub-channel read meanwhile.
    EXPECT_EQ(form->tdc0Grid->Bookmark(), "5");
    EXPECT_EQ(form->tdc0Grid->ColumnText(1), "000");
    EXPECT_EQ(form->tdc0Grid->ColumnText(2), QString(19, '1'));
    EXPECT_EQ(TheTdc0Data->Address(5), 0);
    // Nor can the window close over it; with the last bit typed it closes and stores the row.
    EXPECT_FALSE(form->close());
    SelectCell(form->tdc0Grid, 5, 2);
    form->tdc0Grid->SetText(QString(20, '1'));
    close();
    EXPECT_EQ(TheTdc0Data->Command(5), std::string(20, '1'));
}

// A row the row check refuses keeps the grid whatever the operator clicks next: the click does
// not go through (one beep for each try), the focus stays on the row, and the stored command is
// not sent while the grid shows the refused one. Once the row is mended, the same click sends it.
TEST_F(TdcIhTest, ARefusedTdcRowKeepsTheGridAndItsClickSendsNothing) {
    UnboundGrid* grid = typeTdcCommand(19);
    ASSERT_EQ(grid->Text(), QString(19, '1'));
    QTabBar* bar = form->tabWidget->tabBar();
    QWidget* clicked[] = {form->tdcSendOneButton, form->tdcSendAllButton, form->tdcReadOneButton, bar};
    for (QWidget* target : clicked) {
        SCOPED_TRACE(target->objectName().toStdString());
        const int before = beeps();
        const QPoint at = target == bar ? bar->tabRect(1).center() : QPoint(5, target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_EQ(beeps(), before + 1);
        EXPECT_EQ(form->tabWidget->currentIndex(), 0);
        EXPECT_EQ(ShownTab(form->tabWidget).page, 0);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->Bookmark(), "6");
        EXPECT_EQ(grid->ColumnText(2), QString(19, '1'));
        EXPECT_TRUE(net->coder().frames.empty());
        EXPECT_EQ(TheTdc0Data->Command(6), std::string(20, '0'));
    }
    // A send started otherwise (a key, a shortcut) does not run either.
    form->sendSelectedTdc();
    form->sendAllTdc();
    EXPECT_TRUE(net->coder().frames.empty());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // Mended with the last bit: the click leaves the grid, stores the row and sends it.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(GridKeyTarget(grid), Qt::Key_End);
    QTest::keyClick(GridKeyTarget(grid), '1');
    QTest::mouseClick(form->tdcSendOneButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(TheTdc0Data->Command(6), std::string(20, '1'));
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0][2], 6 + 31);
}

// A click on the channel grid while the sub-channel row check refuses the row being edited is
// dropped: it moves no row of that grid and picks no grid either. The sub-channel grid stays marked, and once the row is put
// back (Escape), Send One sends the sub-channel.
TEST_F(TdcIhTest, AClickDroppedForARefusedRowPicksNoGrid) {
    UnboundGrid* grid = typeTdcCommand(19);
    const int before = beeps();
    const int channelRow = form->tdcGrid->currentIndex().row();
    const QRect channel = form->tdcGrid->visualRect(form->tdcGrid->model()->index(3, 1));
    QTest::mouseClick(form->tdcGrid->viewport(), Qt::LeftButton, {}, channel.center());
    QApplication::processEvents();
    ASSERT_EQ(beeps(), before + 1);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(ShownAsCurrent(form->tdc0Label));
    EXPECT_FALSE(ShownAsCurrent(form->tdcLabel));
    // The channel grid's current row stays where it was, and it shows no selected cell.
    EXPECT_EQ(form->tdcGrid->currentIndex().row(), channelRow);
    EXPECT_FALSE(form->tdcGrid->selectionModel()->hasSelection());
    QTest::keyClick(GridKeyTarget(grid), Qt::Key_Escape);
    QTest::mouseClick(form->tdcSendOneButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0][2], 6 + 31);  // sub-channel 06, as stored
    EXPECT_EQ(TheTdc0Data->Command(6), std::string(20, '0'));
}

// A short TDC command the row check refuses: Escape puts the row back as stored, and the
// operator can leave the grid again (the tab click goes through, the window closes).
TEST_F(TdcIhTest, EscapePutsARefusedTdcRowBack) {
    UnboundGrid* grid = typeTdcCommand(5);
    QTabBar* bar = form->tabWidget->tabBar();
    const int before = beeps();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(beeps(), before + 1);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(GridKeyTarget(grid), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(grid->HasPendingRow());
    EXPECT_EQ(grid->ColumnText(2), QString(20, '0'));
    EXPECT_EQ(TheTdc0Data->Command(6), std::string(20, '0'));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(ShownTab(form->tabWidget).bar, 1);
    EXPECT_EQ(ShownTab(form->tabWidget).page, 1);
    EXPECT_TRUE(net->coder().frames.empty());
}

// Values a hand-edited file can give that the TDC row checks would refuse: a cell of such a row
// opened with a double-click and left unchanged is no edit, so the row is not held (no beep,
// another tab can be chosen, the window closes) and the record keeps its value.
TEST_F(TdcIhTest, AStoredRowTheCheckWouldRefusePassesThroughADoubleClick) {
    const std::string letters32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    const struct {
        const char* name;
        std::function<void()> store;
        UnboundGrid* TdcIhForm::*grid;
        int row, col;
        std::function<std::string()> stored;
        std::string shown;  // the cell's text
    } cases[] = {
        {"channel command of letters", [&] { TheTdcData->SetCommand(0, letters32); }, &TdcIhForm::tdcGrid, 0, 1,
         [] { return TheTdcData->Command(0); }, letters32},
        {"short channel command", [] { TheTdcData->SetCommand(2, "0101"); }, &TdcIhForm::tdcGrid, 2, 1,
         [] { return TheTdcData->Command(2); }, "0101" + std::string(28, ' ')},
        {"sub-channel command of letters", [] { TheTdc0Data->SetCommand(1, "1O1O1O1O1O1O1O1O1O1O"); },
         &TdcIhForm::tdc0Grid, 1, 2, [] { return TheTdc0Data->Command(1); }, "1O1O1O1O1O1O1O1O1O1O"},
        {"sub-channel address of four digits", [] { TheTdc0Data->SetAddress(4, 0x7FFF); }, &TdcIhForm::tdc0Grid, 4,
         1, [] { return std::to_string(TheTdc0Data->Address(4)); }, "7FFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        c.store();
        const std::string before = c.stored();
        openOnTdcTab();
        UnboundGrid* grid = form->*c.grid;
        EXPECT_EQ(grid->model()->index(c.row, c.col).data().toString().toStdString(), c.shown);
        SelectCell(grid, c.row, c.col);
        const QRect cell = grid->visualRect(grid->currentIndex());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        ASSERT_NE(GridKeyTarget(grid), grid);  // the cell's editor is open
        // Out of the open cell with Tab, then a click on another tab.
        QTest::keyClick(GridKeyTarget(grid), Qt::Key_Tab);
        QApplication::processEvents();
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QApplication::processEvents();
        EXPECT_FALSE(grid->HasPendingRow());
        EXPECT_EQ(beeps(), 0);
        EXPECT_TRUE(net->messages().empty());
        EXPECT_EQ(ShownTab(form->tabWidget).bar, 3);
        EXPECT_EQ(ShownTab(form->tabWidget).page, 3);
        EXPECT_EQ(c.stored(), before);
        close();
    }
}

// Typing into a cell is an edit even when it ends on the text the cell showed: its row is checked
// like any other changed row. A row whose command came as letters from a hand-edited file is held
// when its address is typed again, and Escape puts the record's row back.
TEST_F(TdcIhTest, TypingTheShownTextIntoACellIsAnEdit) {
    start();
    TheTdc0Data->SetAddress(1, 0x0A5);
    const std::string letters = "1O1O1O1O1O1O1O1O1O1O";
    TheTdc0Data->SetCommand(1, letters);
    openOnTdcTab();
    UnboundGrid* grid = form->tdc0Grid;
    SelectCell(grid, 1, 1);
    grid->setFocus();
    ASSERT_EQ(grid->Text(), "0A5");
    for (char k : std::string("0A5")) QTest::keyClick(GridKeyTarget(grid), k);
    QTest::keyClick(GridKeyTarget(grid), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(grid->HasPendingRow());
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(grid->Bookmark(), "1");
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(grid->HasPendingRow());
    EXPECT_EQ(TheTdc0Data->Address(1), 0x0A5);
    EXPECT_EQ(TheTdc0Data->Command(1), letters);
    EXPECT_EQ(beeps(), 1);
}

// A page file name of a hand-edited file that the box would not take (a folder in it) shows
// unchanged and lets the box be left and the window closed; the page keeps it.
TEST_F(TdcIhTest, AStoredFileNameTheBoxWouldRefusePassesThrough) {
    open();
    ih().SetFileName(0, "sub/page.txt");
    form->ShowIhPage(0);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    EXPECT_EQ(form->ihFileNameEdit->text(), "sub/page.txt");
    ClickIntoThenClickTab(form->tabWidget, form->ihFileNameEdit, 0);
    EXPECT_EQ(ShownTab(form->tabWidget).bar, 0);
    EXPECT_EQ(ShownTab(form->tabWidget).page, 0);
    EXPECT_TRUE(net->messages().empty());
    EXPECT_EQ(ih().FileName(0), "sub/page.txt");
    close();
    EXPECT_TRUE(net->messages().empty());
}

// ---- closing ----// ---- closing ----------------------------------------------------------------------------------

// A cell confirmed with Return whose row was not left, in the TMC grid and in the TDC grid, and a
// file name typed and not left reach the records when the window closes.
TEST_F(TdcIhTest, ClosingStoresTheRowsAndTheNameStillBeingTyped) {
    open();
    form->activateWindow();
    QApplication::processEvents();
    const struct {
        int tab;
        UnboundGrid* TdcIhForm::*grid;
        int row, col;
        const char* typed;
    } cells[] = {{3, &TdcIhForm::tmcGrid, 2, 1, "4242"}, {0, &TdcIhForm::tdc0Grid, 3, 1, "7f"}};
    for (const auto& c : cells) {
        form->tabWidget->setCurrentIndex(c.tab);
        UnboundGrid* grid = form->*c.grid;
        SelectCell(grid, c.row, c.col);
        for (const char* k = c.typed; *k; ++k) QTest::keyClick(GridKeyTarget(grid), *k);
        QTest::keyClick(GridKeyTarget(grid), Qt::Key_Return);
    }
    ASSERT_NE(TheTmcData->Location(2), 4242);  // not yet written: the rows were not left
    ASSERT_NE(TheTdc0Data->Address(3), 0x7F);
    form->tabWidget->setCurrentIndex(1);
    QTest::mouseClick(form->ihFileNameEdit, Qt::LeftButton);
    form->ihFileNameEdit->selectAll();
    QTest::keyClicks(form->ihFileNameEdit, "typed.txt");
    close();
    EXPECT_EQ(TheTmcData->Location(2), 4242);
    EXPECT_EQ(TheTdc0Data->Address(3), 0x7F);
    EXPECT_EQ(ih().FileName(0), "typed.txt");
    EXPECT_TRUE(net->messages().empty());
}

// Only a plain name of a file in the folder shown is taken: a name that leads elsewhere is refused
// with one message, on leaving the box and on closing, and the page keeps its file.
TEST_F(TdcIhTest, TheFileNameBoxTakesOnlyAPlainName) {
    open();
    form->activateWindow();
    form->tabWidget->setCurrentIndex(1);
    QApplication::processEvents();
    ih().SetFileName(0, "kept.txt");
    for (const char* name : {"../escape.txt", "sub/page.txt", "/etc/passwd", ".."}) {
        SCOPED_TRACE(name);
        form->ihFileNameEdit->selectAll();
        QTest::keyClicks(form->ihFileNameEdit, name);
        net->messages().clear();
        LeaveControl(form->ihFileNameEdit);
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find(name), std::string::npos);
        net->messages().clear();
        EXPECT_FALSE(form->close());
        EXPECT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(ih().FileName(0), "kept.txt");
    }
    // WRITE Page clicked while the box shows the refused name: the focus stays in the box and no
    // page is written under the name stored before.
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder);
    ih().SetPath(0, folder);
    net->messages().clear();
    QTest::mouseClick(form->ihWritePageButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->ihFileNameEdit);
    EXPECT_FALSE(fs::exists(folder + "/kept.txt"));
    form->ihFileNameEdit->selectAll();
    QTest::keyClicks(form->ihFileNameEdit, "a..b.txt");
    close();
    EXPECT_EQ(ih().FileName(0), "a..b.txt");
}

// A folder or file name the page's key in the configuration file would not give back (a ";",
// a blank at the end of the name) is refused where it is chosen, with one message naming it: the
// page keeps its folder and file, and the folder list goes back to the page's folder.
TEST_F(TdcIhTest, AFolderOrNameTheConfigurationCannotKeepIsRefused) {
    open();
    form->activateWindow();
    form->tabWidget->setCurrentIndex(1);
    QApplication::processEvents();
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder + "/in;house");
    writeFile(folder + "/semi;colon.txt", "x");
    ih().SetPath(0, folder);
    ih().SetFileName(0, "kept.txt");
    form->ShowIhPage(0);
    ASSERT_EQ(form->ihFolderList->path().toStdString(), folder);

    // Typed into the name box and left.
    for (const char* name : {"news ", "a;b.txt"}) {
        SCOPED_TRACE(name);
        form->ihFileNameEdit->setFocus();
        form->ihFileNameEdit->selectAll();
        QTest::keyClicks(form->ihFileNameEdit, name);
        net->messages().clear();
        LeaveControl(form->ihFileNameEdit);
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find(name), std::string::npos) << net->messages()[0].text;
        EXPECT_EQ(ih().FileName(0), "kept.txt");
    }
    form->ihFileNameEdit->selectAll();
    QTest::keyClicks(form->ihFileNameEdit, " news.txt");
    net->messages().clear();
    LeaveControl(form->ihFileNameEdit);
    EXPECT_TRUE(net->messages().empty());
    EXPECT_EQ(ih().FileName(0), " news.txt");

    // Chosen in the file list.
    const auto files = form->ihFileList->findItems("semi;colon.txt", Qt::MatchExactly);
    ASSERT_EQ(files.size(), 1);
    net->messages().clear();
    form->ihFileList->setFocus();
    ClickItem(form->ihFileList, files[0]);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_NE(net->messages()[0].text.find("semi;colon.txt"), std::string::npos);
    EXPECT_EQ(ih().FileName(0), " news.txt");

    // Opened in the folder list (Return on the folder).
    QListWidgetItem* inHouse = nullptr;
    for (int i = 0; i < form->ihFolderList->count(); ++i)
        if (form->ihFolderList->item(i)->text().trimmed() == "in;house") inHouse = form->ihFolderList->item(i);
    ASSERT_NE(inHouse, nullptr);
    net->messages().clear();
    form->ihFolderList->setFocus();
    form->ihFolderList->setCurrentItem(inHouse);
    QTest::keyClick(form->ihFolderList, Qt::Key_Return);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_NE(net->messages()[0].text.find(folder + "/in;house"), std::string::npos) << net->messages()[0].text;
    EXPECT_EQ(ih().Path(0), folder);
    EXPECT_EQ(form->ihFolderList->path().toStdString(), folder);
}

// A refused page file name and a click on another tab: the IH tab stays in front, bar and page
// together, with the name on screen and the focus in it.
TEST_F(TdcIhTest, ARefusedFileNameAndATabClickKeepTheBarAndThePageTogether) {
    open();
    for (int other : {0, 2, 3}) {
        SCOPED_TRACE(other);
        net->messages().clear();
        TypeThenClickTab(form->tabWidget, form->ihFileNameEdit, "sub/page.txt", other);
        ExpectRefusedBoxInFront(form->tabWidget, form->ihFileNameEdit, 1);
        EXPECT_EQ(net->messages().size(), 1u);
    }
    form->ihFileNameEdit->selectAll();
    QTest::keyClicks(form->ihFileNameEdit, "page.txt");
}

// ---- page files and links ----------------------------------------------------------------------

// READ Page and WRITE Page never go through a symbolic link: the link is named in the message, the
// page keeps its text, the link's target is neither read nor written, and a dangling link creates
// nothing. A name from the configuration that leaves the folder is not written either.
TEST_F(TdcIhTest, PageFilesAreNeverReachedThroughALink) {
    open();
    const std::string folder = dir() + "/pages", outside = dir() + "/outside";
    fs::create_directories(folder);
    fs::create_directories(outside);
    writeFile(outside + "/target.txt", "target text");
    fs::create_symlink(outside + "/target.txt", folder + "/link.txt");
    fs::create_symlink(outside + "/gone.txt", folder + "/dangling.txt");
    ih().SetPath(0, folder);
    ih().SetPage(0, "page text");
    const std::string page = ih().Page(0);
    for (const char* name : {"link.txt", "dangling.txt"}) {
        SCOPED_TRACE(name);
        ih().SetFileName(0, name);
        net->messages().clear();
        form->readPageFile();
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find(folder + "/" + name), std::string::npos);
        EXPECT_NE(net->messages()[0].text.find("symbolic link"), std::string::npos);
        EXPECT_EQ(ih().Page(0), page);
        net->messages().clear();
        form->writePageFile();
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find("symbolic link"), std::string::npos);
    }
    EXPECT_EQ(fs::file_size(outside + "/target.txt"), 11u);
    EXPECT_FALSE(fs::exists(outside + "/gone.txt"));
    EXPECT_TRUE(fs::is_symlink(folder + "/link.txt"));
    // A name kept from a configuration file that would leave the folder is not written.
    ih().SetFileName(0, "../outside/escape.txt");
    net->messages().clear();
    form->writePageFile();
    EXPECT_EQ(net->messages().size(), 1u);
    EXPECT_FALSE(fs::exists(outside + "/escape.txt"));
}

// ---- page text ---------------------------------------------------------------------------------

// The page box holds at most a page (2048 bytes, a line end counting as the bytes it stands for)
// in characters the line carries, however the text comes in: typed, pasted or dropped. A key that
// does not fit or has no 8-bit form is refused with a beep; a paste or drop that the page cannot
// take whole is refused whole (and said); the blanks that pad a page make room first.
// The page the record holds, Send Selected and WRITE Page are then what the box shows.
TEST_F(TdcIhTest, ThePageBoxHoldsAtMostAPageOfCharactersTheLineCarries) {
    const std::string full = std::string(2040, 'x') + "ENDMARK!";
    const std::string omega = QString(QChar(0x3A9)).toStdString();  // UTF-8, for the clipboard
    enum How { Type, Paste, Drop, Return };
    struct Case {
        const char* name;
        std::string file;  // the page as READ Page reads it ("" for the record's padded default)
        int position;      // where the text goes in; -1 at the end
        How how;
        std::string text;  // UTF-8
        std::string page;  // the page afterwards, before its padding
        int beeps;
    } cases[] = {
        {"a full page takes nothing typed at its start", full, 0, Type, "NEW ", full, 4},
        {"the padding of a page makes room for typing", "", 0, Type, "NEW ", "NEW Default Page", 0},
        {"a paste beyond the end of the page is refused whole", std::string(2000, 'x'), -1, Paste,
         std::string(100, 'y'), std::string(2000, 'x'), 1},
        {"a drop beyond the end of the page is refused whole", std::string(2000, 'x'), -1, Drop, std::string(60, 'z'),
         std::string(2000, 'x'), 1},
        {"a paste that fits is taken", std::string(2000, 'x'), -1, Paste, std::string(48, 'y'),
         std::string(2000, 'x') + std::string(48, 'y'), 0},
        {"a character without an 8-bit form is not typed", "page", 4, Type, omega, "page", 1},
        {"a paste with a character without an 8-bit form is refused whole", "page", 4, Paste,
         "a" + omega + "\xC3\xA9", "page", 1},
        {"a paste with a control character is refused whole", "page", 4, Paste, "a\tb", "page", 1},
        {"a line end that needs two bytes where one is left", std::string(2047, 'x'), -1, Return, "", std::string(2047, 'x'),
         1},
        {"a line end where two bytes are left", std::string(2046, 'x'), -1, Return, "", std::string(2046, 'x') + "\r\n", 0},
    };
    openIhTab();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit* box = showPage(c.file, c.position);
        net->bench.platform.dialogs.beeps = 0;
        const QString text = QString::fromUtf8(c.text.c_str());
        switch (c.how) {
            case Type:
                TypeKeys(box, text);
                break;
            case Paste:
                QApplication::clipboard()->setText(text);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                break;
            case Drop:
                DropTextAt(box->viewport(), box->cursorRect().center(), text);
                break;
            case Return:
                QTest::keyClick(box, Qt::Key_Return);
                break;
        }
        EXPECT_EQ(net->bench.platform.dialogs.beeps, c.beeps);
        const std::string page = ih().Page(0);
        EXPECT_EQ(page, c.page + std::string(2048 - c.page.size(), ' '));
        // The box shows the page: its text with every line end as one break, padding aside.
        QString shown = box->toPlainText();
        while (shown.endsWith(' ')) shown.chop(1);
        std::string expected;
        for (char ch : c.page)
            if (ch != '\r') expected += ch;
        EXPECT_EQ(ToAnsi(shown), expected);
    }
    // A full page with "NEW " typed at its start: Send Selected and WRITE Page carry the page as
    // the box shows it, ending "ENDMARK!".
    const std::string folder = dir() + "/pages";
    writeFile(folder + "/page.txt", full);
    form->readPageFile();
    form->ihPageText->moveCursor(QTextCursor::Start);
    TypeKeys(form->ihPageText, "NEW ");
    EXPECT_TRUE(form->ihPageText->toPlainText().endsWith("ENDMARK!"));
    QTest::mouseClick(form->ihPageChecks[0], Qt::LeftButton);
    net->coder().frames.clear();
    QTest::mouseClick(form->ihSendSelectedButton, Qt::LeftButton);
    std::string sent;
    for (const Bytes& f : net->coder().frames)
        if (f.size() > 134 && f[1] == 18) sent.append(f.begin() + 6, f.begin() + 134);
    EXPECT_EQ(sent, full);
    QTest::mouseClick(form->ihWritePageButton, Qt::LeftButton);
    std::ifstream in(folder + "/page.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), full + "\r\n");
}

// A page file longer than the page: READ Page says how long the file is, how much of it the page
// holds and how many characters it leaves out; a line break at the page's last place is said as
// the blank it becomes. WRITE Page over such a file asks first, No being the default: No leaves the
// file whole, Yes writes the page (and the line end) in its place. A full page closed by CR LF,
// the file WRITE Page writes, is read and written without a word.
TEST_F(TdcIhTest, APageFileLongerThanThePageIsSaidAndWritePageAsksBeforeItCutsTheFile) {
    const std::string heading = " holds characters IH page 00 does not take (2048 characters of the line's code page, "
                                "line breaks as CR LF and no other control characters):\n";
    const std::string x2048(2048, 'x');
    const std::string long2106 = std::string(2000, 'x') + "\r\n" + std::string(104, 'y');
    struct Case {
        const char* name;
        std::string file;
        std::string read;      // READ Page's message after the file's name and the heading ("" for none)
        std::string asked;     // WRITE Page's question after "WRITE Page: " and the file's name ("" for none)
        bool yes;              // the answer
        bool written;          // the file is the page and CR LF afterwards (else as it was)
    } cases[] = {
        {"2106 characters, No", long2106, "2106 characters, read as its first 2048; its last 58 characters are not loaded.",
         " holds 2106 characters; a page holds its first 2048. Writing IH page 00 replaces the file, and its last 58 "
         "characters are lost.\n\nWrite IH page 00 into the file all the same?",
         false, false},
        {"2106 characters, Yes", long2106, "2106 characters, read as its first 2048; its last 58 characters are not loaded.",
         " holds 2106 characters; a page holds its first 2048. Writing IH page 00 replaces the file, and its last 58 "
         "characters are lost.\n\nWrite IH page 00 into the file all the same?",
         true, true},
        {"2049 characters", x2048 + "y", "2049 characters, read as its first 2048; its last character is not loaded.",
         " holds 2049 characters; a page holds its first 2048. Writing IH page 00 replaces the file, and its last "
         "character is lost.\n\nWrite IH page 00 into the file all the same?",
         true, true},
        {"2047 characters and CR LF", std::string(2047, 'x') + "\r\n",
         "the line break (CR LF) at 2048, read as a blank: the page has room for one character more there, and a line "
         "break takes two.",
         "", false, true},
        {"a full page and CR LF", x2048 + "\r\n", "", "", false, true},
        // The page's blank takes the first line end, the second closes the file: nothing is lost.
        {"2047 characters and two line ends", std::string(2047, 'x') + "\r\n\r\n",
         "the line break (CR LF) at 2048, read as a blank: the page has room for one character more there, and a line "
         "break takes two.",
         "", false, true},
        // A lone LF becomes CR LF, two of the page's characters: the page holds 2047 of the file's.
        {"a lone LF that fills the page sooner", std::string(1000, 'x') + "\n" + std::string(1049, 'y'),
         "the lone line end 0A at 1001, read as a line break (CR LF).\n2050 characters, read as its first 2047, which "
         "fill the page's 2048 characters; its last 3 characters are not loaded.",
         " holds 2050 characters; a page holds its first 2047. Writing IH page 00 replaces the file, and its last 3 "
         "characters are lost.\n\nWrite IH page 00 into the file all the same?",
         false, false},
    };
    openIhTab();
    const std::string folder = dir() + "/pages", path = folder + "/page.txt";
    fs::create_directories(folder);
    ih().SetPath(0, folder);
    ih().SetFileName(0, "page.txt");
    auto fileHolds = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.file);
        net->messages().clear();
        QTest::mouseClick(form->ihReadPageButton, Qt::LeftButton);
        if (c.read.empty()) {
            EXPECT_TRUE(net->messages().empty()) << net->messages()[0].text;
        } else {
            ASSERT_EQ(net->messages().size(), 1u);
            EXPECT_EQ(net->messages()[0].text, "READ Page: " + path + heading + c.read);
        }
        const std::string page = ih().Page(0);
        ASSERT_EQ(page.size(), 2048u);
        net->messages().clear();
        net->bench.platform.dialogs.answerYes = c.yes;
        QTest::mouseClick(form->ihWritePageButton, Qt::LeftButton);
        if (c.asked.empty()) {
            EXPECT_TRUE(net->messages().empty()) << net->messages()[0].text;
        } else {
            ASSERT_EQ(net->messages().size(), 1u);
            EXPECT_TRUE(net->messages()[0].question);
            EXPECT_EQ(net->messages()[0].text, "WRITE Page: " + path + c.asked);
        }
        EXPECT_EQ(fileHolds(), c.written ? page + "\r\n" : c.file);
    }
    net->bench.platform.dialogs.answerYes = false;
}

// Typing in the page changes only what was typed: no-break spaces and line breaks the operator
// did not touch stay the bytes they were, on the page, on the line and in the file. A CR or LF
// alone in the page file is read as a line break, CR LF, as every line break of a page is.
TEST_F(TdcIhTest, TypingKeepsEveryByteNotEdited) {
    const std::string original = std::string("A\xA0" "B\rC\nD\r\nE\xA0\xA0" "F");
    const std::string read = std::string("A\xA0" "B\r\nC\r\nD\r\nE\xA0\xA0" "F");
    struct Case {
        const char* name;
        std::string page;
        std::string loaded;  // the page READ Page reads from it
        int position;
        std::function<void(QWidget*)> edit;
        std::string expected;
    } cases[] = {
        {"a key at the start", original, read, 0, [](QWidget* w) { QTest::keyClick(w, Qt::Key_X, Qt::NoModifier); },
         "x" + read},
        {"Backspace after B", original, read, 3, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); },
         "A\xA0\r\nC\r\nD\r\nE\xA0\xA0" "F"},
        {"Delete of the line break read from a CR alone", original, read, 3,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Delete); }, "A\xA0" "BC\r\nD\r\nE\xA0\xA0" "F"},
        {"a key between the no-break spaces", original, read, 10, [](QWidget* w) { QTest::keyClicks(w, "yz"); },
         "A\xA0" "B\r\nC\r\nD\r\nE\xA0yz\xA0" "F"},
        {"Return is CR LF", original, read, 1, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); },
         "A\r\n\xA0" "B\r\nC\r\nD\r\nE\xA0\xA0" "F"},
        {"Return in a page without line ends", "one\xA0two", "one\xA0two", 3,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, "one\r\n\xA0two"},
    };
    open();
    form->tabWidget->setCurrentIndex(1);
    form->activateWindow();
    QApplication::processEvents();
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder);
    ih().SetPath(0, folder);
    ih().SetFileName(0, "page.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page as read from its file.
        writeFile(folder + "/page.txt", c.page);
        form->readPageFile();
        ASSERT_EQ(ih().Page(0).substr(0, c.loaded.size()), c.loaded);
        QTextCursor cursor = form->ihPageText->textCursor();
        cursor.setPosition(c.position);
        form->ihPageText->setTextCursor(cursor);
        c.edit(form->ihPageText);
        const std::string page = ih().Page(0);
        EXPECT_EQ(page.substr(0, c.expected.size()), c.expected);
        EXPECT_EQ(page.substr(c.expected.size()), std::string(2048 - c.expected.size(), ' '));
        // The page goes to its file as it stands.
        form->writePageFile();
        std::ifstream in(folder + "/page.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), page + "\r\n");
    }
    // READ Page names what it read otherwise than the file holds it. Undo after the edit gives
    // back the bytes read, and the coder gets them as they are.
    writeFile(folder + "/page.txt", original);
    net->messages().clear();
    form->readPageFile();
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text,
              "READ Page: " + folder + "/page.txt holds characters IH page 00 does not take (2048 characters of the "
              "line's code page, line breaks as CR LF and no other control characters):\n"
              "the lone line ends 0D at 4 and 0A at 6, read as line breaks (CR LF).");
    form->ihPageText->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->ihPageText, "!!");
    form->ihPageText->undo();
    EXPECT_EQ(ih().Page(0).substr(0, read.size() + 1), read + " ");
    form->sendAllIh();
    bool seen = false;
    for (const Bytes& f : net->coder().frames)
        if (f.size() > 6 && f[1] == 18 && std::string(f.begin(), f.end()).find(read) != std::string::npos)
            seen = true;
    EXPECT_TRUE(seen);
}

}  // namespace

// A page of several lines, typed with Return, is one text everywhere: the page holds CR LF pairs
// and the box shows the lines; Send Selected puts the pairs on the line; Read Selected brings the
// page back from the coder unchanged and without a word; WRITE Page writes it; after SAVE and OPEN
// the page is the same and goes out the same.
TEST_F(TdcIhTest, APageOfSeveralLinesIsShownSentReadBackAndSavedTheSame) {
    const std::string lines = "TRAFFIC\r\nA1 CLOSED\r\n\r\nEND";
    const std::string page = lines + std::string(2048 - lines.size(), ' ');
    openIhTab();
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder);
    ih().SetPath(0, folder);
    ih().SetFileName(0, "lines.txt");
    QTest::mouseClick(form->ihNewButton, Qt::LeftButton);
    QPlainTextEdit* box = form->ihPageText;
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(box, "TRAFFIC");
    QTest::keyClick(box, Qt::Key_Return);
    TypeKeys(box, "A1 CLOSED");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    TypeKeys(box, "END");
    EXPECT_EQ(ih().Page(0), page);
    EXPECT_EQ(box->toPlainText().trimmed().toStdString(), "TRAFFIC\nA1 CLOSED\n\nEND");
    auto sentPage = [&] {
        std::string sent;
        for (const Bytes& f : net->coder().frames)
            if (f.size() == 136 && f[1] == 18) sent.append(f.begin() + 6, f.begin() + 134);
        return sent;
    };
    QTest::mouseClick(form->ihPageChecks[0], Qt::LeftButton);
    net->coder().frames.clear();
    QTest::mouseClick(form->ihSendSelectedButton, Qt::LeftButton);
    EXPECT_EQ(LastError, 0);
    const std::string sent = sentPage();
    EXPECT_EQ(sent, page);
    EXPECT_EQ(sent.substr(0, 11), "TRAFFIC\r\nA1");

    // The coder holds what was sent; the page is reset and read back.
    for (uint8_t b = 0; b < 16; ++b) net->coder().reply(Frame(18, b, "000" + sent.substr(b * 128u, 128)));
    net->coder().reply(Frame(18, 0, "000" "0001"));
    QTest::mouseClick(form->ihNewButton, Qt::LeftButton);
    ASSERT_NE(ih().Page(0), page);
    QTest::mouseClick(form->ihReadSelectedButton, Qt::LeftButton);
    EXPECT_EQ(LastError, 0);
    EXPECT_TRUE(net->messages().empty()) << net->messages()[0].text;
    EXPECT_EQ(ih().Page(0), page);
    EXPECT_EQ(box->toPlainText().trimmed().toStdString(), "TRAFFIC\nA1 CLOSED\n\nEND");

    QTest::mouseClick(form->ihWritePageButton, Qt::LeftButton);
    std::ifstream in(folder + "/lines.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), page + "\r\n");

    // SAVE and OPEN: every page comes back (page 00 from its file, the others as default pages),
    // so SAVE names none; page 00 is what it was and goes out so.
    close();
    net->messages().clear();
    ASSERT_TRUE(SaveAsTheMainWindowDoes());
    EXPECT_TRUE(net->messages().empty()) << net->messages()[0].text;
    ih().SetPage(0, "");
    LinkOk = false;  // the list sizes of the file
    OpenAsTheMainWindowDoes();
    LinkOk = true;
    EXPECT_EQ(ih().Page(0), page);
    net->coder().frames.clear();
    ih().SetOneRds(0);
    EXPECT_EQ(sentPage(), page);
}

// Ctrl+Z after a key the page box took back in part (the padding that made room, a character
// refused) takes back the key with its correction: the box and the page go back together, key by
// key, to what they held before the typing.
TEST_F(TdcIhTest, UndoTakesBackAKeyThePageBoxCorrectedWithItsCorrection) {
    const std::string omega = QString(QChar(0x3A9)).toStdString();  // UTF-8
    struct Case {
        const char* name;
        std::string file;   // the page as READ Page reads it ("" for the record's padded default)
        int position;       // where the keys go in; -1 at the end
        std::string typed;  // UTF-8, one key a character; "\r" is Return
        int undos;          // Ctrl+Z presses
        std::string page;   // the page afterwards, before its padding
    } cases[] = {
        {"typing into the padding, all undone", "", 0, "NEW ", 4, "Default Page"},
        {"typing into the padding, the last key undone", "", 0, "NEW ", 1, "NEWDefault Page"},
        {"a key past a full page, then the one that fitted", std::string(2047, 'x'), -1, "ab", 2,
         std::string(2047, 'x')},
        {"a refused character, then the keys before it", "page", -1, "ab" + omega, 2, "page"},
        {"a line end past a full page", std::string(2047, 'x'), -1, "\r", 1, std::string(2047, 'x')},
    };
    openIhTab();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit* box = showPage(c.file, c.position);
        for (QChar ch : QString::fromUtf8(c.typed.c_str())) {
            if (ch == QLatin1Char('\r'))
                QTest::keyClick(box, Qt::Key_Return);
            else
                TypeKeys(box, QString(ch));
        }
        for (int k = 0; k < c.undos; ++k) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ih().Page(0), c.page + std::string(2048 - c.page.size(), ' '));
        QString shown = box->toPlainText();
        while (shown.endsWith(' ')) shown.chop(1);
        EXPECT_EQ(ToAnsi(shown), c.page);
    }
}

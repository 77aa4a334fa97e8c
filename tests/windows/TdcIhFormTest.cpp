// The data-channel window: its frame (load, link-mode buttons, kept page), the TDC tab and the
// in-house pages tab, on the fake coder, opened through the main window's registry.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "link/Utility.h"
#include "records/IhData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "windows/common/Logos.h"
#include "windows/main/FileBrowser.h"
#include "windows/network/NetworkControls.h"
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
        ASSERT_EQ(form->Combo1->count(), 14);
        EXPECT_EQ(form->Combo1->itemText(0), "Page00");
        EXPECT_EQ(form->Combo1->itemText(13), "Page13");
        EXPECT_EQ(form->Combo1->currentIndex(), 0);
        for (int k = 0; k < 15; ++k) {
            EXPECT_EQ(form->Check1[k]->isEnabled(), k < 14) << k;
            EXPECT_FALSE(form->Check1[k]->isChecked());
            EXPECT_EQ(form->PageLabel[k]->text(), QStringLiteral("PAGE %1").arg(k, 2, 10, QChar('0')));
        }
        for (QPushButton* read : {form->Command2, form->Command3, form->Command13, form->Command7, form->ReadTmcCommand,
                                  form->ReadAllTmcCommand, form->ReadTmcSystemCommand, form->SendTmcCommand,
                                  form->SendAllTmcCommand, form->SendTmcSystemCommand})
            EXPECT_EQ(read->isEnabled(), !satellite) << read->objectName().toStdString();
        for (QPushButton* burst :
             {form->Command4, form->Command12, form->SendTmcSystemBurstCommand, form->SendAllBurstTmcCommand})
            EXPECT_EQ(burst->isEnabled(), satellite) << burst->objectName().toStdString();
        for (QPushButton* always : {form->Command5, form->Command6, form->Command11, form->Command1, form->Command15,
                                    form->Command16, form->Command8})
            EXPECT_TRUE(always->isEnabled());
        EXPECT_TRUE(form->SSTab1->isTabEnabled(2));
        EXPECT_TRUE(form->SSTab1->isTabEnabled(3));
        EXPECT_EQ(form->Command12->text(), "Send All Burst");
        EXPECT_EQ(form->SendAllBurstTmcCommand->toolTip(), "Sends repeatedly all TMC Messages");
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
    EXPECT_EQ(form->Combo1->count(), 5);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(form->Check1[k]->isEnabled(), k < 5) << k;
    EXPECT_TRUE(form->SSTab1->isTabEnabled(0));
    EXPECT_TRUE(form->SSTab1->isTabEnabled(1));
    EXPECT_FALSE(form->SSTab1->isTabEnabled(2));
    EXPECT_FALSE(form->SSTab1->isTabEnabled(3));
    // Send All walks the five pages only.
    form->Command1_Click();
    EXPECT_EQ(pagesSent(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TdcIhTest, TheCurrentPageIsKeptFromOneOpeningToTheNext) {
    open();
    form->SSTab1->setCurrentIndex(1);
    ih().SetPage(3, "third page");
    form->Combo1->setCurrentIndex(3);
    EXPECT_EQ(TheTdcIhState().CurrentIhPage, 0);  // choosing alone changes nothing
    EXPECT_TRUE(form->RichTextBox1->toPlainText().startsWith("Default Page"));
    LeaveControl(form->Combo1);
    EXPECT_EQ(TheTdcIhState().CurrentIhPage, 3);
    EXPECT_TRUE(form->RichTextBox1->toPlainText().startsWith("third page"));
    form->Check1[2]->setChecked(true);
    form->DBGrid2_Selected();
    open();
    EXPECT_EQ(form->Combo1->currentIndex(), 3);
    EXPECT_TRUE(form->RichTextBox1->toPlainText().startsWith("third page"));
    EXPECT_FALSE(form->Check1[2]->isChecked());
    EXPECT_TRUE(TheTdcIhState().Tdc0GridActive);
}

TEST_F(TdcIhTest, APageNoLongerInUseIsStillShown) {
    open();
    form->SSTab1->setCurrentIndex(1);
    ih().SetPage(3, "page three");
    form->Combo1->setCurrentIndex(3);
    LeaveControl(form->Combo1);
    close();
    // The page count shrinks (a new file with two pages): page 3 stays current but unlisted.
    profile::Write(net->bench.platform.folders.dataFolder() + "/rdsdesk.rds", "Ih Pages", "Page Count", "02");
    TheTdcIhState().CurrentIhPage = 3;
    ih().GetIni();
    ih().SetPage(3, "page three");
    open();
    EXPECT_EQ(form->Combo1->count(), 2);
    EXPECT_EQ(form->Combo1->currentIndex(), -1);
    EXPECT_TRUE(form->RichTextBox1->toPlainText().startsWith("page three"));
}

// ---- the TDC tab -------------------------------------------------------------------------------

TEST_F(TdcIhTest, TdcGridsShowTheRecordsAndReadOneFollowsTheSelectedGrid) {
    open();
    EXPECT_EQ(form->DBGrid1->RowTotal(), 100);
    EXPECT_EQ(form->DBGrid2->RowTotal(), 31);
    SelectCell(form->DBGrid1, 0, 0);
    EXPECT_EQ(form->DBGrid1->ColumnText(0), " 00");
    EXPECT_EQ(form->DBGrid1->ColumnText(1), "000");
    EXPECT_EQ(form->DBGrid1->ColumnText(2), QString(20, '0'));
    SelectCell(form->DBGrid2, 4, 0);
    EXPECT_EQ(form->DBGrid2->ColumnText(0), " 05");
    // The second grid selected: Read One reads channel item 4 (coder channel 5) into its row.
    EnterControl(form->DBGrid2);
    EXPECT_FALSE(TheTdcIhState().Tdc0GridActive);
    net->coder().reply(Frame(17, 5, "1" "80000001"));
    form->Command2_Click();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0][2], 5);
    EXPECT_TRUE(TheTdcData->Active(4));
    EXPECT_EQ(TheTdcData->Command(4), std::string(1, '1').append(30, '0').append(1, '1'));
    EXPECT_EQ(form->DBGrid2->ColumnText(1).toStdString(), TheTdcData->Command(4));
    EXPECT_EQ(form->DBGrid2->ColumnText(2), "1");
    EXPECT_EQ(form->DBGrid2->Col(), 0);
    // Send One on the first grid after reopening.
    open();
    EXPECT_TRUE(TheTdcIhState().Tdc0GridActive);
    SelectCell(form->DBGrid1, 5, 0);
    form->Command5_Click();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0][2], 36);  // sub-channel 5
}

TEST_F(TdcIhTest, EveryDigitOfAnAddressOrCommandIsInSight) {
    open();
    struct Case {
        UnboundGrid* grid;
        int col;
        int digits;
    } cases[] = {{form->DBGrid1, 1, 3}, {form->DBGrid1, 2, 20}, {form->DBGrid2, 1, 32}};
    for (const Case& c : cases) {
        const QFontMetrics metrics = c.grid->fontMetrics();
        // The cell's own margins come on top of the digits.
        EXPECT_GE(c.grid->ColumnWidth(c.col),
                  metrics.horizontalAdvance(QString(c.digits, '0')) + 2 * metrics.averageCharWidth())
            << c.grid->objectName().toStdString() << " column " << c.col;
    }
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
        {"address: lower case is upper case", form->DBGrid1, 1, "a", "A", 0},
        {"address: fourth digit refused", form->DBGrid1, 1, "abcd", "ABC", 1},
        {"address: no hexadecimal digit", form->DBGrid1, 1, "Gg", "000", 2},
        {"command: only 0 and 1", form->DBGrid1, 2, "2", QString(20, '0'), 1},
        {"command: 21st character refused", form->DBGrid1, 2, QString(21, '1'), QString(20, '1'), 1},
        {"channel command: 33rd refused", form->DBGrid2, 1, QString(33, '1'), QString(32, '1'), 1},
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
    SelectCell(form->DBGrid1, 3, 1);
    TypeIntoGrid(form->DBGrid1, "1");
    const int before = beeps();
    GridKey(form->DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(beeps() - before, 1);
    EXPECT_EQ(form->DBGrid1->Text(), "1");
    // Leaving the row: a one-digit address is completed to three digits.
    SelectCell(form->DBGrid1, 4, 0);
    EXPECT_EQ(TheTdc0Data->Address(3), 1);
    SelectCell(form->DBGrid1, 3, 0);
    EXPECT_EQ(form->DBGrid1->ColumnText(1), "001");
    // A command one bit short cannot be left: beep, the row stays, the record keeps its command.
    SelectCell(form->DBGrid1, 6, 2);
    TypeIntoGrid(form->DBGrid1, QString(19, '1'));
    const int beforeLeave = beeps();
    form->DBGrid1->SetRow(8);
    EXPECT_EQ(beeps() - beforeLeave, 1);
    EXPECT_EQ(form->DBGrid1->Bookmark(), "6");
    EXPECT_EQ(TheTdc0Data->Command(6), std::string(20, '0'));
    // An emptied address is refused the same way rather than stored as a value of no digits.
    GridKey(form->DBGrid1, Qt::Key_Escape);
    form->DBGrid1->Refresh();
    SelectCell(form->DBGrid1, 7, 1);
    form->DBGrid1->SetText("");
    EXPECT_FALSE(form->DBGrid1->CommitPending());
    EXPECT_EQ(TheTdc0Data->Address(7), 0);
    // Closing keeps the window open with the row check's one beep until the row is put right.
    const int beforeClose = beeps();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(beeps() - beforeClose, 1);
    form->DBGrid1->SetCol(1);
    form->DBGrid1->SetText("7");
    close();
    EXPECT_EQ(TheTdc0Data->Address(7), 7);
}

TEST_F(TdcIhTest, TdcAllCommandsWorkThroughBothGridsSubChannelsFirst) {
    start(true);
    open();
    expectAddressFirst({&TdcIhForm::Command5_Click, &TdcIhForm::Command6_Click, &TdcIhForm::Command4_Click});
    // Burst count 3: the 100 sub-channels three times, then the 31 channels three times.
    AddressSent = true;
    TheConfigData->SetBurst(3);
    form->Command4_Click();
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
    form->DBGrid1->SetFirstRow("40");
    form->DBGrid1->SetRow(2);
    form->Command3_Click();
    EXPECT_EQ(frames(17), 131);
    EXPECT_EQ(form->DBGrid1->FirstRow(), "40");
    EXPECT_EQ(form->DBGrid1->Bookmark(), "42");
    EXPECT_EQ(form->DBGrid1->Col(), 0);
    EXPECT_EQ(form->DBGrid1->ColumnText(1), "ABC");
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
    form->Command3_Click();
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
    // says so; an empty file is a page of blanks.
    struct Case {
        const char* name;
        const char* file;
        std::string page;
        std::string shown;
        bool message;
    } cases[] = {
        {"long file", "big.txt", big.substr(0, 2048), big.substr(0, 2048), false},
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
        form->Command15_Click();
        EXPECT_EQ(ih().Page(0), c.page);
        EXPECT_EQ(form->RichTextBox1->toPlainText().toStdString(), c.shown);
        ASSERT_EQ(net->messages().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(net->messages()[0].text.find("could not be read"), std::string::npos);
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
    EXPECT_EQ(form->Dir1->path().toStdString(), folder);
    ASSERT_EQ(form->File1->count(), 1);
    EXPECT_EQ(form->File1->item(0)->text().toStdString(), name);
    form->File1->setCurrentRow(0);
    form->File1_Picked();
    form->Dir1_Change();
    EXPECT_EQ(ih().Path(0), folder);
    EXPECT_EQ(ih().FileName(0), name);
    form->Command15_Click();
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
    form->Command8_Click();  // NEW: the page only; the file is untouched
    EXPECT_EQ(ih().Page(0), "Default Page" + std::string(2036, ' '));
    EXPECT_EQ(fs::file_size(folder + "/p.txt"), 4000u);
    form->RichTextBox1->moveCursor(QTextCursor::Start);
    form->RichTextBox1->insertPlainText("My ");
    EXPECT_EQ(ih().Page(0).substr(0, 15), "My Default Page");
    const std::string stored = ih().Page(0);
    form->Command16_Click();
    EXPECT_TRUE(net->messages().empty());
    EXPECT_EQ(fs::file_size(folder + "/p.txt"), 2048u + 2);
    // Written, then read back: the same 2048 characters.
    form->Command8_Click();
    form->Command15_Click();
    EXPECT_EQ(ih().Page(0), stored);
    // A new file is listed after writing it.
    ih().SetFileName(0, "new.txt");
    form->Dir1->setPath(QString::fromStdString(folder));
    form->Command16_Click();
    EXPECT_FALSE(form->File1->findItems("new.txt", Qt::MatchExactly).isEmpty());
    // A page file that cannot be written (its folder is a regular file): one message, nothing else.
    ih().SetPath(0, folder + "/p.txt");
    form->Command16_Click();
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_NE(net->messages()[0].text.find("could not be written"), std::string::npos);
    // A FIFO under the page's name is neither written nor waited for.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    ih().SetPath(0, folder);
    ih().SetFileName(0, "fifo");
    form->Command16_Click();
    EXPECT_EQ(net->messages().size(), 2u);
}

TEST_F(TdcIhTest, EditingAPageKeepsItsLineBreaks) {
    open();
    form->SSTab1->setCurrentIndex(1);
    ih().SetPage(0, "line one\r\nline two");
    form->Command8_Click();
    ih().SetPage(0, "line one\r\nline two");
    form->Combo1->setCurrentIndex(0);
    LeaveControl(form->Combo1);
    EXPECT_EQ(form->RichTextBox1->toPlainText().left(17), "line one\nline two");
    form->RichTextBox1->moveCursor(QTextCursor::Start);
    form->RichTextBox1->insertPlainText(">");
    EXPECT_EQ(ih().Page(0).substr(0, 20), ">line one\r\nline two ");
    EXPECT_EQ(ih().Page(0).size(), 2048u);
}

TEST_F(TdcIhTest, ShowingAPageKeepsItsFileAndAMissingFolderFallsBackToTheProgramFolder) {
    open();
    form->SSTab1->setCurrentIndex(1);
    const std::string folder = dir() + "/pages";
    fs::create_directories(folder);
    writeFile(folder + "/a.txt", "A");
    ih().SetDrive(2, "");
    ih().SetPath(2, folder);
    ih().SetFileName(2, "a.txt");
    ih().SetPath(3, dir() + "/gone");
    ih().SetFileName(3, "b.txt");
    form->Combo1->setCurrentIndex(2);
    LeaveControl(form->Combo1);
    EXPECT_EQ(form->Text105->text(), "a.txt");
    EXPECT_EQ(form->Dir1->path().toStdString(), folder);
    ASSERT_TRUE(form->File1->currentItem());
    EXPECT_EQ(form->File1->currentItem()->text(), "a.txt");
    EXPECT_EQ(ih().Path(2), folder);
    EXPECT_EQ(ih().Drive(2), "");
    form->Combo1->setCurrentIndex(3);
    LeaveControl(form->Combo1);
    const std::string program = net->bench.platform.folders.dataFolder();
    EXPECT_EQ(form->Dir1->path().toStdString(), program);
    EXPECT_EQ(ih().Path(3), program);
    EXPECT_EQ(ih().FileName(3), "b.txt");
    // Picking a file in the list makes it the page's file.
    form->Combo1->setCurrentIndex(2);
    LeaveControl(form->Combo1);
    writeFile(folder + "/c.txt", "C");
    form->File1->refreshList();
    const auto picked = form->File1->findItems("c.txt", Qt::MatchExactly);
    ASSERT_EQ(picked.size(), 1);
    form->File1->setCurrentItem(picked[0]);
    EXPECT_EQ(ih().FileName(2), "c.txt");
    EXPECT_EQ(form->Text105->text(), "c.txt");
    form->Text105->setText("typed.txt");
    LeaveControl(form->Text105);
    EXPECT_EQ(ih().FileName(2), "typed.txt");
}

TEST_F(TdcIhTest, PageCommandsOnTheLine) {
    open();
    // Send Selected: only the checked pages, in order; none checked sends nothing.
    form->Command11_Click();
    EXPECT_TRUE(net->coder().frames.empty());
    form->Check1[2]->setChecked(true);
    form->Check1[5]->setChecked(true);
    form->Command11_Click();
    EXPECT_EQ(pagesSent(), (std::vector<int>{2, 5}));
    EXPECT_EQ(frames(18), 34);
    // Read Selected after an earlier operation ended in an error: the checked page is read.
    LastError = 12;
    form->Check1[2]->setChecked(false);
    form->Check1[5]->setChecked(false);
    form->Check1[4]->setChecked(true);
    for (uint8_t b = 0; b < 16; ++b)
        net->coder().replyTo(Request(18, b, "004"), Frame(18, b, "004" + std::string(128, char('A' + b))));
    net->coder().replyTo(Request(18, 0, "004    "), Frame(18, 0, "0040012"));
    net->coder().frames.clear();
    form->Command13_Click();
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(frames(18), 17);
    EXPECT_EQ(ih().Page(4).substr(0, 3), "AAA");
    // The current page (0) is shown as the record holds it.
    EXPECT_TRUE(form->RichTextBox1->toPlainText().startsWith("Default Page"));
}

TEST_F(TdcIhTest, PageBurstSendsEveryPageInEachPass) {
    start(true);
    open();
    form->Check1[0]->setChecked(true);
    expectAddressFirst({&TdcIhForm::Command11_Click, &TdcIhForm::Command1_Click, &TdcIhForm::Command12_Click});
    AddressSent = true;
    TheConfigData->SetBurst(3);
    form->Command12_Click();
    const std::vector<int> sent = pagesSent();
    ASSERT_EQ(sent.size(), 42u);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(sent[i], i % 14);
}

}  // namespace

namespace {

TEST_F(TdcIhTest, AReadNeverWritesIntoARowTheRowCheckKeeps) {
    open();
    // Row 5 holds a command one bit short: the grid cannot leave it.
    SelectCell(form->DBGrid1, 5, 2);
    TypeIntoGrid(form->DBGrid1, QString(19, '1'));
    // Read All reads sub-channels 0 to 2 and fails at 3.
    for (int i = 0; i < 3; ++i) {
        const uint8_t channel = uint8_t(i == 0 ? 0 : i + 31);
        net->coder().reply(Frame(17, channel, "1" + IntToHex(0x100 + i, 3) + "0000F"));
    }
    net->coder().nak(4);
    form->Command3_Click();
    EXPECT_EQ(frames(17), 4);
    EXPECT_EQ(TheTdc0Data->Address(2), 0x102);
    // The kept row shows its own edit, not the values of a sub-channel read meanwhile.
    EXPECT_EQ(form->DBGrid1->Bookmark(), "5");
    EXPECT_EQ(form->DBGrid1->ColumnText(1), "000");
    EXPECT_EQ(form->DBGrid1->ColumnText(2), QString(19, '1'));
    EXPECT_EQ(TheTdc0Data->Address(5), 0);
    // Nor can the window close over it; with the last bit typed it closes and stores the row.
    EXPECT_FALSE(form->close());
    SelectCell(form->DBGrid1, 5, 2);
    form->DBGrid1->SetText(QString(20, '1'));
    close();
    EXPECT_EQ(TheTdc0Data->Command(5), std::string(20, '1'));
}

// ---- closing ----------------------------------------------------------------------------------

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
    } cells[] = {{3, &TdcIhForm::TmcDBGrid, 2, 1, "4242"}, {0, &TdcIhForm::DBGrid1, 3, 1, "7f"}};
    for (const auto& c : cells) {
        form->SSTab1->setCurrentIndex(c.tab);
        UnboundGrid* grid = form->*c.grid;
        SelectCell(grid, c.row, c.col);
        for (const char* k = c.typed; *k; ++k) QTest::keyClick(GridKeyTarget(grid), *k);
        QTest::keyClick(GridKeyTarget(grid), Qt::Key_Return);
    }
    ASSERT_NE(TheTmcData->Location(2), 4242);  // not yet written: the rows were not left
    ASSERT_NE(TheTdc0Data->Address(3), 0x7F);
    form->SSTab1->setCurrentIndex(1);
    QTest::mouseClick(form->Text105, Qt::LeftButton);
    form->Text105->selectAll();
    QTest::keyClicks(form->Text105, "typed.txt");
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
    form->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    ih().SetFileName(0, "kept.txt");
    for (const char* name : {"../escape.txt", "sub/page.txt", "/etc/passwd", ".."}) {
        SCOPED_TRACE(name);
        form->Text105->selectAll();
        QTest::keyClicks(form->Text105, name);
        net->messages().clear();
        LeaveControl(form->Text105);
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find(name), std::string::npos);
        net->messages().clear();
        EXPECT_FALSE(form->close());
        EXPECT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(ih().FileName(0), "kept.txt");
    }
    form->Text105->selectAll();
    QTest::keyClicks(form->Text105, "a..b.txt");
    close();
    EXPECT_EQ(ih().FileName(0), "a..b.txt");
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
        form->Command15_Click();
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find(folder + "/" + name), std::string::npos);
        EXPECT_NE(net->messages()[0].text.find("symbolic link"), std::string::npos);
        EXPECT_EQ(ih().Page(0), page);
        net->messages().clear();
        form->Command16_Click();
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_NE(net->messages()[0].text.find("symbolic link"), std::string::npos);
    }
    EXPECT_EQ(fs::file_size(outside + "/target.txt"), 11u);
    EXPECT_FALSE(fs::exists(outside + "/gone.txt"));
    EXPECT_TRUE(fs::is_symlink(folder + "/link.txt"));
    // A name kept from a configuration file that would leave the folder is not written.
    ih().SetFileName(0, "../outside/escape.txt");
    net->messages().clear();
    form->Command16_Click();
    EXPECT_EQ(net->messages().size(), 1u);
    EXPECT_FALSE(fs::exists(outside + "/escape.txt"));
}

// ---- page text ---------------------------------------------------------------------------------

// Typing in the page changes only what was typed: no-break spaces, lone CRs, lone LFs and CR LFs
// the operator did not touch stay the bytes they were, on the page, on the line and in the file.
TEST_F(TdcIhTest, TypingKeepsEveryByteNotEdited) {
    const std::string original = std::string("A\xA0" "B\rC\nD\r\nE\xA0\xA0" "F");
    struct Case {
        const char* name;
        std::string page;
        int position;
        std::function<void(QWidget*)> edit;
        std::string expected;
    } cases[] = {
        {"a key at the start", original, 0, [](QWidget* w) { QTest::keyClick(w, Qt::Key_X, Qt::NoModifier); },
         "x" + original},
        {"Backspace after B", original, 3, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); },
         "A\xA0\rC\nD\r\nE\xA0\xA0" "F"},
        {"Delete of the lone CR", original, 3, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Delete); },
         "A\xA0" "BC\nD\r\nE\xA0\xA0" "F"},
        {"a key between the no-break spaces", original, 10, [](QWidget* w) { QTest::keyClicks(w, "yz"); },
         "A\xA0" "B\rC\nD\r\nE\xA0yz\xA0" "F"},
        {"Return takes the page's first kind of line end", original, 1,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, "A\r\xA0" "B\rC\nD\r\nE\xA0\xA0" "F"},
        {"Return in a page without line ends", "one\xA0two", 3, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); },
         "one\r\n\xA0two"},
    };
    open();
    form->SSTab1->setCurrentIndex(1);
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
        form->Command15_Click();
        ASSERT_EQ(ih().Page(0).substr(0, c.page.size()), c.page);
        QTextCursor cursor = form->RichTextBox1->textCursor();
        cursor.setPosition(c.position);
        form->RichTextBox1->setTextCursor(cursor);
        c.edit(form->RichTextBox1);
        const std::string page = ih().Page(0);
        EXPECT_EQ(page.substr(0, c.expected.size()), c.expected);
        EXPECT_EQ(page.substr(c.expected.size()), std::string(2048 - c.expected.size(), ' '));
        // The page goes to its file as it stands.
        form->Command16_Click();
        std::ifstream in(folder + "/page.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), page + "\r\n");
    }
    // Undo after the edit gives back the bytes read, and the coder gets them as they are.
    writeFile(folder + "/page.txt", original);
    form->Command15_Click();
    form->RichTextBox1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->RichTextBox1, "!!");
    form->RichTextBox1->undo();
    EXPECT_EQ(ih().Page(0).substr(0, original.size() + 1), original + " ");
    form->Command1_Click();
    bool seen = false;
    for (const Bytes& f : net->coder().frames)
        if (f.size() > 6 && f[1] == 18 && std::string(f.begin(), f.end()).find(original) != std::string::npos)
            seen = true;
    EXPECT_TRUE(seen);
}

}  // namespace

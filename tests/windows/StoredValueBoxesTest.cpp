// Every box that takes back a stored value, driven with the operator's keys and clicks through the
// ways of passing, typing and retyping, with a file opened (or New) in between: afterwards the
// text the box shows is the value the record holds, the configuration file saves and Send (or
// WRITE Page) puts out. The main window runs on the fake coder, so that Open, New and SAVE are
// its own.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "link/Utility.h"
#include "records/EonData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/TdcData.h"
#include "windows/ConnectionBench.h"
#include "windows/NetworkTestSupport.h"
#include "windows/WindowsLeft.h"
#include "windows/common/FileBrowser.h"
#include "windows/common/UnboundGrid.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"

namespace {

enum class Window { EonLi, CtTpDiPi, TdcIh };

// The ways through a box, each ending with the box left.
enum class Sequence {
    PassThrough,       // into the box and out, nothing typed
    TypeOther,         // another value typed
    TypeFirstBack,     // another value typed, then the text the box first showed
    OtherThenPassTwice,
    OtherThenOpen,     // another value; the window closed, another file opened, the window again
    OtherThenNew,      // the same with New
};

const char* NameOf(Sequence s) {
    switch (s) {
    case Sequence::PassThrough: return "PassThrough";
    case Sequence::TypeOther: return "TypeOther";
    case Sequence::TypeFirstBack: return "TypeFirstBack";
    case Sequence::OtherThenPassTwice: return "OtherThenPassTwice";
    case Sequence::OtherThenOpen: return "OtherThenOpen";
    case Sequence::OtherThenNew: return "OtherThenNew";
    }
    return "";
}
void PrintTo(Sequence s, std::ostream* os) { *os << NameOf(s); }

// The field `n` (from 0) of a value of fields each closed by ";".
std::string Field(const std::string& value, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = value.find(';', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    const size_t end = value.find(';', start);
    return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string S(const QString& text) { return text.toStdString(); }
QString Hex(int32_t value, int digits) { return QString::fromStdString(IntToHex(value, digits)); }
QString SavedHex(const std::string& text, int digits) { return text.empty() ? QString() : Hex(HexToInt(text), digits); }
QString Mhz(float f) { return QStringLiteral("%1").arg(double(f), 5, 'f', 1, QChar('0')); }
QString Khz(float f) { return QStringLiteral("%1").arg(double(f), 3, 'f', 0, QChar('0')); }

// The last frame with this command code; empty when none went out.
std::string LastPayload(const std::vector<Bytes>& frames, uint8_t code) {
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
        if (f->size() > 5 && (*f)[0] == STX && (*f)[1] == code) return std::string(f->begin(), f->end() - 2);
    return {};
}
// `length` characters of the last frame of `code` from byte `at`, as the box would show them.
QString FrameText(const std::vector<Bytes>& frames, uint8_t code, size_t at, size_t length) {
    const std::string f = LastPayload(frames, code);
    return f.size() < at + length ? QString() : QString::fromStdString(f.substr(at, length));
}

// The files the in-house page may name. Before WRITE Page each holds "untouched".
const char* const PageFiles[] = {"Page00.txt", "Other.txt", "Third.txt"};

// The names of the page files WRITE Page wrote, one after the other.
QString WrittenPageFile(const std::vector<Bytes>&, const std::string& folder) {
    QString written;
    for (const char* name : PageFiles) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes != "untouched") written += QString::fromLatin1(name);
    }
    return written;
}

struct BoxCase {
    const char* name;
    Window window;
    int tab;
    QLineEdit* (*box)(QWidget* window);    // a text box, or
    UnboundGrid* (*grid)(QWidget* window);  // a grid cell: row 0, column `col`
    int col;
    QString first;       // what the box shows from the default file
    QString typed;       // another value as typed
    QString other;       // and as the box then shows it
    QString opened;      // what it shows from the other file
    bool pickedInList;   // the other value is clicked in the file list instead of typed
    QString (*record)();
    QString (*saved)(const std::string& file);
    QPushButton* (*send)(QWidget* window);
    // What went out after Send: the value on the line in the box's form (for the page name, the
    // name of the file WRITE Page wrote).
    QString (*line)(const std::vector<Bytes>& frames, const std::string& folder);
};

EonLiForm* EonOf(QWidget* w) { return static_cast<EonLiForm*>(w); }
CtTpDiPiForm* CtOf(QWidget* w) { return static_cast<CtTpDiPiForm*>(w); }
TdcIhForm* TdcOf(QWidget* w) { return static_cast<TdcIhForm*>(w); }
std::string FileValue(const std::string& file, const char* section, const char* key) {
    return profile::Read(file, section, key);
}

const QString TdcFirst = QString("10").repeated(16), TdcOther = QString("1100").repeated(8),
              TdcOpened = QString("11110000").repeated(4);
const QString Tdc0First = QString("10100").repeated(4), Tdc0Other = QString("11001").repeated(4),
              Tdc0Opened = QString("11110").repeated(4);

const BoxCase Boxes[] = {
    {"EonPi", Window::EonLi, 0, [](QWidget* w) { return EonOf(w)->eonPiEdit; }, nullptr, 0, "0ABC", "1111", "1111", "2222",
     false, [] { return Hex(TheEonData->Pi(0), 4); },
     [](const std::string& f) { return SavedHex(FileValue(f, "EON", "Pi0"), 4); },
     [](QWidget* w) { return EonOf(w)->eonSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) { return FrameText(fr, 22, 3 + 40, 4); }},
    {"EonPin", Window::EonLi, 0, [](QWidget* w) { return EonOf(w)->eonPinEdit; }, nullptr, 0, "1234", "5678", "5678", "3333",
     false, [] { return Hex(TheEonData->Pin(0), 4); },
     [](const std::string& f) { return SavedHex(FileValue(f, "EON", "Pin0"), 4); },
     [](QWidget* w) { return EonOf(w)->eonSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) { return FrameText(fr, 22, 3 + 12, 4); }},
    {"EonMethodA", Window::EonLi, 0, [](QWidget* w) { return EonOf(w)->eonAfAEdits[0]; }, nullptr, 0, "098.5", "99.1",
     "099.1", "100.1", false, [] { return Mhz(TheEonData->AfA(0, 0)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "EON", "AfMethodA0"), 0)); },
     [](QWidget* w) { return EonOf(w)->eonSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) {
         const QString code = FrameText(fr, 22, 3 + 16, 2);
         return code.isEmpty() ? code : Mhz(eon::FmFrequency(HexToInt(code.toStdString())));
     }},
    {"EonMethodB", Window::EonLi, 0, [](QWidget* w) { return EonOf(w)->eonAfBEdits[0]; }, nullptr, 0, "098.5", "99.1",
     "099.1", "100.1", false, [] { return Mhz(TheEonData->AfB(0, 0)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "EON", "AfMethodB0"), 0)); },
     [](QWidget* w) { return EonOf(w)->eonSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) {
         const QString code = FrameText(fr, 22, 3 + 20, 2);
         return code.isEmpty() ? code : Mhz(eon::FmFrequency(HexToInt(code.toStdString())));
     }},
    {"EonAm", Window::EonLi, 0, [](QWidget* w) { return EonOf(w)->eonAfBEdits[9]; }, nullptr, 0, "999", "711", "711",
     "531", false, [] { return Khz(TheEonData->AfB(0, 9)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "EON", "AfMethodB0"), 9)); },
     [](QWidget* w) { return EonOf(w)->eonSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) {
         const QString code = FrameText(fr, 22, 3 + 38, 2);
         return code.isEmpty() ? code : Khz(eon::LfMfFrequency(HexToInt(code.toStdString())));
     }},
    {"LiSetNumber", Window::EonLi, 1, [](QWidget* w) { return EonOf(w)->liLsnEdit; }, nullptr, 0, "005", "123", "123",
     "FED", false, [] { return Hex(TheLiData->Lsn(), 3); },
     [](const std::string& f) { return SavedHex(FileValue(f, "LI", "Lsn"), 3); },
     [](QWidget* w) { return EonOf(w)->liSendButton; },
     [](const std::vector<Bytes>& fr, const std::string&) { return FrameText(fr, 27, 6, 3); }},
    {"CtPi", Window::CtTpDiPi, 1, [](QWidget* w) { return CtOf(w)->piEdit; }, nullptr, 0, "5A01", "F123", "F123", "D222",
     false,
     [] {
         return Hex(TheConfigData->Country(), 1) + Hex(TheConfigData->Coverage(), 1) + Hex(TheConfigData->ProgramNum(), 2);
     },
     [](const std::string& f) {
         return SavedHex(FileValue(f, "PI", "Country"), 1) + SavedHex(FileValue(f, "PI", "Coverage"), 1) +
                SavedHex(FileValue(f, "PI", "Program Number"), 2);
     },
     [](QWidget* w) { return CtOf(w)->piSendButton; },
     [](const std::vector<Bytes>& fr, const std::string&) { return FrameText(fr, 1, 3, 4); }},
    {"IhPageName", Window::TdcIh, 1, [](QWidget* w) { return TdcOf(w)->ihFileNameEdit; }, nullptr, 0, "Page00.txt",
     "Other.txt", "Other.txt", "Third.txt", false, [] { return QString::fromStdString(TheIhData->FileName(0)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "Ih Pages", "Page00"), 3)); },
     [](QWidget* w) { return TdcOf(w)->ihWritePageButton; },
     WrittenPageFile},
    {"IhPageNameFromList", Window::TdcIh, 1, [](QWidget* w) { return TdcOf(w)->ihFileNameEdit; }, nullptr, 0,
     "Page00.txt", "Other.txt", "Other.txt", "Third.txt", true,
     [] { return QString::fromStdString(TheIhData->FileName(0)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "Ih Pages", "Page00"), 3)); },
     [](QWidget* w) { return TdcOf(w)->ihWritePageButton; },
     WrittenPageFile},
    {"TdcCommand", Window::TdcIh, 0, nullptr, [](QWidget* w) { return TdcOf(w)->tdcGrid; }, 1, TdcFirst, TdcOther,
     TdcOther, TdcOpened, false, [] { return QString::fromStdString(TheTdcData->Command(0)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "TDC", "Ch01"), 1)); },
     [](QWidget* w) { return TdcOf(w)->tdcSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) {
         const QString hex = FrameText(fr, 17, 4, 8);
         return hex.isEmpty() ? hex : QString::fromStdString(HexToBin(hex.toStdString(), 32));
     }},
    {"Tdc0Address", Window::TdcIh, 0, nullptr, [](QWidget* w) { return TdcOf(w)->tdc0Grid; }, 1, "0A5", "123", "123",
     "FED", false, [] { return Hex(TheTdc0Data->Address(0), 3); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "TDC0", "Ch00"), 0)); },
     [](QWidget* w) { return TdcOf(w)->tdcSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) { return FrameText(fr, 17, 4, 3); }},
    {"Tdc0Command", Window::TdcIh, 0, nullptr, [](QWidget* w) { return TdcOf(w)->tdc0Grid; }, 2, Tdc0First, Tdc0Other,
     Tdc0Other, Tdc0Opened, false, [] { return QString::fromStdString(TheTdc0Data->Command(0)); },
     [](const std::string& f) { return QString::fromStdString(Field(FileValue(f, "TDC0", "Ch00"), 2)); },
     [](QWidget* w) { return TdcOf(w)->tdcSendOneButton; },
     [](const std::vector<Bytes>& fr, const std::string&) {
         const QString hex = FrameText(fr, 17, 7, 5);
         return hex.isEmpty() ? hex : QString::fromStdString(HexToBin(hex.toStdString(), 20));
     }},
};

struct StoredValueBoxes : ConnectionBench, ::testing::WithParamInterface<std::tuple<int, Sequence>> {
    QWidget* window = nullptr;

    std::string folder() const { return platform.folders.dataFolder(); }
    std::string otherFile() const { return folder() + "/other.rds"; }

    void SetUp() override {
        ConnectionBench::SetUp();
        TheCtTpDiPiState() = {};
        TheTdcIhState() = {};
        ClearWindowRegistry();
        RegisterAllWindows();
        // The default file gives each box its first value, the other file another one.
        const std::string afB = "098.5;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;999;";
        const std::string openedAfB = "100.1;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;531;";
        const std::vector<std::array<std::string, 3>> first = {
            {"EON", "Pi0", "ABC"},
            {"EON", "Pin0", "1234"},
            {"EON", "AfMethodA0", "098.5;000.0;"},
            {"EON", "AfMethodB0", afB},
            {"LI", "Lsn", "5"},
            {"PI", "Country", "5"},
            {"PI", "Coverage", "A"},
            {"PI", "Program Number", "01"},
            {"TDC", "Ch01", "Off;" + TdcFirst.toStdString() + ";"},
            {"TDC0", "Ch00", "0A5;Off;" + Tdc0First.toStdString() + ";"},
        };
        const std::vector<std::array<std::string, 3>> opened = {
            {"Serial Setup", "Satellite", "Off"},
            {"EON", "Pi0", "2222"},
            {"EON", "Pin0", "3333"},
            {"EON", "AfMethodA0", "100.1;000.0;"},
            {"EON", "AfMethodB0", openedAfB},
            {"LI", "Lsn", "FED"},
            {"PI", "Country", "D"},
            {"PI", "Coverage", "2"},
            {"PI", "Program Number", "22"},
            {"TDC", "Ch01", "Off;" + TdcOpened.toStdString() + ";"},
            {"TDC0", "Ch00", "FED;Off;" + Tdc0Opened.toStdString() + ";"},
            {"Ih Pages", "Page00", "01;;" + folder() + ";Third.txt"},
        };
        for (const auto& [section, key, value] : first) config(section, key, value);
        for (const auto& [section, key, value] : opened) ASSERT_TRUE(profile::Write(otherFile(), section, key, value));
        for (const char* name : PageFiles) std::ofstream(folder() + "/" + name) << "page of " << name;
        start();
    }
    void TearDown() override {
        CloseFeatureWindows();
        TheCtTpDiPiState() = {};
        TheTdcIhState() = {};
        ConnectionBench::TearDown();
    }

    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);  // the window manager's part
        QApplication::processEvents();
    }
    QPushButton* button(Window w) const {
        switch (w) {
        case Window::EonLi: return main->eonLiButton;
        case Window::CtTpDiPi: return main->ctTpDiPiButton;
        case Window::TdcIh: return main->tdcIhButton;
        }
        return nullptr;
    }
    static QWidget* openWindow(Window w) {
        switch (w) {
        case Window::EonLi: return OpenEonLiForm();
        case Window::CtTpDiPi: return CtTpDiPiForm::Current();
        case Window::TdcIh: return OpenTdcIhForm();
        }
        return nullptr;
    }

    // The main window's button opens the window; the box's tab is clicked to the front.
    void open(const BoxCase& c) {
        activate(main.get());
        QTest::mouseClick(button(c.window), Qt::LeftButton);
        QApplication::processEvents();
        window = openWindow(c.window);
        ASSERT_TRUE(window);
        activate(window);
        auto* tabs = window->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.tab).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), c.tab);
    }
    // Closed as the window manager closes it.
    void close() {
        ASSERT_TRUE(window && window->windowHandle());
        window->windowHandle()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        window = nullptr;
        ASSERT_TRUE(main->isEnabled());
    }

    QString shown(const BoxCase& c) const {
        if (c.box) return c.box(window)->text();
        UnboundGrid* grid = c.grid(window);
        return grid->model()->index(0, c.col).data().toString();
    }
    void clickCell(UnboundGrid* grid, int col, bool twice = false) {
        const QPoint at = grid->visualRect(grid->model()->index(0, col)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Clicked into, `keys` typed over what it shows (nothing: passed through), then left: Tab out
    // of a box; Return and the next row for a grid cell.
    void enter(const BoxCase& c, const QString& keys) {
        if (c.box) {
            QLineEdit* box = c.box(window);
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), box);
            if (!keys.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Home);
                QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
                QTest::keyClicks(box, keys);
            }
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_NE(QApplication::focusWidget(), box) << "the box kept the focus";
            return;
        }
        UnboundGrid* grid = c.grid(window);
        // Nothing typed: the cell's editor opened with a double-click and closed.
        clickCell(grid, c.col, keys.isEmpty());
        for (QChar k : keys) QTest::keyClick(GridKeyTarget(grid), k.toLatin1());
        QTest::keyClick(GridKeyTarget(grid), Qt::Key_Return);
        QApplication::processEvents();
        QTest::keyClick(grid, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_FALSE(grid->HasPendingRow()) << "the row was kept";
    }
    // The other value: typed, or clicked in the page's file list.
    void enterOther(const BoxCase& c) {
        if (!c.pickedInList) return enter(c, c.typed);
        FileList* list = TdcOf(window)->ihFileList;
        const auto items = list->findItems(c.typed, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        ClickItem(list, items[0]);
        QApplication::processEvents();
    }
    void openOtherFile() {
        activate(main.get());
        QTest::mouseClick(main->fileNameEdit, Qt::LeftButton);
        QTest::keyClick(main->fileNameEdit, Qt::Key_Home);
        QTest::keyClick(main->fileNameEdit, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(main->fileNameEdit, "other.rds");
        QTest::mouseClick(main->openButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(TheConfigData->File(), "other.rds");
    }
};

TEST_P(StoredValueBoxes, WhatTheBoxShowsIsKeptSavedAndSent) {
    const BoxCase& c = Boxes[std::get<0>(GetParam())];
    const Sequence s = std::get<1>(GetParam());
    open(c);
    if (!window->isActiveWindow()) GTEST_SKIP() << "no active window on this platform";
    ASSERT_EQ(S(shown(c)), S(c.first));
    QString expected = c.other;
    switch (s) {
    case Sequence::PassThrough:
        enter(c, {});
        expected = c.first;
        break;
    case Sequence::TypeOther: enterOther(c); break;
    case Sequence::TypeFirstBack:
        enterOther(c);
        ASSERT_EQ(S(c.record()), S(c.other));
        enter(c, c.first);
        expected = c.first;
        break;
    case Sequence::OtherThenPassTwice:
        enterOther(c);
        enter(c, {});
        enter(c, {});
        break;
    case Sequence::OtherThenOpen:
    case Sequence::OtherThenNew: {
        enterOther(c);
        ASSERT_EQ(S(c.record()), S(c.other));
        close();
        if (s == Sequence::OtherThenOpen) {
            openOtherFile();
        } else {
            QTest::mouseClick(main->newButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        const QString loaded = s == Sequence::OtherThenOpen ? c.opened : c.first;
        open(c);
        EXPECT_EQ(S(shown(c)), S(loaded));
        enter(c, {});
        EXPECT_EQ(S(shown(c)), S(loaded));
        EXPECT_EQ(S(c.record()), S(loaded));
        // The text typed before the file came is an entry again.
        enterOther(c);
        break;
    }
    }
    EXPECT_EQ(S(shown(c)), S(expected));
    EXPECT_EQ(S(c.record()), S(expected));

    // Send (for the page name WRITE Page): the row of the grid made current first.
    if (c.grid) clickCell(c.grid(window), 0);
    for (const char* name : PageFiles) std::ofstream(folder() + "/" + name) << "untouched";
    coder.frames.clear();
    QTest::mouseClick(c.send(window), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(S(c.line(coder.frames, folder())), S(expected));

    // The page files stood there only to show which one WRITE Page writes: page 00's file, left
    // "untouched", would not give the page back when the file is opened again, which SAVE rightly
    // names. It gets the page as WRITE Page writes it.
    for (const char* name : PageFiles) {
        const std::string path = folder() + "/" + name;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes == "untouched" &&
            ih::PageFilePath(TheIhData->Path(0), TheIhData->FileName(0), TheConfigData->Path()) == path)
            std::ofstream(path, std::ios::binary) << TheIhData->Page(0) << "\r\n";
    }
    close();
    activate(main.get());
    QTest::mouseClick(main->saveButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(S(c.saved(TheConfigData->Path() + "/" + TheConfigData->File())), S(expected));
    EXPECT_TRUE(platform.dialogs.messages.empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(platform.dialogs.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, StoredValueBoxes,
    ::testing::Combine(::testing::Range(0, int(std::size(Boxes))),
                       ::testing::Values(Sequence::PassThrough, Sequence::TypeOther, Sequence::TypeFirstBack,
                                         Sequence::OtherThenPassTwice, Sequence::OtherThenOpen, Sequence::OtherThenNew)),
    [](const ::testing::TestParamInfo<std::tuple<int, Sequence>>& info) {
        return std::string(Boxes[std::get<0>(info.param)].name) + "_" + NameOf(std::get<1>(info.param));
    });

}  // namespace

// Every window opens whole on the screen: on the test screen, the main window and every window its
// buttons open lie within the screen's available area with their frame, and every control of
// every tab page is inside both the window and that area. The test program runs this also on
// screens of 800x600 and 1024x768 (tests/CMakeLists.txt: ScreenFit800x600, ScreenFit1024x768). Where
// a window opens is worked out by one rule, checked here for the screens the program must serve
// (800x600 and 1024x768, with and without a panel) with the numbers written out.
//
// With RDSDESK_SCREEN_SHOTS set to a folder, the whole screen is saved there as a PNG for each
// window and tab (run on a real display, with its window manager, to look at them).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "ConnectionBench.h"
#include "WindowsLeft.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/ScreenFit.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/MainForm.h"

namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

std::string NameOf(const QWidget* w) {
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name).toStdString();
}

// A part of a scrolled view (a grid's cells, a list's rows) may lie beyond the view's edge: the
// view itself is what must be on the screen.
bool InsideScrolledView(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p); area && area->viewport()->isAncestorOf(w))
            return true;
    return false;
}

// Every fault of the page the window shows now.
std::vector<std::string> Faults(QWidget* window, const std::string& label) {
    std::vector<std::string> faults;
    const QRect room = window->screen()->availableGeometry();
    if (!room.contains(window->frameGeometry()))
        faults.push_back(label + ": the window, " + Text(window->frameGeometry()) + ", is not within " + Text(room));
    const QRect inWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->size().isEmpty() || InsideScrolledView(w, window)) continue;
        const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!room.contains(at) || !inWindow.contains(at))
            faults.push_back(label + ": " + NameOf(w) + ", " + Text(at) + ", is not within the window " +
                             Text(inWindow) + " on " + Text(room));
    }
    return faults;
}

struct ScreenFit : ConnectionBench {
    void SetUp() override {
        ConnectionBench::SetUp();
        configEveryFeature();
        config("RDS Setup", "AF Method A", "Off");
        ClearWindowRegistry();
        RegisterAllWindows();
        start();
    }
    void TearDown() override {
        CloseFeatureWindows();
        ConnectionBench::TearDown();
    }
    // The window on each of its tab pages, each page put in front by a click on its tab.
    std::vector<std::string> pageFaults(QWidget* window, const std::string& label) {
        std::vector<std::string> faults;
        auto* tabs = window->findChild<QTabWidget*>();
        const int pages = tabs ? tabs->count() : 1;
        for (int page = 0; page < pages; ++page) {
            if (tabs && !tabs->isTabEnabled(page)) continue;
            if (tabs) QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
            QApplication::processEvents();
            const std::string shown = tabs ? label + " / " + tabs->tabText(page).toStdString() : label;
            for (const std::string& f : Faults(window, shown)) faults.push_back(f);
            if (const QString folder = qEnvironmentVariable("RDSDESK_SCREEN_SHOTS"); !folder.isEmpty()) {
                QTest::qWait(300);  // the window manager's frame
                QDir().mkpath(folder);
                QString file = QString::fromStdString(shown);
                file.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                window->screen()->grabWindow(0).save(folder + '/' + file + ".png");
            }
        }
        return faults;
    }
};

TEST_F(ScreenFit, EveryWindowOpensWithEveryControlWithinTheScreen) {
    // The windows' own sizes are larger than the smallest screen the program serves: on it, the
    // check is of the placement.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LE(room.width(), 1024);
    std::vector<std::string> faults = pageFaults(main.get(), "main");
    for (QPushButton* button : {main->setupButton, main->connectionButton, main->taPtyMsButton, main->editGroupsButton,
                                main->ctTpDiPiButton, main->psnRtPinAfButton, main->eonLiButton, main->tdcIhButton}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        FeatureWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) window = f;
        ASSERT_TRUE(window) << "opened by " << button->text().toStdString();
        for (const std::string& f : pageFaults(window, window->windowTitle().toStdString())) faults.push_back(f);
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Where a window opens: as large as it wants, or as the area holds with its frame, never below
// its smallest size; over the point it stands over, moved into the area; a window larger than the
// area keeps its title bar on the screen.
TEST(ScreenPlacement, AWindowOpensWithinTheAvailableArea) {
    const QMargins frame(4, 30, 4, 4);  // left, title bar, right, bottom
    const struct Case {
        const char* name;
        QRect available;
        QSize wanted, smallest;
        QPoint centre;
        QRect placed;  // the contents, without the frame
    } cases[] = {
        {"the service-name window on 800x600", {0, 0, 800, 600}, {900, 600}, {789, 264}, {400, 300}, {4, 30, 792, 566}},
        {"the other-network window on 800x600", {0, 0, 800, 600}, {820, 520}, {527, 356}, {400, 300}, {4, 54, 792, 520}},
        {"the data-channel window on 800x600", {0, 0, 800, 600}, {900, 620}, {785, 413}, {400, 300}, {4, 30, 792, 566}},
        {"the data-channel window on 1024x768", {0, 0, 1024, 768}, {900, 620}, {785, 413}, {512, 384}, {63, 88, 900, 620}},
        {"the main window near the corner of 1024x768 under a panel", {0, 24, 1024, 744}, {760, 460}, {500, 300},
         {1000, 700}, {260, 304, 760, 460}},
        {"a small window over the middle", {0, 0, 800, 600}, {400, 300}, {100, 100}, {400, 300}, {201, 164, 400, 300}},
        {"a window whose smallest size is larger than the area", {0, 0, 800, 600}, {900, 700}, {820, 580}, {400, 300},
         {4, 30, 820, 580}},
        {"a second screen to the right", {1024, 0, 800, 600}, {900, 600}, {789, 264}, {1424, 300}, {1028, 30, 792, 566}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(PlaceWithin(c.available, c.wanted, c.smallest, frame, c.centre)), Text(c.placed));
    }
}

}  // namespace

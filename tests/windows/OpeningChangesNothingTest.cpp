// Every window and every tab page opened and closed on a file whose every field holds a hostile
// value (no number, beyond its range on either side, too long, characters outside the line's):
// what the file loaded as is what the windows show, so merely opening them changes nothing, and
// SAVE writes the same bytes before and after.
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "WindowsLeft.h"
#include "records/FileKeys.h"
#include "records/RecordFiles.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"

namespace {

using namespace filekeys;

std::string SavedBytes() {
    EXPECT_TRUE(SaveAsTheMainWindowDoes());
    std::ifstream in(CurrentConfigFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fields a hostile value goes into: all but the link's settings, the languages and the flags
// that choose which tabs a window offers (each has its own tests), and the folders of the
// in-house pages (the TDC - IH - TMC window points a page whose folder is missing at the
// program's folder, and says so: its own tests).
bool TakesHostileValue(const Key& k, std::size_t field) {
    if (k.section == "Serial Setup" || k.section == "Language") return false;
    if (k.section == "RDS Setup" && (k.value == "On" || k.value == "Off")) return false;
    return !(k.section == "Ih Pages" && k.key != "Page Count" && (field == 1 || field == 2));
}

struct OpeningChangesNothing : ConnectionBench {
    void TearDown() override {
        CloseFeatureWindows();
        ConnectionBench::TearDown();
    }
};

TEST_F(OpeningChangesNothing, EveryWindowAndTabOpenedAndClosedOnAHostileFileLeavesTheSaveAsItWas) {
    config("RDS Setup", "Groups Enable", "On");
    ClearWindowRegistry();
    RegisterAllWindows();
    start();
    const std::vector<Key> defaults = KeysOf(SavedBytes());
    ASSERT_GT(defaults.size(), 100u);
    const std::string kinds[] = {"9x", "100", "256", "4096", "-1", "-99999", std::string(40, '7'), "\xCE\xA9\x01"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE("every field " + record::ShownValue(kind));
        std::vector<Key> hostile = defaults;
        for (Key& k : hostile) {
            std::vector<std::string> fields = Split(k.value);
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (TakesHostileValue(k, f)) fields[f] = kind;
            k.value.clear();
            for (std::size_t i = 0; i < fields.size(); ++i) k.value += (i ? ";" : "") + fields[i];
        }
        main.reset();
        ReleaseRecords();
        std::ofstream(defaultFile(), std::ios::binary | std::ios::trunc) << FileOf(hostile);
        profile::ClearCache();
        start();  // the load's message is no concern here: the load's own tests judge it
        const std::string before = SavedBytes();
        for (QPushButton* button : {main->connectionButton, main->taPtyMsButton, main->editGroupsButton,
                                    main->ctTpDiPiButton, main->psnRtPinAfButton, main->eonLiButton, main->tdcIhButton}) {
            SCOPED_TRACE(button->objectName().toStdString());
            // The window on each of its pages in turn, each time opened anew.
            int pages = 1;
            for (int page = 0; page < pages; ++page) {
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                FeatureWindow* window = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) window = f;
                ASSERT_TRUE(window);
                if (auto* tabs = window->findChild<QTabWidget*>()) {
                    pages = tabs->count();
                    if (tabs->isTabEnabled(page))
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                    QApplication::processEvents();
                }
                EXPECT_TRUE(window->close());
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(platform.dialogs.messages.empty()) << ::testing::PrintToString(messageTexts());
                clearRecorded();
                const std::string after = SavedBytes();
                if (after != before) {
                    const std::vector<Key> was = KeysOf(before), now = KeysOf(after);
                    for (const Key& k : now)
                        if (const std::string* old = ValueOf(was, k.section, k.key); !old || *old != k.value)
                            ADD_FAILURE() << "page " << page << ": [" << k.section << "] " << k.key << "="
                                          << record::ShownValue(old ? *old : "") << " saved as "
                                          << record::ShownValue(k.value);
                    return;
                }
            }
        }
    }
}

}  // namespace

// Entry point of the Qt test binary: the backends and windows need a QApplication.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// Every test leaves nothing behind: a window still there after a test (one that refused to
// close, or was closed but never deleted) would live on into the next test and reach the fakes
// of one that has ended. The run stops at the first test that leaves one, naming it.
class NothingLeftBehind : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        // Windows a test closed are deleted the next time the event loop runs.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QWidgetList left = QApplication::topLevelWidgets();
        if (left.isEmpty()) return;
        for (QWidget* w : left)
            std::fprintf(stderr, "%s.%s left a window behind: %s \"%s\"\n", info.test_suite_name(), info.name(),
                         w->metaObject()->className(), qPrintable(w->windowTitle()));
        std::fflush(stderr);
        std::_Exit(1);
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt makes one of its own in the temporary folder and leaves it there:
    // the run's own, removed when the run ends.
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NothingLeftBehind);
    return RUN_ALL_TESTS();
}

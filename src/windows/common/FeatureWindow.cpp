#include "windows/common/FeatureWindow.h"

#include <QCloseEvent>

#include "windows/common/CoderOperation.h"

namespace {
QPointer<QWidget> mainWindow;
int openWindows = 0;
}  // namespace

void SetMainWindow(QWidget* window) { mainWindow = window; }
QWidget* MainWindow() { return mainWindow.data(); }

FeatureWindow::FeatureWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
}

FeatureWindow::~FeatureWindow() { leave(); }

int FeatureWindow::OpenCount() { return openWindows; }

void FeatureWindow::ShowOverMainWindow() {
    if (!counted_) {
        counted_ = true;
        ++openWindows;
    }
    if (QWidget* main = MainWindow()) main->setEnabled(false);
    show();
    raise();
    activateWindow();
}

void FeatureWindow::leave() {
    if (!counted_) return;
    counted_ = false;
    --openWindows;
}

void FeatureWindow::closeEvent(QCloseEvent* event) {
    // Qt delivers a close request also to a disabled window: none while an exchange runs.
    if (CoderOperationRunning() || !isEnabled()) {
        event->ignore();
        return;
    }
    if (Form_Unload) Form_Unload();
    leave();
    event->accept();
    if (openWindows == 0) EnableAndActivate(MainWindow());
}

#include "windows/common/FeatureWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/EntrySwitch.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/UnboundGrid.h"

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
    GuardEntrySwitches(this);
    KeepTitleWhole(this);
    show();
    raise();
    activateWindow();
}

void FeatureWindow::leave() {
    if (!counted_) return;
    counted_ = false;
    --openWindows;
}

void FeatureWindow::StoreOnClose(QWidget* box, std::function<bool()> leave, std::function<bool()> pending) {
    storedOnClose_.push_back({box, std::move(leave), std::move(pending)});
}

bool FeatureWindow::beingTypedIn(const QWidget* box) const {
    const QWidget* focus = focusWidget();
    if (focus && (focus == box || box->isAncestorOf(focus))) return true;
    const auto* text = qobject_cast<const QLineEdit*>(box);
    return text && text->isModified();
}

bool FeatureWindow::StorePendingEdits() {
    // A grid's cell confirmed with Return, or still open, whose row was not left.
    for (UnboundGrid* grid : findChildren<UnboundGrid*>())
        if (!grid->CommitPending()) return false;
    for (const StoredOnClose& entry : storedOnClose_) {
        if (!entry.box) continue;
        const bool pending = entry.pending ? entry.pending() : beingTypedIn(entry.box);
        if (pending && !entry.leave()) return false;
    }
    return true;
}

bool FeatureWindow::LeaveEntryBeingEdited(QWidget* switching) {
    QWidget* focus = focusWidget();
    if (!focus) return true;
    // A number box being typed in, or a list being moved in, is itself the control being edited.
    // Only a combo box's own text typed since the program set it is an entry of its own: it is
    // left (below) before the combo picks another item.
    if (switching && (focus == switching || switching->isAncestorOf(focus))) {
        auto* combo = qobject_cast<QComboBox*>(switching);
        if (!combo || !combo->lineEdit() || !combo->lineEdit()->isModified()) return true;
    } else if (!CommitFocusedGridRow(this)) {
        return false;
    }
    for (const StoredOnClose& entry : storedOnClose_) {
        QWidget* box = entry.box;
        if (!box || !(focus == box || box->isAncestorOf(focus)) || !box->isEnabled()) continue;
        if (entry.pending && !entry.pending()) return true;  // nothing entered
        return CheckLeavingEntry(box, entry.leave);
    }
    return true;
}

bool LeaveEntryBeingEdited(QWidget* switching) {
    auto* window = switching ? qobject_cast<FeatureWindow*>(switching->window()) : nullptr;
    return !window || window->LeaveEntryBeingEdited(switching);
}

void FeatureWindow::closeEvent(QCloseEvent* event) {
    // Qt delivers a close request also to a disabled window: none while an exchange runs.
    if (CoderOperationRunning() || !isEnabled() || !MayClose() || !StorePendingEdits()) {
        event->ignore();
        return;
    }
    if (Form_Unload) Form_Unload();
    leave();
    event->accept();
    if (openWindows == 0) EnableAndActivate(MainWindow());
}

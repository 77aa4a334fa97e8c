#include "windows/common/FeatureWindow.h"

#include <QCloseEvent>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/EntrySwitch.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/ScreenFit.h"
#include "windows/common/UnboundGrid.h"

namespace {
QPointer<QWidget> mainWindow;
int openWindows = 0;

// The control a box is part of: the combo box whose typing part it is, the spin box whose number
// it shows (a calendar's year box), or the box itself. The focus and the lost-focus handler are
// the combo's or the spin box's.
QWidget* OwnerOf(QWidget* box) {
    auto* line = qobject_cast<QLineEdit*>(box);
    auto* combo = line ? qobject_cast<QComboBox*>(line->parentWidget()) : nullptr;
    if (combo && combo->lineEdit() == line) return combo;
    if (auto* spin = line ? qobject_cast<QAbstractSpinBox*>(line->parentWidget()) : nullptr) return spin;
    return box;
}

// A grid's cell editor: its entry is the grid's row, left through the row check.
bool InsideGrid(const QWidget* box) {
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const UnboundGrid*>(w)) return true;
    return false;
}

bool HasFocusIn(const QWidget* control, const QWidget* focus) {
    return focus && (focus == control || control->isAncestorOf(focus));
}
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
    OpenWithinScreen(this);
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

const FeatureWindow::StoredOnClose* FeatureWindow::registered(const QWidget* box) const {
    for (const StoredOnClose& entry : storedOnClose_)
        if (entry.box == box) return &entry;
    return nullptr;
}

std::vector<QWidget*> FeatureWindow::EntryBoxes() const {
    std::vector<QWidget*> boxes;
    for (const StoredOnClose& entry : storedOnClose_)
        if (entry.box) boxes.push_back(entry.box);
    const auto add = [&](QWidget* box) {
        if (!fieldeditor::FieldEditor::Of(box) || InsideGrid(box) || registered(box) || registered(OwnerOf(box))) return;
        boxes.push_back(box);
    };
    for (QLineEdit* box : findChildren<QLineEdit*>()) add(box);
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>()) add(box);
    return boxes;
}

bool FeatureWindow::beingTypedIn(const QWidget* box) const {
    if (HasFocusIn(OwnerOf(const_cast<QWidget*>(box)), focusWidget())) return true;
    const auto* text = qobject_cast<const QLineEdit*>(box);
    return text && text->isModified();
}

bool FeatureWindow::pendingIn(QWidget* box) const {
    if (const StoredOnClose* entry = registered(box)) return entry->pending ? entry->pending() : beingTypedIn(box);
    // A box the operator cannot type into now holds no entry of the operator's.
    const auto* line = qobject_cast<const QLineEdit*>(box);
    const auto* page = qobject_cast<const QPlainTextEdit*>(box);
    if (!box->isEnabled() || (line && line->isReadOnly()) || (page && page->isReadOnly())) return false;
    return beingTypedIn(box);
}

bool FeatureWindow::LeaveBox(QWidget* box) {
    if (!box) return true;
    if (const StoredOnClose* entry = registered(box)) return entry->leave();
    QWidget* owner = OwnerOf(box);
    auto* events = owner->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly);
    if (events && events->lostFocus) {
        // As Tab runs it: the handler judges the entry and stores it, or holds it refused.
        events->Leave();
        return !HoldsRefusedEntry(owner) && !HoldsRefusedEntry(box);
    }
    fieldeditor::FieldEditor* editor = fieldeditor::FieldEditor::Of(box);
    return !editor || editor->CheckLeft();
}

bool FeatureWindow::StorePendingEdits() {
    // A grid's cell confirmed with Return, or still open, whose row was not left.
    for (UnboundGrid* grid : findChildren<UnboundGrid*>())
        if (!grid->CommitPending()) return false;
    for (QWidget* box : EntryBoxes())
        if (pendingIn(box) && !LeaveBox(box)) return false;
    return true;
}

bool FeatureWindow::LeaveEntryBeingEdited(QWidget* switching, bool rows) {
    QWidget* focus = focusWidget();
    // A number box being typed in, or a list being moved in, is itself the control being edited.
    // Only a combo box's own text typed since the program set it is an entry of its own: it is
    // left (below) before the combo picks another item.
    if (switching && (focus == switching || switching->isAncestorOf(focus))) {
        auto* combo = qobject_cast<QComboBox*>(switching);
        if (!combo || !combo->lineEdit() || !combo->lineEdit()->isModified()) return true;
    } else if (rows && !CommitFocusedGridRow(this)) {
        return false;
    }
    if (!focus) return true;
    for (QWidget* box : EntryBoxes()) {
        QWidget* owner = OwnerOf(box);
        if (!HasFocusIn(owner, focus) || !box->isEnabled()) continue;
        if (!pendingIn(box)) return true;  // nothing entered
        return CheckLeavingEntry(owner, [this, box] { return LeaveBox(box); });
    }
    return true;
}

bool LeaveEntryBeingEdited(QWidget* switching) {
    auto* window = switching ? qobject_cast<FeatureWindow*>(switching->window()) : nullptr;
    return !window || window->LeaveEntryBeingEdited(switching);
}

bool LeaveFocusedEntry(QWidget* control, bool rows) {
    auto* window = control ? qobject_cast<FeatureWindow*>(control->window()) : nullptr;
    return !window || !window->isEnabled() || window->LeaveEntryBeingEdited(nullptr, rows);
}

bool LeaveEntriesOfOpenWindows() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<FeatureWindow*>(top);
        if (!window || !window->isVisible()) continue;
        if (!window->StorePendingEdits()) {
            window->raise();
            window->activateWindow();
            return false;
        }
    }
    return true;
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

#include "windows/common/EntrySwitch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

#include "windows/common/ControlEvents.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Spinner.h"

namespace {

constexpr const char* GuardName = "rdsdeskEntrySwitchGuard";

// The combo box a text box is the typing part of; none for a box of its own.
QComboBox* ComboOf(QLineEdit* box) {
    auto* combo = qobject_cast<QComboBox*>(box->parentWidget());
    return combo && combo->lineEdit() == box ? combo : nullptr;
}

// The keys by which a combo box picks another item or opens its list: the arrows and the page
// keys step, Alt+arrow and F4 open the list, Return takes the item whose text was typed (or
// completed). A combo without a text of its own also picks by Home, End and typed letters, and
// opens its list with the space bar: every key but those that move the focus on.
bool ComboSwitchingKey(const QComboBox* combo, const QKeyEvent* key) {
    if (IsPassingKey(key)) return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return !combo->isEditable();
    }
}

class EntrySwitchGuard : public QObject {
public:
    explicit EntrySwitchGuard(QWidget* control) : QObject(control) {
        setObjectName(GuardName);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || !control->isEnabled()) return false;
        auto* box = qobject_cast<QLineEdit*>(control);
        auto* combo = qobject_cast<QComboBox*>(control);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // A click into a text box moves the focus, and leaving the box being edited is done
            // by that; the wheel over a text box turns nothing.
            if (box) return false;
            // A click on a control that takes the focus from a click, or the wheel on one that
            // takes it from the wheel (a combo box), gave it the focus before it sees the input:
            // the box being edited was left then. When the focus is elsewhere now, that box
            // refused its entry and took the focus back (a click is dropped by the refusal
            // itself): the input is dropped.
            if (TookFocusFrom(control, event) && !HasFocusIn(control)) {
                event->accept();
                return true;
            }
            return refused(control, event);
        case QEvent::KeyPress: {
            // The keys go to the control with the focus: the box being edited was left when
            // the focus came here, but a combo box's own typed text is still being edited.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return ends the entry of a text box as leaving it does: it is taken (and the box
            // shows what was stored) or refused by name; the focus stays in the box.
            if (box && !ComboOf(box) && IsReturnKey(key)) {
                LeaveFocusedEntry(box);
                return false;
            }
            if (combo ? !ComboSwitchingKey(combo, key) : (box || IsTabKey(key))) return false;
            return refused(control, event);
        }
        case QEvent::Drop: return box && dropped(box, static_cast<QDropEvent*>(event));
        default: return false;
        }
    }

private:
    static bool HasFocusIn(const QWidget* control) {
        const QWidget* focus = control->window()->focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }
    static bool TookFocusFrom(const QWidget* control, const QEvent* event) {
        const Qt::FocusPolicy policy = event->type() == QEvent::Wheel ? Qt::WheelFocus : Qt::ClickFocus;
        return (control->focusPolicy() & policy) == policy;
    }

    static bool IsReturnKey(const QKeyEvent* key) {
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    }

    static bool IsTabKey(const QKeyEvent* key) {
        return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    }

    // Leaves the entry being edited; true (the input is dropped) when it was refused.
    static bool refused(QWidget* control, QEvent* event) {
        if (LeaveEntryBeingEdited(control)) return false;
        event->accept();
        return true;
    }

    // A text dropped onto a box that is not being edited: the entry being edited is left first
    // (refused: the drop does not happen), then the text goes in, and the box is left at once.
    bool dropped(QLineEdit* box, QDropEvent* event) {
        if (delivering_) return false;
        QWidget* owner = ComboOf(box);
        if (!owner) owner = box;
        QWidget* focus = owner->window()->focusWidget();
        if (focus && (focus == owner || owner->isAncestorOf(focus))) return false;  // typing into it
        if (!LeaveEntryBeingEdited(owner)) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return true;
        }
        QPointer<QLineEdit> alive(box);
        delivering_ = true;
        QCoreApplication::sendEvent(box, event);
        delivering_ = false;
        if (alive && event->isAccepted())
            if (auto* events = owner->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly)) events->Leave();
        return true;
    }

    bool delivering_ = false;
};

constexpr const char* TabGuardName = "rdsdeskTabSwitchGuard";

// The keys that step through the tabs from anywhere in the tab widget: +1 the next tab, -1 the
// previous one, 0 none. Shift+Tab comes as Backtab, which Qt also matches as Shift+Tab; X11 offers
// Ctrl+Shift+Tab as Ctrl+Shift+Tab or Ctrl+Backtab.
int TabStepOf(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return 0;
    const bool shift = mods & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Tab: return shift ? -1 : 1;
    case Qt::Key_Backtab: return -1;
    case Qt::Key_PageDown: return shift ? 0 : 1;
    case Qt::Key_PageUp: return shift ? 0 : -1;
    default: return 0;
    }
}

// Sits on a tab widget and its bar: every input that would change the tab in front asks the gate
// first, and a refusal drops the input (a press with the move and release that follow it).
class TabSwitchGuard : public QObject {
public:
    explicit TabSwitchGuard(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {
        setObjectName(TabGuardName);
        tabs->installEventFilter(this);
        tabs->tabBar()->installEventFilter(this);
        // Shortcuts, so that the keys reach the tab widget before a grid or a cell editor with the
        // focus takes them; the same keys reaching the tab widget as key presses (when no shortcut
        // is matched, as while the window is not active) are caught below.
        const auto shortcut = [tabs](QKeyCombination keys, int by) {
            auto* s = new QShortcut(QKeySequence(keys), tabs);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(s, &QShortcut::activated, tabs, [tabs, by] { StepTabs(tabs, by); });
            // Another shortcut on the same keys elsewhere in the window must not leave them dead.
            QObject::connect(s, &QShortcut::activatedAmbiguously, tabs, [tabs, by] { StepTabs(tabs, by); });
        };
        // One sequence for each of Ctrl+Tab and Ctrl+Shift+Tab: two on the same keys would make
        // both ambiguous.
        shortcut(Qt::CTRL | Qt::Key_Tab, 1);
        shortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
        shortcut(Qt::CTRL | Qt::Key_PageDown, 1);
        shortcut(Qt::CTRL | Qt::Key_PageUp, -1);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the inputs below are looked at: the tab widget and its bar also pass events here
        // while they are being destroyed, when neither may be asked anything.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut: break;
        default: return false;
        }
        QTabBar* bar = tabs_->tabBar();
        if (watched == tabs_) {
            // Qt's own Ctrl+Tab of the tab widget, and the page keys, as key presses.
            if (event->type() != QEvent::KeyPress) return false;
            const int by = TabStepOf(static_cast<QKeyEvent*>(event));
            if (by == 0) return false;
            StepTabs(tabs_, by);
            event->accept();
            return true;
        }
        if (watched != bar || !bar->isEnabled()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            dropping_ = false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int index = bar->tabAt(mouse->position().toPoint());
            // Only a press that puts another tab in front is a switch.
            if (mouse->button() != Qt::LeftButton || index < 0 || index == bar->currentIndex() ||
                !bar->isTabEnabled(index) || LeaveBeforeTabSwitch(tabs_))
                return false;
            // A modal message shown by the refusal may have taken the release already.
            dropping_ = QGuiApplication::mouseButtons() != Qt::NoButton;
            event->accept();
            return true;
        }
        case QEvent::MouseMove: return dropping_;
        case QEvent::MouseButtonRelease:
            if (!dropping_) return false;
            dropping_ = false;
            event->accept();
            return true;
        case QEvent::Wheel:
            if (!bar->style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, bar)) return false;
            return refused(event);
        case QEvent::Shortcut:  // a tab's mnemonic
            return refused(event);
        case QEvent::KeyPress:
            if (IsPassingKey(static_cast<QKeyEvent*>(event)) || TabStepOf(static_cast<QKeyEvent*>(event)) != 0)
                return false;
            return refused(event);
        default: return false;
        }
    }

private:
    bool refused(QEvent* event) {
        if (LeaveBeforeTabSwitch(tabs_)) return false;
        event->accept();
        return true;
    }

    QTabWidget* tabs_;
    bool dropping_ = false;
};

}  // namespace

bool LeaveBeforeTabSwitch(QTabWidget* tabs) {
    // The tab bar has no entry of its own: what is left is the entry being edited wherever the
    // focus is, and a grid's changed row the focus left unseen.
    return !tabs || LeaveFocusedEntry(tabs, true);
}

void StepTabs(QTabWidget* tabs, int by) {
    const int n = tabs->count();
    for (int i = 1; i < n; ++i) {
        const int index = ((tabs->currentIndex() + by * i) % n + n) % n;
        if (!tabs->isTabEnabled(index)) continue;
        if (LeaveBeforeTabSwitch(tabs)) tabs->setCurrentIndex(index);
        return;
    }
}

void GuardTabSwitch(QTabWidget* tabs) {
    if (!tabs || tabs->findChild<QObject*>(TabGuardName, Qt::FindDirectChildrenOnly)) return;
    new TabSwitchGuard(tabs);
}

void GuardEntrySwitch(QWidget* control) {
    if (!control || control->findChild<QObject*>(GuardName, Qt::FindDirectChildrenOnly)) return;
    new EntrySwitchGuard(control);
}

void GuardEntrySwitches(QWidget* window) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<Spinner*>(control) || qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control))
            GuardEntrySwitch(control);
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) GuardTabSwitch(tabs);
}

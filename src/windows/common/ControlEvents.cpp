#include "windows/common/ControlEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "platform/qt/AnsiText.h"
#include "windows/common/RefusedEntry.h"

bool IsNavigationKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

bool IsPassingKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: return false;
    }
}

bool IsEditingShortcut(const QKeyEvent* event) {
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Undo,          QKeySequence::Redo,          QKeySequence::Cut,
        QKeySequence::Copy,          QKeySequence::Paste,         QKeySequence::SelectAll,
        QKeySequence::Delete,        QKeySequence::Backspace,     QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::Deselect};
    for (auto k : keys)
        if (event->matches(k)) return true;
    return false;
}

int KeyAsciiOf(const QKeyEvent* event) {
    if (IsNavigationKey(event)) return 0;
    if (event->key() == Qt::Key_Backspace) return 8;
    // An editing shortcut (Ctrl+A, Ctrl+C, ...) types nothing: it is the box's, not a character
    // for a window's key filter to judge (which would drop it as a letter).
    if (IsEditingShortcut(event)) return 0;
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) return event->key() - Qt::Key_A + 1;
        return 0;
    }
    if (event->modifiers() & Qt::AltModifier) return 0;
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint()) return 0;
    const std::string ansi = ToAnsi(text);
    return ansi.empty() ? 0 : int(uint8_t(ansi[0]));
}

void SetBoxText(QLineEdit* box, const QString& text) {
    if (box && box->text() != text) box->setText(text);
}

void ShowStoredValue(QLineEdit* box, const QString& text) {
    if (!box) return;
    // Setting a text clears the box's modified flag (before its change handler runs), but a box
    // that already holds the text is not set again: the flag is cleared here in every case.
    SetBoxText(box, text);
    box->setModified(false);
}

bool ShowsStoredValue(const QLineEdit* box) { return box && !box->isModified(); }

bool CutText(QLineEdit* box, int length) {
    if (!box || box->text().size() <= length) return false;
    // The editing functions keep the box's modified flag (setText would clear it).
    box->setSelection(length, int(box->text().size()) - length);
    box->del();
    return true;
}

void SetCheckValue(QCheckBox* box, bool on) {
    if (box && box->isChecked() != on) box->setChecked(on);
}

// ---- control events ---------------------------------------------------------------------------

namespace {
// A lost-focus handler that puts the focus back or shows a box makes other controls lose the
// focus; their handlers must not answer that with messages of their own.
bool lostFocusRunning = false;

// The page of a tabbed dialog that holds the control; nullptr for a control on no tab.
QWidget* TabPageOf(const QWidget* control, QTabWidget** tabs) {
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* owner = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (owner && owner->indexOf(const_cast<QWidget*>(w)) >= 0) {
            *tabs = owner;
            return const_cast<QWidget*>(w);
        }
    }
    return nullptr;
}

// True when a control of a tab page goes out of sight while its window stays open and usable:
// the operator put another tab in front and so left the control.
bool GoingBehindTab(const QWidget* control) {
    const QWidget* window = control->window();
    QTabWidget* tabs = nullptr;
    return window->isVisible() && window->isEnabled() && TabPageOf(control, &tabs);
}
}  // namespace

namespace {
// True when `widget` is `control` or lies inside it, also inside a popup window it owns.
bool IsPartOf(const QWidget* widget, const QWidget* control) {
    for (; widget; widget = widget->parentWidget())
        if (widget == control) return true;
    return false;
}
}  // namespace

ControlEvents::ControlEvents(QWidget* control) : QObject(control) { control->installEventFilter(this); }

ControlEvents* ControlEvents::On(QWidget* control) {
    if (auto* existing = control->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new ControlEvents(control);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!keyPress) break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int original = KeyAsciiOf(key);
        if (original == 0) break;
        int code = original;
        keyPress(code);
        if (code == original) break;
        if (code != 0) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                if (code == 8)
                    box->backspace();
                else
                    box->insert(FromAnsi(std::string(1, char(code))));
            }
        }
        return true;
    }
    case QEvent::FocusIn:
        if (entered) entered();
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!lostFocus || lostFocusRunning || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // A window that disables itself for an exchange, or closes, takes the focus away from
        // its controls without the operator leaving one.
        auto* control = static_cast<QWidget*>(watched);
        if (!control->isEnabled()) break;
        // The focus going into the control's own popup (a combo box's list) does not leave it.
        if (QWidget* to = QApplication::focusWidget(); to != control && IsPartOf(to, control)) break;
        if (control->isVisible()) {
            runLostFocus();
        } else if (GoingBehindTab(control)) {
            // Once the tabs have changed, so that the handler can bring the control's tab back.
            QTimer::singleShot(0, this, [this, control] {
                if (control->window()->isVisible() && control->window()->isEnabled()) runLostFocus();
            });
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ControlEvents::runLostFocus() {
    if (!lostFocus || lostFocusRunning) return;
    lostFocusRunning = true;
    // The handler holds the box again when it refuses this entry too.
    ReleaseRefusedEntry(static_cast<QWidget*>(parent()));
    lostFocus();
    lostFocusRunning = false;
}

namespace {
class ReturnLeaves : public QObject {
public:
    ReturnLeaves(QComboBox* combo, std::function<void()> leave) : QObject(combo), leave_(std::move(leave)) {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        leave_();
        return true;
    }

private:
    std::function<void()> leave_;
};
}  // namespace

void ReturnEndsEntry(QComboBox* combo, std::function<void()> leave) { new ReturnLeaves(combo, std::move(leave)); }

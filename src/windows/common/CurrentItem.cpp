/*
 * Keeps one item of a window current, picked by the operator's click, keyboard shortcut or typing
 * in any of its controls, and shows that pick. ItemChoice watches each item's controls through an
 * event filter, maps each control (and a grid's cell area) to its item, and on a pick calls
 * SetCurrent. SetCurrent repaints every mark, moves the command buttons in the tab order to just
 * after the new item's last control, and reports the change through Changed. A pick made by the
 * focus arriving is taken back when an entry that refuses to be left pulls the focus back.
 */
#include "windows/common/CurrentItem.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "windows/common/ControlEvents.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/UnboundGrid.h"

namespace {

// Widget properties that hold whether a mark is highlighted, and the palette and background fill
// it had before, so that unmarking can restore them.
constexpr const char* ShownProperty = "rdsdeskShownAsCurrent";
constexpr const char* PaletteProperty = "rdsdeskPaletteBeforeCurrent";
constexpr const char* FillProperty = "rdsdeskFillBeforeCurrent";

}  // namespace

// Only the operator's own acts pick a control: a mouse press anywhere on it, the focus arriving by
// mouse or by a caption's Alt+letter (not by Tab), the wheel, or a key that changes something.
bool PicksControl(const QWidget* control, const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return true;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    }
    // The wheel over a grid or a list only scrolls it: it shows other rows, and picks none.
    case QEvent::Wheel: return !qobject_cast<const QAbstractScrollArea*>(control);
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Ctrl+PageUp and Ctrl+PageDown reach the control on their way to the tab widget, which
        // shows another tab: they pick nothing, like Tab.
        const bool tabSwitch = (key->modifiers() & Qt::ControlModifier) &&
                               (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        return !IsPassingKey(key) && !tabSwitch;
    }
    default: return false;
    }
}

// A grid shows its own current row; any other mark takes the highlight colours as its background
// and text in the active and inactive colour groups.
void ShowAsCurrent(QWidget* mark, bool current) {
    if (!mark) return;
    if (auto* grid = qobject_cast<UnboundGrid*>(mark)) {
        grid->ShowCurrentRow(current);
        return;
    }
    // Without this early return, a second call with true would save the already highlighted
    // palette, and unmarking would then restore the highlight.
    if (ShownAsCurrent(mark) == current) return;
    if (current) {
        mark->setProperty(PaletteProperty, QVariant::fromValue(mark->palette()));
        mark->setProperty(FillProperty, mark->autoFillBackground());
        QPalette palette = mark->palette();
        const QBrush back = palette.brush(QPalette::Active, QPalette::Highlight);
        const QBrush text = palette.brush(QPalette::Active, QPalette::HighlightedText);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setBrush(group, QPalette::Window, back);
            palette.setBrush(group, QPalette::Base, back);
            palette.setBrush(group, QPalette::WindowText, text);
            palette.setBrush(group, QPalette::Text, text);
        }
        mark->setPalette(palette);
        mark->setAutoFillBackground(true);
    } else {
        mark->setPalette(mark->property(PaletteProperty).value<QPalette>());
        mark->setAutoFillBackground(mark->property(FillProperty).toBool());
    }
    mark->setProperty(ShownProperty, current);
}

bool ShownAsCurrent(const QWidget* mark) {
    if (!mark) return false;
    if (auto* grid = qobject_cast<const UnboundGrid*>(mark)) return grid->CurrentRowShown();
    return mark->property(ShownProperty).toBool();
}

ItemChoice::ItemChoice(QObject* parent) : QObject(parent) {}

// Each watched object maps to exactly one item; watching it again for another item moves it.
void ItemChoice::watch(QObject* object, int item) {
    items_[object] = item;
    object->installEventFilter(this);
    // A control closed before the choice is no longer looked up.
    connect(object, &QObject::destroyed, this, [this](QObject* gone) { items_.erase(gone); });
}

// The last control of the list is where the command buttons follow in the tab order; an empty list
// leaves that place unchanged.
void ItemChoice::Add(int item, const std::vector<QWidget*>& controls) {
    if (!controls.empty()) lastControls_[item] = controls.back();
    for (QWidget* control : controls) {
        watch(control, item);
        // A grid's clicks reach the area that shows its cells.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) watch(area->viewport(), item);
    }
}

// The mark is painted at once, so a mark added after SetCurrent still matches the current item.
void ItemChoice::AddMark(int item, QWidget* mark) {
    marks_.emplace(item, mark);
    ShowAsCurrent(mark, item == current_);
}

void ItemChoice::SetCommands(const std::vector<QWidget*>& commands) {
    commands_.assign(commands.begin(), commands.end());
    putCommandsAfter(current_);
}

// Chains setTabOrder from the item's last control through each command in turn; an item with no
// recorded last control, or one already destroyed, leaves the order as it was.
void ItemChoice::putCommandsAfter(int item) {
    const auto last = lastControls_.find(item);
    if (last == lastControls_.end() || !last->second) return;
    QWidget* before = last->second;
    for (QWidget* command : commands_) {
        if (!command) continue;
        QWidget::setTabOrder(before, command);
        before = command;
    }
}

// Marks are repainted on every call, even for the same item, which also paints any mark whose
// state drifted; the tab order and Changed follow only a real change.
void ItemChoice::SetCurrent(int item) {
    const bool changed = item != current_;
    current_ = item;
    for (const auto& [owner, mark] : marks_) ShowAsCurrent(mark, owner == current_);
    if (changed) putCommandsAfter(item);
    if (changed && Changed) Changed(item);
}

bool ItemChoice::eventFilter(QObject* watched, QEvent* event) {
    const auto found = items_.find(watched);
    if (found != items_.end()) {
        const QWidget* control = qobject_cast<const QWidget*>(watched);
        // The area showing a grid's cells stands for the grid.
        if (control && control->parentWidget() && qobject_cast<const QAbstractScrollArea*>(control->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(control->parentWidget())->viewport() == control)
            control = control->parentWidget();
        // A click on another item while an entry refuses to be left: the entry takes the focus
        // back (before the press arrives here) and the click is dropped, so it picks nothing, and
        // the focus it gave on its way takes back its pick.
        const auto refusedFocus = [](const QWidget* focus) {
            for (const QWidget* w = focus; w; w = w->parentWidget())
                if (HoldsRefusedEntry(w)) return true;
            return false;
        };
        // For example: item 1 is current and its box refuses its entry; a click into item 2's box
        // gives that box the focus, which picks item 2 and remembers 1; the refused box then takes
        // the focus back, this FocusOut arrives, and item 1 is made current again.
        if (event->type() == QEvent::FocusOut && control && control == focusPick_) {
            focusPick_ = nullptr;
            if (refusedFocus(QApplication::focusWidget())) SetCurrent(beforeFocusPick_);
        }
        const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        // A press or key reaching the control confirms the focus pick, so a later loss of focus no
        // longer undoes it.
        if (pressed || event->type() == QEvent::KeyPress) focusPick_ = nullptr;
        const QWidget* focus = control ? control->window()->focusWidget() : nullptr;
        // Only a press that would move the focus is dropped: a press on the refused box itself, or
        // on a control without click focus, still picks.
        const bool dropped = pressed && control && (control->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
                             refusedFocus(focus) && focus != control && !control->isAncestorOf(focus);
        if (control && control->isEnabled() && !dropped && PicksControl(control, event) && found->second != current_) {
            // Only a pick made by the focus arriving can be taken back; a press or key pick is
            // final.
            if (event->type() == QEvent::FocusIn) {
                focusPick_ = const_cast<QWidget*>(control);
                beforeFocusPick_ = current_;
            }
            SetCurrent(found->second);
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "windows/common/RefusedEntry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "windows/common/ProgramMessages.h"

namespace {

constexpr const char* RefusedProperty = "rdsdeskRefusedEntry";

// Swallows the mouse press (and its release) on the control that took the focus from a box
// that refused its entry: the click must not go through. Removes itself once the button is up.
// A grid's or a list's clicks reach the area that shows its rows: the click is dropped there too.
class ClickDropper : public QObject {
public:
    static constexpr const char* Name = "rdsdeskClickDropper";
    explicit ClickDropper(QWidget* target) : QObject(target) {
        setObjectName(Name);
        target->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) {
            viewport_ = area->viewport();
            viewport_->installEventFilter(this);
        }
    }
    // The click is let through after all (the check it was set up for passed).
    void cancel() {
        if (!pressed_) finish(parent());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                pressed_ = true;
                // A modal message shown by the refusal may have taken the release already.
                if (QGuiApplication::mouseButtons() == Qt::NoButton) finish(watched);
                return true;
            case QEvent::MouseMove: return pressed_;
            case QEvent::MouseButtonRelease:
                finish(watched);
                return true;
            default: return false;
        }
    }

private:
    void finish(QObject* watched) {
        watched->removeEventFilter(this);
        parent()->removeEventFilter(this);
        if (viewport_) viewport_->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }
    bool pressed_ = false;
    QPointer<QWidget> viewport_;
};

// The tab pages between the box and its window, outermost first, are put in front.
void BringTabsToFront(QWidget* box) {
    QWidget* page = box;
    for (QWidget* w = box->parentWidget(); w; page = w, w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int index = tabs->indexOf(page);
                if (index >= 0 && tabs->currentIndex() != index && tabs->isTabEnabled(index))
                    tabs->setCurrentIndex(index);
            }
        }
        if (w->isWindow()) break;
    }
}

// True while a tab widget between the box and its window is changing pages: its bar shows the
// new tab already, its page stack still the old page. Putting the box's tab back now would leave
// the bar on the box's tab and the new page on screen, once the change ends.
bool TabsChanging(const QWidget* box) {
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<const QStackedWidget*>(w);
        auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->currentIndex() != tabs->indexOf(stack->currentWidget())) return true;
    }
    return false;
}

// The box's tab in front and the focus in the box, once no tab widget on the way is changing.
void BringBackRefusedBox(QWidget* box) {
    if (TabsChanging(box)) {
        QTimer::singleShot(0, box, [box] {
            if (HoldsRefusedEntry(box) && box->window()->isVisible()) BringBackRefusedBox(box);
        });
        return;
    }
    BringTabsToFront(box);
    box->setFocus(Qt::OtherFocusReason);
}

// A mouse press on another control of the window is taking the focus from the box: its click is
// to be dropped. The dropper set up now, or the one already there; none when no click took it.
ClickDropper* DropTakingClick(QWidget* box) {
    QWidget* taking = QApplication::focusWidget();
    if (!taking || taking == box || box->isAncestorOf(taking) || taking->window() != box->window()) return nullptr;
    if (QObject* existing = taking->findChild<QObject*>(ClickDropper::Name, Qt::FindDirectChildrenOnly))
        return static_cast<ClickDropper*>(existing);
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return nullptr;
    return new ClickDropper(taking);
}

// The control, or the one around it, that holds a refused entry (a grid's cell editor is inside
// its grid); none.
QWidget* HoldingControl(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (HoldsRefusedEntry(w)) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

void HoldRefusedEntry(QWidget* box) {
    if (!box) return;
    box->setProperty(RefusedProperty, true);
    DropTakingClick(box);
    BringBackRefusedBox(box);
}

void ReleaseRefusedEntry(QWidget* box) {
    if (box) box->setProperty(RefusedProperty, false);
}

bool HoldsRefusedEntry(const QWidget* box) { return box && box->property(RefusedProperty).toBool(); }

bool CheckLeavingEntry(QWidget* control, const std::function<bool()>& passes) {
    if (!control) return true;
    // Set up before the check runs: a modal message shown by a refusal takes the mouse release,
    // and the press that follows it must not leave the clicked control half pressed.
    QPointer<ClickDropper> dropper = DropTakingClick(control);
    if (passes()) {
        if (dropper) dropper->cancel();
        ReleaseRefusedEntry(control);
        return true;
    }
    HoldRefusedEntry(control);
    return false;
}

bool CommandMayRun(QWidget* window) {
    if (!window) return true;
    QWidget* focus = window->focusWidget();
    QWidget* holding = HoldingControl(focus);
    if (!holding || !holding->isEnabled()) return true;
    BringTabsToFront(holding);
    if (focus != holding && !focus->isVisible()) focus = holding;
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void RefuseEntry(QWidget* box) {
    // A box left for another tab: its own tab comes back to the front.
    HoldRefusedEntry(box);
    ShowNotAllowed();
}

void RefuseEntry(QWidget* box, const std::string& named) {
    HoldRefusedEntry(box);
    ShowProgramMessage("WARNING! Not Allowed.\n" + named);
}

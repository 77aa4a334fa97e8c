#include "windows/common/RefusedEntry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "windows/common/ProgramMessages.h"

namespace {

constexpr const char* RefusedProperty = "rdsdeskRefusedEntry";

// Swallows the mouse press (and its release) on the control that took the focus from a box
// that refused its entry: the click must not go through. Removes itself once the button is up.
class ClickDropper : public QObject {
public:
    static constexpr const char* Name = "rdsdeskClickDropper";
    explicit ClickDropper(QWidget* target) : QObject(target) {
        setObjectName(Name);
        target->installEventFilter(this);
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
        setObjectName(QString());
        deleteLater();
    }
    bool pressed_ = false;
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

}  // namespace

void HoldRefusedEntry(QWidget* box) {
    if (!box) return;
    box->setProperty(RefusedProperty, true);
    // A mouse press on another control of the window is taking the focus from the box.
    QWidget* taking = QApplication::focusWidget();
    if (taking && taking != box && taking->window() == box->window() &&
        QGuiApplication::mouseButtons() != Qt::NoButton &&
        !taking->findChild<QObject*>(ClickDropper::Name, Qt::FindDirectChildrenOnly))
        new ClickDropper(taking);
    BringTabsToFront(box);
    box->setFocus(Qt::OtherFocusReason);
}

void ReleaseRefusedEntry(QWidget* box) {
    if (box) box->setProperty(RefusedProperty, false);
}

bool HoldsRefusedEntry(const QWidget* box) { return box && box->property(RefusedProperty).toBool(); }

bool CommandMayRun(QWidget* window) {
    if (!window) return true;
    QWidget* focus = window->focusWidget();
    if (!HoldsRefusedEntry(focus) || !focus->isEnabled()) return true;
    BringTabsToFront(focus);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void RefuseEntry(QWidget* box) {
    // A box left for another tab: its own tab comes back to the front.
    HoldRefusedEntry(box);
    ShowNotAllowed();
}

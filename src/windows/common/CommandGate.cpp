#include "windows/common/CommandGate.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "windows/common/FeatureWindow.h"
#include "windows/common/RefusedEntry.h"

namespace {

constexpr const char* GateName = "rdsdeskCommandGate";

// The gate of one control, made once, before any handler of the control is connected (a
// connection's slots run in the order they were made: the gate's judgement comes first).
//
// A plain button is judged when it is pressed (its `clicked`). A check box or radio button changes
// its state before `clicked`, and its `toggled` handlers run then: it is judged at the start of the
// press (`pressed`, which click() and the keyboard's Space raise before the change), and a refused
// press is undone at its `clicked`, the handlers having skipped the change.
class Gate : public QObject {
public:
    static Gate* Of(QAbstractButton* control) {
        if (auto* gate = control->findChild<Gate*>(GateName, Qt::FindDirectChildrenOnly)) return gate;
        return new Gate(control);
    }

    // The current press was refused: the control's handlers do not run.
    bool refused() const { return refused_; }

private:
    explicit Gate(QAbstractButton* control) : QObject(control), control_(control) {
        setObjectName(GateName);
        connect(control, &QAbstractButton::pressed, this, [this] {
            if (control_->isCheckable()) judge();
        });
        connect(control, &QAbstractButton::clicked, this, [this] {
            if (!control_->isCheckable()) {
                judge();
            } else if (refused_) {
                putBack();
            }
        });
        // A press let go outside the control ends without `clicked`: its judgement goes with it.
        connect(control, &QAbstractButton::released, this, [this] {
            if (refused_) QTimer::singleShot(0, this, [this] { refused_ = false; });
        });
    }

    void judge() {
        kept_.clear();
        if (control_->isCheckable()) {
            kept_.push_back({control_, control_->isChecked()});
            // The radio button that a press of this one would turn off.
            if (control_->autoExclusive() && control_->parentWidget())
                for (QAbstractButton* other : control_->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                    if (other != control_ && other->autoExclusive()) kept_.push_back({other, other->isChecked()});
        }
        refused_ = !LeaveBeforeCommand(control_);
    }

    // The states as they were before the refused press, set back without a handler seeing them.
    void putBack() {
        for (const Kept& k : kept_)
            if (k.control && k.on) {
                const QSignalBlocker quiet(k.control.data());
                k.control->setChecked(true);
            }
        for (const Kept& k : kept_)
            if (k.control && !k.on && k.control->isChecked()) {
                const QSignalBlocker quiet(k.control.data());
                // An exclusive radio button cannot be turned off alone: another of its set was
                // turned on above, which turned it off.
                k.control->setChecked(false);
            }
    }

    struct Kept {
        QPointer<QAbstractButton> control;
        bool on;
    };
    QAbstractButton* control_;
    std::vector<Kept> kept_;
    bool refused_ = false;
};

// The gates of the controls a press of `control` may turn off as well (its radio set): their
// handlers skip the change when the press was refused.
bool RefusedPressOn(QAbstractButton* control) {
    if (Gate::Of(control)->refused()) return true;
    if (!control->autoExclusive() || !control->parentWidget()) return false;
    for (QAbstractButton* other : control->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (other != control && other->autoExclusive())
            if (auto* gate = other->findChild<Gate*>(GateName, Qt::FindDirectChildrenOnly); gate && gate->refused())
                return true;
    return false;
}

}  // namespace

bool LeaveBeforeCommand(QWidget* control) {
    if (!control) return true;
    // The box with the focus first: an entry mended since its refusal is taken now, one still
    // refused is named again.
    if (!LeaveFocusedEntry(control, false)) return false;
    if (CommandMayRun(control->window())) return true;
    // A refusal held from before that the step above does not judge (a grid's row refused when a
    // key or a switch tried to leave it): the command must not run, and must not stop silently
    // either. The row is judged again, which says its refusal once, or takes a row mended since.
    if (!LeaveFocusedEntry(control, true)) return false;
    return CommandMayRun(control->window());
}

void OnCommand(QAbstractButton* control, QObject* context, std::function<void()> handler) {
    Gate* gate = Gate::Of(control);
    QObject::connect(control, &QAbstractButton::clicked, context, [gate = QPointer<Gate>(gate), handler = std::move(handler)] {
        if (gate && gate->refused()) return;
        handler();
    });
}

void OnToggled(QAbstractButton* control, QObject* context, std::function<void(bool on)> handler) {
    Gate::Of(control);
    QObject::connect(control, &QAbstractButton::toggled, context,
                     [control = QPointer<QAbstractButton>(control), handler = std::move(handler)](bool on) {
                         if (control && RefusedPressOn(control)) return;
                         handler(on);
                     });
}

void OnCommandNeedingNoEntry(QAbstractButton* control, QObject* context, std::function<void()> handler) {
    QObject::connect(control, &QAbstractButton::clicked, context, [handler = std::move(handler)] { handler(); });
}

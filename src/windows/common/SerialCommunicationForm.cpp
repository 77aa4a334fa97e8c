#include "windows/common/SerialCommunicationForm.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "link/LinkState.h"
#include "texts/LanguageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/WindowTexts.h"

QPointer<SerialCommunicationForm> TheSerialCommunicationForm;

void AdvanceCyclingBar(QProgressBar* bar) {
    if (bar->maximum() <= bar->value())
        bar->setValue(bar->minimum());
    else
        bar->setValue(std::min(bar->value() + CyclingBarStep, bar->maximum()));
}

namespace {
// Starts and stops a timer with the shown and blocked state of the window it watches.
class ShownAndFreeWatch : public QObject {
public:
    ShownAndFreeWatch(QWidget* window, QTimer* timer) : QObject(timer), window_(window), timer_(timer) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
                case QEvent::WindowBlocked: blocked_ = true; break;
                case QEvent::WindowUnblocked: blocked_ = false; break;
                case QEvent::Show:
                case QEvent::Hide: break;
                default: return false;
            }
            // Show and WindowBlocked come in either order when a window appears under a modal one.
            if (window_->isVisible() && !blocked_) {
                if (!timer_->isActive()) timer_->start();
            } else {
                timer_->stop();
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QTimer* timer_;
    bool blocked_ = false;
};
}  // namespace

void RunWhileShownAndFree(QWidget* window, QTimer* timer) { new ShownAndFreeWatch(window, timer); }

void ShowOverOwner(QWidget* window, QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    if (top == window) top = nullptr;
    auto linkToOwner = [&] {
        if (!top) return;
        window->winId();  // the native windows must exist to be linked
        top->winId();
        if (window->windowHandle() && top->windowHandle())
            window->windowHandle()->setTransientParent(top->windowHandle());
    };
    linkToOwner();
    window->adjustSize();
    if (top) window->move(top->frameGeometry().center() - window->rect().center());
    window->show();
    linkToOwner();  // showing may have linked the window elsewhere
    window->raise();
    window->activateWindow();
}

SerialCommunicationForm::SerialCommunicationForm() : QDialog(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("SerialCommunicationForm"));
    setWindowTitle(QStringLiteral("   Serial Communication"));

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Enter must not press the cancel button: only a click, Space or Esc cancel.
    cancelButton->setAutoDefault(false);
    cancelButton->setDefault(false);
    // Cancel only asks the running exchange to stop: it acts on no entry, and must work whatever a box holds.
    OnCommandNeedingNoEntry(cancelButton, this, [this] { cancelExchange(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar);
    layout->addWidget(cancelButton, 0, Qt::AlignHCenter);
    setMinimumWidth(300);

    progressTimer = new QTimer(this);
    progressTimer->setInterval(CyclingBarTickMs);
    connect(progressTimer, &QTimer::timeout, this, &SerialCommunicationForm::progressTimerTick);
    RunWhileShownAndFree(this, progressTimer);

    Form_Load();
}

void SerialCommunicationForm::Form_Load() {
    SetCaptionAndTip(cancelButton, language::CurrentText(language::TextId::MessageEscKey),
                     language::CurrentText(language::TextId::MessageEscTip));
}

void SerialCommunicationForm::progressTimerTick() { AdvanceCyclingBar(progressBar); }

void SerialCommunicationForm::cancelExchange() { AbortRequest = true; }

void SerialCommunicationForm::reject() { AbortRequest = true; }

void SerialCommunicationForm::closeEvent(QCloseEvent* event) {
    const bool allowed = SerialFormMayClose;
    SerialFormMayClose = false;
    if (allowed)
        event->accept();
    else
        event->ignore();
}

void ShowProgress(QWidget* owner) {
    if (!TheSerialCommunicationForm) TheSerialCommunicationForm = new SerialCommunicationForm();
    SerialCommunicationForm* form = TheSerialCommunicationForm;
    ShowOverOwner(form, owner);
    form->cancelButton->setFocus();
}

void CloseProgress() {
    SerialCommunicationForm* form = TheSerialCommunicationForm;
    if (!form) return;  // nothing loaded: no permission is left lying around
    form->hide();
    SerialFormMayClose = true;
    form->close();
    TheSerialCommunicationForm = nullptr;
    delete form;
    // The permission is for this one close only, even if the close event never came.
    SerialFormMayClose = false;
}

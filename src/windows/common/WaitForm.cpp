/*
 * Builds the single wait window (logos, a centred message, and a bar from 0 to 100 with no text)
 * and the free functions that load, show, hide and unload it through the guarded pointer
 * TheWaitForm. The constructor connects a timer whose ticks advance the bar, hands it to
 * RunWhileShownAndFree, and then applies the texts through Form_Load. GetWaitForm creates the
 * window on first use. ReleaseWaitForm deletes it and clears the pointer, so the next GetWaitForm
 * builds a new window.
 */
#include "windows/common/WaitForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "texts/LanguageData.h"
#include "windows/common/Logos.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/common/WindowTexts.h"

// A QPointer becomes null by itself when its window is destroyed, so GetWaitForm and HideWait
// treat a deleted window as not loaded.
QPointer<WaitForm> TheWaitForm;

WaitForm::WaitForm() : QDialog(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("WaitForm"));
    setWindowTitle(QStringLiteral(" Wait"));

    Logos = new LogoSet(this);
    WaitMessage = new QLabel(this);
    WaitMessage->setObjectName(QStringLiteral("WaitMessage"));
    WaitMessage->setAlignment(Qt::AlignCenter);
    WaitBar = new QProgressBar(this);
    WaitBar->setObjectName(QStringLiteral("WaitBar"));
    WaitBar->setRange(0, 100);
    WaitBar->setValue(0);
    WaitBar->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Logos, 0, Qt::AlignHCenter);
    layout->addWidget(WaitMessage);
    layout->addWidget(WaitBar);
    setMinimumWidth(300);

    waitTimer = new QTimer(this);
    waitTimer->setInterval(CyclingBarTickMs);
    connect(waitTimer, &QTimer::timeout, this, &WaitForm::waitTimerTick);
    RunWhileShownAndFree(this, waitTimer);

    Form_Load();
}

void WaitForm::Form_Load() { InitMask(); }

void WaitForm::InitMask() {
    ShowBrandLogos({Logos});
    SetCaption(WaitMessage, language::CurrentText(language::TextId::MessageWaitKey));
}

void WaitForm::waitTimerTick() { AdvanceCyclingBar(WaitBar); }

void WaitForm::reject() {}

WaitForm* GetWaitForm() {
    if (!TheWaitForm) TheWaitForm = new WaitForm();
    return TheWaitForm;
}

void ShowWait(QWidget* owner) { ShowOverOwner(GetWaitForm(), owner); }

void HideWait() {
    if (TheWaitForm) TheWaitForm->hide();
}

void ReleaseWaitForm() {
    // Deleting a null pointer does nothing, so calling this before any load, or twice, is
    // harmless.
    delete TheWaitForm.data();
    TheWaitForm = nullptr;
}

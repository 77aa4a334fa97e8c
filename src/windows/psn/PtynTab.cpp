// The PTYN tab: the name of each programme type, chosen in a list, with the read, send and burst
// commands.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/PtynData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

// The list's own spelling of the 32 types: the number, blanks up to the fifth character, the name.
const char* const PtyItems[32] = {
    "0    No program type or undefined\t", "1    News", "2    Current Affairs", "3    Information", "4    Sport",
    "5    Education", "6    Drama", "7    Culture", "8    Science", "9    Varied", "10  Pop Music",
    "11  Rock Music", "12  M.O.R. Music", "13  Light classics", "14  Serious classics", "15  Other Music",
    "16  Weather", "17  Finance", "18  Children's programs", "19  Social Affairs", "20  Religion",
    "21  Phone-In", "22  Travel", "23  Leisure", "24  Jazz Music", "25  Country Music", "26  National Music",
    "27  Oldies Music", "28  Folk Music", "29  Documentary", "30  Alarm Test\t", "31  Alarm! "};

}  // namespace

void PsnRtPinAfForm::buildPtynTab(QWidget* tab) {
    Text8 = Label(tab, "Text8");
    Text9 = Label(tab, "Text9");
    PtyCombo = new QComboBox(tab);
    PtyCombo->setObjectName("PtyCombo");
    for (const char* item : PtyItems) PtyCombo->addItem(QString::fromLatin1(item));
    PtynText = Box(tab, "PtynText");
    // A programme type name has eight characters, shown as a receiver shows them.
    PtynText->setFont(FixedPitchFont(PtynText->font()));
    FitToCharacters(PtynText, 8);
    ReadPtynCommand = Button(tab, "ReadPtynCommand");
    ReadPtynAllCommand = Button(tab, "ReadPtynAllCommand");
    SendPtynCommand = Button(tab, "SendPtynCommand");
    SendPtynAllCommand = Button(tab, "SendPtynAllCommand");
    SendPtynBurstCommand = Button(tab, "SendPtynBurstCommand");
    auto* grid = new QGridLayout;
    grid->addWidget(Text8, 0, 0);
    grid->addWidget(PtyCombo, 0, 1);
    grid->addWidget(Text9, 1, 0);
    grid->addWidget(PtynText, 1, 1);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ReadPtynCommand, ReadPtynAllCommand, SendPtynCommand, SendPtynAllCommand, SendPtynBurstCommand})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addLayout(grid);
    v->addStretch();
    v->addLayout(buttons);

    connect(PtyCombo, &QComboBox::currentIndexChanged, this, [this] { PtyCombo_Click(); });
    connect(PtynText, &QLineEdit::textChanged, this, [this] { PtynText_Change(); });
    ControlEvents::On(PtynText)->lostFocus = [this] { PtynText_LostFocus(); };
    connect(ReadPtynCommand, &QPushButton::clicked, this, &PsnRtPinAfForm::ReadPtynCommand_Click);
    connect(ReadPtynAllCommand, &QPushButton::clicked, this, &PsnRtPinAfForm::ReadPtynAllCommand_Click);
    connect(SendPtynCommand, &QPushButton::clicked, this, &PsnRtPinAfForm::SendPtynCommand_Click);
    connect(SendPtynAllCommand, &QPushButton::clicked, this, &PsnRtPinAfForm::SendPtynAllCommand_Click);
    connect(SendPtynBurstCommand, &QPushButton::clicked, this, &PsnRtPinAfForm::SendPtynBurstCommand_Click);
}

void PsnRtPinAfForm::PtyCombo_Click() {
    const int selected = PtyCombo->currentIndex();
    if (selected < 0) return;
    ThePtynData->SetCurrentPtyn(uint8_t(selected));
    SetBoxText(PtynText, FromAnsi(ThePtynData->Ptyn(int16_t(selected))));
}

void PsnRtPinAfForm::PtynText_Change() {
    if (PtynText->text().size() <= 8) return;
    PtynText->setText(PtynText->text().left(8));
    storePtynText();
}

void PsnRtPinAfForm::PtynText_LostFocus() { storePtynText(); }

// Stores the name box and shows what was stored: a character the coder's character set lacks
// is stored (and sent) as "?", and the box says so instead of keeping the typed character.
void PsnRtPinAfForm::storePtynText() {
    const uint8_t pty = ThePtynData->CurrentPtyn();
    ThePtynData->SetPtyn(ToAnsi(PtynText->text()), pty);
    SetBoxText(PtynText, FromAnsi(ThePtynData->Ptyn(int16_t(pty))));
}

void PsnRtPinAfForm::ReadPtynCommand_Click() {
    const int pty = PtyCombo->currentIndex();
    if (pty < 0) return;
    RunCoderOperation(this, CoderOp::Read, [&] {
        ThePtynData->GetOneRds(uint8_t(pty));
        SetBoxText(PtynText, FromAnsi(ThePtynData->Ptyn(int16_t(pty))));
    });
}

void PsnRtPinAfForm::ReadPtynAllCommand_Click() {
    const int pty = PtyCombo->currentIndex();
    RunCoderOperation(this, CoderOp::Read, [&] {
        ListOptions o;
        o.resetLastError = false;
        RunList(PtyCombo->count(), [](int i) { ThePtynData->GetOneRds(uint8_t(i)); }, o);
        if (pty >= 0) SetBoxText(PtynText, FromAnsi(ThePtynData->Ptyn(int16_t(pty))));
    });
}

void PsnRtPinAfForm::SendPtynCommand_Click() {
    const int pty = PtyCombo->currentIndex();
    if (pty < 0) return;
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        ThePtynData->SetOneRds(uint8_t(pty));
    });
}

void PsnRtPinAfForm::SendPtynAllCommand_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RunList(PtyCombo->count(), [](int i) { ThePtynData->SetOneRds(uint8_t(i)); }, PausedSendLoop(false));
    });
}

void PsnRtPinAfForm::SendPtynBurstCommand_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, PtyCombo->count(), [](int i) { ThePtynData->SetOneRds(uint8_t(i)); },
                 PausedSendLoop(false));
    });
}

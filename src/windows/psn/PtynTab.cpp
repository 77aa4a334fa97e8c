// The PTYN tab: the name of each programme type, chosen in a list, with the read, send and burst
// commands.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/PtynData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/ControlEvents.h"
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

// Builds the PTYN tab: a list of the 32 programme types and one name box that shows and edits the
// name of the type chosen in that list.
void PsnRtPinAfForm::buildPtynTab(QWidget* tab) {
    ptynPtyLabel = NewLabel(tab, "ptynPtyLabel");
    ptynNameLabel = NewLabel(tab, "ptynNameLabel");
    ptynPtyCombo = new QComboBox(tab);
    ptynPtyCombo->setObjectName("ptynPtyCombo");
    // Items are added in table order, so list index i is programme type i, and the read-all,
    // send-all and burst commands take the list's count (32) as their number of items.
    for (const char* item : PtyItems) ptynPtyCombo->addItem(QString::fromLatin1(item));
    ptynEdit = NewTextBox(tab, "ptynEdit");
    // A programme type name has eight characters, shown as a receiver shows them.
    ptynEdit->setFont(FixedPitchFont(ptynEdit->font()));
    // The box is made just wide enough for the most characters the name field takes.
    FitToCharacters(ptynEdit, int(PtynFields::Name.max));
    ptynReadButton = NewCommandButton(tab, "ptynReadButton");
    ptynReadAllButton = NewCommandButton(tab, "ptynReadAllButton");
    ptynSendButton = NewCommandButton(tab, "ptynSendButton");
    ptynSendAllButton = NewCommandButton(tab, "ptynSendAllButton");
    ptynSendAllBurstButton = NewCommandButton(tab, "ptynSendAllBurstButton");
    auto* grid = new QGridLayout;
    grid->addWidget(ptynPtyLabel, 0, 0);
    grid->addWidget(ptynPtyCombo, 0, 1);
    grid->addWidget(ptynNameLabel, 1, 0);
    grid->addWidget(ptynEdit, 1, 1);
    // The empty third column takes the spare width, so the labels and their controls keep their
    // natural sizes at the left.
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ptynReadButton, ptynReadAllButton, ptynSendButton, ptynSendAllButton, ptynSendAllBurstButton})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addLayout(grid);
    v->addStretch();
    v->addLayout(buttons);

    // Choosing a type makes it the current one and loads its stored name into the box; the box
    // text itself is stored only when the box loses focus.
    connect(ptynPtyCombo, &QComboBox::currentIndexChanged, this, [this] { ptynPtyComboChanged(); });
    ControlEvents::On(ptynEdit)->lostFocus = [this] { ptynEditLostFocus(); };
    // The editor's messages name the current type with two digits, e.g. "PTYN 07" for type 7, or
    // "PTYN 00" while there is no PTYN data.
    fieldeditor::FieldEditor::On(ptynEdit, PtynFields::Name, [] {
        return "PTYN " + QStringLiteral("%1").arg(ThePtynData ? ThePtynData->CurrentPtyn() : 0, 2, 10, QChar('0')).toStdString();
    });
    OnCommand(ptynReadButton, this, [this] { readPtyn(); });
    OnCommand(ptynReadAllButton, this, [this] { readAllPtyn(); });
    OnCommand(ptynSendButton, this, [this] { sendPtyn(); });
    OnCommand(ptynSendAllButton, this, [this] { sendAllPtyn(); });
    OnCommand(ptynSendAllBurstButton, this, [this] { sendAllPtynBurst(); });
}

void PsnRtPinAfForm::ptynPtyComboChanged() {
    const int selected = ptynPtyCombo->currentIndex();
    // An index of -1 (no item chosen) leaves the current type and the box unchanged.
    if (selected < 0) return;
    ThePtynData->SetCurrentPtyn(uint8_t(selected));
    SetBoxText(ptynEdit, FromAnsi(ThePtynData->Ptyn(int16_t(selected))));
}

void PsnRtPinAfForm::ptynEditLostFocus() { storePtynText(); }

// Stores the name box and shows what was stored (its editor lets no character in that the line
// cannot carry).
void PsnRtPinAfForm::storePtynText() {
    // The name is stored under the current type, not the list index, so the box text goes to the
    // type whose name was loaded into it.
    const uint8_t pty = ThePtynData->CurrentPtyn();
    ThePtynData->SetPtyn(ToAnsi(ptynEdit->text()), pty);
    // The box is filled again from the data, so it shows the stored form of the name rather than
    // the text as typed.
    SetBoxText(ptynEdit, FromAnsi(ThePtynData->Ptyn(int16_t(pty))));
}

// Reads one type from the coder and shows the name it now holds; nothing is read while no type is
// chosen.
void PsnRtPinAfForm::readPtyn() {
    const int pty = ptynPtyCombo->currentIndex();
    if (pty < 0) return;
    RunCoderOperation(this, CoderOp::Read, [&] {
        ThePtynData->GetOneRds(uint8_t(pty));
        SetBoxText(ptynEdit, FromAnsi(ThePtynData->Ptyn(int16_t(pty))));
    });
}

void PsnRtPinAfForm::readAllPtyn() {
    // The chosen type is taken before the read, and its name is shown again once all types are
    // read; with no type chosen, the box is left as it is.
    const int pty = ptynPtyCombo->currentIndex();
    RunCoderOperation(this, CoderOp::Read, [&] {
        ListOptions o = Named({}, PtynData::ItemName, ListWork::Read);
        o.resetLastError = false;
        RunList(ptynPtyCombo->count(), [](int i) { ThePtynData->GetOneRds(uint8_t(i)); }, o);
        if (pty >= 0) SetBoxText(ptynEdit, FromAnsi(ThePtynData->Ptyn(int16_t(pty))));
    });
}

void PsnRtPinAfForm::sendPtyn() {
    const int pty = ptynPtyCombo->currentIndex();
    if (pty < 0) return;
    RunCoderOperation(this, CoderOp::Send, [&] {
        // Pending UI events are processed before the single name is sent.
        DoEvents();
        ThePtynData->SetOneRds(uint8_t(pty));
    });
}

void PsnRtPinAfForm::sendAllPtyn() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        // Sends every type in turn; the shared loop options pump events and pause 0.2 s after each
        // item sent without error.
        RunList(ptynPtyCombo->count(), [](int i) { ThePtynData->SetOneRds(uint8_t(i)); },
                Named(PausedSendLoop(false), PtynData::ItemName, ListWork::Send));
    });
}

void PsnRtPinAfForm::sendAllPtynBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        // Sends every type in each burst pass, with the same 0.2 s pause after each item as the
        // send-all loop.
        RunBurst(BurstPasses::BurstCountPlusOne, ptynPtyCombo->count(), [](int i) { ThePtynData->SetOneRds(uint8_t(i)); },
                 Named(PausedSendLoop(false), PtynData::ItemName, ListWork::Send));
    });
}

// The TA EON tab: the traffic-announcement flags of the other networks 0 to 9, read and sent
// for the box last picked or for all of them.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "link/LinkState.h"
#include "records/EonData.h"
#include "records/Records.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/FlagBoxes.h"
#include "windows/common/Logos.h"
#include "windows/common/TabControls.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/EonLiTabSupport.h"

using namespace eonliwin;

// Lays out the TaEonBoxes flag boxes in columns of five, each label to the left of its box: box k
// goes to row k % 5 and grid columns 2 * (k / 5) and one more, so box 7 sits in row 2, columns 2
// and 3. Each box and its label join taEonChoice under k. The choice reports a pick through
// Changed, which stores it in SelectedTaEonList, the box that Read One and Send One act on.
void EonLiForm::buildTaEonTab(QWidget* tab) {
    auto* grid = new QGridLayout;
    taEonChoice = new ItemChoice(this);
    taEonChoice->Changed = [this](int k) { SelectedTaEonList = int16_t(k); };
    for (int k = 0; k < TaEonBoxes; ++k) {
        taEonChecks[k] = NewFlagBox(tab, "taEonChecks");
        taEonLabels[k] = new QLabel(QStringLiteral("TA EON %1").arg(k), tab);
        grid->addWidget(taEonLabels[k], k % 5, 2 * (k / 5));
        grid->addWidget(taEonChecks[k], k % 5, 2 * (k / 5) + 1, Qt::AlignLeft);
        taEonChoice->Add(k, {taEonChecks[k]});
        taEonChoice->AddMark(k, taEonLabels[k]);
        // Every toggle goes through taEonCheckToggled, which paints the box and writes the flag
        // into the record.
        OnToggled(taEonChecks[k], this, [this, k](bool) { taEonCheckToggled(k); });
    }
    taEonReadOneButton = NewCommandButton(tab, "taEonReadOneButton");
    taEonReadAllButton = NewCommandButton(tab, "taEonReadAllButton");
    taEonSendOneButton = NewCommandButton(tab, "taEonSendOneButton");
    taEonSendAllButton = NewCommandButton(tab, "taEonSendAllButton");
    taEonSendAllBurstButton = NewCommandButton(tab, "taEonSendAllBurstButton");
    Logos[TaEonTab] = new LogoSet(tab);
    LayOutTab(tab, grid, {taEonReadOneButton, taEonReadAllButton, taEonSendOneButton, taEonSendAllButton,
              taEonSendAllBurstButton},
              Logos[TaEonTab], TabFields::Keep);
    taEonChoice->SetCommands({taEonReadOneButton, taEonReadAllButton, taEonSendOneButton, taEonSendAllButton,
                              taEonSendAllBurstButton});

    OnCommand(taEonReadOneButton, this, [this] { readSelectedTaEon(); });
    OnCommand(taEonReadAllButton, this, [this] { readAllTaEon(); });
    OnCommand(taEonSendOneButton, this, [this] { sendSelectedTaEon(); });
    OnCommand(taEonSendAllButton, this, [this] { sendAllTaEon(); });
    OnCommand(taEonSendAllBurstButton, this, [this] { sendAllTaEonBurst(); });
}

// The record's list count capped at TaEonBoxes, and zero when there is no EON record. Every loop
// and index test in this tab is bounded by it. For example, if MaxListNum returns 3, only boxes 0
// to 2 are ever set from the record or written into it.
int EonLiForm::taEonNetworks() const {
    const int count = TheEonData ? TheEonData->MaxListNum() : 0;
    return count < TaEonBoxes ? count : TaEonBoxes;
}

// Only the boxes within taEonNetworks are set; any box past the count keeps what it already shows.
void EonLiForm::ShowTaEon() {
    // Each box that changes runs its click handler: colour, and the same flag written back.
    for (int k = 0; k < taEonNetworks(); ++k) SetCheckValue(taEonChecks[k], TheEonData->Ta(int16_t(k)));
}

// PaintByState colours the box and returns whether it is checked. The flag is stored only for a
// box within the record's count, so a box past it can be clicked without touching the record.
void EonLiForm::taEonCheckToggled(int k) {
    const bool on = PaintByState(taEonChecks[k]);
    if (k < taEonNetworks()) TheEonData->SetTa(on, int16_t(k));
}

// The pick is copied before the operation runs and is tested inside it. A pick of -1, or one past
// the count, reads nothing. After a read the box is set from the record's flag.
void EonLiForm::readSelectedTaEon() {
    const int16_t s = SelectedTaEonList;
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (s < 0 || s >= taEonNetworks()) return;
        TheEonData->GetTaRds(s);
        SetCheckValue(taEonChecks[s], TheEonData->Ta(s));
    });
}

void EonLiForm::readAllTaEon() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        // RunList goes through every network in use, naming each item through EonData::ItemName
        // for its messages.
        RunList(
            taEonNetworks(),
            [this](int k) {
                TheEonData->GetTaRds(int16_t(k));
                // Also after a failed read: the box shows the flag the record kept.
                SetCheckValue(taEonChecks[k], TheEonData->Ta(int16_t(k)));
            },
            Named(ListOptions{false, false, 0.0}, EonData::ItemName, ListWork::Read));
    });
}

// The plain TA EON sends switch an announcement at once: they go out without the Satellite
// address test (only the burst makes it).
void EonLiForm::sendSelectedTaEon() {
    const int16_t s = SelectedTaEonList;
    RunCoderOperation(this, CoderOp::Read, [&] {
        // The same bound as the reads: no pick, or a pick past the count, sends nothing.
        if (s < 0 || s >= taEonNetworks()) return;
        TheEonData->SetTaRds(s);
    });
}

void EonLiForm::sendAllTaEon() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(taEonNetworks(), [](int k) { TheEonData->SetTaRds(int16_t(k)); },
                Named(ListOptions{false, false, 0.0}, EonData::ItemName, ListWork::Send));
    });
}

void EonLiForm::sendAllTaEonBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        // Unlike the plain sends, this one runs as a Burst operation. It goes over all networks in
        // use under the BurstCountPlusOne pass rule with the EonLoop list options.
        RunBurst(BurstPasses::BurstCountPlusOne, taEonNetworks(), [](int k) { TheEonData->SetTaRds(int16_t(k)); },
                 Named(EonLoop, EonData::ItemName, ListWork::Send));
    });
}

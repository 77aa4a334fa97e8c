// The TMC system tab: the location table number and service identifier (each moved by its
// spinner, six bits wide) and the four area flags, with read, send and burst.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Platform.h"
#include "records/Records.h"
#include "records/TmcData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/FlagBoxes.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/common/TabControls.h"
#include "windows/network/TdcIhForm.h"
#include "windows/network/TdcIhTabSupport.h"

using namespace tdcihwin;

// Builds the tab's controls, places them in a grid beside the command buttons, and only then hooks
// the handlers, so no handler runs against a half-built tab.
void TdcIhForm::buildTmcSystemTab(QWidget* tab) {
    ltnEdit = new QLineEdit(QStringLiteral("List Nr."), tab);
    ltnEdit->setObjectName("ltnEdit");
    // The box is never typed into: its spinner changes the record and the box is rewritten from
    // the record, so the text always shows the stored value.
    ltnEdit->setReadOnly(true);
    sidEdit = new QLineEdit(QStringLiteral("List Nr."), tab);
    sidEdit->setObjectName("sidEdit");
    sidEdit->setReadOnly(true);
    // Both numbers have two digits.
    FitToCharacters(ltnEdit, 3, QLatin1Char('0'));
    FitToCharacters(sidEdit, 3, QLatin1Char('0'));
    ltnSpinner = new Spinner(tab);
    sidSpinner = new Spinner(tab);
    internationalCheck = NewFlagBox(tab, "internationalCheck");
    nationalCheck = NewFlagBox(tab, "nationalCheck");
    regionalCheck = NewFlagBox(tab, "regionalCheck");
    urbanCheck = NewFlagBox(tab, "urbanCheck");
    ltnSidLabels[0] = new QLabel(QStringLiteral("LTN"), tab);
    ltnSidLabels[1] = new QLabel(QStringLiteral("SID"), tab);
    const char* areaCaptions[4] = {"National", "International", "Regional", "Urban"};
    for (int i = 0; i < 4; ++i) areaLabels[i] = new QLabel(QString::fromLatin1(areaCaptions[i]), tab);
    tmcSystemReadButton = NewCommandButton(tab, "tmcSystemReadButton");
    tmcSystemSendButton = NewCommandButton(tab, "tmcSystemSendButton");
    tmcSystemSendBurstButton = NewCommandButton(tab, "tmcSystemSendBurstButton");
    // The logo set is stored under this tab's slot in Logos and passed to LayOutTab.
    Logos[TmcSystemTab] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    grid->addWidget(ltnSidLabels[0], 0, 0);
    grid->addLayout(BesideSpinner(ltnEdit, ltnSpinner), 0, 1);
    grid->addWidget(ltnSidLabels[1], 1, 0);
    grid->addLayout(BesideSpinner(sidEdit, sidSpinner), 1, 1);
    QCheckBox* flags[4] = {nationalCheck, internationalCheck, regionalCheck, urbanCheck};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(areaLabels[i], 2 + i, 0);
        grid->addWidget(flags[i], 2 + i, 1, Qt::AlignLeft);
    }
    // Column 2 holds no widget and takes all the spare width, so the caption and field columns
    // keep their natural width.
    grid->setColumnStretch(2, 1);
    LayOutTab(tab, grid, {tmcSystemReadButton, tmcSystemSendButton, tmcSystemSendBurstButton},
              Logos[TmcSystemTab], TabFields::Keep);

    // Each spinner reports a signed step to its Change callback, and the handler applies it to the
    // record.
    ltnSpinner->Change = [this](int step) { ltnSpinnerChanged(step); };
    sidSpinner->Change = [this](int step) { sidSpinnerChanged(step); };
    OnToggled(internationalCheck, this, [this](bool) { internationalCheckToggled(); });
    OnToggled(nationalCheck, this, [this](bool) { nationalCheckToggled(); });
    OnToggled(regionalCheck, this, [this](bool) { regionalCheckToggled(); });
    OnToggled(urbanCheck, this, [this](bool) { urbanCheckToggled(); });
    OnCommand(tmcSystemReadButton, this, [this] { readTmcSystem(); });
    OnCommand(tmcSystemSendButton, this, [this] { sendTmcSystem(); });
    OnCommand(tmcSystemSendBurstButton, this, [this] { sendTmcSystemBurst(); });
}

// Rewrites both numbers and all four flags from TheTmcData, so the tab matches the record after a
// read.
void TdcIhForm::ShowTmcSystem() {
    const TmcData& tmc = *TheTmcData;
    SetBoxText(ltnEdit, QString::number(tmc.Ltn()));
    SetBoxText(sidEdit, QString::number(tmc.Sid()));
    SetCheckValue(internationalCheck, tmc.International());
    SetCheckValue(nationalCheck, tmc.National());
    SetCheckValue(regionalCheck, tmc.Regional());
    SetCheckValue(urbanCheck, tmc.Urban());
}

// The record keeps the low six bits: the upper arrow wraps from 63 to 0, the lower from 0 to 63.
void TdcIhForm::ltnSpinnerChanged(int step) {
    TmcData& tmc = *TheTmcData;
    // A step of 0 leaves the record as it is but still refreshes the box. The sum is cast to
    // uint8_t before SetLtn, so from 0 a step of -1 arrives as 255, and the box then shows
    // whatever Ltn() returns afterwards rather than the raw sum.
    if (step != 0) tmc.SetLtn(uint8_t(tmc.Ltn() + step));
    SetBoxText(ltnEdit, QString::number(tmc.Ltn()));
}

void TdcIhForm::sidSpinnerChanged(int step) {
    TmcData& tmc = *TheTmcData;
    // Same as the LTN spinner: cast to uint8_t, stored, then shown as the record returns it.
    if (step != 0) tmc.SetSid(uint8_t(tmc.Sid() + step));
    SetBoxText(sidEdit, QString::number(tmc.Sid()));
}

// Each flag handler stores only its own flag, as the value PaintByState returns for that box.
void TdcIhForm::internationalCheckToggled() { TheTmcData->SetInternational(PaintByState(internationalCheck)); }

void TdcIhForm::nationalCheckToggled() { TheTmcData->SetNational(PaintByState(nationalCheck)); }

void TdcIhForm::regionalCheckToggled() { TheTmcData->SetRegional(PaintByState(regionalCheck)); }

void TdcIhForm::urbanCheckToggled() { TheTmcData->SetUrban(PaintByState(urbanCheck)); }

void TdcIhForm::readTmcSystem() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        // The read comes first and the tab is redrawn afterwards, so the boxes show what came back
        // from the coder.
        TheTmcData->GetOneSystemRds();
        ShowTmcSystem();
    });
}

void TdcIhForm::sendTmcSystem() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheTmcData->SetOneSystemRds();
    });
}

void TdcIhForm::sendTmcSystemBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        // A single item is sent, and the lambda ignores its index: each pass sends the whole
        // system record once.
        RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { TheTmcData->SetOneSystemRds(); }, TmcSends);
    });
}

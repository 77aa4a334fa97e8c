// The linkage information tab: the linkage actuator, extended generic and international linkage
// flags and the linkage set number (three hexadecimal digits), with read, send and burst.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/LiData.h"
#include "records/Records.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/FlagBoxes.h"
#include "windows/common/Logos.h"
#include "windows/common/TabControls.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/EonLiTabSupport.h"

using namespace eonliwin;

// Builds the controls, puts caption i beside field i in grid rows 0 to 3, then connects the
// handlers; the captions and fields arrays must stay in the same order, since the loop pairs them
// by index.
void EonLiForm::buildLiTab(QWidget* tab) {
    liLaCheck = NewFlagBox(tab, "liLaCheck");
    liEgiCheck = NewFlagBox(tab, "liEgiCheck");
    liIlCheck = NewFlagBox(tab, "liIlCheck");
    liLsnEdit = NewTextBox(tab, "liLsnEdit");
    FitToCharacters(liLsnEdit, 5, QLatin1Char('0'));  // a linkage set number up to 4095
    const char* liCaptions[4] = {"Linkage Actuator", "Extended Generic Indicator", "International Linkage",
                            "Linkage Set Number"};
    for (int i = 0; i < 4; ++i) liLabels[i] = new QLabel(QString::fromLatin1(liCaptions[i]), tab);
    liReadButton = NewCommandButton(tab, "liReadButton");
    liSendButton = NewCommandButton(tab, "liSendButton");
    liSendBurstButton = NewCommandButton(tab, "liSendBurstButton");
    Logos[LiTab] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    QWidget* fields[4] = {liLaCheck, liEgiCheck, liIlCheck, liLsnEdit};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(liLabels[i], i, 0);
        grid->addWidget(fields[i], i, 1, Qt::AlignLeft);
    }
    // Keep lets the grid stay at its own size, with a stretch beneath it, so the command buttons
    // and logos sit at the bottom of the tab.
    LayOutTab(tab, grid, {liReadButton, liSendButton, liSendBurstButton}, Logos[LiTab], TabFields::Keep);

    // The toggled value is ignored: each handler reads the box's state through PaintByState, which
    // repaints the box green or red and hands that state to the record.
    OnToggled(liLaCheck, this, [this](bool) { liLaCheckToggled(); });
    OnToggled(liEgiCheck, this, [this](bool) { liEgiCheckToggled(); });
    OnToggled(liIlCheck, this, [this](bool) { liIlCheckToggled(); });
    ControlEvents* lsn = ControlEvents::On(liLsnEdit);
    // The key code passes through HexBoxKey, which may set it to 0 to drop the key or to another
    // character to type instead.
    lsn->keyPress = [this](int& key) { liLsnEditKeyPress(key); };
    lsn->lostFocus = [this] { liLsnEditLostFocus(); };
    // The field editor is bound to the same LiFields::Lsn field as the key and lost-focus
    // handlers, with "LI" as its name.
    fieldeditor::FieldEditor::On(liLsnEdit, LiFields::Lsn, [] { return std::string("LI"); });
    OnCommand(liReadButton, this, [this] { readLi(); });
    OnCommand(liSendButton, this, [this] { sendLi(); });
    OnCommand(liSendBurstButton, this, [this] { sendLiBurst(); });
}

// Copies the record into the controls; SetCheckValue toggles a box only when its state differs, so
// only a changed flag runs its handler, repaints and writes the same value back.
void EonLiForm::ShowLi() {
    const LiData& li = *TheLiData;
    SetCheckValue(liLaCheck, li.La());
    SetCheckValue(liEgiCheck, li.Egi());
    SetCheckValue(liIlCheck, li.Il());
    ShowStoredValue(liLsnEdit, HexText(li.Lsn(), LiFields::Lsn.width));
}

void EonLiForm::liLaCheckToggled() { TheLiData->SetLa(PaintByState(liLaCheck)); }

void EonLiForm::liEgiCheckToggled() { TheLiData->SetEgi(PaintByState(liEgiCheck)); }

void EonLiForm::liIlCheckToggled() { TheLiData->SetIl(PaintByState(liIlCheck)); }

void EonLiForm::liLsnEditKeyPress(int& keyAscii) { HexBoxKey(liLsnEdit, LiFields::Lsn.width, keyAscii); }

bool EonLiForm::liLsnEditLostFocus() {
    // The narrowing to int16_t keeps every value three hexadecimal digits can hold, at most 4095.
    return LeaveHexBox(liLsnEdit, "LI", LiFields::Lsn, [](int32_t lsn) { TheLiData->SetLsn(int16_t(lsn)); });
}

void EonLiForm::readLi() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        // The record is read before ShowLi, so the controls show the freshly read values.
        TheLiData->GetOneRds();
        ShowLi();
    });
}

void EonLiForm::sendLi() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheLiData->SetOneRds();
    });
}

void EonLiForm::sendLiBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        // Each pass sends the same record, so the pass number the lambda receives is ignored.
        RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { TheLiData->SetOneRds(); }, EonLoop);
    });
}

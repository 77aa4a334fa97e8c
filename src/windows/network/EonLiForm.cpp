/*
 * Builds the other-network window and runs its load. The constructor creates the EON, LI and TA
 * EON pages and lays them out. It makes closing run each edit box's focus-loss check, so a
 * half-typed entry is checked or stored before the window goes. It also shows the TA flags again
 * whenever a tab comes to the front. Form_Load sets the buttons by link mode, shows the list
 * entry, the linkage information and the TA boxes, shows the window and then applies the language
 * texts. The one instance is held in a guarded pointer.
 */
#include "windows/network/EonLiForm.h"

#include <QPointer>
#include <QVBoxLayout>

#include "records/EonData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/TabControls.h"

const char* const EonLiForm::Caption = "Enhanced Other Network - Linkage Information";

namespace {

// QPointer clears itself when the window is destroyed, so a deleted window is never handed out.
QPointer<EonLiForm> instance;

}  // namespace

// Gives nullptr once the window has been destroyed and never creates one.
EonLiForm* OpenEonLiForm() { return instance.data(); }

void ShowEonLiForm() {
    // Load runs on every press, so a window that is already open also refreshes its entry, flags
    // and texts.
    EonLiForm* form = FeatureWindowInstance(instance);
    form->Form_Load();
}

EonLiForm::EonLiForm() {
    setObjectName("EonLiForm");
    setWindowTitle(QString::fromLatin1(Caption));
    // The pages come back in the order of these names, so indices 0, 1 and 2 match EonTab, LiTab
    // and TaEonTab.
    const std::vector<QWidget*> tabs = NewTabPages(tabWidget, this, {"EON", "LI", "TA EON"});
    buildEonTab(tabs[EonTab]);
    buildLiTab(tabs[LiTab]);
    buildTaEonTab(tabs[TaEonTab]);
    auto* top = new QVBoxLayout(this);
    top->addWidget(tabWidget);
    resize(820, 520);

    // Closing checks and stores the box being typed in as leaving it would.
    StoreOnClose(eonPiEdit, [this] { return eonPiEditLostFocus(); });
    StoreOnClose(eonPinEdit, [this] { return eonPinEditLostFocus(); });
    // Capturing k by value gives each lambda its own box index after the loop has moved on.
    for (int k = 0; k < int(eonAfAEdits.size()); ++k)
        StoreOnClose(eonAfAEdits[k], [this, k] { return eonAfAEditLostFocus(k); });
    for (int k = 0; k < int(eonAfBEdits.size()); ++k)
        StoreOnClose(eonAfBEdits[k], [this, k] { return eonAfBEditLostFocus(k); });
    StoreOnClose(liLsnEdit, [this] { return liLsnEditLostFocus(); });

    connect(tabWidget, &QTabWidget::currentChanged, this, &EonLiForm::tabShown);
}

void EonLiForm::tabShown(int index) {
    // The EON and TA EON tabs edit the same TA flags: each shows the record's when it comes back.
    if (index == TaEonTab) ShowTaEon();
    if (index == EonTab) ShowEonTa();
}

void EonLiForm::Form_Load() {
    // 1. Reads only without Satellite, bursts only with it; every send in both modes.
    EnableByLinkMode({eonReadOneButton, eonReadAllButton, liReadButton, taEonReadOneButton, taEonReadAllButton},
                     {eonSendAllBurstButton, liSendBurstButton, taEonSendAllBurstButton});
    // 2-4.
    eonListSpinner->setValue(Spinner::Rest);
    ShowEonList();
    ShowLi();
    // 5. No TA EON box selected; boxes of networks the record does not have stay unusable.
    taEonChoice->SetCurrent(-1);
    // With a record of 4 networks, boxes 0 to 3 stay usable and boxes 4 to 9 are disabled.
    for (int k = 0; k < TaEonBoxes; ++k) taEonChecks[k]->setEnabled(k < taEonNetworks());
    // The TA EON boxes show the stored flags, so that what Send All Lists sends is on screen.
    ShowTaEon();
    // 6-7.
    ShowOverMainWindow();
    // 8.
    ApplyLanguageTexts();
}

void EonLiForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2]});

    SetCaption(eonAfLabels[6], UI_TEXT(EonAfAKey));
    // The four method B FM rows share one caption, which is set on labels 1 to 4.
    for (int i = 1; i <= 4; ++i) SetCaption(eonAfLabels[i], UI_TEXT(EonAfBKey));
    SetCaption(eonAfLabels[5], UI_TEXT(EonAfBAMKey));
    SetCaption(eonFieldLabels[1], UI_TEXT(EonEnableKey));
    SetTip(eonListEdit, UI_TEXT(EonListNrTip));
    SetTip(eonPsnEdit, UI_TEXT(EonPsnTip));
    for (QLineEdit* box : eonAfAEdits) SetTip(box, UI_TEXT(EonAfATip));
    // The ten method B boxes pair up as five rows. Even boxes 0, 2, 4, 6 and 8 take the
    // main-frequency tip, odd boxes 1, 3, 5 and 7 take the other, and box 9, the second of the AM
    // row, takes the AM tip.
    for (int k = 0; k <= 8; k += 2) SetTip(eonAfBEdits[k], UI_TEXT(EonAfBMainTip));
    for (int k = 1; k <= 7; k += 2) SetTip(eonAfBEdits[k], UI_TEXT(EonAfBTip));
    SetTip(eonAfBEdits[9], UI_TEXT(EonAfBAMTip));
    SetTip(eonPtyCombo, UI_TEXT(EonPtyTip));
    SetTip(eonPinEdit, UI_TEXT(EonPinTip));
    SetTip(eonPiEdit, UI_TEXT(EonPiTip));
    SetCaptionAndTip(eonReadOneButton, UI_TEXT(EonReadOneListKey), UI_TEXT(EonReadOneListTip));
    SetCaptionAndTip(eonReadAllButton, UI_TEXT(EonReadAllListKey), UI_TEXT(EonReadAllListTip));
    SetCaptionAndTip(eonSendOneButton, UI_TEXT(EonSendOneListKey), UI_TEXT(EonSendOneListTip));
    SetCaptionAndTip(eonSendAllButton, UI_TEXT(EonSendAllListKey), UI_TEXT(EonSendAllListTip));
    SetCaptionAndTip(eonSendAllBurstButton, UI_TEXT(EonSendAllBurstKey), UI_TEXT(EonSendAllBurstTip));

    SetCaption(liLabels[0], UI_TEXT(LiLaKey));
    SetCaption(liLabels[1], UI_TEXT(LiEgiKey));
    SetCaption(liLabels[2], UI_TEXT(LiIlKey));
    SetCaption(liLabels[3], UI_TEXT(LiLsnKey));
    SetCaptionAndTip(liReadButton, UI_TEXT(LiReadKey), UI_TEXT(LiReadTip));
    SetCaptionAndTip(liSendButton, UI_TEXT(LiSendKey), UI_TEXT(LiSendTip));
    SetCaptionAndTip(liSendBurstButton, UI_TEXT(LiSendBurstKey), UI_TEXT(LiSendBurstTip));

    SetCaptionAndTip(taEonReadOneButton, UI_TEXT(TaEonReadOneKey), UI_TEXT(TaEonReadOneTip));
    SetCaptionAndTip(taEonReadAllButton, UI_TEXT(TaEonReadAllKey), UI_TEXT(TaEonReadAllTip));
    SetCaptionAndTip(taEonSendOneButton, UI_TEXT(TaEonSendOneKey), UI_TEXT(TaEonSendOneTip));
    SetCaptionAndTip(taEonSendAllButton, UI_TEXT(TaEonSendAllListKey), UI_TEXT(TaEonSendAllListTip));
    SetCaptionAndTip(taEonSendAllBurstButton, UI_TEXT(TaEonSendAllBurstKey), UI_TEXT(TaEonSendAllBurstTip));
}

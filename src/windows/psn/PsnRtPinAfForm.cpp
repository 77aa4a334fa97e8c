#include "windows/psn/PsnRtPinAfForm.h"

#include <QPointer>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "platform/qt/QtDialogs.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/Records.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowTexts.h"
#include "windows/network/NetworkControls.h"
#include "windows/psn/PsnTabSupport.h"

const char* const PsnRtPinAfForm::Caption =
    " Program Service Name - Program Identifier - P. I. N. - Alternative Frequency";

namespace {

QPointer<PsnRtPinAfForm> instance;

// The window's programme type names, loaded at the first opening of a run and kept afterwards.
struct PtyNameTable {
    bool loaded = false;  // the first-load flag
    std::array<QString, 32> names;
};

void LoadPtyNames(std::array<QString, 32>& names) {
    static const char* const texts[32] = {
        "No program type or undefined", "News", "Current Affairs", "Information", "Sport", "Education", "Drama",
        "Culture", "Science", "Varied", "Pop Music", "Rock Music", "M.O.R.Music", "Light classics",
        "Serious classics", "Other Music", "Weather", "Finance", "Children 's programs", "Social Affairs",
        "Religion", "Phone-In", "Travel", "Leisure", "Jazz Music", "Country Music", "National Music",
        "Oldies Music", "Folk Music", "Documentary", "Alarm Test", "Alarm"};
    for (int i = 0; i < 32; ++i) names[i] = QString::fromLatin1(texts[i]);
}

}  // namespace

const std::array<QString, 32>& PsnRtPinAfForm::PtyNames() {
    PtyNameTable& table = KeptState<PtyNameTable>();
    if (!table.loaded) {
        LoadPtyNames(table.names);
        table.loaded = true;
    }
    return table.names;
}

PsnRtPinAfForm* OpenPsnRtPinAfForm() { return instance.data(); }

void ShowPsnRtPinAfForm() {
    PsnRtPinAfForm* form = FeatureWindowInstance(instance);
    form->Form_Load();
    form->SSTab1->setCurrentIndex(PsnRtPinAfForm::PsnTab);
    // Both spinners come to rest: that fills the method B list number and boxes, the page box
    // and the PSN grid.
    form->VScroll1_Change(0);
    form->PageNumberScroll_Change(0);
    form->ShowOverMainWindow();
}

PsnRtPinAfForm::PsnRtPinAfForm() {
    setObjectName("PsnRtPinAfForm");
    setWindowTitle(QString::fromLatin1(Caption));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    const char* captions[7] = {"PSN", "RT", "PIN", "AF Method A", "AF Method B", "PTYN", "PSN Plan"};
    QWidget* tabs[7];
    for (int i = 0; i < 7; ++i) {
        tabs[i] = new QWidget;
        SSTab1->addTab(tabs[i], QString::fromLatin1(captions[i]));
    }
    buildPsnTab(tabs[PsnTab]);
    buildRtTab(tabs[RtTab]);
    buildPinTab(tabs[PinTab]);
    buildAfATab(tabs[AfATab]);
    buildAfBTab(tabs[AfBTab]);
    buildPtynTab(tabs[PtynTab]);
    buildPsnPlanTab(tabs[PsnPlanTab]);
    for (int i = 0; i < 7; ++i) {
        Logos[i] = new LogoSet(tabs[i]);
        if (auto* v = qobject_cast<QVBoxLayout*>(tabs[i]->layout())) v->addWidget(Logos[i]);
    }
    auto* top = new QVBoxLayout(this);
    top->addWidget(SSTab1);
    resize(900, 600);

    // Closing stores what is still being typed as leaving the box would: a frequency that differs
    // from the stored one (checked first), the method B list description being typed, and the
    // programme type name in its box.
    for (int i = 0; i < AfABoxes; ++i)
        StoreOnClose(Text39[i], [this, i] { return Text39_LostFocus(i); },
                     [this, i] { return Text39[i]->isEnabled() && Text39[i]->text() != afAShown(i); });
    for (int k = 0; k < AfBBoxes; ++k)
        StoreOnClose(Text2[k], [this, k] { return Text2_LostFocus(k); },
                     [this, k] { return Text2[k]->text() != afBShown(k); });
    StoreOnClose(Combo2, [this] {
        Combo2_LostFocus();
        return true;
    });
    StoreOnClose(PtynText, [this] {
        PtynText_LostFocus();
        return true;
    }, [] { return true; });
}

bool PsnRtPinAfForm::PageMode() const { return TheConfigData && TheConfigData->PsnPagesEnable(); }

void PsnRtPinAfForm::Form_Load() {
    // 1. The programme type names (first load of the run only).
    const auto& names = PtyNames();
    // 2-3. The PIN chooser, closed.
    PinComboOpen = false;
    Combo1->clear();
    for (const QString& n : names) Combo1->addItem(n);
    Combo1->hide();
    // 4. The method B descriptions, item i for list i.
    Combo2->clear();
    for (int16_t list = 0; list < TheAfBData->MaxAfBListNum(); ++list)
        Combo2->addItem(FromAnsi(TheAfBData->Descr(list)));
    // 5. Method A boxes, enabled by the offset count.
    for (int i = 0; i < TheAfAData->GetMaxAfNum(); ++i) ShowAfAFreq(i);
    EnableAfABoxes();
    // 6. The current method B list.
    ShowAfBList();
    // 7. Page controls only in page mode.
    const bool pages = PageMode();
    for (QWidget* w : std::initializer_list<QWidget*>{PageNumberText, PageNumberScroll, ReadPsnActiveButton,
                                                      SendPsnActiveButton, SendPsnActiveBurstButton, Text10})
        w->setVisible(pages);
    // 8. Reads only without Satellite, bursts only with it.
    EnableByLinkMode({Command19, Command20, ReadPsnActiveButton, Command9, Command22, Command6, Command23, Command13,
                      Command4, Command5, ReadPtynCommand, ReadPtynAllCommand, ReadPlanCommand, ReadAllPlanCommand},
                     {Command18, SendPsnActiveBurstButton, Command10, Command7, Command12, Command3,
                      SendPtynBurstCommand, SendBurstPlanCommand});
    // 9. Tabs by the feature settings.
    SSTab1->setTabEnabled(AfATab, TheConfigData->AfMethodA());
    SSTab1->setTabEnabled(AfBTab, !TheConfigData->AfMethodA());
    SSTab1->setTabEnabled(PtynTab, TheConfigData->PtynEnable());
    SSTab1->setTabEnabled(PsnPlanTab, TheConfigData->PsnPlanEnable());
    // 10. The current list's description.
    Combo2->setEditText(FromAnsi(TheAfBData->Descr(TheAfBData->CurrentAfBListNum())));
    // 11. The programme type name chosen last.
    const int pty = ThePtynData->CurrentPtyn();
    if (pty < PtyCombo->count()) PtyCombo->setCurrentIndex(pty);
    PtyCombo_Click();
    // 12. The scrolling-name settings of the shown list.
    inScrollChange_ = true;  // the boxes are filled, not typed: nothing to store or cut yet
    if (pages) {
        Text12->setText(QString::number(ThePsnPageData->ScrollFrom()));
        Text13->setText(QString::number(ThePsnPageData->ScrollTo()));
        Text14->setText(QString::number(ThePsnPageData->ScrollTime()));
    } else {
        Text12->setText(QString::number(ThePsnData->ScrollFrom()));
        Text13->setText(QString::number(ThePsnData->ScrollTo()));
        Text14->setText(QString::number(ThePsnData->ScrollTime()));
    }
    inScrollChange_ = false;
    // The grids show their records (the PSN grid is filled when the page spinner comes to rest).
    DBGrid3->Refresh();
    DBGrid4->Refresh();
    PsnPlanDBGrid->Refresh();
    // 13.
    ApplyLanguageTexts();
}

bool PsnRtPinAfForm::Form_QueryUnload() {
    if (PinComboOpen) Combo1_LostFocus();
    for (int i = 0; i < TheAfAData->GetMaxAfNum(); ++i) {
        if (IsValidAfAFreq(Text39[i]->text())) continue;
        ShowNotAllowed();
        if (SSTab1->isTabEnabled(AfATab)) SSTab1->setCurrentIndex(AfATab);
        if (Text39[i]->isEnabled()) Text39[i]->setFocus();
        return false;
    }
    return true;
}

void PsnRtPinAfForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2], Logos[3], Logos[4], Logos[5], Logos[6]});

    // PSN
    SetCaption(Text10, UI_TEXT(PsnPageKey));
    SetTip(PageNumberText, UI_TEXT(PsnPageTip));
    SetCaption(Text15, UI_TEXT(PsnScrollText));
    SetTip(Text11, UI_TEXT(PsnScrollTextTip));
    SetCaptionAndTip(Command19, UI_TEXT(PsnReadOneKey), UI_TEXT(PsnReadOneTip));
    SetCaptionAndTip(Command20, UI_TEXT(PsnReadAllKey), UI_TEXT(PsnReadAllTip));
    SetCaptionAndTip(Command17, UI_TEXT(PsnSendOneKey), UI_TEXT(PsnSendOneTip));
    SetCaptionAndTip(Command16, UI_TEXT(PsnSendAllKey), UI_TEXT(PsnSendAllTip));
    SetCaptionAndTip(Command18, UI_TEXT(PsnSendAllBurstKey), UI_TEXT(PsnSendAllBurstTip));
    SetCaptionAndTip(ReadPsnActiveButton, UI_TEXT(PsnReadActiveKey), UI_TEXT(PsnReadActiveTip));
    SetCaptionAndTip(SendPsnActiveButton, UI_TEXT(PsnSendActiveKey), UI_TEXT(PsnSendActiveTip));
    SetCaptionAndTip(SendPsnActiveBurstButton, UI_TEXT(PsnSendActiveBurstKey), UI_TEXT(PsnSendActiveBurstTip));
    // RT
    SetCaptionAndTip(Command9, UI_TEXT(RtReadKey), UI_TEXT(RtReadTip));
    SetCaptionAndTip(Command22, UI_TEXT(RtReadAllKey), UI_TEXT(RtReadAllTip));
    SetCaptionAndTip(Command14, UI_TEXT(RtSendOneKey), UI_TEXT(RtSendOneTip));
    SetCaptionAndTip(Command21, UI_TEXT(RtSendAllKey), UI_TEXT(RtSendAllTip));
    SetCaptionAndTip(Command10, UI_TEXT(RtSendAllBurstKey), UI_TEXT(RtSendAllBurstTip));
    // PIN
    SetCaptionAndTip(Command6, UI_TEXT(PinReadKey), UI_TEXT(PinReadTip));
    SetCaptionAndTip(Command23, UI_TEXT(PinReadAllKey), UI_TEXT(PinReadAllTip));
    SetCaptionAndTip(Command8, UI_TEXT(PinSendOneKey), UI_TEXT(PinSendOneTip));
    SetCaptionAndTip(Command15, UI_TEXT(PinSendAllKey), UI_TEXT(PinSendAllTip));
    SetCaptionAndTip(Command7, UI_TEXT(PinSendAllBurstKey), UI_TEXT(PinSendAllBurstTip));
    // AF method A: box i takes the tool tip whose two digits are i.
    SetCaption(Text7, UI_TEXT(AFAAltFreqKey));
    for (int i = 0; i < AfABoxes; ++i)
        SetTip(Text39[i], language::CurrentText(
                              language::TextId(int(language::TextId::AFAAltFreq00Tip) + i)));
    SetCaptionAndTip(Command13, UI_TEXT(AFAReadKey), UI_TEXT(AFAReadTip));
    SetCaptionAndTip(Command11, UI_TEXT(AFASendKey), UI_TEXT(AFASendTip));
    SetCaptionAndTip(Command12, UI_TEXT(AFASendBurstKey), UI_TEXT(AFASendBurstTip));
    // AF method B
    SetCaption(Text3, UI_TEXT(AFBListNrKey));
    SetTip(Text1, UI_TEXT(AFBListNrTip));
    SetCaption(Text4, UI_TEXT(AFBDescriptionKey));
    SetTip(Combo2, UI_TEXT(AFBDescriptionTip));
    SetCaption(Text6, UI_TEXT(AFBMainFreqKey));
    SetCaption(Text5, UI_TEXT(AFBAltFreqKey));
    for (int k = 0; k < AfBBoxes; ++k)
        SetTip(Text2[k], language::CurrentText(language::TextId(int(language::TextId::AFBFreq00Tip) + k)));
    SetCaptionAndTip(Command4, UI_TEXT(AFBReadKey), UI_TEXT(AFBReadTip));
    SetCaptionAndTip(Command5, UI_TEXT(AFBReadAllKey), UI_TEXT(AFBReadAllTip));
    SetCaptionAndTip(Command2, UI_TEXT(AFBSendOneListKey), UI_TEXT(AFBSendOneListTip));
    SetCaptionAndTip(Command1, UI_TEXT(AFBSendAllListKey), UI_TEXT(AFBSendAllListTip));
    SetCaptionAndTip(Command3, UI_TEXT(AFBSendAllBurstKey), UI_TEXT(AFBSendAllBurstTip));
    // PTYN
    SetCaption(Text8, UI_TEXT(PtynPtyKey));
    SetTip(PtyCombo, UI_TEXT(PtynPtyTip));
    SetCaption(Text9, UI_TEXT(PtynPtyNameKey));
    SetTip(PtynText, UI_TEXT(PtynPtyNameTip));
    SetCaptionAndTip(ReadPtynCommand, UI_TEXT(PtynReadOneKey), UI_TEXT(PtynReadOneTip));
    SetCaptionAndTip(ReadPtynAllCommand, UI_TEXT(PtynReadAllKey), UI_TEXT(PtynReadAllTip));
    SetCaptionAndTip(SendPtynCommand, UI_TEXT(PtynSendOneKey), UI_TEXT(PtynSendOneTip));
    SetCaptionAndTip(SendPtynAllCommand, UI_TEXT(PtynSendAllKey), UI_TEXT(PtynSendAllTip));
    SetCaptionAndTip(SendPtynBurstCommand, UI_TEXT(PtynSendAllBurstKey), UI_TEXT(PtynSendAllBurstTip));
    // PSN plan
    SetCaptionAndTip(ReadPlanCommand, UI_TEXT(PsnPlanReadOneKey), UI_TEXT(PsnPlanReadOneTip));
    SetCaptionAndTip(ReadAllPlanCommand, UI_TEXT(PsnPlanReadAllKey), UI_TEXT(PsnPlanReadAllTip));
    SetCaptionAndTip(SendPlanCommand, UI_TEXT(PsnPlanSendOneListKey), UI_TEXT(PsnPlanSendOneListTip));
    SetCaptionAndTip(SendAllPlanCommand, UI_TEXT(PsnPlanSendAllListKey), UI_TEXT(PsnPlanSendAllListTip));
    SetCaptionAndTip(SendBurstPlanCommand, UI_TEXT(PsnPlanSendAllBurstKey), UI_TEXT(PsnPlanSendAllBurstTip));
}

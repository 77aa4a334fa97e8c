/*
 * Builds and runs the single tabbed window for programme service names, radiotexts, programme item
 * numbers, alternative frequencies (method A or B), programme type names and the PSN plan. The
 * constructor builds the seven tab pages in the order of the Tab enum, gives each page a logo set
 * and registers what is stored when the window closes with a box still being edited.
 * ShowPsnRtPinAfForm gets the window, runs Form_Load to fill every control from the records and
 * settings, and then rests both spinners so that the method B list and the PSN grid are filled
 * before the window appears. Form_QueryUnload is the close check, and ApplyLanguageTexts sets
 * every caption and tip at the end of each load.
 */
#include "windows/psn/PsnRtPinAfForm.h"

#include <QPointer>
#include <QVBoxLayout>

#include "platform/qt/AnsiText.h"
#include "records/AfAData.h"
#include "records/FrequencyChannels.h"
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
#include "windows/common/RefusedEntry.h"
#include "windows/common/TabControls.h"
#include "windows/psn/PsnTabSupport.h"

// Window title, set once in the constructor.
const char* const PsnRtPinAfForm::Caption =
    " Program Service Name - Program Identifier - P. I. N. - Alternative Frequency";

namespace {

// QPointer turns null by itself when the window is destroyed, so OpenPsnRtPinAfForm then returns
// nullptr without any extra bookkeeping.
QPointer<PsnRtPinAfForm> instance;

// The window's programme type names, loaded at the first opening of a run and kept afterwards.
struct PtyNameTable {
    bool loaded = false;  // the first-load flag
    // Indexed by PTY code, 0 to 31.
    std::array<QString, 32> names;
};

// Fills the names in PTY code order, so entry i is the name for code i, converted from Latin-1.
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

// The table lives in kept state, so it is loaded on the first call only and later calls return the
// same array.
const std::array<QString, 32>& PsnRtPinAfForm::PtyNames() {
    PtyNameTable& table = KeptState<PtyNameTable>();
    if (!table.loaded) {
        LoadPtyNames(table.names);
        table.loaded = true;
    }
    return table.names;
}

// Null while no window exists.
PsnRtPinAfForm* OpenPsnRtPinAfForm() { return instance.data(); }

void ShowPsnRtPinAfForm() {
    PsnRtPinAfForm* form = FeatureWindowInstance(instance);
    form->Form_Load();
    // Each opening starts on the PSN tab, whichever tab was in front when the window was last
    // used.
    form->tabWidget->setCurrentIndex(PsnRtPinAfForm::PsnTab);
    // Both spinners come to rest: that fills the method B list number and boxes, the page box
    // and the PSN grid.
    form->afBListSpinnerChanged(0);
    form->pageSpinnerChanged(0);
    form->ShowOverMainWindow();
}

// The page titles must stay in the same order as the Tab enum, because each build call indexes the
// returned pages by enum value.
PsnRtPinAfForm::PsnRtPinAfForm() {
    setObjectName("PsnRtPinAfForm");
    setWindowTitle(QString::fromLatin1(Caption));
    const std::vector<QWidget*> tabs = NewTabPages(tabWidget, this, {"PSN", "RT", "PIN", "AF Method A", "AF Method B", "PTYN", "PSN Plan"});
    buildPsnTab(tabs[PsnTab]);
    buildRtTab(tabs[RtTab]);
    buildPinTab(tabs[PinTab]);
    buildAfATab(tabs[AfATab]);
    buildAfBTab(tabs[AfBTab]);
    buildPtynTab(tabs[PtynTab]);
    buildPsnPlanTab(tabs[PsnPlanTab]);
    // 7 is the tab count, which is also the size of Logos.
    for (int i = 0; i < 7; ++i) {
        Logos[i] = new LogoSet(tabs[i]);
        // A logo set is laid out only on a page whose layout is a QVBoxLayout; on any other page
        // it stays a child of the page without a place in its layout.
        if (auto* v = qobject_cast<QVBoxLayout*>(tabs[i]->layout())) v->addWidget(Logos[i]);
    }
    auto* top = new QVBoxLayout(this);
    top->addWidget(tabWidget);
    resize(900, 600);

    // Closing stores what is still being typed as leaving the box would: a frequency that differs
    // from the stored one (checked first), the method B list description being typed, and the
    // programme type name in its box.
    for (int i = 0; i < AfABoxes; ++i)
        StoreOnClose(afAFreqEdits[i], [this, i] { return afAFreqEditLostFocus(i); },
                     [this, i] { return afAFreqEdits[i]->isEnabled() && afAFreqEdits[i]->text() != afAShown(i); });
    // Unlike the method A boxes, a method B box is stored on close whenever its text differs from
    // the shown value, with no check that the box is enabled.
    for (int k = 0; k < AfBBoxes; ++k)
        StoreOnClose(afBFreqEdits[k], [this, k] { return afBFreqEditLostFocus(k); },
                     [this, k] { return afBFreqEdits[k]->text() != afBShown(k); });
    // No condition is passed for the description, while the name box below passes one that is
    // always true.
    StoreOnClose(afBDescriptionCombo, [this] {
        afBDescriptionComboLostFocus();
        return true;
    });
    StoreOnClose(ptynEdit, [this] {
        ptynEditLostFocus();
        return true;
    }, [] { return true; });
}

// False when no configuration record exists, so the page controls stay hidden.
bool PsnRtPinAfForm::PageMode() const { return TheConfigData && TheConfigData->PsnPagesEnable(); }

void PsnRtPinAfForm::Form_Load() {
    // 1. The programme type names (first load of the run only).
    const auto& names = PtyNames();
    // 2-3. The PIN chooser, closed.
    PinComboOpen = false;
    // Clearing first keeps a second load from adding the 32 names again.
    pinTypeCombo->clear();
    for (const QString& n : names) pinTypeCombo->addItem(n);
    pinTypeCombo->hide();
    // 4. The method B descriptions, item i for list i.
    afBDescriptionCombo->clear();
    // Item index equals list number, so the combo's current index can name the method B list
    // directly.
    for (int16_t list = 0; list < TheAfBData->MaxAfBListNum(); ++list)
        afBDescriptionCombo->addItem(FromAnsi(TheAfBData->Descr(list)));
    // 5. Method A boxes, enabled by the offset count.
    for (int i = 0; i < TheAfAData->GetMaxAfNum(); ++i) ShowAfAFreq(i);
    // Runs after every box has been filled, because which boxes are enabled depends on how many
    // frequencies carry an offset.
    EnableAfABoxes();
    // 6. The current method B list.
    ShowAfBList();
    // 7. Page controls only in page mode.
    const bool pages = PageMode();
    for (QWidget* w : std::initializer_list<QWidget*>{pageEdit, pageSpinner, psnReadActiveButton,
                                                      psnSendActiveButton, psnSendActiveBurstButton, pageLabel})
        w->setVisible(pages);
    // 8. Reads only without Satellite, bursts only with it.
    EnableByLinkMode({psnReadOneButton, psnReadAllButton, psnReadActiveButton, rtReadButton, rtReadAllButton, pinReadButton, pinReadAllButton, afAReadButton,
                      afBReadButton, afBReadAllButton, ptynReadButton, ptynReadAllButton, planReadButton, planReadAllButton},
                     {psnSendAllBurstButton, psnSendActiveBurstButton, rtSendAllBurstButton, pinSendAllBurstButton, afASendBurstButton, afBSendAllBurstButton,
                      ptynSendAllBurstButton, planSendAllBurstButton});
    // 9. Tabs by the feature settings.
    tabWidget->setTabEnabled(AfATab, TheConfigData->AfMethodA());
    tabWidget->setTabEnabled(AfBTab, !TheConfigData->AfMethodA());
    tabWidget->setTabEnabled(PtynTab, TheConfigData->PtynEnable());
    tabWidget->setTabEnabled(PsnPlanTab, TheConfigData->PsnPlanEnable());
    // 10. The current list's description.
    ShowAfBDescription();
    // 11. The programme type name chosen last.
    const int pty = ThePtynData->CurrentPtyn();
    // A stored code beyond the combo's items leaves the current selection as it is, and the next
    // line still shows the name for whichever item is current.
    if (pty < ptynPtyCombo->count()) ptynPtyCombo->setCurrentIndex(pty);
    ptynPtyComboChanged();
    // 12. The scrolling-name settings of the shown list.
    inScrollChange_ = true;  // the boxes are filled, not typed: nothing to store or cut yet
    // In page mode the scroll settings come from the page record, otherwise from the PSN record.
    if (pages) {
        scrollFromEdit->setText(QString::number(ThePsnPageData->ScrollFrom()));
        scrollToEdit->setText(QString::number(ThePsnPageData->ScrollTo()));
        scrollTimeEdit->setText(QString::number(ThePsnPageData->ScrollTime()));
    } else {
        scrollFromEdit->setText(QString::number(ThePsnData->ScrollFrom()));
        scrollToEdit->setText(QString::number(ThePsnData->ScrollTo()));
        scrollTimeEdit->setText(QString::number(ThePsnData->ScrollTime()));
    }
    // Cleared once the boxes are filled, so that later typing is stored.
    inScrollChange_ = false;
    // The grids show their records (the PSN grid is filled when the page spinner comes to rest).
    rtGrid->Refresh();
    pinGrid->Refresh();
    planGrid->Refresh();
    // 13.
    ApplyLanguageTexts();
}

// The PIN chooser is closed first so that its pick is stored before the window goes.
bool PsnRtPinAfForm::Form_QueryUnload() {
    if (PinComboOpen) pinTypeComboLostFocus();
    // Only the boxes in use up to GetMaxAfNum are checked, not all AfABoxes. The first invalid
    // text is refused and stops the close, so later boxes are not checked: with box 3 invalid,
    // boxes 4 and on are left unread.
    for (int i = 0; i < TheAfAData->GetMaxAfNum(); ++i) {
        if (IsValidAfAFreq(afAFreqEdits[i]->text())) continue;
        RefuseEntry(afAFreqEdits[i], record::AfAFrequency.Refused(AfAData::ItemName(i), "frequency",
                                                                   ToAnsi(afAFreqEdits[i]->text())));
        return false;
    }
    return true;
}

// Runs at the end of every load, so a change of language shows at the next opening.
void PsnRtPinAfForm::ApplyLanguageTexts() {
    // One logo set per tab, passed in tab order.
    ShowBrandLogos({Logos[0], Logos[1], Logos[2], Logos[3], Logos[4], Logos[5], Logos[6]});

    // PSN
    SetCaption(pageLabel, UI_TEXT(PsnPageKey));
    SetTip(pageEdit, UI_TEXT(PsnPageTip));
    SetCaption(scrollTextLabel, UI_TEXT(PsnScrollText));
    SetTip(scrollTextEdit, UI_TEXT(PsnScrollTextTip));
    SetCaptionAndTip(psnReadOneButton, UI_TEXT(PsnReadOneKey), UI_TEXT(PsnReadOneTip));
    SetCaptionAndTip(psnReadAllButton, UI_TEXT(PsnReadAllKey), UI_TEXT(PsnReadAllTip));
    SetCaptionAndTip(psnSendOneButton, UI_TEXT(PsnSendOneKey), UI_TEXT(PsnSendOneTip));
    SetCaptionAndTip(psnSendAllButton, UI_TEXT(PsnSendAllKey), UI_TEXT(PsnSendAllTip));
    SetCaptionAndTip(psnSendAllBurstButton, UI_TEXT(PsnSendAllBurstKey), UI_TEXT(PsnSendAllBurstTip));
    SetCaptionAndTip(psnReadActiveButton, UI_TEXT(PsnReadActiveKey), UI_TEXT(PsnReadActiveTip));
    SetCaptionAndTip(psnSendActiveButton, UI_TEXT(PsnSendActiveKey), UI_TEXT(PsnSendActiveTip));
    SetCaptionAndTip(psnSendActiveBurstButton, UI_TEXT(PsnSendActiveBurstKey), UI_TEXT(PsnSendActiveBurstTip));
    // RT
    SetCaptionAndTip(rtReadButton, UI_TEXT(RtReadKey), UI_TEXT(RtReadTip));
    SetCaptionAndTip(rtReadAllButton, UI_TEXT(RtReadAllKey), UI_TEXT(RtReadAllTip));
    SetCaptionAndTip(rtSendOneButton, UI_TEXT(RtSendOneKey), UI_TEXT(RtSendOneTip));
    SetCaptionAndTip(rtSendAllButton, UI_TEXT(RtSendAllKey), UI_TEXT(RtSendAllTip));
    SetCaptionAndTip(rtSendAllBurstButton, UI_TEXT(RtSendAllBurstKey), UI_TEXT(RtSendAllBurstTip));
    // PIN
    SetCaptionAndTip(pinReadButton, UI_TEXT(PinReadKey), UI_TEXT(PinReadTip));
    SetCaptionAndTip(pinReadAllButton, UI_TEXT(PinReadAllKey), UI_TEXT(PinReadAllTip));
    SetCaptionAndTip(pinSendOneButton, UI_TEXT(PinSendOneKey), UI_TEXT(PinSendOneTip));
    SetCaptionAndTip(pinSendAllButton, UI_TEXT(PinSendAllKey), UI_TEXT(PinSendAllTip));
    SetCaptionAndTip(pinSendAllBurstButton, UI_TEXT(PinSendAllBurstKey), UI_TEXT(PinSendAllBurstTip));
    // AF method A: box i takes the tool tip whose two digits are i.
    SetCaption(afAFreqLabel, UI_TEXT(AFAAltFreqKey));
    // The method A tips rely on consecutive text ids: box 7 takes the id AFAAltFreq00Tip plus 7.
    for (int i = 0; i < AfABoxes; ++i)
        SetTip(afAFreqEdits[i], language::CurrentText(
                              language::TextId(int(language::TextId::AFAAltFreq00Tip) + i)));
    SetCaptionAndTip(afAReadButton, UI_TEXT(AFAReadKey), UI_TEXT(AFAReadTip));
    SetCaptionAndTip(afASendButton, UI_TEXT(AFASendKey), UI_TEXT(AFASendTip));
    SetCaptionAndTip(afASendBurstButton, UI_TEXT(AFASendBurstKey), UI_TEXT(AFASendBurstTip));
    // AF method B
    SetCaption(afBListLabel, UI_TEXT(AFBListNrKey));
    SetTip(afBListEdit, UI_TEXT(AFBListNrTip));
    SetCaption(afBDescriptionLabel, UI_TEXT(AFBDescriptionKey));
    SetTip(afBDescriptionCombo, UI_TEXT(AFBDescriptionTip));
    SetCaption(afBMainFreqLabel, UI_TEXT(AFBMainFreqKey));
    SetCaption(afBAltFreqLabel, UI_TEXT(AFBAltFreqKey));
    // The same rule holds for the 13 method B boxes, counting from AFBFreq00Tip.
    for (int k = 0; k < AfBBoxes; ++k)
        SetTip(afBFreqEdits[k], language::CurrentText(language::TextId(int(language::TextId::AFBFreq00Tip) + k)));
    SetCaptionAndTip(afBReadButton, UI_TEXT(AFBReadKey), UI_TEXT(AFBReadTip));
    SetCaptionAndTip(afBReadAllButton, UI_TEXT(AFBReadAllKey), UI_TEXT(AFBReadAllTip));
    SetCaptionAndTip(afBSendOneButton, UI_TEXT(AFBSendOneListKey), UI_TEXT(AFBSendOneListTip));
    SetCaptionAndTip(afBSendAllButton, UI_TEXT(AFBSendAllListKey), UI_TEXT(AFBSendAllListTip));
    SetCaptionAndTip(afBSendAllBurstButton, UI_TEXT(AFBSendAllBurstKey), UI_TEXT(AFBSendAllBurstTip));
    // PTYN
    SetCaption(ptynPtyLabel, UI_TEXT(PtynPtyKey));
    SetTip(ptynPtyCombo, UI_TEXT(PtynPtyTip));
    SetCaption(ptynNameLabel, UI_TEXT(PtynPtyNameKey));
    SetTip(ptynEdit, UI_TEXT(PtynPtyNameTip));
    SetCaptionAndTip(ptynReadButton, UI_TEXT(PtynReadOneKey), UI_TEXT(PtynReadOneTip));
    SetCaptionAndTip(ptynReadAllButton, UI_TEXT(PtynReadAllKey), UI_TEXT(PtynReadAllTip));
    SetCaptionAndTip(ptynSendButton, UI_TEXT(PtynSendOneKey), UI_TEXT(PtynSendOneTip));
    SetCaptionAndTip(ptynSendAllButton, UI_TEXT(PtynSendAllKey), UI_TEXT(PtynSendAllTip));
    SetCaptionAndTip(ptynSendAllBurstButton, UI_TEXT(PtynSendAllBurstKey), UI_TEXT(PtynSendAllBurstTip));
    // PSN plan
    SetCaptionAndTip(planReadButton, UI_TEXT(PsnPlanReadOneKey), UI_TEXT(PsnPlanReadOneTip));
    SetCaptionAndTip(planReadAllButton, UI_TEXT(PsnPlanReadAllKey), UI_TEXT(PsnPlanReadAllTip));
    SetCaptionAndTip(planSendOneButton, UI_TEXT(PsnPlanSendOneListKey), UI_TEXT(PsnPlanSendOneListTip));
    SetCaptionAndTip(planSendAllButton, UI_TEXT(PsnPlanSendAllListKey), UI_TEXT(PsnPlanSendAllListTip));
    SetCaptionAndTip(planSendAllBurstButton, UI_TEXT(PsnPlanSendAllBurstKey), UI_TEXT(PsnPlanSendAllBurstTip));
}

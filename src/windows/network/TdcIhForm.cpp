/*
 * Builds the data-channel window with its four tab pages and loads it again each time it is shown.
 * Form_Load sizes the IH page list and boxes to the pages in use and restores the kept page. It
 * also enables the commands by link mode and the TMC tabs by configuration, then refreshes the
 * grids before showing the window over the main one. The single window is held through a QPointer,
 * so OpenTdcIhForm gives nullptr once the window is destroyed. ApplyLanguageTexts sets every
 * caption and tip from the current language.
 */
#include "windows/network/TdcIhForm.h"

#include <QPointer>
#include <QVBoxLayout>

#include "records/ConfigData.h"
#include "records/IhData.h"
#include "texts/LanguageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/FileBrowser.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/TabControls.h"

const char* const TdcIhForm::Caption =
    "Transparent Data Channel - In House Applications - Traffic Message Channel";

// The state is kept apart from the window, so the current page and the first-load flag outlive
// each closing of it.
TdcIhState& TheTdcIhState() { return KeptState<TdcIhState>(); }

namespace {

// QPointer clears itself when the form is deleted, so it never points at a destroyed window.
QPointer<TdcIhForm> instance;

}  // namespace

TdcIhForm* OpenTdcIhForm() { return instance.data(); }

void ShowTdcIhForm() {
    // Form_Load runs on every show, not only when the window is first created, so every step in it
    // must work on a window that was loaded before.
    TdcIhForm* form = FeatureWindowInstance(instance);
    form->Form_Load();
}

TdcIhForm::TdcIhForm() {
    setObjectName("TdcIhForm");
    setWindowTitle(QString::fromLatin1(Caption));
    // The pages come back in the order of the names given, and each one is picked by the Tab enum.
    // The names and the enum values must therefore stay in the same order.
    const std::vector<QWidget*> tabs = NewTabPages(tabWidget, this, {"TDC", "IH", "TMC System", "TMC"});
    buildTdcTab(tabs[TdcTab]);
    buildIhTab(tabs[IhTab]);
    buildTmcSystemTab(tabs[TmcSystemTab]);
    buildTmcTab(tabs[TmcTab]);
    auto* top = new QVBoxLayout(this);
    top->addWidget(tabWidget);
    resize(900, 620);
}

void TdcIhForm::Form_Load() {
    TdcIhState& state = TheTdcIhState();
    // 1. (The main window is disabled when the window shows itself, step 15.)
    const int pages = pagesInUse();
    // 2-3.
    for (int k = 0; k < PageBoxes; ++k) ihPageChecks[k]->setEnabled(k < pages);
    ihPageCombo->clear();
    // The list is rebuilt with one item per page in use, named with two zero-padded digits (page 3
    // gives "Page03"), so an item's index is its page number.
    for (int k = 0; k < pages; ++k) ihPageCombo->addItem(QStringLiteral("Page%1").arg(k, 2, 10, QChar('0')));
    // 4-5.
    if (!state.FirstLoadDone) {
        state.CurrentIhPage = 0;
        state.FirstLoadDone = true;
    }
    // The sub-channel grid is the current one, and is drawn so.
    tdcGridChoice->SetCurrent(0);
    // 6. A page no longer in use leaves the list without a selection.
    ihPageCombo->setCurrentIndex(state.CurrentIhPage < ihPageCombo->count() ? state.CurrentIhPage : -1);
    // 7-8.
    ShowIhPage(state.CurrentIhPage);
    // 9. The TMC sends go with the reads: in Satellite mode only the TMC bursts reach the coder.
    EnableByLinkMode({tdcReadOneButton, tdcReadAllButton, ihReadSelectedButton, ihReadAllButton, tmcReadOneButton, tmcReadAllButton, tmcSystemReadButton,
                      tmcSendOneButton, tmcSendAllButton, tmcSystemSendButton},
                     {tdcSendAllBurstButton, ihSendAllBurstButton, tmcSystemSendBurstButton, tmcSendAllBurstButton});
    // 10.
    for (QCheckBox* box : ihPageChecks) box->setChecked(false);
    // 11-13.
    ShowTmcSystem();
    ApplyLanguageTexts();
    ltnSpinner->setValue(Spinner::Rest);
    sidSpinner->setValue(Spinner::Rest);
    // 14.
    const bool tmc = TheConfigData && TheConfigData->TmcEnable();
    tabWidget->setTabEnabled(TmcSystemTab, tmc);
    tabWidget->setTabEnabled(TmcTab, tmc);
    // 15. The grids ask the records for their rows.
    tdc0Grid->Refresh();
    tdcGrid->Refresh();
    tmcGrid->Refresh();
    // The window is shown last, after every control holds the values just loaded.
    ShowOverMainWindow();
}

void TdcIhForm::ApplyLanguageTexts() {
    // Logos 0 to 3 are the logo sets of the TDC, IH, TMC System and TMC tabs, in the order of the
    // Tab enum.
    ShowBrandLogos({Logos[0], Logos[1], Logos[2], Logos[3]});

    SetCaptionAndTip(tdcReadOneButton, UI_TEXT(TdcReadOneKey), UI_TEXT(TdcReadOneTip));
    SetCaptionAndTip(tdcReadAllButton, UI_TEXT(TdcReadAllKey), UI_TEXT(TdcReadAllTip));
    SetCaptionAndTip(tdcSendOneButton, UI_TEXT(TdcSendOneKey), UI_TEXT(TdcSendOneTip));
    SetCaptionAndTip(tdcSendAllButton, UI_TEXT(TdcSendAllKey), UI_TEXT(TdcSendAllTip));
    SetCaptionAndTip(tdcSendAllBurstButton, UI_TEXT(TdcSendAllBurstKey), UI_TEXT(TdcSendAllBurstTip));

    using language::TextId;
    // The key and tip tables hold one entry per page box, in page order: entry k labels box k and
    // gives its tip. Adding a box means adding an entry to both tables.
    const TextId pageKeys[PageBoxes] = {
        TextId::IhPage00Key, TextId::IhPage01Key, TextId::IhPage02Key, TextId::IhPage03Key, TextId::IhPage04Key,
        TextId::IhPage05Key, TextId::IhPage06Key, TextId::IhPage07Key, TextId::IhPage08Key, TextId::IhPage09Key,
        TextId::IhPage10Key, TextId::IhPage11Key, TextId::IhPage12Key, TextId::IhPage13Key, TextId::IhPage14Key};
    const TextId pageTips[PageBoxes] = {
        TextId::IhPage00Tip, TextId::IhPage01Tip, TextId::IhPage02Tip, TextId::IhPage03Tip, TextId::IhPage04Tip,
        TextId::IhPage05Tip, TextId::IhPage06Tip, TextId::IhPage07Tip, TextId::IhPage08Tip, TextId::IhPage09Tip,
        TextId::IhPage10Tip, TextId::IhPage11Tip, TextId::IhPage12Tip, TextId::IhPage13Tip, TextId::IhPage14Tip};
    for (int k = 0; k < PageBoxes; ++k) {
        SetCaption(ihPageLabels[k], language::CurrentText(pageKeys[k]));
        SetTip(ihPageChecks[k], language::CurrentText(pageTips[k]));
    }
    SetCaptionAndTip(ihReadPageButton, UI_TEXT(IhReadPageKey), UI_TEXT(IhReadPageTip));
    SetCaptionAndTip(ihWritePageButton, UI_TEXT(IhWritePageKey), UI_TEXT(IhWritePageTip));
    SetCaptionAndTip(ihNewButton, UI_TEXT(IhNewKey), UI_TEXT(IhNewTip));
    SetCaptionAndTip(ihReadSelectedButton, UI_TEXT(IhReadSelKey), UI_TEXT(IhReadSelTip));
    SetCaptionAndTip(ihReadAllButton, UI_TEXT(IhReadAllKey), UI_TEXT(IhReadAllTip));
    SetCaptionAndTip(ihSendSelectedButton, UI_TEXT(IhSendSelKey), UI_TEXT(IhSendSelTip));
    SetCaptionAndTip(ihSendAllButton, UI_TEXT(IhSendAllKey), UI_TEXT(IhSendAllTip));
    SetCaptionAndTip(ihSendAllBurstButton, UI_TEXT(IhSendAllBurstKey), UI_TEXT(IhSendAllBurstTip));
    SetTip(ihDriveList, UI_TEXT(IhDriveTip));
    SetTip(ihPageCombo, UI_TEXT(IhComboTip));
    SetTip(ihFolderList, UI_TEXT(IhDirTip));
    SetTip(ihFileNameEdit, UI_TEXT(IhPageNameTip));
    SetTip(ihPageText, UI_TEXT(IhWorksheetTip));

    SetCaption(areaLabels[0], UI_TEXT(TmcSysNationalKey));
    SetCaption(areaLabels[1], UI_TEXT(TmcSysInternationalKey));
    SetCaption(areaLabels[2], UI_TEXT(TmcSysRegionalKey));
    SetCaption(areaLabels[3], UI_TEXT(TmcSysUrbanKey));
    SetTip(ltnEdit, UI_TEXT(TmcSysLtnListNrTip));
    SetTip(sidEdit, UI_TEXT(TmcSysSidListNrTip));
    SetCaptionAndTip(tmcSystemReadButton, UI_TEXT(TmcSysReadKey), UI_TEXT(TmcSysReadTip));
    SetCaptionAndTip(tmcSystemSendButton, UI_TEXT(TmcSysSendKey), UI_TEXT(TmcSysSendTip));
    SetCaptionAndTip(tmcSystemSendBurstButton, UI_TEXT(TmcSysSendBurstKey), UI_TEXT(TmcSysSendBurstTip));

    SetCaptionAndTip(tmcReadOneButton, UI_TEXT(TmcReadOneKey), UI_TEXT(TmcReadOneTip));
    SetCaptionAndTip(tmcReadAllButton, UI_TEXT(TmcReadAllKey), UI_TEXT(TmcReadAllTip));
    SetCaptionAndTip(tmcSendOneButton, UI_TEXT(TmcSendOneListKey), UI_TEXT(TmcSendOneListTip));
    SetCaptionAndTip(tmcSendAllButton, UI_TEXT(TmcSendAllListKey), UI_TEXT(TmcSendAllListTip));
    SetCaptionAndTip(tmcSendAllBurstButton, UI_TEXT(TmcSendAllBurstKey), UI_TEXT(TmcSendAllBurstTip));
}

#include "windows/network/EonLiForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/LiData.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/PtyChoices.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/Logos.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Spinner.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/FlagBoxes.h"
#include "windows/common/TabLayout.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/NumberTexts.h"
#include "windows/common/RefusedEntry.h"


const char* const EonLiForm::Caption = "Enhanced Other Network - Linkage Information";

namespace {

QPointer<EonLiForm> instance;

QLineEdit* textBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QLabel* labelBox(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The filter of the hexadecimal boxes: 0-9 and A-F pass, a-f become upper case, every other
// key (Backspace and control keys too) is dropped without a sound.
void HexKey(int& keyAscii) {
    if ((keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F')) return;
    if (keyAscii >= 'a' && keyAscii <= 'f') {
        keyAscii -= 'a' - 'A';
        return;
    }
    keyAscii = 0;
}

// The filter of the frequency boxes: digits, "." and Backspace pass; other keys are dropped.
void FrequencyKey(int& keyAscii) {
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8) return;
    keyAscii = 0;
}

// A hexadecimal box holds exactly `digits` hexadecimal digits (text put in by pasting may hold
// other characters, which must never reach a frame).
bool HoldsHexDigits(const QLineEdit* box, int digits) {
    return box->text().size() == digits && HexToInt(ToAnsi(box->text())) >= 0;
}

QString HexText(int32_t value) { return QString::fromStdString(IntToHex(value, 1)); }

// Cuts a box's text to `length` characters; true when it did (its change event has then run).
bool CutText(QLineEdit* box, int length) {
    if (box->text().size() <= length) return false;
    box->setText(box->text().left(length));
    return true;
}

}  // namespace

EonLiForm* OpenEonLiForm() { return instance.data(); }

void ShowEonLiForm() {
    EonLiForm* form = FeatureWindowInstance(instance);
    form->Form_Load();
}

EonLiForm::EonLiForm() {
    setObjectName("EonLiForm");
    setWindowTitle(QString::fromLatin1(Caption));
    tabWidget = new QTabWidget(this);
    auto* eonTab = new QWidget;
    auto* liTab = new QWidget;
    auto* taTab = new QWidget;
    tabWidget->addTab(eonTab, QStringLiteral("EON"));
    tabWidget->addTab(liTab, QStringLiteral("LI"));
    tabWidget->addTab(taTab, QStringLiteral("TA EON"));
    buildEonTab(eonTab);
    buildLiTab(liTab);
    buildTaEonTab(taTab);
    auto* top = new QVBoxLayout(this);
    top->addWidget(tabWidget);
    resize(820, 520);

    // Closing checks and stores the box being typed in as leaving it would.
    StoreOnClose(eonPiEdit, [this] { return eonPiEditLostFocus(); });
    StoreOnClose(eonPinEdit, [this] { return eonPinEditLostFocus(); });
    for (int k = 0; k < int(eonAfAEdits.size()); ++k)
        StoreOnClose(eonAfAEdits[k], [this, k] { return eonAfAEditLostFocus(k); });
    for (int k = 0; k < int(eonAfBEdits.size()); ++k)
        StoreOnClose(eonAfBEdits[k], [this, k] { return eonAfBEditLostFocus(k); });
    StoreOnClose(liLsnEdit, [this] { return liLsnEditLostFocus(); });
}

void EonLiForm::buildEonTab(QWidget* tab) {
    eonListEdit = textBox(tab, "eonListEdit");
    eonListSpinner = new Spinner(tab);
    eonListSpinner->setObjectName("eonListSpinner");
    FitToCharacters(eonListEdit, 3, QLatin1Char('0'));  // the list number
    eonEnableCheck = NewFlagBox(tab, "eonEnableCheck");
    eonTpCheck = NewFlagBox(tab, "eonTpCheck");
    eonTaCheck = NewFlagBox(tab, "eonTaCheck");
    eonPsnEdit = textBox(tab, "eonPsnEdit");
    eonPiEdit = textBox(tab, "eonPiEdit");
    eonPinEdit = textBox(tab, "eonPinEdit");
    eonPtyCombo = new QComboBox(tab);
    eonPtyCombo->setObjectName("eonPtyCombo");
    eonPtyCombo->setEditable(true);
    eonPtyCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : PtyChoices) eonPtyCombo->addItem(QString::fromLatin1(item));
    for (auto& box : eonAfAEdits) box = textBox(tab, "eonAfAEdits");
    for (auto& box : eonAfBEdits) box = textBox(tab, "eonAfBEdits");
    const char* eonFieldCaptions[7] = {"PSN", "Enable", "TP", "TA", "PTY", "PIN", "PI"};
    for (int i = 0; i < 7; ++i) eonFieldLabels[i] = labelBox(tab, QString::fromLatin1(eonFieldCaptions[i]));
    for (int i = 1; i <= 4; ++i) eonAfLabels[i] = labelBox(tab, QStringLiteral("AF Method B FM"));
    eonAfLabels[5] = labelBox(tab, QStringLiteral("AF Method B AM"));
    eonAfLabels[6] = labelBox(tab, QStringLiteral("AF Method A"));
    eonReadOneButton = NewCommandButton(tab, "eonReadOneButton");
    eonReadAllButton = NewCommandButton(tab, "eonReadAllButton");
    eonSendOneButton = NewCommandButton(tab, "eonSendOneButton");
    eonSendAllButton = NewCommandButton(tab, "eonSendAllButton");
    eonSendAllBurstButton = NewCommandButton(tab, "eonSendAllBurstButton");
    Logos[0] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    grid->addLayout(BesideSpinner(eonListEdit, eonListSpinner), 0, 0);
    grid->addWidget(eonFieldLabels[1], 0, 1);
    grid->addWidget(eonEnableCheck, 0, 2, Qt::AlignLeft);
    grid->addWidget(eonFieldLabels[2], 0, 3);
    grid->addWidget(eonTpCheck, 0, 4, Qt::AlignLeft);
    grid->addWidget(eonFieldLabels[3], 0, 5);
    grid->addWidget(eonTaCheck, 0, 6, Qt::AlignLeft);
    grid->addWidget(eonFieldLabels[0], 1, 0);
    grid->addWidget(eonPsnEdit, 1, 1, 1, 2);
    grid->addWidget(eonFieldLabels[6], 1, 3);
    grid->addWidget(eonPiEdit, 1, 4);
    grid->addWidget(eonFieldLabels[5], 1, 5);
    grid->addWidget(eonPinEdit, 1, 6);
    grid->addWidget(eonFieldLabels[4], 2, 0);
    grid->addWidget(eonPtyCombo, 2, 1, 1, 6);
    grid->addWidget(eonAfLabels[6], 3, 0);
    grid->addWidget(eonAfAEdits[0], 3, 1);
    grid->addWidget(eonAfAEdits[1], 3, 2);
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(eonAfLabels[r + 1], 4 + r, 0);
        grid->addWidget(eonAfBEdits[2 * r], 4 + r, 1);
        grid->addWidget(eonAfBEdits[2 * r + 1], 4 + r, 2);
    }
    LayOutTab(tab, grid, {eonReadOneButton, eonReadAllButton, eonSendOneButton, eonSendAllButton, eonSendAllBurstButton},
              Logos[0], TabFields::Keep);

    eonListSpinner->Change = [this](int step) { eonListSpinnerChanged(step); };
    connect(eonListEdit, &QLineEdit::textChanged, this, [this] { eonListEditChanged(); });
    connect(eonEnableCheck, &QCheckBox::toggled, this, [this] { eonEnableCheckClicked(); });
    connect(eonTpCheck, &QCheckBox::toggled, this, [this] { eonTpCheckClicked(); });
    connect(eonTaCheck, &QCheckBox::toggled, this, [this] { eonTaCheckClicked(); });
    connect(eonPsnEdit, &QLineEdit::textChanged, this, [this] { eonPsnEditChanged(); });
    ControlEvents* pi = ControlEvents::On(eonPiEdit);
    pi->keyPress = [this](int& key) { eonPiEditKeyPress(key); };
    pi->lostFocus = [this] { eonPiEditLostFocus(); };
    connect(eonPiEdit, &QLineEdit::textChanged, this, [this] { eonPiEditChanged(); });
    ControlEvents* pin = ControlEvents::On(eonPinEdit);
    pin->keyPress = [this](int& key) { eonPinEditKeyPress(key); };
    pin->lostFocus = [this] { eonPinEditLostFocus(); };
    connect(eonPinEdit, &QLineEdit::textChanged, this, [this] { eonPinEditChanged(); });
    connect(eonPtyCombo, &QComboBox::currentIndexChanged, this, [this] { eonPtyComboClicked(); });
    connect(eonPtyCombo, &QComboBox::editTextChanged, this, [this] { eonPtyComboTextChanged(); });
    for (int k = 0; k < int(eonAfAEdits.size()); ++k) {
        ControlEvents* e = ControlEvents::On(eonAfAEdits[k]);
        e->keyPress = [this, k](int& key) { eonAfAEditKeyPress(k, key); };
        e->lostFocus = [this, k] { eonAfAEditLostFocus(k); };
    }
    for (int k = 0; k < int(eonAfBEdits.size()); ++k) {
        ControlEvents* e = ControlEvents::On(eonAfBEdits[k]);
        e->keyPress = [this, k](int& key) { eonAfBEditKeyPress(k, key); };
        e->lostFocus = [this, k] { eonAfBEditLostFocus(k); };
    }
    connect(eonReadOneButton, &QPushButton::clicked, this, &EonLiForm::readEonList);
    connect(eonReadAllButton, &QPushButton::clicked, this, &EonLiForm::readAllEonLists);
    connect(eonSendOneButton, &QPushButton::clicked, this, &EonLiForm::sendEonList);
    connect(eonSendAllButton, &QPushButton::clicked, this, &EonLiForm::sendAllEonLists);
    connect(eonSendAllBurstButton, &QPushButton::clicked, this, &EonLiForm::sendAllEonListsBurst);
}

void EonLiForm::buildLiTab(QWidget* tab) {
    liLaCheck = NewFlagBox(tab, "liLaCheck");
    liEgiCheck = NewFlagBox(tab, "liEgiCheck");
    liIlCheck = NewFlagBox(tab, "liIlCheck");
    liLsnEdit = textBox(tab, "liLsnEdit");
    FitToCharacters(liLsnEdit, 5, QLatin1Char('0'));  // a linkage set number up to 4095
    const char* liCaptions[4] = {"Linkage Actuator", "Extended Generic Indicator", "International Linkage",
                            "Linkage Set Number"};
    for (int i = 0; i < 4; ++i) liLabels[i] = labelBox(tab, QString::fromLatin1(liCaptions[i]));
    liReadButton = NewCommandButton(tab, "liReadButton");
    liSendButton = NewCommandButton(tab, "liSendButton");
    liSendBurstButton = NewCommandButton(tab, "liSendBurstButton");
    Logos[1] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    QWidget* fields[4] = {liLaCheck, liEgiCheck, liIlCheck, liLsnEdit};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(liLabels[i], i, 0);
        grid->addWidget(fields[i], i, 1, Qt::AlignLeft);
    }
    LayOutTab(tab, grid, {liReadButton, liSendButton, liSendBurstButton}, Logos[1], TabFields::Keep);

    connect(liLaCheck, &QCheckBox::toggled, this, [this] { liLaCheckClicked(); });
    connect(liEgiCheck, &QCheckBox::toggled, this, [this] { liEgiCheckClicked(); });
    connect(liIlCheck, &QCheckBox::toggled, this, [this] { liIlCheckClicked(); });
    ControlEvents* lsn = ControlEvents::On(liLsnEdit);
    lsn->keyPress = [this](int& key) { liLsnEditKeyPress(key); };
    lsn->lostFocus = [this] { liLsnEditLostFocus(); };
    connect(liLsnEdit, &QLineEdit::textChanged, this, [this] { liLsnEditChanged(); });
    connect(liReadButton, &QPushButton::clicked, this, &EonLiForm::readLi);
    connect(liSendButton, &QPushButton::clicked, this, &EonLiForm::sendLi);
    connect(liSendBurstButton, &QPushButton::clicked, this, &EonLiForm::sendLiBurst);
}

void EonLiForm::buildTaEonTab(QWidget* tab) {
    auto* grid = new QGridLayout;
    for (int k = 0; k < TaEonBoxes; ++k) {
        taEonChecks[k] = NewFlagBox(tab, "taEonChecks");
        taEonLabels[k] = labelBox(tab, QStringLiteral("TA EON %1").arg(k));
        grid->addWidget(taEonLabels[k], k % 5, 2 * (k / 5));
        grid->addWidget(taEonChecks[k], k % 5, 2 * (k / 5) + 1, Qt::AlignLeft);
        ControlEvents* e = ControlEvents::On(taEonChecks[k]);
        e->entered = [this, k] { taEonCheckEntered(k); };
        connect(taEonChecks[k], &QCheckBox::toggled, this, [this, k] { taEonCheckClicked(k); });
    }
    taEonReadOneButton = NewCommandButton(tab, "taEonReadOneButton");
    taEonReadAllButton = NewCommandButton(tab, "taEonReadAllButton");
    taEonSendOneButton = NewCommandButton(tab, "taEonSendOneButton");
    taEonSendAllButton = NewCommandButton(tab, "taEonSendAllButton");
    taEonSendAllBurstButton = NewCommandButton(tab, "taEonSendAllBurstButton");
    Logos[2] = new LogoSet(tab);
    LayOutTab(tab, grid, {taEonReadOneButton, taEonReadAllButton, taEonSendOneButton, taEonSendAllButton,
              taEonSendAllBurstButton},
              Logos[2], TabFields::Keep);

    connect(taEonReadOneButton, &QPushButton::clicked, this, &EonLiForm::readSelectedTaEon);
    connect(taEonReadAllButton, &QPushButton::clicked, this, &EonLiForm::readAllTaEon);
    connect(taEonSendOneButton, &QPushButton::clicked, this, &EonLiForm::sendSelectedTaEon);
    connect(taEonSendAllButton, &QPushButton::clicked, this, &EonLiForm::sendAllTaEon);
    connect(taEonSendAllBurstButton, &QPushButton::clicked, this, &EonLiForm::sendAllTaEonBurst);
}

// ---- load and texts ---------------------------------------------------------------------------

void EonLiForm::Form_Load() {
    // 1. Reads only without Satellite, bursts only with it; every send in both modes.
    EnableByLinkMode({eonReadOneButton, eonReadAllButton, liReadButton, taEonReadOneButton, taEonReadAllButton},
                     {eonSendAllBurstButton, liSendBurstButton, taEonSendAllBurstButton});
    // 2-4.
    eonListSpinner->setValue(Spinner::Rest);
    ShowEonList();
    ShowLi();
    // 5. No TA EON box selected; boxes of networks the record does not have stay unusable.
    SelectedTaEonList = -1;
    for (int k = 0; k < TaEonBoxes; ++k) taEonChecks[k]->setEnabled(k < taEonNetworks());
    // 6-7.
    ShowOverMainWindow();
    // 8.
    ApplyLanguageTexts();
}

void EonLiForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2]});

    SetCaption(eonAfLabels[6], UI_TEXT(EonAfAKey));
    for (int i = 1; i <= 4; ++i) SetCaption(eonAfLabels[i], UI_TEXT(EonAfBKey));
    SetCaption(eonAfLabels[5], UI_TEXT(EonAfBAMKey));
    SetCaption(eonFieldLabels[1], UI_TEXT(EonEnableKey));
    SetTip(eonListEdit, UI_TEXT(EonListNrTip));
    SetTip(eonPsnEdit, UI_TEXT(EonPsnTip));
    for (QLineEdit* box : eonAfAEdits) SetTip(box, UI_TEXT(EonAfATip));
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

// ---- EON tab ----------------------------------------------------------------------------------

int16_t EonLiForm::shownEntry() const { return TheEonData->CurrentList(); }

void EonLiForm::ShowEonList() {
    const EonData& eon = *TheEonData;
    const int16_t c = eon.CurrentList();
    SetBoxText(eonListEdit, QString::number(c));
    // Each box that changes runs its click handler: colour and write-back (TA only with TP).
    SetCheckValue(eonEnableCheck, eon.Enable(c));
    SetCheckValue(eonTpCheck, eon.Tp(c));
    SetCheckValue(eonTaCheck, eon.Ta(c));
    SetBoxText(eonPsnEdit, FromAnsi(eon.Psn(c)));
    SetBoxText(eonPiEdit, HexText(eon.Pi(c)));
    SetBoxText(eonPinEdit, HexText(eon.Pin(c)));
    if (eon.Pty(c) < eonPtyCombo->count()) eonPtyCombo->setCurrentIndex(eon.Pty(c));
    for (int k = 0; k < 2; ++k) SetBoxText(eonAfAEdits[k], FormatFixed(eon.AfA(c, int16_t(k)), 3, 1));
    for (int k = 0; k <= 8; ++k) SetBoxText(eonAfBEdits[k], FormatFixed(eon.AfB(c, int16_t(k)), 3, 1));
    SetBoxText(eonAfBEdits[9], FormatFixed(eon.AfB(c, 9), 3, 0));
}

void EonLiForm::eonListSpinnerChanged(int step) {
    const int16_t c = shownEntry();
    if (step > 0) TheEonData->SetCurrentList(int16_t(c + 1));
    if (step < 0) TheEonData->SetCurrentList(int16_t(c - 1));
    ShowEonList();
}

void EonLiForm::eonListEditChanged() {
    const QString text = eonListEdit->text();
    if (text.isEmpty()) return;
    // A number beyond the 16-bit range names no entry: the text is left alone.
    const auto value = RoundToInt16(LeadingNumber(ToAnsi(text)));
    if (!value) return;
    TheEonData->SetCurrentList(*value);
    ShowEonList();
}

void EonLiForm::eonEnableCheckClicked() { TheEonData->SetEnable(PaintByState(eonEnableCheck), shownEntry()); }

void EonLiForm::eonTpCheckClicked() {
    if (eonTpCheck->isChecked()) {
        PaintFlagBox(eonTpCheck, true);
    } else {
        PaintFlagBox(eonTpCheck, false);
        PaintFlagBox(eonTaCheck, false);
        SetCheckValue(eonTaCheck, false);
        TheEonData->SetTa(false, shownEntry());
    }
    TheEonData->SetTp(eonTpCheck->isChecked(), shownEntry());
}

void EonLiForm::eonTaCheckClicked() {
    // A network carries TA only together with TP.
    if (eonTaCheck->isChecked() && eonTpCheck->isChecked()) {
        PaintFlagBox(eonTaCheck, true);
    } else {
        SetCheckValue(eonTaCheck, false);
        PaintFlagBox(eonTaCheck, false);
    }
    TheEonData->SetTa(eonTaCheck->isChecked(), shownEntry());
}

void EonLiForm::eonPsnEditChanged() {
    if (CutText(eonPsnEdit, 8)) return;  // the cut ran this handler with the cut text
    TheEonData->SetPsn(ToAnsi(eonPsnEdit->text()), shownEntry());
}

void EonLiForm::eonPiEditKeyPress(int& keyAscii) { HexKey(keyAscii); }
void EonLiForm::eonPinEditKeyPress(int& keyAscii) { HexKey(keyAscii); }

void EonLiForm::eonPiEditChanged() {
    if (CutText(eonPiEdit, 4)) return;
    if (HoldsHexDigits(eonPiEdit, 4)) TheEonData->SetPi(HexToInt(ToAnsi(eonPiEdit->text())), shownEntry());
}

void EonLiForm::eonPinEditChanged() {
    if (CutText(eonPinEdit, 4)) return;
    if (HoldsHexDigits(eonPinEdit, 4)) TheEonData->SetPin(HexToInt(ToAnsi(eonPinEdit->text())), shownEntry());
}

namespace {
bool CheckHexDigits(QLineEdit* box, int digits) {
    if (HoldsHexDigits(box, digits)) return true;
    RefuseEntry(box);
    return false;
}
}  // namespace

bool EonLiForm::eonPiEditLostFocus() { return CheckHexDigits(eonPiEdit, 4); }

bool EonLiForm::eonPinEditLostFocus() { return CheckHexDigits(eonPinEdit, 4); }

void EonLiForm::eonPtyComboClicked() {
    const int index = eonPtyCombo->currentIndex();
    // Typed text that names no programme type keeps the stored one.
    if (index >= 0 && index <= 31) TheEonData->SetPty(uint8_t(index), shownEntry());
}

void EonLiForm::eonPtyComboTextChanged() {
    const int index = eonPtyCombo->findText(eonPtyCombo->currentText(), Qt::MatchExactly);
    if (index >= 0 && index <= 31) TheEonData->SetPty(uint8_t(index), shownEntry());
}

void EonLiForm::eonAfAEditKeyPress(int, int& keyAscii) { FrequencyKey(keyAscii); }
void EonLiForm::eonAfBEditKeyPress(int, int& keyAscii) { FrequencyKey(keyAscii); }

bool EonLiForm::eonAfAEditLostFocus(int k) {
    QLineEdit* box = eonAfAEdits[k];
    const int16_t c = shownEntry();
    const bool typed = !box->text().isEmpty();  // an empty box is refused, and counts as 0
    const float v = EnteredFrequency(box);
    const AfAData& limits = *TheAfAData;
    const bool store = v == 0 || (limits.GetMinFreq() <= v && v <= limits.GetMaxFreq());
    if (store)
        TheEonData->SetAfA(v, c, int16_t(k));
    else
        RefuseEntry(box);
    SetBoxText(box, FormatFixed(v, 3, 1));
    return typed && store;
}

bool EonLiForm::eonAfBEditLostFocus(int k) {
    QLineEdit* box = eonAfBEdits[k];
    const int16_t c = shownEntry();
    const bool typed = !box->text().isEmpty();  // an empty box is refused, and counts as 0
    float v = EnteredFrequency(box);
    const AfAData& a = *TheAfAData;
    const AfBData& b = *TheAfBData;
    bool store = false;
    if (v == 0) {
        store = true;
    } else if (k < 9) {
        store = b.GetMinFreq() <= v && v <= b.GetMaxFreq();
    } else if (a.GetMinLFFreq() <= v && v <= a.GetMaxLFFreq()) {
        v = float(std::floor((v - 144.0f) / 9.0f) * 9.0f + 144.0f);  // the LF channel at or below
        store = true;
    } else if (a.GetMinMFFreq() <= v && v <= a.GetMaxMFFreq()) {
        v = float(std::floor((v - 522.0f) / 9.0f) * 9.0f + 522.0f);  // the MF channel at or below
        store = true;
    }
    if (store)
        TheEonData->SetAfB(v, c, int16_t(k));
    else
        RefuseEntry(box);
    SetBoxText(box, k == 9 ? FormatFixed(v, 3, 0) : FormatFixed(v, 3, 1));
    return typed && store;
}

void EonLiForm::readEonList() {
    const int16_t c = shownEntry();
    RunCoderOperation(this, CoderOp::Read, [&] {
        TheEonData->GetOneRds(c);
        ShowEonList();
    });
}

namespace {
// Every item's exchange sets LastError, so the EON loops do not clear it first; they let the
// event loop run and pause 0.2 s after every item that succeeded.
const ListOptions EonLoop{false, true, 0.2};
}  // namespace

void EonLiForm::readAllEonLists() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(TheEonData->MaxListNum(), [](int i) { TheEonData->GetOneRds(int16_t(i)); }, EonLoop);
        ShowEonList();
    });
}

void EonLiForm::sendEonList() {
    const int16_t c = shownEntry();
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheEonData->SetOneRds(c);
    });
}

void EonLiForm::sendAllEonLists() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        RunList(TheEonData->MaxListNum(), [](int i) { TheEonData->SetOneRds(int16_t(i)); }, EonLoop);
    });
}

void EonLiForm::sendAllEonListsBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        DoEvents();
        RunBurst(BurstPasses::BurstCountPlusOne, TheEonData->MaxListNum(),
                 [](int i) { TheEonData->SetOneRds(int16_t(i)); }, EonLoop);
    });
}

// ---- LI tab -----------------------------------------------------------------------------------

void EonLiForm::ShowLi() {
    const LiData& li = *TheLiData;
    SetCheckValue(liLaCheck, li.La());
    SetCheckValue(liEgiCheck, li.Egi());
    SetCheckValue(liIlCheck, li.Il());
    SetBoxText(liLsnEdit, HexText(li.Lsn()));
}

void EonLiForm::liLaCheckClicked() { TheLiData->SetLa(PaintByState(liLaCheck)); }

void EonLiForm::liEgiCheckClicked() { TheLiData->SetEgi(PaintByState(liEgiCheck)); }

void EonLiForm::liIlCheckClicked() { TheLiData->SetIl(PaintByState(liIlCheck)); }

void EonLiForm::liLsnEditKeyPress(int& keyAscii) { HexKey(keyAscii); }

void EonLiForm::liLsnEditChanged() {
    if (CutText(liLsnEdit, 3)) return;
    if (HoldsHexDigits(liLsnEdit, 3)) TheLiData->SetLsn(int16_t(HexToInt(ToAnsi(liLsnEdit->text()))));
}

bool EonLiForm::liLsnEditLostFocus() { return CheckHexDigits(liLsnEdit, 3); }

void EonLiForm::readLi() {
    RunCoderOperation(this, CoderOp::Read, [&] {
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
        RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { TheLiData->SetOneRds(); }, EonLoop);
    });
}

// ---- TA EON tab -------------------------------------------------------------------------------

int EonLiForm::taEonNetworks() const {
    const int count = TheEonData ? TheEonData->MaxListNum() : 0;
    return count < TaEonBoxes ? count : TaEonBoxes;
}

void EonLiForm::taEonCheckEntered(int k) { SelectedTaEonList = int16_t(k); }

void EonLiForm::taEonCheckClicked(int k) {
    const bool on = PaintByState(taEonChecks[k]);
    if (k < taEonNetworks()) TheEonData->SetTa(on, int16_t(k));
}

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
        for (int k = 0; k < taEonNetworks(); ++k) {
            TheEonData->GetTaRds(int16_t(k));
            // Also after a failed read: the box shows the flag the record kept.
            SetCheckValue(taEonChecks[k], TheEonData->Ta(int16_t(k)));
            if (LastError != 0) break;
        }
    });
}

// The plain TA EON sends switch an announcement at once: they go out without the Satellite
// address test (only the burst makes it).
void EonLiForm::sendSelectedTaEon() {
    const int16_t s = SelectedTaEonList;
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (s < 0 || s >= taEonNetworks()) return;
        TheEonData->SetTaRds(s);
    });
}

void EonLiForm::sendAllTaEon() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(taEonNetworks(), [](int k) { TheEonData->SetTaRds(int16_t(k)); }, ListOptions{false, false, 0.0});
    });
}

void EonLiForm::sendAllTaEonBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, taEonNetworks(), [](int k) { TheEonData->SetTaRds(int16_t(k)); },
                 EonLoop);
    });
}

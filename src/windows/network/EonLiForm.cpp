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
#include "windows/network/NetworkControls.h"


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
    EONSSTab = new QTabWidget(this);
    auto* eonTab = new QWidget;
    auto* liTab = new QWidget;
    auto* taTab = new QWidget;
    EONSSTab->addTab(eonTab, QStringLiteral("EON"));
    EONSSTab->addTab(liTab, QStringLiteral("LI"));
    EONSSTab->addTab(taTab, QStringLiteral("TA EON"));
    buildEonTab(eonTab);
    buildLiTab(liTab);
    buildTaEonTab(taTab);
    auto* top = new QVBoxLayout(this);
    top->addWidget(EONSSTab);
    resize(820, 520);

    // Closing checks and stores the box being typed in as leaving it would.
    StoreOnClose(EonPiText, [this] { return EonPiText_LostFocus(); });
    StoreOnClose(EonPinText, [this] { return EonPinText_LostFocus(); });
    for (int k = 0; k < int(EonAfAText.size()); ++k)
        StoreOnClose(EonAfAText[k], [this, k] { return EonAfAText_LostFocus(k); });
    for (int k = 0; k < int(EonAfBText.size()); ++k)
        StoreOnClose(EonAfBText[k], [this, k] { return EonAfBText_LostFocus(k); });
    StoreOnClose(LiLsnText, [this] { return LiLsnText_LostFocus(); });
}

void EonLiForm::buildEonTab(QWidget* tab) {
    EonListText = textBox(tab, "EonListText");
    EonListScroll = new Spinner(tab);
    EonListScroll->setObjectName("EonListScroll");
    FitToCharacters(EonListText, 3, QLatin1Char('0'));  // the list number
    EonEnableCheck = NewFlagBox(tab, "EonEnableCheck");
    EonTpCheck = NewFlagBox(tab, "EonTpCheck");
    EonTaCheck = NewFlagBox(tab, "EonTaCheck");
    EonPsnText = textBox(tab, "EonPsnText");
    EonPiText = textBox(tab, "EonPiText");
    EonPinText = textBox(tab, "EonPinText");
    EonPtyCombo = new QComboBox(tab);
    EonPtyCombo->setObjectName("EonPtyCombo");
    EonPtyCombo->setEditable(true);
    EonPtyCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : PtyChoices) EonPtyCombo->addItem(QString::fromLatin1(item));
    for (auto& box : EonAfAText) box = textBox(tab, "EonAfAText");
    for (auto& box : EonAfBText) box = textBox(tab, "EonAfBText");
    const char* text4[7] = {"PSN", "Enable", "TP", "TA", "PTY", "PIN", "PI"};
    for (int i = 0; i < 7; ++i) Text4[i] = labelBox(tab, QString::fromLatin1(text4[i]));
    for (int i = 1; i <= 4; ++i) Text1[i] = labelBox(tab, QStringLiteral("AF Method B FM"));
    Text1[5] = labelBox(tab, QStringLiteral("AF Method B AM"));
    Text1[6] = labelBox(tab, QStringLiteral("AF Method A"));
    ReadEonCommand = NewCommandButton(tab, "ReadEonCommand");
    ReadEonAllCommand = NewCommandButton(tab, "ReadEonAllCommand");
    SendEonCommand = NewCommandButton(tab, "SendEonCommand");
    SendEonAllCommand = NewCommandButton(tab, "SendEonAllCommand");
    SendEonBurstCommand = NewCommandButton(tab, "SendEonBurstCommand");
    Logos[0] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    grid->addLayout(BesideSpinner(EonListText, EonListScroll), 0, 0);
    grid->addWidget(Text4[1], 0, 1);
    grid->addWidget(EonEnableCheck, 0, 2, Qt::AlignLeft);
    grid->addWidget(Text4[2], 0, 3);
    grid->addWidget(EonTpCheck, 0, 4, Qt::AlignLeft);
    grid->addWidget(Text4[3], 0, 5);
    grid->addWidget(EonTaCheck, 0, 6, Qt::AlignLeft);
    grid->addWidget(Text4[0], 1, 0);
    grid->addWidget(EonPsnText, 1, 1, 1, 2);
    grid->addWidget(Text4[6], 1, 3);
    grid->addWidget(EonPiText, 1, 4);
    grid->addWidget(Text4[5], 1, 5);
    grid->addWidget(EonPinText, 1, 6);
    grid->addWidget(Text4[4], 2, 0);
    grid->addWidget(EonPtyCombo, 2, 1, 1, 6);
    grid->addWidget(Text1[6], 3, 0);
    grid->addWidget(EonAfAText[0], 3, 1);
    grid->addWidget(EonAfAText[1], 3, 2);
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(Text1[r + 1], 4 + r, 0);
        grid->addWidget(EonAfBText[2 * r], 4 + r, 1);
        grid->addWidget(EonAfBText[2 * r + 1], 4 + r, 2);
    }
    LayOutTab(tab, grid, {ReadEonCommand, ReadEonAllCommand, SendEonCommand, SendEonAllCommand, SendEonBurstCommand},
              Logos[0], TabFields::Keep);

    EonListScroll->Change = [this](int step) { EonListScroll_Change(step); };
    connect(EonListText, &QLineEdit::textChanged, this, [this] { EonListText_Change(); });
    connect(EonEnableCheck, &QCheckBox::toggled, this, [this] { EonEnableCheck_Click(); });
    connect(EonTpCheck, &QCheckBox::toggled, this, [this] { EonTpCheck_Click(); });
    connect(EonTaCheck, &QCheckBox::toggled, this, [this] { EonTaCheck_Click(); });
    connect(EonPsnText, &QLineEdit::textChanged, this, [this] { EonPsnText_Change(); });
    ControlEvents* pi = ControlEvents::On(EonPiText);
    pi->keyPress = [this](int& key) { EonPiText_KeyPress(key); };
    pi->lostFocus = [this] { EonPiText_LostFocus(); };
    connect(EonPiText, &QLineEdit::textChanged, this, [this] { EonPiText_Change(); });
    ControlEvents* pin = ControlEvents::On(EonPinText);
    pin->keyPress = [this](int& key) { EonPinText_KeyPress(key); };
    pin->lostFocus = [this] { EonPinText_LostFocus(); };
    connect(EonPinText, &QLineEdit::textChanged, this, [this] { EonPinText_Change(); });
    connect(EonPtyCombo, &QComboBox::currentIndexChanged, this, [this] { EonPtyCombo_Click(); });
    connect(EonPtyCombo, &QComboBox::editTextChanged, this, [this] { EonPtyCombo_TextChanged(); });
    for (int k = 0; k < int(EonAfAText.size()); ++k) {
        ControlEvents* e = ControlEvents::On(EonAfAText[k]);
        e->keyPress = [this, k](int& key) { EonAfAText_KeyPress(k, key); };
        e->lostFocus = [this, k] { EonAfAText_LostFocus(k); };
    }
    for (int k = 0; k < int(EonAfBText.size()); ++k) {
        ControlEvents* e = ControlEvents::On(EonAfBText[k]);
        e->keyPress = [this, k](int& key) { EonAfBText_KeyPress(k, key); };
        e->lostFocus = [this, k] { EonAfBText_LostFocus(k); };
    }
    connect(ReadEonCommand, &QPushButton::clicked, this, &EonLiForm::ReadEonCommand_Click);
    connect(ReadEonAllCommand, &QPushButton::clicked, this, &EonLiForm::ReadEonAllCommand_Click);
    connect(SendEonCommand, &QPushButton::clicked, this, &EonLiForm::SendEonCommand_Click);
    connect(SendEonAllCommand, &QPushButton::clicked, this, &EonLiForm::SendEonAllCommand_Click);
    connect(SendEonBurstCommand, &QPushButton::clicked, this, &EonLiForm::SendEonBurstCommand_Click);
}

void EonLiForm::buildLiTab(QWidget* tab) {
    LiLaCheck = NewFlagBox(tab, "LiLaCheck");
    LiEgiCheck = NewFlagBox(tab, "LiEgiCheck");
    LiILCheck = NewFlagBox(tab, "LiILCheck");
    LiLsnText = textBox(tab, "LiLsnText");
    FitToCharacters(LiLsnText, 5, QLatin1Char('0'));  // a linkage set number up to 4095
    const char* text3[4] = {"Linkage Actuator", "Extended Generic Indicator", "International Linkage",
                            "Linkage Set Number"};
    for (int i = 0; i < 4; ++i) Text3[i] = labelBox(tab, QString::fromLatin1(text3[i]));
    ReadLiCommand = NewCommandButton(tab, "ReadLiCommand");
    SendLiCommand = NewCommandButton(tab, "SendLiCommand");
    SendLiBurstCommand = NewCommandButton(tab, "SendLiBurstCommand");
    Logos[1] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    QWidget* fields[4] = {LiLaCheck, LiEgiCheck, LiILCheck, LiLsnText};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(Text3[i], i, 0);
        grid->addWidget(fields[i], i, 1, Qt::AlignLeft);
    }
    LayOutTab(tab, grid, {ReadLiCommand, SendLiCommand, SendLiBurstCommand}, Logos[1], TabFields::Keep);

    connect(LiLaCheck, &QCheckBox::toggled, this, [this] { LiLaCheck_Click(); });
    connect(LiEgiCheck, &QCheckBox::toggled, this, [this] { LiEgiCheck_Click(); });
    connect(LiILCheck, &QCheckBox::toggled, this, [this] { LiILCheck_Click(); });
    ControlEvents* lsn = ControlEvents::On(LiLsnText);
    lsn->keyPress = [this](int& key) { LiLsnText_KeyPress(key); };
    lsn->lostFocus = [this] { LiLsnText_LostFocus(); };
    connect(LiLsnText, &QLineEdit::textChanged, this, [this] { LiLsnText_Change(); });
    connect(ReadLiCommand, &QPushButton::clicked, this, &EonLiForm::ReadLiCommand_Click);
    connect(SendLiCommand, &QPushButton::clicked, this, &EonLiForm::SendLiCommand_Click);
    connect(SendLiBurstCommand, &QPushButton::clicked, this, &EonLiForm::SendLiBurstCommand_Click);
}

void EonLiForm::buildTaEonTab(QWidget* tab) {
    auto* grid = new QGridLayout;
    for (int k = 0; k < TaEonBoxes; ++k) {
        TaEonCheck[k] = NewFlagBox(tab, "TaEonCheck");
        Text2[k] = labelBox(tab, QStringLiteral("TA EON %1").arg(k));
        grid->addWidget(Text2[k], k % 5, 2 * (k / 5));
        grid->addWidget(TaEonCheck[k], k % 5, 2 * (k / 5) + 1, Qt::AlignLeft);
        ControlEvents* e = ControlEvents::On(TaEonCheck[k]);
        e->entered = [this, k] { TaEonCheck_Entered(k); };
        connect(TaEonCheck[k], &QCheckBox::toggled, this, [this, k] { TaEonCheck_Click(k); });
    }
    ReadTaEonCommand = NewCommandButton(tab, "ReadTaEonCommand");
    ReadTaEonAllCommand = NewCommandButton(tab, "ReadTaEonAllCommand");
    SendTaEonCommand = NewCommandButton(tab, "SendTaEonCommand");
    SendTaEonAllCommand = NewCommandButton(tab, "SendTaEonAllCommand");
    SendTaEonAllBurstCommand = NewCommandButton(tab, "SendTaEonAllBurstCommand");
    Logos[2] = new LogoSet(tab);
    LayOutTab(tab, grid, {ReadTaEonCommand, ReadTaEonAllCommand, SendTaEonCommand, SendTaEonAllCommand,
              SendTaEonAllBurstCommand},
              Logos[2], TabFields::Keep);

    connect(ReadTaEonCommand, &QPushButton::clicked, this, &EonLiForm::ReadTaEonCommand_Click);
    connect(ReadTaEonAllCommand, &QPushButton::clicked, this, &EonLiForm::ReadTaEonAllCommand_Click);
    connect(SendTaEonCommand, &QPushButton::clicked, this, &EonLiForm::SendTaEonCommand_Click);
    connect(SendTaEonAllCommand, &QPushButton::clicked, this, &EonLiForm::SendTaEonAllCommand_Click);
    connect(SendTaEonAllBurstCommand, &QPushButton::clicked, this, &EonLiForm::SendTaEonAllBurstCommand_Click);
}

// ---- load and texts ---------------------------------------------------------------------------

void EonLiForm::Form_Load() {
    // 1. Reads only without Satellite, bursts only with it; every send in both modes.
    EnableByLinkMode({ReadEonCommand, ReadEonAllCommand, ReadLiCommand, ReadTaEonCommand, ReadTaEonAllCommand},
                     {SendEonBurstCommand, SendLiBurstCommand, SendTaEonAllBurstCommand});
    // 2-4.
    EonListScroll->setValue(Spinner::Rest);
    ShowEonList();
    ShowLi();
    // 5. No TA EON box selected; boxes of networks the record does not have stay unusable.
    SelectedTaEonList = -1;
    for (int k = 0; k < TaEonBoxes; ++k) TaEonCheck[k]->setEnabled(k < taEonNetworks());
    // 6-7.
    ShowOverMainWindow();
    // 8.
    ApplyLanguageTexts();
}

void EonLiForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2]});

    SetCaption(Text1[6], UI_TEXT(EonAfAKey));
    for (int i = 1; i <= 4; ++i) SetCaption(Text1[i], UI_TEXT(EonAfBKey));
    SetCaption(Text1[5], UI_TEXT(EonAfBAMKey));
    SetCaption(Text4[1], UI_TEXT(EonEnableKey));
    SetTip(EonListText, UI_TEXT(EonListNrTip));
    SetTip(EonPsnText, UI_TEXT(EonPsnTip));
    for (QLineEdit* box : EonAfAText) SetTip(box, UI_TEXT(EonAfATip));
    for (int k = 0; k <= 8; k += 2) SetTip(EonAfBText[k], UI_TEXT(EonAfBMainTip));
    for (int k = 1; k <= 7; k += 2) SetTip(EonAfBText[k], UI_TEXT(EonAfBTip));
    SetTip(EonAfBText[9], UI_TEXT(EonAfBAMTip));
    SetTip(EonPtyCombo, UI_TEXT(EonPtyTip));
    SetTip(EonPinText, UI_TEXT(EonPinTip));
    SetTip(EonPiText, UI_TEXT(EonPiTip));
    SetCaptionAndTip(ReadEonCommand, UI_TEXT(EonReadOneListKey), UI_TEXT(EonReadOneListTip));
    SetCaptionAndTip(ReadEonAllCommand, UI_TEXT(EonReadAllListKey), UI_TEXT(EonReadAllListTip));
    SetCaptionAndTip(SendEonCommand, UI_TEXT(EonSendOneListKey), UI_TEXT(EonSendOneListTip));
    SetCaptionAndTip(SendEonAllCommand, UI_TEXT(EonSendAllListKey), UI_TEXT(EonSendAllListTip));
    SetCaptionAndTip(SendEonBurstCommand, UI_TEXT(EonSendAllBurstKey), UI_TEXT(EonSendAllBurstTip));

    SetCaption(Text3[0], UI_TEXT(LiLaKey));
    SetCaption(Text3[1], UI_TEXT(LiEgiKey));
    SetCaption(Text3[2], UI_TEXT(LiIlKey));
    SetCaption(Text3[3], UI_TEXT(LiLsnKey));
    SetCaptionAndTip(ReadLiCommand, UI_TEXT(LiReadKey), UI_TEXT(LiReadTip));
    SetCaptionAndTip(SendLiCommand, UI_TEXT(LiSendKey), UI_TEXT(LiSendTip));
    SetCaptionAndTip(SendLiBurstCommand, UI_TEXT(LiSendBurstKey), UI_TEXT(LiSendBurstTip));

    SetCaptionAndTip(ReadTaEonCommand, UI_TEXT(TaEonReadOneKey), UI_TEXT(TaEonReadOneTip));
    SetCaptionAndTip(ReadTaEonAllCommand, UI_TEXT(TaEonReadAllKey), UI_TEXT(TaEonReadAllTip));
    SetCaptionAndTip(SendTaEonCommand, UI_TEXT(TaEonSendOneKey), UI_TEXT(TaEonSendOneTip));
    SetCaptionAndTip(SendTaEonAllCommand, UI_TEXT(TaEonSendAllListKey), UI_TEXT(TaEonSendAllListTip));
    SetCaptionAndTip(SendTaEonAllBurstCommand, UI_TEXT(TaEonSendAllBurstKey), UI_TEXT(TaEonSendAllBurstTip));
}

// ---- EON tab ----------------------------------------------------------------------------------

int16_t EonLiForm::shownEntry() const { return TheEonData->CurrentList(); }

void EonLiForm::ShowEonList() {
    const EonData& eon = *TheEonData;
    const int16_t c = eon.CurrentList();
    SetBoxText(EonListText, QString::number(c));
    // Each box that changes runs its click handler: colour and write-back (TA only with TP).
    SetCheckValue(EonEnableCheck, eon.Enable(c));
    SetCheckValue(EonTpCheck, eon.Tp(c));
    SetCheckValue(EonTaCheck, eon.Ta(c));
    SetBoxText(EonPsnText, FromAnsi(eon.Psn(c)));
    SetBoxText(EonPiText, HexText(eon.Pi(c)));
    SetBoxText(EonPinText, HexText(eon.Pin(c)));
    if (eon.Pty(c) < EonPtyCombo->count()) EonPtyCombo->setCurrentIndex(eon.Pty(c));
    for (int k = 0; k < 2; ++k) SetBoxText(EonAfAText[k], FormatFixed(eon.AfA(c, int16_t(k)), 3, 1));
    for (int k = 0; k <= 8; ++k) SetBoxText(EonAfBText[k], FormatFixed(eon.AfB(c, int16_t(k)), 3, 1));
    SetBoxText(EonAfBText[9], FormatFixed(eon.AfB(c, 9), 3, 0));
}

void EonLiForm::EonListScroll_Change(int step) {
    const int16_t c = shownEntry();
    if (step > 0) TheEonData->SetCurrentList(int16_t(c + 1));
    if (step < 0) TheEonData->SetCurrentList(int16_t(c - 1));
    ShowEonList();
}

void EonLiForm::EonListText_Change() {
    const QString text = EonListText->text();
    if (text.isEmpty()) return;
    // A number beyond the 16-bit range names no entry: the text is left alone.
    const auto value = RoundToInt16(LeadingNumber(ToAnsi(text)));
    if (!value) return;
    TheEonData->SetCurrentList(*value);
    ShowEonList();
}

void EonLiForm::EonEnableCheck_Click() { TheEonData->SetEnable(PaintByState(EonEnableCheck), shownEntry()); }

void EonLiForm::EonTpCheck_Click() {
    if (EonTpCheck->isChecked()) {
        PaintFlagBox(EonTpCheck, true);
    } else {
        PaintFlagBox(EonTpCheck, false);
        PaintFlagBox(EonTaCheck, false);
        SetCheckValue(EonTaCheck, false);
        TheEonData->SetTa(false, shownEntry());
    }
    TheEonData->SetTp(EonTpCheck->isChecked(), shownEntry());
}

void EonLiForm::EonTaCheck_Click() {
    // A network carries TA only together with TP.
    if (EonTaCheck->isChecked() && EonTpCheck->isChecked()) {
        PaintFlagBox(EonTaCheck, true);
    } else {
        SetCheckValue(EonTaCheck, false);
        PaintFlagBox(EonTaCheck, false);
    }
    TheEonData->SetTa(EonTaCheck->isChecked(), shownEntry());
}

void EonLiForm::EonPsnText_Change() {
    if (CutText(EonPsnText, 8)) return;  // the cut ran this handler with the cut text
    TheEonData->SetPsn(ToAnsi(EonPsnText->text()), shownEntry());
}

void EonLiForm::EonPiText_KeyPress(int& keyAscii) { HexKey(keyAscii); }
void EonLiForm::EonPinText_KeyPress(int& keyAscii) { HexKey(keyAscii); }

void EonLiForm::EonPiText_Change() {
    if (CutText(EonPiText, 4)) return;
    if (HoldsHexDigits(EonPiText, 4)) TheEonData->SetPi(HexToInt(ToAnsi(EonPiText->text())), shownEntry());
}

void EonLiForm::EonPinText_Change() {
    if (CutText(EonPinText, 4)) return;
    if (HoldsHexDigits(EonPinText, 4)) TheEonData->SetPin(HexToInt(ToAnsi(EonPinText->text())), shownEntry());
}

namespace {
bool CheckHexDigits(QLineEdit* box, int digits) {
    if (HoldsHexDigits(box, digits)) return true;
    RefuseEntry(box);
    return false;
}
}  // namespace

bool EonLiForm::EonPiText_LostFocus() { return CheckHexDigits(EonPiText, 4); }

bool EonLiForm::EonPinText_LostFocus() { return CheckHexDigits(EonPinText, 4); }

void EonLiForm::EonPtyCombo_Click() {
    const int index = EonPtyCombo->currentIndex();
    // Typed text that names no programme type keeps the stored one.
    if (index >= 0 && index <= 31) TheEonData->SetPty(uint8_t(index), shownEntry());
}

void EonLiForm::EonPtyCombo_TextChanged() {
    const int index = EonPtyCombo->findText(EonPtyCombo->currentText(), Qt::MatchExactly);
    if (index >= 0 && index <= 31) TheEonData->SetPty(uint8_t(index), shownEntry());
}

void EonLiForm::EonAfAText_KeyPress(int, int& keyAscii) { FrequencyKey(keyAscii); }
void EonLiForm::EonAfBText_KeyPress(int, int& keyAscii) { FrequencyKey(keyAscii); }

bool EonLiForm::EonAfAText_LostFocus(int k) {
    QLineEdit* box = EonAfAText[k];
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

bool EonLiForm::EonAfBText_LostFocus(int k) {
    QLineEdit* box = EonAfBText[k];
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

void EonLiForm::ReadEonCommand_Click() {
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

void EonLiForm::ReadEonAllCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(TheEonData->MaxListNum(), [](int i) { TheEonData->GetOneRds(int16_t(i)); }, EonLoop);
        ShowEonList();
    });
}

void EonLiForm::SendEonCommand_Click() {
    const int16_t c = shownEntry();
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheEonData->SetOneRds(c);
    });
}

void EonLiForm::SendEonAllCommand_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        RunList(TheEonData->MaxListNum(), [](int i) { TheEonData->SetOneRds(int16_t(i)); }, EonLoop);
    });
}

void EonLiForm::SendEonBurstCommand_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        DoEvents();
        RunBurst(BurstPasses::BurstCountPlusOne, TheEonData->MaxListNum(),
                 [](int i) { TheEonData->SetOneRds(int16_t(i)); }, EonLoop);
    });
}

// ---- LI tab -----------------------------------------------------------------------------------

void EonLiForm::ShowLi() {
    const LiData& li = *TheLiData;
    SetCheckValue(LiLaCheck, li.La());
    SetCheckValue(LiEgiCheck, li.Egi());
    SetCheckValue(LiILCheck, li.Il());
    SetBoxText(LiLsnText, HexText(li.Lsn()));
}

void EonLiForm::LiLaCheck_Click() { TheLiData->SetLa(PaintByState(LiLaCheck)); }

void EonLiForm::LiEgiCheck_Click() { TheLiData->SetEgi(PaintByState(LiEgiCheck)); }

void EonLiForm::LiILCheck_Click() { TheLiData->SetIl(PaintByState(LiILCheck)); }

void EonLiForm::LiLsnText_KeyPress(int& keyAscii) { HexKey(keyAscii); }

void EonLiForm::LiLsnText_Change() {
    if (CutText(LiLsnText, 3)) return;
    if (HoldsHexDigits(LiLsnText, 3)) TheLiData->SetLsn(int16_t(HexToInt(ToAnsi(LiLsnText->text()))));
}

bool EonLiForm::LiLsnText_LostFocus() { return CheckHexDigits(LiLsnText, 3); }

void EonLiForm::ReadLiCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        TheLiData->GetOneRds();
        ShowLi();
    });
}

void EonLiForm::SendLiCommand_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheLiData->SetOneRds();
    });
}

void EonLiForm::SendLiBurstCommand_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { TheLiData->SetOneRds(); }, EonLoop);
    });
}

// ---- TA EON tab -------------------------------------------------------------------------------

int EonLiForm::taEonNetworks() const {
    const int count = TheEonData ? TheEonData->MaxListNum() : 0;
    return count < TaEonBoxes ? count : TaEonBoxes;
}

void EonLiForm::TaEonCheck_Entered(int k) { SelectedTaEonList = int16_t(k); }

void EonLiForm::TaEonCheck_Click(int k) {
    const bool on = PaintByState(TaEonCheck[k]);
    if (k < taEonNetworks()) TheEonData->SetTa(on, int16_t(k));
}

void EonLiForm::ReadTaEonCommand_Click() {
    const int16_t s = SelectedTaEonList;
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (s < 0 || s >= taEonNetworks()) return;
        TheEonData->GetTaRds(s);
        SetCheckValue(TaEonCheck[s], TheEonData->Ta(s));
    });
}

void EonLiForm::ReadTaEonAllCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        for (int k = 0; k < taEonNetworks(); ++k) {
            TheEonData->GetTaRds(int16_t(k));
            // Also after a failed read: the box shows the flag the record kept.
            SetCheckValue(TaEonCheck[k], TheEonData->Ta(int16_t(k)));
            if (LastError != 0) break;
        }
    });
}

// The plain TA EON sends switch an announcement at once: they go out without the Satellite
// address test (only the burst makes it).
void EonLiForm::SendTaEonCommand_Click() {
    const int16_t s = SelectedTaEonList;
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (s < 0 || s >= taEonNetworks()) return;
        TheEonData->SetTaRds(s);
    });
}

void EonLiForm::SendTaEonAllCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(taEonNetworks(), [](int k) { TheEonData->SetTaRds(int16_t(k)); }, ListOptions{false, false, 0.0});
    });
}

void EonLiForm::SendTaEonAllBurstCommand_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, taEonNetworks(), [](int k) { TheEonData->SetTaRds(int16_t(k)); },
                 EonLoop);
    });
}

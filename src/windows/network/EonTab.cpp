// The EON tab: one entry of the other-network list at a time (moved by its spinner or typed),
// its flags, name, PI, PIN, programme type and alternative frequencies, with the read, send and
// burst commands of the entry or of the whole list.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/AfAData.h"
#include "records/EonData.h"
#include "records/FrequencyChannels.h"
#include "records/Records.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/FlagBoxes.h"
#include "windows/common/Logos.h"
#include "windows/common/NumberTexts.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/PtyChoices.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/Spinner.h"
#include "windows/common/TabControls.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/EonLiTabSupport.h"

using namespace eonliwin;

namespace {

// The filter of the frequency boxes: digits, "." and Backspace pass; other keys are dropped.
void FrequencyKey(int& keyAscii) {
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8) return;
    keyAscii = 0;
}

// The kind of frequency an AF box of the tab holds: box 9 of method B an LF or MF one, every other an FM one.
record::FrequencyList AfList(int k, bool methodB) {
    return methodB && k == 9 ? record::FrequencyList::EonAm : record::FrequencyList::EonFm;
}

// The field of an AF box as the messages name it: "method A frequency 1", "method B frequency 9".
const char* AfField(int k, bool methodB) {
    static constexpr const char* methodA[] = {"method A frequency 0", "method A frequency 1"};
    static constexpr const char* methodBNames[] = {
        "method B frequency 0", "method B frequency 1", "method B frequency 2", "method B frequency 3",
        "method B frequency 4", "method B frequency 5", "method B frequency 6", "method B frequency 7",
        "method B frequency 8", "method B frequency 9"};
    return methodB ? methodBNames[k] : methodA[k];
}

// The editor of an AF box: the frequency as the box shows it (digits and a point, "107.975" at
// the longest), and what its list takes.
fieldeditor::EditorRule AfEditor(int k, bool methodB) {
    record::FieldRule rule = methodB && k == 9 ? EonFields::LfMfCode : EonFields::FmCode;
    rule.name = AfField(k, methodB);
    return fieldeditor::EditorRule::Shown(rule, 7, "0123456789.", record::FrequencyForm(AfList(k, methodB)).Takes());
}

// The frequency typed in an AF box, as the frequency form reads it; nothing when it is no number.
// An empty box is refused, by name, and counts as 0.
std::optional<float> TypedFrequency(QLineEdit* box, const std::string& item, int k, bool methodB) {
    if (box->text().isEmpty()) {
        RefuseEntry(box, record::FrequencyForm(AfList(k, methodB)).Refused(item, AfField(k, methodB), ""));
        return 0.0f;
    }
    return record::FrequencyForm::Parse(ToAnsi(box->text()));
}

// The entry number typed into the list box: a whole number of 16 bits (a negative one names the
// last entry, any other is taken modulo the number of entries).
constexpr record::FieldRule EntryNumber{"entry number", record::FieldKind::Number, -32768, 32767, 6, nullptr, -1};

// The programme type typed into its combo box instead of picked: one of the list's items, so at
// most as many characters as the longest item, each one the line's code page has.
record::FieldRule TypedPty() {
    long longest = 0;
    for (const char* item : PtyChoices) longest = std::max(longest, long(std::strlen(item)));
    return record::FieldRule{"programme type", record::FieldKind::Text, 0, longest, 0, nullptr, -1};
}


// A frequency as its box shows it: as the file keeps it.
QString AfText(int k, float f, bool methodB) {
    return QString::fromStdString(record::FrequencyForm(AfList(k, methodB)).Text(f));
}

}  // namespace

void EonLiForm::buildEonTab(QWidget* tab) {
    eonListEdit = NewTextBox(tab, "eonListEdit");
    eonListSpinner = new Spinner(tab);
    eonListSpinner->setObjectName("eonListSpinner");
    FitToCharacters(eonListEdit, 3, QLatin1Char('0'));  // the list number
    eonEnableCheck = NewFlagBox(tab, "eonEnableCheck");
    eonTpCheck = NewFlagBox(tab, "eonTpCheck");
    eonTaCheck = NewFlagBox(tab, "eonTaCheck");
    eonPsnEdit = NewTextBox(tab, "eonPsnEdit");
    eonPiEdit = NewTextBox(tab, "eonPiEdit");
    eonPinEdit = NewTextBox(tab, "eonPinEdit");
    eonPtyCombo = new QComboBox(tab);
    eonPtyCombo->setObjectName("eonPtyCombo");
    eonPtyCombo->setEditable(true);
    eonPtyCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : PtyChoices) eonPtyCombo->addItem(QString::fromLatin1(item));
    for (auto& box : eonAfAEdits) box = NewTextBox(tab, "eonAfAEdits");
    for (auto& box : eonAfBEdits) box = NewTextBox(tab, "eonAfBEdits");
    const char* eonFieldCaptions[7] = {"PSN", "Enable", "TP", "TA", "PTY", "PIN", "PI"};
    for (int i = 0; i < 7; ++i) eonFieldLabels[i] = new QLabel(QString::fromLatin1(eonFieldCaptions[i]), tab);
    for (int i = 1; i <= 4; ++i) eonAfLabels[i] = new QLabel(QStringLiteral("AF Method B FM"), tab);
    eonAfLabels[5] = new QLabel(QStringLiteral("AF Method B AM"), tab);
    eonAfLabels[6] = new QLabel(QStringLiteral("AF Method A"), tab);
    eonReadOneButton = NewCommandButton(tab, "eonReadOneButton");
    eonReadAllButton = NewCommandButton(tab, "eonReadAllButton");
    eonSendOneButton = NewCommandButton(tab, "eonSendOneButton");
    eonSendAllButton = NewCommandButton(tab, "eonSendAllButton");
    eonSendAllBurstButton = NewCommandButton(tab, "eonSendAllBurstButton");
    Logos[EonTab] = new LogoSet(tab);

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
              Logos[EonTab], TabFields::Keep);

    eonListSpinner->Change = [this](int step) { eonListSpinnerChanged(step); };
    connect(eonListEdit, &QLineEdit::textChanged, this, [this] { eonListEditChanged(); });
    OnToggled(eonEnableCheck, this, [this](bool) { eonEnableCheckToggled(); });
    OnToggled(eonTpCheck, this, [this](bool) { eonTpCheckToggled(); });
    OnToggled(eonTaCheck, this, [this](bool) { eonTaCheckToggled(); });
    // The name, PI and PIN are stored when their box is left with a whole entry, never while it
    // is typed.
    ControlEvents::On(eonPsnEdit)->lostFocus = [this] { eonPsnEditLostFocus(); };
    ControlEvents* pi = ControlEvents::On(eonPiEdit);
    pi->keyPress = [this](int& key) { eonPiEditKeyPress(key); };
    pi->lostFocus = [this] { eonPiEditLostFocus(); };
    ControlEvents* pin = ControlEvents::On(eonPinEdit);
    pin->keyPress = [this](int& key) { eonPinEditKeyPress(key); };
    pin->lostFocus = [this] { eonPinEditLostFocus(); };
    connect(eonPtyCombo, &QComboBox::currentIndexChanged, this, [this] { eonPtyComboChanged(); });
    // What is typed into the programme type box is judged as a whole when the box is left (by
    // Tab, a click, Return or closing the window), never while it is typed: the box shows only
    // the type the entry holds, or the entry being typed.
    ControlEvents::On(eonPtyCombo)->lostFocus = [this] { eonPtyComboLeft(); };
    ReturnEndsEntry(eonPtyCombo, [this] { eonPtyComboLeft(); });
    StoreOnClose(eonPtyCombo, [this] { return eonPtyComboLeft(); });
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
    // Each box is its field's editor: a key the field cannot take (beyond the name's eight
    // characters, a character the line does not carry, a control character) is dropped with a
    // beep, a paste or drop it cannot take is refused by name.
    const auto item = [this] { return EonItemName(shownEntry()); };
    fieldeditor::FieldEditor::On(eonListEdit, EntryNumber, [] { return std::string("EON"); });
    fieldeditor::FieldEditor::On(eonPsnEdit, EonFields::Psn, item);
    fieldeditor::FieldEditor::On(eonPtyCombo->lineEdit(), TypedPty(), item);
    fieldeditor::FieldEditor::On(eonPiEdit, EonFields::Pi, item);
    fieldeditor::FieldEditor::On(eonPinEdit, EonFields::Pin, item);
    for (int k = 0; k < int(eonAfAEdits.size()); ++k) fieldeditor::FieldEditor::On(eonAfAEdits[k], AfEditor(k, false), item);
    for (int k = 0; k < int(eonAfBEdits.size()); ++k) fieldeditor::FieldEditor::On(eonAfBEdits[k], AfEditor(k, true), item);
    OnCommand(eonReadOneButton, this, [this] { readEonList(); });
    OnCommand(eonReadAllButton, this, [this] { readAllEonLists(); });
    OnCommand(eonSendOneButton, this, [this] { sendEonList(); });
    OnCommand(eonSendAllButton, this, [this] { sendAllEonLists(); });
    OnCommand(eonSendAllBurstButton, this, [this] { sendAllEonListsBurst(); });
}

int16_t EonLiForm::shownEntry() const { return TheEonData->CurrentList(); }

void EonLiForm::ShowEonList() {
    const EonData& eon = *TheEonData;
    const int16_t c = eon.CurrentList();
    SetBoxText(eonListEdit, QString::number(c));
    // Each box that changes runs its click handler: colour and write-back (TA only with TP).
    SetCheckValue(eonEnableCheck, eon.Enable(c));
    SetCheckValue(eonTpCheck, eon.Tp(c));
    SetCheckValue(eonTaCheck, eon.Ta(c));
    ShowStoredValue(eonPsnEdit, FromAnsi(eon.Psn(c)));
    ShowStoredValue(eonPiEdit, HexText(eon.Pi(c), EonFields::Pi.width));
    ShowStoredValue(eonPinEdit, HexText(eon.Pin(c), EonFields::Pin.width));
    ShowEonPty();
    for (int k = 0; k < 2; ++k) ShowStoredValue(eonAfAEdits[k], AfText(k, eon.AfA(c, int16_t(k)), false));
    for (int k = 0; k <= 9; ++k) ShowStoredValue(eonAfBEdits[k], AfText(k, eon.AfB(c, int16_t(k)), true));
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
    // A number dropped onto the box (it takes no focus) has left the entry being edited
    // elsewhere first, or was dropped itself when that entry was refused (EntrySwitch.h).
    TheEonData->SetCurrentList(*value);
    ShowEonList();
}

void EonLiForm::ShowEonTa() {
    // The TA EON tab may have changed the flag: the box shows the record's (its click handler
    // clears TA again for a network without TP).
    SetCheckValue(eonTaCheck, TheEonData->Ta(shownEntry()));
}

void EonLiForm::eonEnableCheckToggled() { TheEonData->SetEnable(PaintByState(eonEnableCheck), shownEntry()); }

void EonLiForm::eonTpCheckToggled() {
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

void EonLiForm::eonTaCheckToggled() {
    // A network carries TA only together with TP.
    if (eonTaCheck->isChecked() && eonTpCheck->isChecked()) {
        PaintFlagBox(eonTaCheck, true);
    } else {
        SetCheckValue(eonTaCheck, false);
        PaintFlagBox(eonTaCheck, false);
    }
    TheEonData->SetTa(eonTaCheck->isChecked(), shownEntry());
}

bool EonLiForm::eonPsnEditLostFocus() {
    // The box's editor lets in only what the name's field takes: what it shows when left is what
    // is stored and sent. A box the program filled (a name of a hand-edited file, shown as the
    // field takes it) stores nothing.
    if (ShowsStoredValue(eonPsnEdit)) return true;
    if (auto* editor = fieldeditor::FieldEditor::Of(eonPsnEdit); editor && !editor->CheckLeft()) return false;
    TheEonData->SetPsn(ToAnsi(eonPsnEdit->text()), shownEntry());
    ShowStoredValue(eonPsnEdit, FromAnsi(TheEonData->Psn(shownEntry())));
    return true;
}

void EonLiForm::eonPiEditKeyPress(int& keyAscii) { HexBoxKey(eonPiEdit, EonFields::Pi.width, keyAscii); }
void EonLiForm::eonPinEditKeyPress(int& keyAscii) { HexBoxKey(eonPinEdit, EonFields::Pin.width, keyAscii); }

bool EonLiForm::eonPiEditLostFocus() {
    return LeaveHexBox(eonPiEdit, EonItemName(shownEntry()), EonFields::Pi,
                       [this](int32_t pi) { TheEonData->SetPi(pi, shownEntry()); });
}

bool EonLiForm::eonPinEditLostFocus() {
    return LeaveHexBox(eonPinEdit, EonItemName(shownEntry()), EonFields::Pin,
                       [this](int32_t pin) { TheEonData->SetPin(pin, shownEntry()); });
}

void EonLiForm::eonPtyComboChanged() {
    const int index = eonPtyCombo->currentIndex();
    // Typed text that names no programme type keeps the stored one.
    if (index >= 0 && index <= 31) TheEonData->SetPty(uint8_t(index), shownEntry());
}

void EonLiForm::ShowEonPty() {
    // Never the programme type of the entry shown before, nor text typed earlier: the item's
    // text is put into the box also when the index stays (a combo box keeps its text then); a
    // type without an item shows none.
    const uint8_t pty = TheEonData->Pty(shownEntry());
    const int index = pty < eonPtyCombo->count() ? int(pty) : -1;
    eonPtyCombo->setCurrentIndex(index);
    eonPtyCombo->setEditText(index >= 0 ? eonPtyCombo->itemText(index) : QString());
}

bool EonLiForm::eonPtyComboLeft() {
    QLineEdit* box = eonPtyCombo->lineEdit();
    // Not typed into since the program showed the type: nothing to judge.
    if (!box || ShowsStoredValue(box)) return true;
    const QString typed = box->text();
    if (const std::optional<int> pty = PtyOfText(typed)) {
        TheEonData->SetPty(uint8_t(*pty), shownEntry());
        ShowEonPty();
        return true;
    }
    // A text that names no type: the entry keeps its type, and the box shows it again, so that
    // what is shown is what Send puts on the line and SAVE writes.
    HoldRefusedEntry(eonPtyCombo);
    ShowEonPty();
    const uint8_t kept = TheEonData->Pty(shownEntry());
    const std::string keptName = kept < std::size(PtyChoices) ? ToAnsi(QString::fromLatin1(PtyChoices[kept]).simplified())
                                                              : std::to_string(kept);
    ShowProgramMessage(EonItemName(shownEntry()) + " " + EonFields::Pty.name + " \"" + fieldeditor::MessageForm(typed) +
                       "\": the field takes " + EonFields::Pty.Takes() + " or the name of a programme type (\"4\", " +
                       "\"Sport\"); the network keeps " + keptName + ".");
    return false;
}

void EonLiForm::eonAfAEditKeyPress(int, int& keyAscii) { FrequencyKey(keyAscii); }
void EonLiForm::eonAfBEditKeyPress(int, int& keyAscii) { FrequencyKey(keyAscii); }

bool EonLiForm::eonAfAEditLostFocus(int k) {
    QLineEdit* box = eonAfAEdits[k];
    if (ShowsStoredValue(box)) return true;  // nothing entered: the stored frequency stays
    const int16_t c = shownEntry();
    const bool typed = !box->text().isEmpty();  // an empty box is refused, and counts as 0
    const auto v = TypedFrequency(box, EonItemName(c), k, false);
    // The entry is kept as the channel the line carries for it (98.75 goes out, and is kept, as
    // 98.7); a value whose code is no channel its rule takes is refused like one beyond the box.
    const auto channel = v && eon::AfATakes(*v) ? record::EonFmFrequency.Channel(*v) : std::nullopt;
    if (!channel) {
        // The box keeps what was typed, for the operator to mend: the refused number rounded
        // to the box's picture would be neither the entry nor the stored value.
        RefuseEntry(box, record::EonFmFrequency.Refused(EonItemName(c), AfField(k, false), ToAnsi(box->text())));
        return false;
    }
    const std::string brought =
        !typed ? std::string()
               : record::EonFmFrequency.Brought(EonItemName(c), AfField(k, false), ToAnsi(box->text()), *channel);
    TheEonData->SetAfA(*channel, c, int16_t(k));
    ShowStoredValue(box, AfText(k, *channel, false));
    if (!brought.empty()) ShowProgramMessage(brought);
    return typed;
}

bool EonLiForm::eonAfBEditLostFocus(int k) {
    QLineEdit* box = eonAfBEdits[k];
    if (ShowsStoredValue(box)) return true;  // nothing entered: the stored frequency stays
    const int16_t c = shownEntry();
    const bool typed = !box->text().isEmpty();  // an empty box is refused, and counts as 0
    const auto given = TypedFrequency(box, EonItemName(c), k, true);
    float v = given.value_or(0.0f);
    bool store = false;
    if (!given) {
        store = false;  // no number
    } else if (v == 0) {
        store = true;
    } else if (k < 9) {
        store = eon::AfBTakes(v, std::size_t(k));
    } else if (eon::AfBTakes(v, std::size_t(k))) {
        v = record::LfMfChannelAtOrBelow(v);  // the LF or MF channel at or below
        store = true;
    }
    // Kept as the channel the line carries for it (88.75 as 88.7), as in method A.
    const auto channel = store ? record::FrequencyForm(AfList(k, true)).Channel(v) : std::nullopt;
    if (!channel) {
        // The box keeps what was typed, as in method A.
        RefuseEntry(box, record::FrequencyForm(AfList(k, true)).Refused(EonItemName(c), AfField(k, true), ToAnsi(box->text())));
        return false;
    }
    const std::string brought =
        !typed ? std::string()
               : record::FrequencyForm(AfList(k, true)).Brought(EonItemName(c), AfField(k, true), ToAnsi(box->text()), *channel);
    TheEonData->SetAfB(*channel, c, int16_t(k));
    ShowStoredValue(box, AfText(k, *channel, true));
    if (!brought.empty()) ShowProgramMessage(brought);
    return typed;
}

void EonLiForm::readEonList() {
    const int16_t c = shownEntry();
    RunCoderOperation(this, CoderOp::Read, [&] {
        TheEonData->GetOneRds(c);
        ShowEonList();
    });
}

void EonLiForm::readAllEonLists() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(TheEonData->MaxListNum(), [](int i) { TheEonData->GetOneRds(int16_t(i)); },
                Named(EonLoop, EonData::ItemName, ListWork::Read));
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
        RunList(TheEonData->MaxListNum(), [](int i) { TheEonData->SetOneRds(int16_t(i)); },
                Named(EonLoop, EonData::ItemName, ListWork::Send));
    });
}

void EonLiForm::sendAllEonListsBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        DoEvents();
        RunBurst(BurstPasses::BurstCountPlusOne, TheEonData->MaxListNum(),
                 [](int i) { TheEonData->SetOneRds(int16_t(i)); },
                 Named(EonLoop, EonData::ItemName, ListWork::Send));
    });
}

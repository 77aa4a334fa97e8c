// The AF method B tab: one list of AfBData at a time, chosen by description, number or spinner,
// with its main frequency, twelve alternative frequencies and the list commands.
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "link/Utility.h"
#include "platform/qt/AnsiText.h"
#include "records/AfBData.h"
#include "records/FrequencyChannels.h"
#include "records/SendShortfall.h"
#include "link/LinkState.h"
#include "platform/Platform.h"
#include "windows/common/CommandGate.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Spinner.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/NumberTexts.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

// A frequency as its box shows it: as the file keeps it.
QString FreqText(float v) { return QString::fromStdString(record::AfBFrequency.Text(v)); }

QString ListNumber(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

// The list and the box as the messages name them: "AF list 03", "main frequency", "frequency 01"
// (the alternatives numbered as the boxes stand, 1 to 12).
std::string AfBListName(int list) { return AfBData::ItemName(list); }
// The list box: a list's number, two digits (which lists there are is the box's leave check).
constexpr record::FieldRule ListNumberRule{"list", record::FieldKind::Number, 0, 99, 2};
std::string AfBField(int index) {
    return index == 0 ? std::string("main frequency") : "frequency " + ListNumber(index).toStdString();
}
}  // namespace

void PsnRtPinAfForm::buildAfBTab(QWidget* tab) {
    afBDescriptionCombo = new QComboBox(tab);
    afBDescriptionCombo->setObjectName("afBDescriptionCombo");
    afBDescriptionCombo->setEditable(true);
    afBDescriptionCombo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed there is the name of the list in use, whatever it reads: no other list's name
    // completes it, and Return stores it (ReturnEndsEntry). Another list is chosen from the
    // drop-down list, by its keys or the wheel, by number or by the spinner.
    afBDescriptionCombo->setCompleter(nullptr);
    afBListEdit = NewTextBox(tab, "afBListEdit");
    FitToCharacters(afBListEdit, 2, QLatin1Char('0'));  // the list number
    afBListSpinner = new Spinner(tab);
    afBListSpinner->setObjectName("afBListSpinner");
    // A click on the spinner takes the focus, so a frequency being typed is checked and stored in
    // its own list before the next list is shown.
    afBListSpinner->setFocusPolicy(Qt::ClickFocus);
    afBListLabel = NewLabel(tab, "afBListLabel");
    afBDescriptionLabel = NewLabel(tab, "afBDescriptionLabel");
    afBAltFreqLabel = NewLabel(tab, "afBAltFreqLabel");
    afBMainFreqLabel = NewLabel(tab, "afBMainFreqLabel");
    auto* grid = new QGridLayout;
    grid->addWidget(afBListLabel, 0, 0);
    grid->addLayout(BesideSpinner(afBListEdit, afBListSpinner), 0, 1);
    grid->addWidget(afBDescriptionLabel, 0, 3);
    grid->addWidget(afBDescriptionCombo, 0, 4, 1, 3);
    grid->addWidget(afBMainFreqLabel, 1, 0);
    grid->addWidget(afBAltFreqLabel, 2, 0);
    for (int k = 0; k < AfBBoxes; ++k) {
        afBFreqEdits[k] = NewTextBox(tab, "afBFreqEdits");
        if (k == 0)
            grid->addWidget(afBFreqEdits[k], 1, 1);
        else
            grid->addWidget(afBFreqEdits[k], 2 + (k - 1) / 6, 1 + (k - 1) % 6);
        ControlEvents* e = ControlEvents::On(afBFreqEdits[k]);
        e->keyPress = [this, k](int& key) { afBFreqEditKeyPress(k, key); };
        e->lostFocus = [this, k] { afBFreqEditLostFocus(k); };
        connect(afBFreqEdits[k], &QLineEdit::textChanged, this, [this, k] { afBFreqEditChanged(k); });
        fieldeditor::FieldEditor::On(afBFreqEdits[k], FrequencyEditor(AfBFields::Frequency, 5, record::FrequencyList::AfB),
                                     [k] { return AfBListName(TheAfBData->CurrentAfBListNum()) + " " + AfBField(k); });
    }
    afBReadButton = NewCommandButton(tab, "afBReadButton");
    afBReadAllButton = NewCommandButton(tab, "afBReadAllButton");
    afBSendOneButton = NewCommandButton(tab, "afBSendOneButton");
    afBSendAllButton = NewCommandButton(tab, "afBSendAllButton");
    afBSendAllBurstButton = NewCommandButton(tab, "afBSendAllBurstButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {afBReadButton, afBReadAllButton, afBSendOneButton, afBSendAllButton, afBSendAllBurstButton}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addLayout(grid);
    v->addStretch();
    v->addLayout(buttons);

    afBListSpinner->Change = [this](int step) { afBListSpinnerChanged(step); };
    connect(afBDescriptionCombo, &QComboBox::activated, this, [this] { afBDescriptionComboPicked(); });
    ControlEvents* combo = ControlEvents::On(afBDescriptionCombo);
    combo->lostFocus = [this] { afBDescriptionComboLostFocus(); };
    ReturnEndsEntry(afBDescriptionCombo, [this] { afBDescriptionComboLostFocus(); });
    ControlEvents* number = ControlEvents::On(afBListEdit);
    number->keyPress = [this](int& key) { afBListEditKeyPress(key); };
    number->lostFocus = [this] { afBListEditLostFocus(); };
    fieldeditor::FieldEditor::On(afBListEdit, ListNumberRule, [] { return std::string("AF"); });
    fieldeditor::FieldEditor::On(afBDescriptionCombo->lineEdit(), AfBFields::Description,
                                 [] { return AfBListName(TheAfBData->CurrentAfBListNum()); });
    OnCommand(afBReadButton, this, [this] { readAfBList(); });
    OnCommand(afBReadAllButton, this, [this] { readAllAfBLists(); });
    OnCommand(afBSendOneButton, this, [this] { sendAfBList(); });
    OnCommand(afBSendAllButton, this, [this] { sendAllAfBLists(); });
    OnCommand(afBSendAllBurstButton, this, [this] { sendAllAfBListsBurst(); });
}

bool PsnRtPinAfForm::IsValidAfBFreq(const QString& text) {
    const auto v = record::FrequencyForm::Parse(ToAnsi(text));
    if (!v) return false;
    const AfBData& b = *TheAfBData;
    return *v == b.GetNoFreq() || (*v >= b.GetMinFreq() && *v <= b.GetMaxFreq());
}

QString PsnRtPinAfForm::afBShown(int index) const {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    return FreqText(index >= 1 ? TheAfBData->ListFreq(cur, int16_t(index - 1)) : TheAfBData->MainFreq(cur));
}

void PsnRtPinAfForm::ShowAfBList() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    SetBoxText(afBFreqEdits[0], FreqText(TheAfBData->MainFreq(cur)));
    for (int k = 1; k < AfBBoxes; ++k) SetBoxText(afBFreqEdits[k], FreqText(TheAfBData->ListFreq(cur, int16_t(k - 1))));
}

void PsnRtPinAfForm::ShowAfBDescription() {
    // The list's own item is the current one, so that the keys and the wheel step from it.
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    if (cur < afBDescriptionCombo->count()) afBDescriptionCombo->setCurrentIndex(cur);
    afBDescriptionCombo->setEditText(FromAnsi(TheAfBData->Descr(cur)));
}

void PsnRtPinAfForm::afBDescriptionComboPicked() {
    const int selected = afBDescriptionCombo->currentIndex();
    if (selected < 0) return;
    TheAfBData->SetCurrentAfBListNum(int16_t(selected));
    SetBoxText(afBListEdit, ListNumber(selected));
    ShowAfBList();
}

void PsnRtPinAfForm::afBDescriptionComboLostFocus() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    const QString text = afBDescriptionCombo->currentText();
    TheAfBData->SetDescr(cur, ToAnsi(text));
    // The list item and the box show the description as stored.
    const QString stored = FromAnsi(TheAfBData->Descr(cur));
    if (cur < afBDescriptionCombo->count()) afBDescriptionCombo->setItemText(cur, stored);
    afBDescriptionCombo->setEditText(stored);
}

void PsnRtPinAfForm::afBListSpinnerChanged(int step) {
    const int m = TheAfBData->MaxAfBListNum();
    if (m <= 0) return;
    int cur = TheAfBData->CurrentAfBListNum();
    if (step > 0) cur = (cur + 1) % m;
    if (step < 0) cur = (cur + m - 1) % m;
    TheAfBData->SetCurrentAfBListNum(int16_t(cur));
    SetBoxText(afBListEdit, ListNumber(cur));
    ShowAfBDescription();
    ShowAfBList();
}

void PsnRtPinAfForm::afBListEditKeyPress(int& keyAscii) {
    FilterNumericKey(ToAnsi(afBListEdit->text()), keyAscii, 2, int(afBListEdit->selectedText().size()),
                     afBListEdit->hasSelectedText() ? afBListEdit->selectionStart() : afBListEdit->cursorPosition(), false);
}

void PsnRtPinAfForm::afBListEditLostFocus() {
    const std::string t = ToAnsi(afBListEdit->text());
    if (IsInteger(t)) {
        const int n = IntegerValue(t);
        if (n >= 0 && n < TheAfBData->MaxAfBListNum()) {
            TheAfBData->SetCurrentAfBListNum(int16_t(n));
            ShowAfBDescription();
            ShowAfBList();
        }
    }
    SetBoxText(afBListEdit, ListNumber(TheAfBData->CurrentAfBListNum()));
}

void PsnRtPinAfForm::afBFreqEditKeyPress(int index, int& keyAscii) {
    QLineEdit* box = afBFreqEdits[index];
    FilterNumericKey(ToAnsi(box->text()), keyAscii, 5, int(box->selectedText().size()),
                     box->hasSelectedText() ? box->selectionStart() : box->cursorPosition(), true);
}

void PsnRtPinAfForm::afBFreqEditChanged(int index) {
    // Four digits without a point are read as MHz with one decimal ("1079" as 107.9). A second
    // decimal stays as typed: leaving the box brings it to the channel and says so.
    QLineEdit* box = afBFreqEdits[index];
    const QString text = box->text();
    if (!text.contains('.') && !text.contains(',') && text.size() == 4 && !box->hasSelectedText()) {
        box->setText(text.left(3) + "." + text.mid(3, 1));
        box->setCursorPosition(int(box->text().size()));
    }
}

bool PsnRtPinAfForm::afBFreqEditLostFocus(int index) {
    QLineEdit* box = afBFreqEdits[index];
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    const int comma = box->text().indexOf(',');
    if (comma >= 0) {
        QString t = box->text();
        t[comma] = '.';
        box->setText(t);
    }
    // The entry is kept as the channel the line carries for it; 87.5 MHz, which goes out as no
    // frequency, is refused.
    const auto channel = IsValidAfBFreq(box->text())
                             ? record::AfBFrequency.Take(ToAnsi(box->text()))
                             : std::nullopt;
    const bool valid = channel.has_value();
    const std::string typed = ToAnsi(box->text());
    std::string brought;                // what the entry was brought to, if anything
    std::vector<std::string> cleared;   // the alternatives it cleared, one a line
    if (!valid) {
        RefuseEntry(box,
                    record::AfBFrequency.Refused(AfBListName(cur), AfBField(index), typed));
    } else {
        brought = record::AfBFrequency.Brought(AfBListName(cur), AfBField(index), typed, *channel);
        const float v = *channel;
        if (index >= 1) {
            TheAfBData->SetListFreq(cur, int16_t(index - 1), v);
        } else {
            TheAfBData->SetMainFreq(cur, v);
            // No main frequency: the list has no alternative frequencies either. They are cleared,
            // and each one that held a frequency is named with it in the entry's one message (a
            // main frequency typed again does not bring them back).
            if (TheAfBData->MainFreq(cur) == 0.0f) {
                std::vector<std::string> held;
                for (int k = 0; k <= TheAfBData->GetMaxAfNum() - 2; ++k) {
                    const float was = TheAfBData->ListFreq(cur, int16_t(k));
                    if (was != 0.0f) held.push_back(AfBField(k + 1) + " " + FreqText(was).toStdString());
                    TheAfBData->SetListFreq(cur, int16_t(k), 0.0f);
                    SetBoxText(afBFreqEdits[k + 1], FreqText(0.0f));
                }
                if (!held.empty()) {
                    if (!brought.empty()) brought += "\n";
                    brought += AfBListName(cur) + " has no main frequency, and so no alternative frequencies: " +
                               (held.size() == 1 ? "its one was cleared:" : "these " + std::to_string(held.size()) +
                                                                                 " were cleared:");
                    cleared = std::move(held);
                }
            }
        }
    }
    SetBoxText(box, afBShown(index));
    if (!brought.empty()) ShowProgramList(brought, cleared);
    return valid;
}

void PsnRtPinAfForm::readAfBList() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    RunCoderOperation(this, CoderOp::Read, [&] { TheAfBData->GetOneRds(cur); });
    ShowAfBList();
}

void PsnRtPinAfForm::readAllAfBLists() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(TheAfBData->MaxAfBListNum(), [](int i) { TheAfBData->GetOneRds(int16_t(i)); },
                Named({}, AfBData::ItemName, ListWork::Read));
    });
    ShowAfBList();
}

namespace {
void SendAfBList(int16_t list, record::SendShortfall& shortfall) {
    TheAfBData->SetOneRds(list);
    shortfall.AfBListSent(list);
}
}  // namespace

void PsnRtPinAfForm::sendAfBList() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    // A list the send carries with less than the tab shows is named at the end: the operator
    // would otherwise see frequencies the coder never got.
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Send, [&] { SendAfBList(cur, shortfall); });
    ShowSendShortfall(shortfall);
}

void PsnRtPinAfForm::sendAllAfBLists() {
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Send, [&] {
        RunList(TheAfBData->MaxAfBListNum(), [&](int i) { SendAfBList(int16_t(i), shortfall); },
                Named(PausedSendLoop(true), AfBData::ItemName, ListWork::Send));
    });
    ShowSendShortfall(shortfall);
}

void PsnRtPinAfForm::sendAllAfBListsBurst() {
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, TheAfBData->MaxAfBListNum(),
                 [&](int i) { SendAfBList(int16_t(i), shortfall); },
                 Named(PausedSendLoop(true), AfBData::ItemName, ListWork::Send));
    });
    ShowSendShortfall(shortfall);
}

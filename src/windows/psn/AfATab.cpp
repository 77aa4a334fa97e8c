// The AF method A tab: 25 boxes over AfAData, with the checks that keep the list encodable and
// the read, send and burst commands.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <vector>

#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/AfAData.h"
#include "records/ConfigData.h"
#include "records/FrequencyChannels.h"
#include "records/SendShortfall.h"
#include "windows/common/CommandGate.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/NumberTexts.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

// The text with its first "," read as the decimal point.
std::string WithPoint(const QString& text) {
    QString t = text;
    if (!t.contains('.')) {
        const int comma = t.indexOf(',');
        if (comma >= 0) t[comma] = '.';
    }
    return ToAnsi(t);
}

// Up to `count` characters from `pos`; empty past the end.
std::string Mid(const std::string& s, std::size_t pos, std::size_t count) {
    return pos >= s.size() ? std::string() : s.substr(pos, count);
}

// The entry as the messages name it: "AF method A entry 05".
std::string AfAItem(int index) { return AfAData::ItemName(index); }

}  // namespace

void PsnRtPinAfForm::buildAfATab(QWidget* tab) {
    afAFreqLabel = NewLabel(tab, "afAFreqLabel");
    auto* boxes = new QGridLayout;
    for (int i = 0; i < AfABoxes; ++i) {
        afAFreqEdits[i] = NewTextBox(tab, "afAFreqEdits");
        boxes->addWidget(afAFreqEdits[i], i / 5, i % 5);
        ControlEvents* e = ControlEvents::On(afAFreqEdits[i]);
        e->keyPress = [this, i](int& key) { afAFreqEditKeyPress(i, key); };
        e->lostFocus = [this, i] { afAFreqEditLostFocus(i); };
        fieldeditor::FieldEditor::On(afAFreqEdits[i], FrequencyEditor(AfAFields::FmCode, 7, record::FrequencyList::AfA),
                                     [i] { return AfAItem(i); });
    }
    afAReadButton = NewCommandButton(tab, "afAReadButton");
    afASendButton = NewCommandButton(tab, "afASendButton");
    afASendBurstButton = NewCommandButton(tab, "afASendBurstButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {afAReadButton, afASendButton, afASendBurstButton}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(afAFreqLabel);
    v->addLayout(boxes);
    v->addStretch();
    v->addLayout(buttons);
    OnCommand(afAReadButton, this, [this] { readAfA(); });
    OnCommand(afASendButton, this, [this] { sendAfA(); });
    OnCommand(afASendBurstButton, this, [this] { sendAfABurst(); });
}

bool PsnRtPinAfForm::FreqHasOffset(float f) { return AfAData::TwoCodes(f); }

QString PsnRtPinAfForm::afAShown(int index) const {
    return QString::fromStdString(record::AfAFrequency.Text(TheAfAData->Freq(index)));
}

void PsnRtPinAfForm::ShowAfAFreq(int index) { SetBoxText(afAFreqEdits[index], afAShown(index)); }

int16_t PsnRtPinAfForm::CountAfAOffsetFreqs() {
    int16_t c = 0;
    for (int i = 0; i < TheAfAData->GetMaxAfNum(); ++i)
        if (FreqHasOffset(TheAfAData->Freq(i))) ++c;
    return c;
}

bool PsnRtPinAfForm::IsValidAfAFreq(const QString& box) {
    const std::string text = WithPoint(box);
    const std::size_t p = text.find('.');
    if (p != std::string::npos && p >= 1) {
        // Only the 25 kHz raster: the two digits after the first decimal are 00, 25, 50 or 75.
        const std::string x = (Mid(text, p + 2, 2) + "00").substr(0, 2);
        const int offset = (x[0] >= '0' && x[0] <= '9' && x[1] >= '0' && x[1] <= '9') ? std::stoi(x) : -1;
        if (offset != 0 && offset != 25 && offset != 50 && offset != 75) return false;
    }
    // The number as the list's frequency form reads it, and a channel its codes carry.
    return record::AfAFrequency.Take(text).has_value();
}

void PsnRtPinAfForm::EnableAfABoxes() {
    const int c = CountAfAOffsetFreqs();
    for (int i = 0; i < AfABoxes; ++i) afAFreqEdits[i]->setEnabled(i < TheAfAData->GetMaxAfNum() - c);
}

void PsnRtPinAfForm::afAFreqEditKeyPress(int index, int& keyAscii) {
    QLineEdit* box = afAFreqEdits[index];
    FilterNumericKey(ToAnsi(box->text()), keyAscii, 7, int(box->selectedText().size()),
                     box->hasSelectedText() ? box->selectionStart() : box->cursorPosition(), true);
}

void PsnRtPinAfForm::refuseAfA(int index) {
    const std::string typed = ToAnsi(afAFreqEdits[index]->text());
    RefuseEntry(afAFreqEdits[index],
                record::AfAFrequency.Refused(AfAItem(index), "frequency", typed));
    ShowAfAFreq(index);
}

bool PsnRtPinAfForm::afAFreqEditLostFocus(int index) {
    QLineEdit* box = afAFreqEdits[index];
    const int comma = box->text().indexOf(',');
    if (comma >= 0) {
        QString t = box->text();
        t[comma] = '.';
        box->setText(t);
    }
    if (!IsValidAfAFreq(box->text())) {
        refuseAfA(index);
        return false;
    }
    // The entry is kept as the channel the line carries for it: LF and MF frequencies the 9 kHz
    // channel at or below them (155 as 153), FM ones their 25 kHz step (87.6251 as 87.625). 87.5
    // MHz, which goes out as no frequency, is refused.
    const auto channel = record::AfAFrequency.Take(ToAnsi(box->text()));
    if (!channel) {
        refuseAfA(index);
        return false;
    }
    const float v = *channel;
    // A new two-byte entry may not go into the last usable box or past it.
    const int before = CountAfAOffsetFreqs();
    if (FreqHasOffset(v) && index >= 24 - before) {
        RefuseEntry(box, AfAItem(index) + " frequency " + ToAnsi(box->text()) +
                             ": an LF or MF frequency, or an FM one off the 100 kHz steps, takes two places, "
                             "and the list has no room for it here.");
        ShowAfAFreq(index);
        return false;
    }
    const std::string brought =
        record::AfAFrequency.Brought(AfAItem(index), "frequency", ToAnsi(box->text()), v);
    TheAfAData->SetFreq(int16_t(index), v);
    for (int i = 0; i < AfABoxes; ++i) ShowAfAFreq(i);
    // Each entry taking two places leaves the list one box fewer: the last boxes are cleared and
    // greyed out, so that what the tab shows is what goes out. An entry cleared so is named with
    // what it held, in the entry's one message: the operator typed into another box.
    const int c = CountAfAOffsetFreqs();
    std::vector<std::string> cleared;
    for (int i = 0; i < AfABoxes; ++i) {
        if (i >= AfABoxes - c) {
            if (TheAfAData->Freq(i) != 0.0f) cleared.push_back(AfAItem(i) + ", which held " + ToAnsi(afAShown(i)));
            TheAfAData->SetFreq(int16_t(i), 0.0f);
            ShowAfAFreq(i);
            afAFreqEdits[i]->setEnabled(false);
        } else {
            afAFreqEdits[i]->setEnabled(true);
        }
    }
    std::string message = brought;
    if (!cleared.empty()) {
        if (!message.empty()) message += "\n";
        message += AfAItem(index) + " frequency " + ToAnsi(afAShown(index)) + " takes two places, and the list has room for " +
                   std::to_string(AfABoxes - c) + " entries: ";
        for (std::size_t k = 0; k < cleared.size(); ++k)
            message += (k == 0 ? "" : k + 1 == cleared.size() ? ", and " : ", ") + cleared[k];
        message += cleared.size() == 1 ? ", is cleared." : ", are cleared.";
    }
    if (!message.empty()) ShowProgramMessage(message);
    return true;
}

void PsnRtPinAfForm::ArrangeAfAList() {
    // The order the list goes out in (every two-byte entry at an even byte), kept and shown.
    AfAData::Entries f{};
    for (int i = 0; i < AfABoxes; ++i) f[std::size_t(i)] = TheAfAData->Freq(i);
    f = AfAData::Arranged(f);
    for (int i = 0; i < AfABoxes; ++i) TheAfAData->SetFreq(int16_t(i), f[std::size_t(i)]);
}

void PsnRtPinAfForm::readAfA() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        TheAfAData->GetOneRds();
        for (int i = 0; i < AfABoxes; ++i) ShowAfAFreq(i);
        EnableAfABoxes();
    });
}

void PsnRtPinAfForm::sendAfA() {
    // Arranged, the list the tab lets the operator fill goes out whole; one set otherwise may not,
    // and is named at the end.
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Send, [&] {
        ArrangeAfAList();
        DoEvents();
        TheAfAData->SetOneRds();
        shortfall.AfAListSent();
    });
    for (int i = 0; i < AfABoxes; ++i) ShowAfAFreq(i);
    ShowSendShortfall(shortfall);
}

void PsnRtPinAfForm::sendAfABurst() {
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Burst, [&] {
        ArrangeAfAList();
        ListOptions o;
        o.resetLastError = false;
        o.pumpAfterItem = true;
        o.pauseAfterItem = 0.2;
        RunBurst(BurstPasses::BurstCount, 1, [&](int) {
            TheAfAData->SetOneRds();
            shortfall.AfAListSent();
        }, o);
    });
    for (int i = 0; i < AfABoxes; ++i) ShowAfAFreq(i);
    ShowSendShortfall(shortfall);
}

// The AF method B tab: one list of AfBData at a time, chosen by description, number or spinner,
// with its main frequency, twelve alternative frequencies and the list commands.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/AfBData.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Spinner.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

QString FreqText(float v) { return FormatFixed(v, 3, 1); }

QString ListNumber(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

void PsnRtPinAfForm::buildAfBTab(QWidget* tab) {
    Combo2 = new QComboBox(tab);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Text1 = Box(tab, "Text1");
    FitToCharacters(Text1, 2, QLatin1Char('0'));  // the list number
    VScroll1 = new Spinner(tab);
    VScroll1->setObjectName("VScroll1");
    // A click on the spinner takes the focus, so a frequency being typed is checked and stored in
    // its own list before the next list is shown.
    VScroll1->setFocusPolicy(Qt::ClickFocus);
    Text3 = Label(tab, "Text3");
    Text4 = Label(tab, "Text4");
    Text5 = Label(tab, "Text5");
    Text6 = Label(tab, "Text6");
    auto* grid = new QGridLayout;
    grid->addWidget(Text3, 0, 0);
    grid->addLayout(BesideSpinner(Text1, VScroll1), 0, 1);
    grid->addWidget(Text4, 0, 3);
    grid->addWidget(Combo2, 0, 4, 1, 3);
    grid->addWidget(Text6, 1, 0);
    grid->addWidget(Text5, 2, 0);
    for (int k = 0; k < AfBBoxes; ++k) {
        Text2[k] = Box(tab, "Text2");
        if (k == 0)
            grid->addWidget(Text2[k], 1, 1);
        else
            grid->addWidget(Text2[k], 2 + (k - 1) / 6, 1 + (k - 1) % 6);
        ControlEvents* e = ControlEvents::On(Text2[k]);
        e->keyPress = [this, k](int& key) { Text2_KeyPress(k, key); };
        e->lostFocus = [this, k] { Text2_LostFocus(k); };
        connect(Text2[k], &QLineEdit::textChanged, this, [this, k] { Text2_Change(k); });
    }
    Command4 = Button(tab, "Command4");
    Command5 = Button(tab, "Command5");
    Command2 = Button(tab, "Command2");
    Command1 = Button(tab, "Command1");
    Command3 = Button(tab, "Command3");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command4, Command5, Command2, Command1, Command3}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addLayout(grid);
    v->addStretch();
    v->addLayout(buttons);

    VScroll1->Change = [this](int step) { VScroll1_Change(step); };
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    ControlEvents* combo = ControlEvents::On(Combo2);
    combo->lostFocus = [this] { Combo2_LostFocus(); };
    ControlEvents* number = ControlEvents::On(Text1);
    number->keyPress = [this](int& key) { Text1_KeyPress(key); };
    number->lostFocus = [this] { Text1_LostFocus(); };
    connect(Command4, &QPushButton::clicked, this, &PsnRtPinAfForm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &PsnRtPinAfForm::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &PsnRtPinAfForm::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &PsnRtPinAfForm::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &PsnRtPinAfForm::Command3_Click);
}

bool PsnRtPinAfForm::IsValidAfBFreq(const QString& text) {
    if (!IsNumericText(ToAnsi(text))) return false;
    const float v = float(LeadingNumber(ToAnsi(text)));
    const AfBData& b = *TheAfBData;
    return v == b.GetNoFreq() || (v >= b.GetMinFreq() && v <= b.GetMaxFreq());
}

QString PsnRtPinAfForm::afBShown(int index) const {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    return FreqText(index >= 1 ? TheAfBData->ListFreq(cur, int16_t(index - 1)) : TheAfBData->MainFreq(cur));
}

void PsnRtPinAfForm::ShowAfBList() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    SetBoxText(Text2[0], FreqText(TheAfBData->MainFreq(cur)));
    for (int k = 1; k < AfBBoxes; ++k) SetBoxText(Text2[k], FreqText(TheAfBData->ListFreq(cur, int16_t(k - 1))));
}

void PsnRtPinAfForm::Combo2_Click() {
    const int selected = Combo2->currentIndex();
    if (selected < 0) return;
    TheAfBData->SetCurrentAfBListNum(int16_t(selected));
    SetBoxText(Text1, ListNumber(selected));
    ShowAfBList();
}

void PsnRtPinAfForm::Combo2_LostFocus() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    const QString text = Combo2->currentText();
    TheAfBData->SetDescr(cur, ToAnsi(text));
    // The list item and the box show the description as stored.
    const QString stored = FromAnsi(TheAfBData->Descr(cur));
    if (cur < Combo2->count()) Combo2->setItemText(cur, stored);
    Combo2->setEditText(stored);
}

void PsnRtPinAfForm::VScroll1_Change(int step) {
    const int m = TheAfBData->MaxAfBListNum();
    if (m <= 0) return;
    int cur = TheAfBData->CurrentAfBListNum();
    if (step > 0) cur = (cur + 1) % m;
    if (step < 0) cur = (cur + m - 1) % m;
    TheAfBData->SetCurrentAfBListNum(int16_t(cur));
    SetBoxText(Text1, ListNumber(cur));
    Combo2->setEditText(FromAnsi(TheAfBData->Descr(int16_t(cur))));
    ShowAfBList();
}

void PsnRtPinAfForm::Text1_KeyPress(int& keyAscii) {
    FilterNumericKey(ToAnsi(Text1->text()), keyAscii, 2, int(Text1->selectedText().size()),
                     Text1->hasSelectedText() ? Text1->selectionStart() : Text1->cursorPosition(), false);
}

void PsnRtPinAfForm::Text1_LostFocus() {
    const std::string t = ToAnsi(Text1->text());
    if (IsInteger(t)) {
        const int n = IntegerValue(t);
        if (n >= 0 && n < TheAfBData->MaxAfBListNum()) {
            TheAfBData->SetCurrentAfBListNum(int16_t(n));
            Combo2->setEditText(FromAnsi(TheAfBData->Descr(int16_t(n))));
            ShowAfBList();
        }
    }
    SetBoxText(Text1, ListNumber(TheAfBData->CurrentAfBListNum()));
}

void PsnRtPinAfForm::Text2_KeyPress(int index, int& keyAscii) {
    QLineEdit* box = Text2[index];
    FilterNumericKey(ToAnsi(box->text()), keyAscii, 5, int(box->selectedText().size()),
                     box->hasSelectedText() ? box->selectionStart() : box->cursorPosition(), true);
}

void PsnRtPinAfForm::Text2_Change(int index) {
    QLineEdit* box = Text2[index];
    const QString text = box->text();
    int p = text.indexOf('.');
    if (p < 0) p = text.indexOf(',');
    const int length = int(text.size());
    if (p >= 0 && length - (p + 1) >= 2) {
        box->setText(text.left(p + 2));
        box->setCursorPosition(int(box->text().size()));
    } else if (p < 0 && length == 4 && !box->hasSelectedText()) {
        box->setText(text.left(3) + "." + text.mid(3, 1));
        box->setCursorPosition(int(box->text().size()));
    }
}

bool PsnRtPinAfForm::Text2_LostFocus(int index) {
    QLineEdit* box = Text2[index];
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    const int comma = box->text().indexOf(',');
    if (comma >= 0) {
        QString t = box->text();
        t[comma] = '.';
        box->setText(t);
    }
    const bool valid = IsValidAfBFreq(box->text());
    if (!valid) {
        HoldRefusedEntry(box);
        ShowNotAllowed();
    } else {
        const float v = float(LeadingNumber(ToAnsi(box->text())));
        if (index >= 1) {
            TheAfBData->SetListFreq(cur, int16_t(index - 1), v);
        } else {
            TheAfBData->SetMainFreq(cur, v);
            // No main frequency: the list has no alternative frequencies either.
            if (TheAfBData->MainFreq(cur) == 0.0f)
                for (int k = 0; k <= TheAfBData->GetMaxAfNum() - 2; ++k) {
                    TheAfBData->SetListFreq(cur, int16_t(k), 0.0f);
                    SetBoxText(Text2[k + 1], FreqText(0.0f));
                }
        }
    }
    SetBoxText(box, afBShown(index));
    return valid;
}

void PsnRtPinAfForm::Command4_Click() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    RunCoderOperation(this, CoderOp::Read, [&] { TheAfBData->GetOneRds(cur); });
    ShowAfBList();
}

void PsnRtPinAfForm::Command5_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(TheAfBData->MaxAfBListNum(), [](int i) { TheAfBData->GetOneRds(int16_t(i)); });
    });
    ShowAfBList();
}

void PsnRtPinAfForm::Command2_Click() {
    const int16_t cur = TheAfBData->CurrentAfBListNum();
    RunCoderOperation(this, CoderOp::Send, [&] { TheAfBData->SetOneRds(cur); });
}

void PsnRtPinAfForm::Command1_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RunList(TheAfBData->MaxAfBListNum(), [](int i) { TheAfBData->SetOneRds(int16_t(i)); }, PausedSendLoop(true));
    });
}

void PsnRtPinAfForm::Command3_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, TheAfBData->MaxAfBListNum(),
                 [](int i) { TheAfBData->SetOneRds(int16_t(i)); }, PausedSendLoop(true));
    });
}

// The PSN tab: the grid of service names (PsnData, or the current page of PsnPageData in page
// mode, decided anew at every event), the page chooser with the active-page commands, and the
// scrolling-name generator.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

// The shown list: PsnData, or the current page of PsnPageData in page mode.
struct ShownList {
    bool pages;
    uint8_t page;
    static ShownList Now() {
        const bool p = TheConfigData->PsnPagesEnable();
        return {p, p ? ThePsnPageData->CurrentPage() : uint8_t(0)};
    }
    int count() const { return pages ? ThePsnPageData->MaxPsnNum() : ThePsnData->MaxPsnNum(); }
    std::string data(int16_t i) const { return pages ? ThePsnPageData->Data(page, i) : ThePsnData->Data(i); }
    void setData(int16_t i, const std::string& t) const {
        pages ? ThePsnPageData->SetData(page, i, t) : ThePsnData->SetData(i, t);
    }
    int16_t rotation(int16_t i) const {
        return pages ? ThePsnPageData->RotationTime(page, i) : ThePsnData->RotationTime(i);
    }
    void setRotation(int16_t i, int16_t v) const {
        pages ? ThePsnPageData->SetRotationTime(page, i, v) : ThePsnData->SetRotationTime(i, v);
    }
    bool active(int16_t i) const { return pages ? ThePsnPageData->Active(page, i) : ThePsnData->Active(i); }
    void setActive(int16_t i, bool v) const {
        pages ? ThePsnPageData->SetActive(page, i, v) : ThePsnData->SetActive(i, v);
    }
    uint8_t scrollFrom() const { return pages ? ThePsnPageData->ScrollFrom() : ThePsnData->ScrollFrom(); }
    uint8_t scrollTo() const { return pages ? ThePsnPageData->ScrollTo() : ThePsnData->ScrollTo(); }
    uint8_t scrollTime() const { return pages ? ThePsnPageData->ScrollTime() : ThePsnData->ScrollTime(); }
    void setScrollFrom(uint8_t v) const { pages ? ThePsnPageData->SetScrollFrom(v) : ThePsnData->SetScrollFrom(v); }
    void setScrollTo(uint8_t v) const { pages ? ThePsnPageData->SetScrollTo(v) : ThePsnData->SetScrollTo(v); }
    void setScrollTime(uint8_t v) const { pages ? ThePsnPageData->SetScrollTime(v) : ThePsnData->SetScrollTime(v); }
};

const char* const FlagOn = "ON";
const char* const FlagOff = "Off";
// The rotation column takes two digits: the coder frame carries the time as two decimal digits.
constexpr int MaxPsnRotation = 99;

// The rotation column's number format "00".
QString RotationText(int rotation) { return QStringLiteral("%1").arg(rotation, 2, 10, QChar('0')); }

}  // namespace

void PsnRtPinAfForm::buildPsnTab(QWidget* tab) {
    DBGrid1 = new UnboundGrid(tab);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetColumns({"Psn Nr.", "Time (sec)", "PSN", "Activate"}, {1, 2}, {3});
    DBGrid1->SetFixedPitchColumns({2});
    DBGrid1->FillWidth(2);
    Command19 = Button(tab, "Command19");
    Command20 = Button(tab, "Command20");
    Command17 = Button(tab, "Command17");
    Command16 = Button(tab, "Command16");
    Command18 = Button(tab, "Command18");
    ReadPsnActiveButton = Button(tab, "ReadPsnActiveButton");
    SendPsnActiveButton = Button(tab, "SendPsnActiveButton");
    SendPsnActiveBurstButton = Button(tab, "SendPsnActiveBurstButton");
    Text10 = Label(tab, "Text10");
    PageNumberText = Box(tab, "PageNumberText");
    FitToCharacters(PageNumberText, 1, QLatin1Char('0'));
    PageNumberScroll = new Spinner(tab);
    PageNumberScroll->setObjectName("PageNumberScroll");
    Text11 = Box(tab, "Text11");
    Text12 = Box(tab, "Text12");
    Text13 = Box(tab, "Text13");
    Text14 = Box(tab, "Text14");
    Text15 = Label(tab, "Text15", "Scroll Text");
    Text16 = Label(tab, "Text16", "To PSN");
    Text17 = Label(tab, "Text17", "From PSN");
    Text18 = Label(tab, "Text18", "Time (sec)");
    Command24 = Button(tab, "Command24");
    Command24->setText("Click'N'Go");
    FitCaption(Command24);

    auto* page = new QHBoxLayout;
    page->addWidget(Text10);
    page->addLayout(BesideSpinner(PageNumberText, PageNumberScroll));
    for (QWidget* w : std::initializer_list<QWidget*>{ReadPsnActiveButton, SendPsnActiveButton, SendPsnActiveBurstButton})
        page->addWidget(w);
    page->addStretch(1);  // the room goes to the end, not between the page and its buttons
    auto* scroll = new QGridLayout;
    scroll->addWidget(Text15, 0, 0);
    scroll->addWidget(Text11, 0, 1, 1, 5);
    scroll->addWidget(Text17, 1, 0);
    scroll->addWidget(Text12, 1, 1);
    scroll->addWidget(Text16, 1, 2);
    scroll->addWidget(Text13, 1, 3);
    scroll->addWidget(Text18, 1, 4);
    scroll->addWidget(Text14, 1, 5);
    scroll->addWidget(Command24, 1, 6);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command19, Command20, Command17, Command16, Command18}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addLayout(page);
    v->addWidget(DBGrid1);
    v->addLayout(scroll);
    v->addLayout(buttons);

    DBGrid1->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { DBGrid1_UnboundReadData(b, s, p); };
    DBGrid1->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { DBGrid1_UnboundWriteData(b, m); };
    DBGrid1->BeforeUpdate = [this](bool& cancel) { DBGrid1_BeforeUpdate(cancel); };
    DBGrid1->KeyPress = [this](int& key) { DBGrid1_KeyPress(key); };
    DBGrid1->ButtonClick = [this](int col) { DBGrid1_ButtonClick(col); };
    connect(Command19, &QPushButton::clicked, this, &PsnRtPinAfForm::Command19_Click);
    connect(Command20, &QPushButton::clicked, this, &PsnRtPinAfForm::Command20_Click);
    connect(Command17, &QPushButton::clicked, this, &PsnRtPinAfForm::Command17_Click);
    connect(Command16, &QPushButton::clicked, this, &PsnRtPinAfForm::Command16_Click);
    connect(Command18, &QPushButton::clicked, this, &PsnRtPinAfForm::Command18_Click);
    PageNumberScroll->Change = [this](int step) { PageNumberScroll_Change(step); };
    ControlEvents::On(PageNumberText)->keyPress = [this](int& key) { PageNumberText_KeyPress(key); };
    connect(ReadPsnActiveButton, &QPushButton::clicked, this, &PsnRtPinAfForm::ReadPsnActiveButton_Click);
    connect(SendPsnActiveButton, &QPushButton::clicked, this, &PsnRtPinAfForm::SendPsnActiveButton_Click);
    connect(SendPsnActiveBurstButton, &QPushButton::clicked, this, &PsnRtPinAfForm::SendPsnActiveBurstButton_Click);
    connect(Text11, &QLineEdit::textChanged, this, [this] { Text11_Change(); });
    connect(Text12, &QLineEdit::textChanged, this, [this] { Text12_Change(); });
    connect(Text13, &QLineEdit::textChanged, this, [this] { Text13_Change(); });
    connect(Text14, &QLineEdit::textChanged, this, [this] { Text14_Change(); });
    for (QLineEdit* box : {Text12, Text13, Text14}) ControlEvents::On(box)->keyPress = [this](int& key) { ScrollDigitKey(key); };
    connect(Command24, &QPushButton::clicked, this, &PsnRtPinAfForm::Command24_Click);
}

// ---- the grid ---------------------------------------------------------------------------------

int PsnRtPinAfForm::ShownCount() const { return ShownList::Now().count(); }

void PsnRtPinAfForm::DBGrid1_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    const ShownList list = ShownList::Now();
    ReadUnboundRows(buffer, start, readPriorRows, list.count(), [&](int row, int i) {
        const int16_t index = int16_t(i);
        buffer.SetValue(row, 0, RowLabel("PSN", i));
        buffer.SetValue(row, 1, RotationText(list.rotation(index)));
        buffer.SetValue(row, 2, FromAnsi(list.data(index)));
        buffer.SetValue(row, 3, list.active(index) ? FlagOn : FlagOff);
    });
}

void PsnRtPinAfForm::DBGrid1_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    const ShownList list = ShownList::Now();
    const int16_t index = int16_t(bookmark.toInt());
    if (index < 0 || index >= list.count()) return;
    if (buffer.HasValue(1)) {
        const std::string t = ToAnsi(buffer.Value(1));
        if (IsInteger(t)) list.setRotation(index, int16_t(IntegerValue(t)));
    }
    if (buffer.HasValue(2)) {
        std::string name = ToAnsi(buffer.Value(2));
        if (name.size() < psn::NameLength) name.append(psn::NameLength - name.size(), ' ');
        list.setData(index, name);
    }
    if (buffer.HasValue(3)) list.setActive(index, buffer.Value(3) == FlagOn);
}

void PsnRtPinAfForm::DBGrid1_BeforeUpdate(bool&) {
    // The key filter keeps typed times to two characters; a pasted longer number is restored too.
    const std::string t = ToAnsi(DBGrid1->ColumnText(1));
    if (IsInteger(t) && IntegerValue(t) >= 0 && IntegerValue(t) <= MaxPsnRotation) return;
    const ShownList list = ShownList::Now();
    const int16_t index = int16_t(DBGrid1->Bookmark().toInt());
    if (index >= 0 && index < list.count()) DBGrid1->SetColumnText(1, RotationText(list.rotation(index)));
}

void PsnRtPinAfForm::DBGrid1_KeyPress(int& keyAscii) {
    if (keyAscii == 8 || DBGrid1->SelLength() != 0) return;
    const int col = DBGrid1->Col();
    const int length = int(DBGrid1->Text().size());
    if ((col == 2 && length >= 8) || (col == 1 && length >= 2)) {
        ThePlatform().dialogs->beep();
        keyAscii = 0;
    }
}

void PsnRtPinAfForm::DBGrid1_ButtonClick(int col) {
    DBGrid1->SetColumnText(col, DBGrid1->ColumnText(col) == FlagOn ? FlagOff : FlagOn);
}

bool PsnRtPinAfForm::IsPsnRowVisible(int index) const { return IsGridRowVisible(DBGrid1, index); }

namespace {
void ShowReadPsn(UnboundGrid* grid, int index, int16_t rotation, const std::string& name) {
    grid->SetRow(index - grid->FirstRow().toInt());
    grid->SetColumnText(1, RotationText(rotation));
    grid->SetColumnText(2, FromAnsi(name));
    grid->SetColumnText(3, rotation != 0 ? FlagOn : FlagOff);
}
}  // namespace

void PsnRtPinAfForm::ReadOnePsn(int16_t index) {
    ThePsnData->GetOneRds(index);
    if (LastError != 0 || !IsPsnRowVisible(index)) return;
    ShowReadPsn(DBGrid1, index, ThePsnData->RotationTime(index), ThePsnData->Data(index));
}

void PsnRtPinAfForm::ReadOnePagePsn(uint8_t page, int16_t index) {
    ThePsnPageData->GetOneRds(page, index);
    if (LastError != 0 || !IsPsnRowVisible(index)) return;
    ShowReadPsn(DBGrid1, index, ThePsnPageData->RotationTime(page, index), ThePsnPageData->Data(page, index));
}

void PsnRtPinAfForm::SendOnePsn(int16_t index) {
    ThePsnData->SetOneRds(index);
    if (IsPsnRowVisible(index)) DBGrid1->SetRow(index - DBGrid1->FirstRow().toInt());
}

void PsnRtPinAfForm::SendOnePagePsn(uint8_t page, int16_t index) {
    ThePsnPageData->SetOneRds(page, index);
    if (IsPsnRowVisible(index)) DBGrid1->SetRow(index - DBGrid1->FirstRow().toInt());
}

namespace {
// The one-item read and send of the mode in force when the item is handled.
void ReadItem(PsnRtPinAfForm* form, int i) {
    if (TheConfigData->PsnPagesEnable())
        form->ReadOnePagePsn(ThePsnPageData->CurrentPage(), int16_t(i));
    else
        form->ReadOnePsn(int16_t(i));
}
void SendItem(PsnRtPinAfForm* form, int i) {
    if (TheConfigData->PsnPagesEnable())
        form->SendOnePagePsn(ThePsnPageData->CurrentPage(), int16_t(i));
    else
        form->SendOnePsn(int16_t(i));
}
}  // namespace

void PsnRtPinAfForm::Command19_Click() {
    const QString bookmark = DBGrid1->Bookmark();
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (!bookmark.isEmpty()) ReadItem(this, bookmark.toInt());
    });
    DBGrid1->SetCol(0);
}

void PsnRtPinAfForm::Command20_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const QString first = DBGrid1->FirstRow();
        const int row = DBGrid1->Row();
        RunList(ShownCount(), [this](int i) { ReadItem(this, i); });
        DBGrid1->SetFirstRow(first);
        if (row >= 0) DBGrid1->SetRow(row);
    });
    DBGrid1->SetCol(0);
}

void PsnRtPinAfForm::Command17_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*DBGrid1);
        DoEvents();
        const QString bookmark = DBGrid1->Bookmark();
        if (!bookmark.isEmpty()) SendItem(this, bookmark.toInt());
    });
}

void PsnRtPinAfForm::Command16_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*DBGrid1);
        DoEvents();
        ListOptions o;
        o.pumpAfterItem = true;
        SendGridList(DBGrid1, ShownCount(), [this](int i) { SendItem(this, i); }, o);
    });
}

void PsnRtPinAfForm::Command18_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        BurstGridList(DBGrid1, ShownCount(), [this](int i) { SendItem(this, i); });
    });
}

// ---- pages and the active page ----------------------------------------------------------------

// An edit still open in the grid is written to the page it was typed on before another page
// becomes current (the grid writes a row to the page current at that moment).
void PsnRtPinAfForm::PageNumberScroll_Change(int step) {
    DBGrid1->CommitPending();
    const int p = ThePsnPageData->MaxPsnPageNum();
    if (p > 0) {
        int page = ThePsnPageData->CurrentPage();
        if (step > 0) page = (page + 1) % p;
        if (step < 0) page = (page + p - 1) % p;
        ThePsnPageData->SetCurrentPage(uint8_t(page));
    }
    SetBoxText(PageNumberText, QString::number(ThePsnPageData->CurrentPage()));
    DBGrid1->Refresh();
}

void PsnRtPinAfForm::PageNumberText_KeyPress(int& keyAscii) {
    // The typed character always goes into the box; a digit naming a page also chooses it.
    const int d = keyAscii - '0';
    if (d >= 0 && d < ThePsnPageData->MaxPsnPageNum()) {
        DBGrid1->CommitPending();
        ThePsnPageData->SetCurrentPage(uint8_t(d));
        DBGrid1->Refresh();
    }
}

void PsnRtPinAfForm::ReadPsnActive() {
    DBGrid1->CommitPending();
    ThePsnPageData->GetOnePageActive();
    if (LastError != 0) return;
    SetBoxText(PageNumberText, QString::number(ThePsnPageData->CurrentPage()));
    DBGrid1->Refresh();
}

void PsnRtPinAfForm::SendPsnActive() { ThePsnPageData->SetOnePageActive(ThePsnPageData->CurrentPage()); }

void PsnRtPinAfForm::ReadPsnActiveButton_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] { ReadPsnActive(); });
}

void PsnRtPinAfForm::SendPsnActiveButton_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        SendPsnActive();
    });
}

void PsnRtPinAfForm::SendPsnActiveBurstButton_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        ListOptions o;
        o.pumpAfterItem = true;
        RunBurst(BurstPasses::BurstCount, 1, [this](int) { SendPsnActive(); }, o);
    });
}

// ---- the scrolling-name generator -------------------------------------------------------------

void PsnRtPinAfForm::scrollLengthLimit() {
    const int n = BoxValue(Text13) - BoxValue(Text12) + 1;
    if (n > 0 && Text11->text().size() > n) {
        Text11->setText(Text11->text().left(n));
        Text11->setCursorPosition(n);
    } else if (n <= 0 && !Text11->text().isEmpty()) {
        Text11->clear();
    }
}

void PsnRtPinAfForm::Text11_Change() {
    if (inScrollChange_) return;
    scrollLengthLimit();
}

void PsnRtPinAfForm::scrollRangeBox(QLineEdit* box, bool from) {
    if (inScrollChange_) return;
    if (box->text().size() > 2) {
        box->setText(box->text().left(2));  // runs this handler again with the cut text
        return;
    }
    const ShownList list = ShownList::Now();
    // Only digits can be typed; a pasted text that is no whole number gets the stored value back.
    const QString text = box->text();
    for (QChar c : text)
        if (c < QChar('0') || c > QChar('9')) {
            box->setText(QString::number(from ? list.scrollFrom() : list.scrollTo()));
            return;
        }
    const int count = list.count();
    if (count > 0 && BoxValue(box) >= count) {
        box->setText(QString::number(count - 1));
        return;
    }
    // An emptied box stores nothing until a number is typed again.
    if (!box->text().isEmpty()) {
        const uint8_t v = uint8_t(BoxValue(box));
        from ? list.setScrollFrom(v) : list.setScrollTo(v);
    }
    scrollLengthLimit();
}

void PsnRtPinAfForm::Text12_Change() { scrollRangeBox(Text12, true); }
void PsnRtPinAfForm::Text13_Change() { scrollRangeBox(Text13, false); }

void PsnRtPinAfForm::Text14_Change() {
    if (inScrollChange_) return;
    if (Text14->text().size() > 2) {
        Text14->setText(Text14->text().left(2));
        return;
    }
    const ShownList list = ShownList::Now();
    const int v = BoxValue(Text14);
    if (v < 1 || v > 99)
        Text14->setText(QString::number(list.scrollTime()));
    else
        list.setScrollTime(uint8_t(v));
}

void PsnRtPinAfForm::ScrollDigitKey(int& keyAscii) {
    if (keyAscii < '0' || keyAscii > '9') keyAscii = 0;
}

void PsnRtPinAfForm::Command24_Click() {
    // An edit still open in the grid came first: it is written before the generator fills the
    // range, not over it when the grid is read again.
    DBGrid1->CommitPending();
    const ShownList list = ShownList::Now();
    const std::string text = ToAnsi(Text11->text());
    const int length = int(text.size());
    const int f = BoxValue(Text12), t = BoxValue(Text13), r = BoxValue(Text14);
    for (int i = std::max(f, 0); i <= t && i < list.count(); ++i) {
        const int k = i - f;
        std::string name(8, ' ');
        if (k < length) {
            const std::string window = std::string(8, ' ') + text.substr(0, std::size_t(k) + 1);
            name = window.substr(window.size() - 8);
        }
        list.setData(int16_t(i), name);
        list.setActive(int16_t(i), k < length);
        list.setRotation(int16_t(i), int16_t(r));
    }
    DBGrid1->Refresh();
    DBGrid1->SetFirstRow(QString::number(f));
}

// The PSN tab: the grid of service names (PsnData, or the current page of PsnPageData in page
// mode, decided anew at every event), the page chooser with the active-page commands, and the
// scrolling-name generator.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/GridCommands.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ProgramMessages.h"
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

// The rotation column's number format "00".
QString RotationText(int rotation) { return QStringLiteral("%1").arg(rotation, 2, 10, QChar('0')); }

}  // namespace

void PsnRtPinAfForm::buildPsnTab(QWidget* tab) {
    psnGrid = new UnboundGrid(tab);
    psnGrid->setObjectName("psnGrid");
    psnGrid->SetColumns({"Psn Nr.", "Time (sec)", "PSN", "Activate"}, {1, 2}, {3});
    psnGrid->SetColumnRule(1, psn::Fields::RotationTime);
    psnGrid->SetColumnRule(2, psn::Fields::Name);
    psnGrid->SetFixedPitchColumns({2});
    psnGrid->FillWidth(2);
    psnReadOneButton = NewCommandButton(tab, "psnReadOneButton");
    psnReadAllButton = NewCommandButton(tab, "psnReadAllButton");
    psnSendOneButton = NewCommandButton(tab, "psnSendOneButton");
    psnSendAllButton = NewCommandButton(tab, "psnSendAllButton");
    psnSendAllBurstButton = NewCommandButton(tab, "psnSendAllBurstButton");
    psnReadActiveButton = NewCommandButton(tab, "psnReadActiveButton");
    psnSendActiveButton = NewCommandButton(tab, "psnSendActiveButton");
    psnSendActiveBurstButton = NewCommandButton(tab, "psnSendActiveBurstButton");
    pageLabel = NewLabel(tab, "pageLabel");
    pageEdit = NewTextBox(tab, "pageEdit");
    FitToCharacters(pageEdit, 2, QLatin1Char('0'));  // up to 16 pages: two digits
    pageSpinner = new Spinner(tab);
    pageSpinner->setObjectName("pageSpinner");
    scrollTextEdit = NewTextBox(tab, "scrollTextEdit");
    scrollFromEdit = NewTextBox(tab, "scrollFromEdit");
    scrollToEdit = NewTextBox(tab, "scrollToEdit");
    scrollTimeEdit = NewTextBox(tab, "scrollTimeEdit");
    scrollTextLabel = NewLabel(tab, "scrollTextLabel", "Scroll Text");
    scrollToLabel = NewLabel(tab, "scrollToLabel", "To PSN");
    scrollFromLabel = NewLabel(tab, "scrollFromLabel", "From PSN");
    scrollTimeLabel = NewLabel(tab, "scrollTimeLabel", "Time (sec)");
    scrollGoButton = NewCommandButton(tab, "scrollGoButton");
    scrollGoButton->setText("Click'N'Go");
    FitCaption(scrollGoButton);

    auto* page = new QHBoxLayout;
    page->addWidget(pageLabel);
    page->addLayout(BesideSpinner(pageEdit, pageSpinner));
    for (QWidget* w : std::initializer_list<QWidget*>{psnReadActiveButton, psnSendActiveButton, psnSendActiveBurstButton})
        page->addWidget(w);
    page->addStretch(1);  // the room goes to the end, not between the page and its buttons
    auto* scroll = new QGridLayout;
    scroll->addWidget(scrollTextLabel, 0, 0);
    scroll->addWidget(scrollTextEdit, 0, 1, 1, 5);
    scroll->addWidget(scrollFromLabel, 1, 0);
    scroll->addWidget(scrollFromEdit, 1, 1);
    scroll->addWidget(scrollToLabel, 1, 2);
    scroll->addWidget(scrollToEdit, 1, 3);
    scroll->addWidget(scrollTimeLabel, 1, 4);
    scroll->addWidget(scrollTimeEdit, 1, 5);
    scroll->addWidget(scrollGoButton, 1, 6);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {psnReadOneButton, psnReadAllButton, psnSendOneButton, psnSendAllButton, psnSendAllBurstButton}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addLayout(page);
    v->addWidget(psnGrid);
    v->addLayout(scroll);
    v->addLayout(buttons);

    psnGrid->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { psnGridReadData(b, s, p); };
    psnGrid->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { psnGridWriteData(b, m); };
    psnGrid->BeforeUpdate = [this](bool& cancel) { psnGridBeforeUpdate(cancel); };
    psnGrid->ButtonClick = [this](int col) { psnGridButtonClick(col); };
    OnCommand(psnReadOneButton, this, [this] { readSelectedPsn(); });
    OnCommand(psnReadAllButton, this, [this] { readAllPsn(); });
    OnCommand(psnSendOneButton, this, [this] { sendSelectedPsn(); });
    OnCommand(psnSendAllButton, this, [this] { sendAllPsn(); });
    OnCommand(psnSendAllBurstButton, this, [this] { sendAllPsnBurst(); });
    pageSpinner->Change = [this](int step) { pageSpinnerChanged(step); };
    ControlEvents* pageEvents = ControlEvents::On(pageEdit);
    pageEvents->keyPress = [this](int& key) { pageEditKeyPress(key); };
    pageEvents->lostFocus = [this] { pageEditLostFocus(); };
    OnCommand(psnReadActiveButton, this, [this] { readActivePage(); });
    OnCommand(psnSendActiveButton, this, [this] { sendActivePage(); });
    OnCommand(psnSendActiveBurstButton, this, [this] { sendActivePageBurst(); });
    connect(scrollTextEdit, &QLineEdit::textChanged, this, [this] { scrollTextEditChanged(); });
    // The scroll settings are stored when their box is left with a whole entry, never while a
    // number is typed (the "2" of "25").
    for (QLineEdit* box : {scrollFromEdit, scrollToEdit, scrollTimeEdit}) {
        ControlEvents::On(box)->keyPress = [this](int& key) { ScrollDigitKey(key); };
        ControlEvents::On(box)->lostFocus = [this, box] { scrollBoxLeft(box); };
    }
    OnCommand(scrollGoButton, this, [this] { fillScrollingNames(); });
    // The editors: the page box takes a page number's digits, the scroll boxes their fields; the
    // scroll text as many characters as the range has names (followed as the range changes).
    fieldeditor::FieldEditor::On(
        pageEdit,
        [] {
            const int pages = ThePsnPageData ? ThePsnPageData->MaxPsnPageNum() : 0;
            return fieldeditor::EditorRule(pages > 0 ? PsnPageData::ActivePage.UpTo(pages - 1) : PsnPageData::ActivePage);
        },
        [] { return std::string("PSN"); });
    fieldeditor::FieldEditor::On(
        scrollFromEdit, [this] { return fieldeditor::EditorRule(psn::ScrollRule(psn::Fields::ScrollFrom, ShownCount())); },
        [] { return std::string("Scroll"); });
    fieldeditor::FieldEditor::On(
        scrollToEdit, [this] { return fieldeditor::EditorRule(psn::ScrollRule(psn::Fields::ScrollTo, ShownCount())); },
        [] { return std::string("Scroll"); });
    fieldeditor::FieldEditor::On(scrollTimeEdit, psn::Fields::ScrollTime, [] { return std::string("Scroll"); });
    fieldeditor::FieldEditor::On(scrollTextEdit, psn::Fields::ScrollText, [] { return std::string("Scroll"); });
    ControlEvents::On(scrollTextEdit)->entered = [this] { followScrollRange(); };
}

// ---- the grid ---------------------------------------------------------------------------------

int PsnRtPinAfForm::ShownCount() const { return ShownList::Now().count(); }

void PsnRtPinAfForm::psnGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    const ShownList list = ShownList::Now();
    ReadUnboundRows(buffer, start, readPriorRows, list.count(), [&](int row, int i) {
        const int16_t index = int16_t(i);
        buffer.SetValue(row, 0, RowLabel("PSN", i));
        buffer.SetValue(row, 1, RotationText(list.rotation(index)));
        buffer.SetValue(row, 2, FromAnsi(list.data(index)));
        buffer.SetValue(row, 3, list.active(index) ? FlagOn : FlagOff);
    });
}

void PsnRtPinAfForm::psnGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    const ShownList list = ShownList::Now();
    const int16_t index = int16_t(bookmark.toInt());
    if (index < 0 || index >= list.count()) return;
    if (buffer.HasValue(1)) {
        // The row check let only a value of the field through.
        const auto v = psn::Fields::RotationTime.NumberOf(ToAnsi(buffer.Value(1)));
        if (v && psn::Fields::RotationTime.Holds(*v)) list.setRotation(index, int16_t(*v));
    }
    if (buffer.HasValue(2)) {
        std::string name = ToAnsi(buffer.Value(2));
        if (name.size() < psn::NameLength) name.append(psn::NameLength - name.size(), ' ');
        list.setData(index, name);
    }
    if (buffer.HasValue(3)) list.setActive(index, buffer.Value(3) == FlagOn);
}

void PsnRtPinAfForm::psnGridBeforeUpdate(bool& cancel) {
    // The rotation time is taken as the field takes it (the whole byte the line carries), or the
    // row stays in edit and the message names the field and what it takes.
    const std::string t = ToAnsi(psnGrid->ColumnText(1));
    if (psn::Fields::RotationTime.TakesText(t)) return;
    const ShownList list = ShownList::Now();
    const int16_t index = int16_t(psnGrid->Bookmark().toInt());
    if (record::Trim(t).empty() && index >= 0 && index < list.count()) {
        // Nothing typed: the stored time stays.
        psnGrid->SetColumnText(1, RotationText(list.rotation(index)));
        return;
    }
    cancel = true;
    ShowProgramMessage(record::RefusedEntryText(PsnData::ItemName(psnGrid->Bookmark().toInt()),
                                                psn::Fields::RotationTime, t));
}

void PsnRtPinAfForm::psnGridButtonClick(int col) {
    psnGrid->SetColumnText(col, psnGrid->ColumnText(col) == FlagOn ? FlagOff : FlagOn);
}

bool PsnRtPinAfForm::IsPsnRowVisible(int index) const { return RowVisible(psnGrid, index); }

namespace {
// The name as read is shown, not typed: no row check runs on it.
void ShowReadPsn(UnboundGrid* grid, int index) {
    grid->SetRow(index - grid->FirstRow().toInt());
    grid->ShowStoredRow(index);
}
}  // namespace

void PsnRtPinAfForm::ReadOnePsn(int16_t index) {
    ThePsnData->GetOneRds(index);
    if (LastError != 0 || !IsPsnRowVisible(index)) return;
    ShowReadPsn(psnGrid, index);
}

void PsnRtPinAfForm::ReadOnePagePsn(uint8_t page, int16_t index) {
    ThePsnPageData->GetOneRds(page, index);
    if (LastError != 0 || !IsPsnRowVisible(index)) return;
    ShowReadPsn(psnGrid, index);
}

void PsnRtPinAfForm::SendOnePsn(int16_t index) {
    ThePsnData->SetOneRds(index);
    if (IsPsnRowVisible(index)) psnGrid->SetRow(index - psnGrid->FirstRow().toInt());
}

void PsnRtPinAfForm::SendOnePagePsn(uint8_t page, int16_t index) {
    ThePsnPageData->SetOneRds(page, index);
    if (IsPsnRowVisible(index)) psnGrid->SetRow(index - psnGrid->FirstRow().toInt());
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

void PsnRtPinAfForm::readSelectedPsn() {
    const QString bookmark = psnGrid->Bookmark();
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (!bookmark.isEmpty()) ReadItem(this, bookmark.toInt());
    });
    psnGrid->SetCol(0);
}

void PsnRtPinAfForm::readAllPsn() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridWalk walk(psnGrid);
        RunList(ShownCount(), [this](int i) { ReadItem(this, i); }, Named({}, PsnData::ItemName, ListWork::Read));
    });
    psnGrid->SetCol(0);
}

void PsnRtPinAfForm::sendSelectedPsn() {
    RunCoderOperation(this, CoderOp::Send, [&] { SendSelectedRow(*psnGrid, [this](int i) { SendItem(this, i); }); });
}

void PsnRtPinAfForm::sendAllPsn() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        CommitGridRowForSend(*psnGrid);
        ListOptions o = Named({}, PsnData::ItemName, ListWork::Send);
        o.pumpAfterItem = true;
        SendGridList(psnGrid, ShownCount(), [this](int i) { SendItem(this, i); }, o);
    });
}

void PsnRtPinAfForm::sendAllPsnBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        BurstGridList(psnGrid, ShownCount(), [this](int i) { SendItem(this, i); }, PsnData::ItemName);
    });
}

// ---- pages and the active page ----------------------------------------------------------------

// An edit still open in the grid is written to the page it was typed on before another page
// becomes current (the grid writes a row to the page current at that moment).
void PsnRtPinAfForm::pageSpinnerChanged(int step) {
    psnGrid->CommitPending();
    const int p = ThePsnPageData->MaxPsnPageNum();
    if (p > 0) {
        int page = ThePsnPageData->CurrentPage();
        if (step > 0) page = (page + 1) % p;
        if (step < 0) page = (page + p - 1) % p;
        ThePsnPageData->SetCurrentPage(uint8_t(page));
    }
    SetBoxText(pageEdit, QString::number(ThePsnPageData->CurrentPage()));
    psnGrid->Refresh();
}

void PsnRtPinAfForm::pageEditKeyPress(int& keyAscii) {
    // Digits, Backspace and the control keys (select all, copy, paste); any other character is
    // dropped without a sound, as in the scroll boxes. A pasted text is judged by the change.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii < 32) return;
    keyAscii = 0;
}

namespace {
// The page in use as the page box shows it.
QString PageText() { return QString::number(ThePsnPageData->CurrentPage()); }
}  // namespace

bool PsnRtPinAfForm::pageEditLostFocus() {
    // A page number typed chooses its page when it is taken whole; one beyond the pages is refused
    // by name and stays in the box, the page in use unchanged.
    if (ShowsStoredValue(pageEdit)) return true;
    if (ThePsnPageData->MaxPsnPageNum() <= 0) {
        ShowStoredValue(pageEdit, PageText());
        return true;
    }
    // An emptied box chooses no page: it shows the page in use again.
    fieldeditor::FieldEditor* editor = fieldeditor::FieldEditor::Of(pageEdit);
    if (!pageEdit->text().isEmpty() && editor && !editor->CheckLeft()) return false;
    const auto page = PsnPageData::ActivePage.NumberOf(ToAnsi(pageEdit->text()));
    if (page && int(*page) != ThePsnPageData->CurrentPage()) {
        // An edit still open in the grid goes to the page it was typed on.
        psnGrid->CommitPending();
        ThePsnPageData->SetCurrentPage(uint8_t(*page));
        psnGrid->Refresh();
    }
    ShowStoredValue(pageEdit, PageText());
    return true;
}

void PsnRtPinAfForm::ReadPsnActive() {
    psnGrid->CommitPending();
    ThePsnPageData->GetOnePageActive();
    if (LastError != 0) return;
    SetBoxText(pageEdit, QString::number(ThePsnPageData->CurrentPage()));
    psnGrid->Refresh();
}

void PsnRtPinAfForm::SendPsnActive() { ThePsnPageData->SetOnePageActive(ThePsnPageData->CurrentPage()); }

void PsnRtPinAfForm::readActivePage() {
    RunCoderOperation(this, CoderOp::Read, [&] { ReadPsnActive(); });
}

void PsnRtPinAfForm::sendActivePage() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        SendPsnActive();
    });
}

void PsnRtPinAfForm::sendActivePageBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        ListOptions o;
        o.pumpAfterItem = true;
        RunBurst(BurstPasses::BurstCount, 1, [this](int) { SendPsnActive(); }, o);
    });
}

// ---- the scrolling-name generator -------------------------------------------------------------

namespace {
// The scroll text's rule: as many characters as the range From PSN to To PSN has names.
record::FieldRule ScrollTextRule() {
    const ShownList list = ShownList::Now();
    return psn::Fields::ScrollText.UpTo(std::max(0, int(list.scrollTo()) - int(list.scrollFrom()) + 1));
}
}  // namespace

void PsnRtPinAfForm::followScrollRange() {
    if (auto* editor = fieldeditor::FieldEditor::Of(scrollTextEdit)) editor->SetRule(ScrollTextRule());
}

void PsnRtPinAfForm::scrollTextEditChanged() {
    if (inScrollChange_) return;
    // Characters beyond the range are dropped as they come, with a beep, like a key a full box
    // drops. A text already longer (the range was narrowed after it was typed) is not cut: a key
    // added to it is dropped, and Click'N'Go judges it against the range.
    const QString text = scrollTextEdit->text();
    const int n = int(ScrollTextRule().max);
    if (text.size() > n && text.size() > scrollTextShown_.size()) {
        const QSignalBlocker quiet(scrollTextEdit);
        const QString kept = scrollTextShown_.size() > n ? scrollTextShown_ : text.left(n);
        const int cursor = std::min(int(scrollTextEdit->cursorPosition()), int(kept.size()));
        scrollTextEdit->setText(kept);
        scrollTextEdit->setCursorPosition(cursor);
        ThePlatform().dialogs->beep();
    }
    scrollTextShown_ = scrollTextEdit->text();
}

namespace {
uint8_t StoredScroll(const PsnRtPinAfForm& f, const QLineEdit* box) {
    const ShownList list = ShownList::Now();
    return box == f.scrollTimeEdit ? list.scrollTime() : box == f.scrollFromEdit ? list.scrollFrom() : list.scrollTo();
}
}  // namespace

bool PsnRtPinAfForm::scrollBoxLeft(QLineEdit* box) {
    // A whole entry its field takes is stored; any other is refused by name and stays in the box (its editor's rule follows the list's size). An emptied box takes
    // nothing and shows the setting again.
    if (ShowsStoredValue(box)) return true;
    // An emptied box holds no entry: it shows the setting again.
    fieldeditor::FieldEditor* editor = fieldeditor::FieldEditor::Of(box);
    if (!box->text().isEmpty() && editor && !editor->CheckLeft()) return false;
    const ShownList list = ShownList::Now();
    const bool time = box == scrollTimeEdit, from = box == scrollFromEdit;
    const record::FieldRule rule =
        time ? psn::Fields::ScrollTime : psn::ScrollRule(from ? psn::Fields::ScrollFrom : psn::Fields::ScrollTo, list.count());
    if (const auto v = rule.NumberOf(ToAnsi(box->text())); v && rule.Holds(*v)) {
        time ? list.setScrollTime(uint8_t(*v)) : from ? list.setScrollFrom(uint8_t(*v)) : list.setScrollTo(uint8_t(*v));
    }
    // The entry taken stays as typed ("05" for 5); an emptied box shows the setting again.
    inScrollChange_ = true;
    if (box->text().isEmpty()) box->setText(QString::number(StoredScroll(*this, box)));
    box->setModified(false);
    inScrollChange_ = false;
    followScrollRange();
    return true;
}

void PsnRtPinAfForm::ScrollDigitKey(int& keyAscii) {
    if (keyAscii < '0' || keyAscii > '9') keyAscii = 0;
}

void PsnRtPinAfForm::fillScrollingNames() {
    // An edit still open in the grid came first: it is written before the generator fills the
    // range, not over it when the grid is read again.
    psnGrid->CommitPending();
    const ShownList list = ShownList::Now();
    const std::string text = ToAnsi(scrollTextEdit->text());
    const int length = int(text.size());
    // The stored settings: a box holds another text only until it is left (and put back).
    const int f = list.scrollFrom(), t = list.scrollTo(), r = list.scrollTime();
    const record::FieldRule rule = ScrollTextRule();
    if (!rule.TakesText(text)) {
        // More characters than names in the range: nothing is generated rather than a text cut
        // short without a word.
        ShowProgramMessage(record::RefusedEntryText("Scroll", rule, text) + " The range runs from PSN " +
                           std::to_string(f) + " to PSN " + std::to_string(t) + "; nothing is generated.");
        return;
    }
    for (int i = std::max(f, 0); i <= t && i < list.count(); ++i) {
        const int k = i - f;
        // The name's width of the text's characters up to this one, run in from the right.
        std::string name = psn::BlankName();
        if (k < length) {
            const std::string window = psn::BlankName() + text.substr(0, std::size_t(k) + 1);
            name = window.substr(window.size() - psn::NameLength);
        }
        list.setData(int16_t(i), name);
        list.setActive(int16_t(i), k < length);
        list.setRotation(int16_t(i), int16_t(r));
    }
    psnGrid->Refresh();
    psnGrid->SetFirstRow(QString::number(f));
}

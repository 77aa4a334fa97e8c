// The in-house pages tab: the pages in use with their check boxes, the page text, the file of
// each page (drive, folder and name, read and written with READ Page and WRITE Page) and the
// read, send and burst commands of the checked or of all pages.
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "link/LinkState.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/SafeFiles.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "records/IhData.h"
#include "records/RecordBase.h"
#include "records/SavedForms.h"
#include "records/Records.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FileBrowser.h"
#include "windows/common/Logos.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/TabControls.h"
#include "windows/network/TdcIhForm.h"

namespace {

// A key the page cannot take as it is (a character without a form on the line, or a full page)
// is one edit of the box's document, so that what the box takes back of it (Edited) goes with
// it: one undo step takes back the key and the correction together. Undone apart, the
// correction's undo would bring back what the page cannot hold, and be corrected again.
// While such a key is typed: the page's refusal of it is the beep alone.
bool PageKeyTyped = false;

class PageKeyAsOneEdit : public QObject {
public:
    PageKeyAsOneEdit(QPlainTextEdit* box, std::function<bool(const QString& typed)> takes)
        : QObject(box), box_(box), takes_(std::move(takes)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (inKey_ || event->type() != QEvent::KeyPress || box_->isReadOnly()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A control character typed with Ctrl (Ctrl+I's TAB) types nothing: a beep says so.
        if (fieldeditor::IsControlCharacterKey(key)) {
            ThePlatform().dialogs->beep();
            return true;
        }
        const bool lineEnd = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QString typed = lineEnd ? QStringLiteral("\r") : key->text();
        if (typed.isEmpty() || (!lineEnd && !typed.at(0).isPrint())) return false;
        if (takes_(typed)) return false;
        QTextCursor edit(box_->document());
        edit.beginEditBlock();
        inKey_ = PageKeyTyped = true;
        QCoreApplication::sendEvent(box_, event);
        inKey_ = PageKeyTyped = false;
        edit.endEditBlock();
        return true;
    }

private:
    QPlainTextEdit* box_;
    std::function<bool(const QString&)> takes_;
    bool inKey_ = false;
};

// The folder a page's stored folder names on this system: a relative (or empty) one lies inside
// the configuration folder, as the record reads it.
QString PageFolder(const std::string& path) {
    std::string dir = ih::PageFilePath(path, "", TheConfigData ? TheConfigData->Path() : std::string());
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return FromFileName(dir);
}

// What the page box asks of the page's field: a byte of the code page, the two bytes of a line
// break (CR and LF) among them, as the page's rule states them.
bool PageTakesByte(unsigned char c) { return IhFields::Page.TakesCharacter(c); }

std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

void TdcIhForm::buildIhTab(QWidget* tab) {
    ihPageCombo = new QComboBox(tab);
    ihPageCombo->setObjectName("ihPageCombo");
    const char* labelNames[PageBoxes] = {"ihPageLabel00",  "ihPageLabel01",  "ihPageLabel02",  "ihPageLabel03",  "ihPageLabel04",
                                         "ihPageLabel05",  "ihPageLabel06",  "ihPageLabel07", "ihPageLabel08", "ihPageLabel09",
                                         "ihPageLabel10", "ihPageLabel11", "ihPageLabel12", "ihPageLabel13", "ihPageLabel14"};
    auto* pages = new QGridLayout;
    for (int k = 0; k < PageBoxes; ++k) {
        ihPageChecks[k] = new QCheckBox(tab);
        ihPageChecks[k]->setObjectName("ihPageChecks");
        ihPageLabels[k] = new QLabel(QStringLiteral("PAGE %1").arg(k, 2, 10, QChar('0')), tab);
        ihPageLabels[k]->setObjectName(labelNames[k]);
        pages->addWidget(ihPageChecks[k], k, 0);
        pages->addWidget(ihPageLabels[k], k, 1);
    }
    ihPageText = new QPlainTextEdit(tab);
    ihPageText->setObjectName("ihPageText");
    // Tab moves on, as in every other box: the page takes no tab character from the keyboard.
    ihPageText->setTabChangesFocus(true);
    ihDriveList = new DriveList(tab);
    ihFolderList = new FolderList(tab);
    ihFileList = new FileList(tab, {});
    ihFileNameEdit = NewTextBox(tab, "ihFileNameEdit");
    ihReadPageButton = NewCommandButton(tab, "ihReadPageButton");
    ihWritePageButton = NewCommandButton(tab, "ihWritePageButton");
    ihNewButton = NewCommandButton(tab, "ihNewButton");
    ihReadSelectedButton = NewCommandButton(tab, "ihReadSelectedButton");
    ihReadAllButton = NewCommandButton(tab, "ihReadAllButton");
    ihSendSelectedButton = NewCommandButton(tab, "ihSendSelectedButton");
    ihSendAllButton = NewCommandButton(tab, "ihSendAllButton");
    ihSendAllBurstButton = NewCommandButton(tab, "ihSendAllBurstButton");
    Logos[IhTab] = new LogoSet(tab);

    auto* files = new QGridLayout;
    files->addWidget(ihDriveList, 0, 0);
    files->addWidget(ihFolderList, 1, 0);
    files->addWidget(ihFileList, 0, 1, 2, 1);
    files->addWidget(ihFileNameEdit, 2, 0, 1, 2);
    auto* pageButtons = new QHBoxLayout;
    for (QPushButton* b : {ihReadPageButton, ihWritePageButton, ihNewButton}) pageButtons->addWidget(b);
    files->addLayout(pageButtons, 3, 0, 1, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(ihPageCombo);
    middle->addWidget(ihPageText, 1);
    middle->addLayout(files);
    auto* row = new QHBoxLayout;
    row->addLayout(pages);
    row->addLayout(middle, 1);
    LayOutTab(tab, row, {ihReadSelectedButton, ihReadAllButton, ihSendSelectedButton, ihSendAllButton, ihSendAllBurstButton}, Logos[IhTab], TabFields::Grow);

    ControlEvents* combo = ControlEvents::On(ihPageCombo);
    combo->keyPress = [](int& key) { key = 0; };  // a page is chosen from the list only
    combo->lostFocus = [this] { ihPageComboLostFocus(); };
    connect(ihPageText->document(), &QTextDocument::contentsChange, this, &TdcIhForm::ihPageTextChanged);
    new PageKeyAsOneEdit(ihPageText,
                         [this](const QString& typed) { return pageText_.Takes(typed, ih::PageSize, PageTakesByte); });
    // The page's editor is made from the page's rule; its bytes (pageText_) judge every change.
    fieldeditor::FieldEditor::OnJudgedPage(ihPageText, IhFields::Page, [this] { return IhData::ItemName(currentPage()); });
    ControlEvents::On(ihFileNameEdit)->lostFocus = [this] { ihFileNameEditLostFocus(); };
    // The box is the file name's editor: a line break or another control character, or a
    // character without a Windows-1252 form, is refused where it is typed, pasted or dropped, by
    // name; what makes no plain name ("/", "..") is refused when the box is left.
    fieldeditor::FieldEditor::On(ihFileNameEdit, IhFields::FileName, [this] { return IhData::ItemName(currentPage()); });
    // Closing stores a page chosen or a file name typed as leaving the box would.
    StoreOnClose(ihPageCombo, [this] {
        ihPageComboLostFocus();
        return true;
    });
    StoreOnClose(ihFileNameEdit, [this] { return ihFileNameEditLostFocus(); });
    connect(ihDriveList, &QComboBox::currentIndexChanged, this, [this] { ihDriveListChanged(); });
    connect(ihFolderList, &FolderList::pathChanged, this, &TdcIhForm::ihFolderListChanged);
    connect(ihFileList, &FileList::picked, this, &TdcIhForm::ihFileListPicked);
    OnCommand(ihReadPageButton, this, [this] { readPageFile(); });
    OnCommand(ihWritePageButton, this, [this] { writePageFile(); });
    OnCommand(ihNewButton, this, [this] { newIhPage(); });
    OnCommand(ihReadSelectedButton, this, [this] { readSelectedIh(); });
    OnCommand(ihReadAllButton, this, [this] { readAllIh(); });
    OnCommand(ihSendSelectedButton, this, [this] { sendSelectedIh(); });
    OnCommand(ihSendAllButton, this, [this] { sendAllIh(); });
    OnCommand(ihSendAllBurstButton, this, [this] { sendAllIhBurst(); });
}

int TdcIhForm::pagesInUse() const {
    const int count = TheIhData ? TheIhData->PagesCount() : 0;
    return std::clamp(count, 0, int(IhData::MaxPages));
}

std::string TdcIhForm::PageFile(int16_t p) const {
    return ih::PageFilePath(TheIhData->Path(p), TheIhData->FileName(p), TheConfigData->Path());
}

void TdcIhForm::showPageText(const std::string& text) {
    // The record already holds what the program puts into the box: the box's own form of the
    // text (line breaks, characters it cannot show) must not be stored back over it.
    settingPageText_ = true;
    pageText_.Show(ihPageText, text);
    settingPageText_ = false;
}

void TdcIhForm::ShowIhPage(int16_t p) {
    IhData& ih = *TheIhData;
    // Showing a page moves the lists, whose change events store what they show; the page keeps
    // its own drive, folder and name all the same.
    const std::string drive = ih.Drive(p), path = ih.Path(p), file = ih.FileName(p);
    ShowStoredValue(ihFileNameEdit, FromFileName(file));
    ihDriveList->setDrive(FromFileName(drive));
    bool folderFound = ihFolderList->setPath(PageFolder(path));
    if (!folderFound) {
        // A folder that is gone: the program's folder becomes the page's folder.
        ihFolderList->setPath(FromFileName(ThePlatform().folders->dataFolder()));
    }
    ihFileList->setPath(ihFolderList->path());
    {
        QSignalBlocker block(ihFileList);
        for (int i = 0; i < ihFileList->count(); ++i)
            if (ihFileList->item(i)->text() == FromFileName(file)) {
                ihFileList->setCurrentRow(i);
                break;
            }
    }
    ih.SetDrive(p, drive);
    ih.SetFileName(p, file);
    ih.SetPath(p, folderFound ? path : ToFileName(ihFolderList->path()));
    showPageText(ih.Page(p));
    // A share not mounted just now must not lose its folder in the configuration file unseen:
    // the operator learns which page moved where before anything can be saved.
    if (!folderFound)
        ShowProgramMessage("The folder of " + IhData::ItemName(p) + " does not exist:\n" + path +
                           "\nThe page's file is now looked for in the program's folder:\n" + PageFile(p) +
                           "\nSAVE writes this folder for the page.");
}

void TdcIhForm::ihPageComboLostFocus() {
    const int s = ihPageCombo->currentIndex();
    if (s < 0 || s >= pagesInUse()) return;
    TheTdcIhState().CurrentIhPage = int16_t(s);
    ShowIhPage(int16_t(s));
}

void TdcIhForm::ihPageTextChanged(int position, int removed, int added) {
    if (settingPageText_ || !TheIhData) return;
    // Only what the operator edited changes: the box's own form of the rest (no-break spaces as
    // blanks, every line end as one break) never reaches the page. The box holds at most a page,
    // in characters the line carries: what Send and WRITE Page take is what it shows.
    PageText::Refusal refusal;
    TheIhData->SetPage(currentPage(),
                       pageText_.Edited(ihPageText, position, removed, added, ih::PageSize, PageTakesByte, refusal));
    if (!refusal.refused) return;
    ThePlatform().dialogs->beep();
    // A key the page cannot take is dropped with the beep alone; anything else the page cannot
    // take whole (a paste, a drop, an input method's commit) is refused whole, and said with the
    // characters it does not take and what it takes (once the change is over).
    if (!PageKeyTyped) {
        const std::string why = refusal.characters.isEmpty()
                                    ? std::string("the field takes ")
                                    : "the field does not take " + fieldeditor::CharacterNames(refusal.characters) +
                                          "; it takes ";
        fieldeditor::SayAfterChange(IhData::ItemName(currentPage()) + " " + IhFields::Page.name + " pasted: " + why +
                                    "at most " + std::to_string(ih::PageSize) +
                                    " characters of the Windows-1252 code page, line breaks but no other control "
                                    "characters; nothing was taken.");
    }
}

bool TdcIhForm::PageFileKept(const std::string& folder, const std::string& name) const {
    const int16_t c = currentPage();
    IhItem item;
    item.RotationTime = TheIhData->RotationTime(c);
    item.Drive = TheIhData->Drive(c);
    item.Path = folder;
    item.FileName = name;
    return ih::KeepsPageFile(item);
}

void TdcIhForm::ShowPageFileNotKept(const std::string& what, const std::string& value) {
    ShowProgramMessage("The configuration file cannot keep this page " + what +
                       " as it is (no \";\" and no control character in a folder or file name, no blank at the end "
                       "of a file name, at most 1023 characters in the page's key):\n" +
                       value);
}

bool TdcIhForm::ihFileNameEditLostFocus() {
    // A box not edited since it showed the page's name enters nothing, also a name of a
    // hand-edited file that the box would not take (the load has said so).
    if (ShowsStoredValue(ihFileNameEdit)) return true;
    // Only a plain name of a file in the folder the folder list shows.
    const std::string name = ToFileName(ihFileNameEdit->text());
    // The name's rule (no control characters, no code without a character) and a plain name.
    if (!IhFields::FileName.TakesText(name)) {
        HoldRefusedEntry(ihFileNameEdit);
        fieldentry::SayRefused(IhData::ItemName(currentPage()), IhFields::FileName.name,
                               FromAnsi(record::ShownValue(name)),
                               IhFields::FileName.Takes() + " of the line's code page, no control characters");
        return false;
    }
    if (!name.empty() && !safefiles::IsPlainFileName(name)) {
        HoldRefusedEntry(ihFileNameEdit);
        fieldentry::SayRefused(IhData::ItemName(currentPage()), IhFields::FileName.name,
                               ihFileNameEdit->text(), IhFields::FileNameTakes);
        return false;
    }
    if (!PageFileKept(TheIhData->Path(currentPage()), name)) {
        HoldRefusedEntry(ihFileNameEdit);
        ShowPageFileNotKept("file name", name);
        return false;
    }
    TheIhData->SetFileName(currentPage(), name);
    ShowStoredValue(ihFileNameEdit, FromFileName(TheIhData->FileName(currentPage())));
    return true;
}

void TdcIhForm::ihDriveListChanged() {
    const int16_t c = currentPage();
    TheIhData->SetDrive(c, ToFileName(ihDriveList->drive()));
    ihFolderList->setPath(ihDriveList->drive());
    TheIhData->SetPath(c, ToFileName(ihFolderList->path()));
}

void TdcIhForm::ihFolderListChanged() {
    const int16_t c = currentPage();
    // A folder the page's key cannot hold: the list goes back to the page's folder.
    const std::string folder = ToFileName(ihFolderList->path());
    if (!PageFileKept(folder, TheIhData->FileName(c))) {
        ShowPageFileNotKept("folder", folder);
        ihFolderList->setPath(PageFolder(TheIhData->Path(c)));
        return;
    }
    ihFileList->setPath(ihFolderList->path());
    TheIhData->SetPath(c, ToFileName(ihFolderList->path()));
}

void TdcIhForm::ihFileListPicked() {
    const QListWidgetItem* item = ihFileList->currentItem();
    if (!item) return;
    const int16_t c = currentPage();
    if (!PageFileKept(TheIhData->Path(c), ToFileName(item->text()))) {
        ShowPageFileNotKept("file name", ToFileName(item->text()));
        return;
    }
    TheIhData->SetDrive(c, ToFileName(ihDriveList->drive()));
    TheIhData->SetPath(c, ToFileName(ihFolderList->path()));
    TheIhData->SetFileName(c, ToFileName(item->text()));
    ShowStoredValue(ihFileNameEdit, FromFileName(TheIhData->FileName(c)));
}

void TdcIhForm::readPageFile() {
    const int16_t c = currentPage();
    // A file that cannot be read (missing, a link, no regular file) must not wipe the page: the
    // page and the box keep their text and the operator is told which file and why.
    const std::string path = PageFile(c);
    ih::PageFile file;
    std::string error;
    if (!ih::ReadPageFile(path, file, error)) {
        ThePlatform().dialogs->messageBox("The page could not be read:\n" + path + "\n" + error,
                                          Folders::programName(), MessageIcon::Critical);
        return;
    }
    // The file's start, read by the page's rule as the load reads the file: what the page does not
    // take (a CR or LF alone, a TAB) is read as it takes it, and what a longer file holds beyond
    // the page's 2048 characters is left out: both are said.
    TheIhData->SetPage(c, file.page);
    showPageText(TrimTrailingBlanks(TheIhData->Page(c)));
    if (file.changes.empty()) return;
    std::string text = "READ Page: " + path + " holds characters " + IhData::ItemName(c) + " does not take (" +
                       IhFields::PageTakes + "):";
    for (const record::TextChange& change : file.changes)
        text += "\n" + change.characters + ", read as " + change.readAs + ".";
    ShowProgramMessage(text);
}

bool TdcIhForm::LosesNothingOf(const std::string& path, int16_t p) const {
    // A file longer than a page holds more than any page read from it: replaced by the page, it
    // loses what no page held. The operator, who may never have seen that part, decides.
    ih::PageFile file;
    std::string error;
    if (!ih::ReadPageFile(path, file, error) || file.leftOut == 0) return true;
    const std::string left = file.leftOut == 1 ? "character" : std::to_string(file.leftOut) + " characters";
    return ThePlatform().dialogs->question(
        "WRITE Page: " + path + " holds " + std::to_string(file.size) + " characters; a page holds its first " +
            std::to_string(file.taken) + ". Writing " + IhData::ItemName(p) + " replaces the file, and its last " +
            left + " " + (file.leftOut == 1 ? "is" : "are") + " lost.\n\nWrite " + IhData::ItemName(p) +
            " into the file all the same?",
        Folders::programName());
}

void TdcIhForm::writePageFile() {
    const int16_t c = currentPage();
    const std::string path = PageFile(c);
    // The file is replaced as a whole, in the folder shown, and only when it is a plain file
    // there: a link is not written through.
    std::string error;
    bool written = false;
    if (!safefiles::IsPlainFileName(TheIhData->FileName(c)))
        error = "is no plain file name in the folder";
    else if (!LosesNothingOf(path, c))
        return;
    else
        written = safefiles::ReplaceRegularFile(path, TheIhData->Page(c) + "\r\n", error);
    ihFileList->refreshList();
    if (!written)
        ThePlatform().dialogs->messageBox("The page could not be written:\n" + path + "\n" + error,
                                          Folders::programName(), MessageIcon::Critical);
}

void TdcIhForm::newIhPage() {
    const int16_t c = currentPage();
    TheIhData->SetPage(c, ih::DefaultPage);
    showPageText(TheIhData->Page(c));
}

void TdcIhForm::sendAllIh() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RunList(pagesInUse(), [](int p) { TheIhData->SetOneRds(p); },
                Named(ListOptions{false, true, 0.0}, IhData::ItemName, ListWork::Send));
    });
}

void TdcIhForm::sendSelectedIh() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        for (int p = 0; p < pagesInUse(); ++p) {
            if (ihPageChecks[p]->isChecked()) {
                TheIhData->SetOneRds(p);
                if (LastError != 0) break;
            }
            DoEvents();
        }
    });
}

void TdcIhForm::sendAllIhBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCount, pagesInUse(), [](int p) { TheIhData->SetOneRds(p); },
                 Named(ListOptions{false, true, 0.0}, IhData::ItemName, ListWork::Send));
    });
}

void TdcIhForm::readAllIh() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(pagesInUse(), [](int p) { TheIhData->GetOneRds(p); },
                Named(ListOptions{false, false, 0.0}, IhData::ItemName, ListWork::Read));
        showPageText(TheIhData->Page(currentPage()));
    });
}

void TdcIhForm::readSelectedIh() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        for (int p = 0; p < pagesInUse(); ++p) {
            if (!ihPageChecks[p]->isChecked()) continue;
            TheIhData->GetOneRds(p);
            if (LastError != 0) break;
        }
        showPageText(TheIhData->Page(currentPage()));
    });
}

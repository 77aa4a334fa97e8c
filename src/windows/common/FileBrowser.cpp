/*
 * Builds the three browser widgets directly on QDir. DriveList holds "/" plus any drive later set
 * on it. FolderList rebuilds its rows from the cleaned path each time setPath succeeds, and each
 * row carries its full path under kPathRole, so activating a row calls setPath with that path.
 * FileList lists the matching files of whatever path it is given and turns clicks and keyboard
 * moves into picked. Names cross between std::string and QString only through QFile's encodeName
 * and decodeName.
 */
#include "windows/common/FileBrowser.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>

QString FromFileName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

std::string ToFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    addItem(QStringLiteral("/"));
}

void DriveList::setDrive(const QString& drive) {
    // An empty drive is shown as the root.
    const QString d = drive.isEmpty() ? QStringLiteral("/") : drive;
    // Blocks the combo box's own signals while the item is added and chosen, so setting a drive
    // raises no change signal.
    QSignalBlocker block(this);
    int i = findText(d);
    if (i < 0) {
        addItem(d);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, &FolderList::activated);
}

bool FolderList::setPath(const QString& path) {
    QDir dir(path);
    // An empty path, a missing folder or an unreadable one returns false before path_ or the rows
    // are touched.
    if (path.isEmpty() || !dir.exists() || !dir.isReadable()) return false;
    const QString clean = QDir::cleanPath(dir.absolutePath());
    // The comparison uses the cleaned absolute path, so "/a/b/" and "/a/b" count as the same
    // folder and raise no pathChanged; the rows are refilled either way.
    const bool changed = clean != path_;
    path_ = clean;
    fill();
    if (changed) emit pathChanged();
    return true;
}

void FolderList::fill() {
    clear();
    // The path from the root down to the folder, each step indented one further.
    QStringList parts = path_.split('/', Qt::SkipEmptyParts);
    QString walked = QStringLiteral("/");
    auto add = [this](const QString& text, const QString& full, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, this);
        item->setData(kPathRole, full);
        return item;
    };
    QListWidgetItem* current = add(QStringLiteral("/"), walked, 0);
    int depth = 0;
    for (const QString& part : parts) {
        // The root already ends in "/", so only deeper steps need a separator: "/a/b" gives rows
        // "/", "/a" and "/a/b" at depths 0, 1 and 2.
        walked = walked.endsWith('/') ? walked + part : walked + '/' + part;
        current = add(part, walked, ++depth);
    }
    QDir dir(path_);
    QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QString& sub : subs) add(sub, dir.filePath(sub), depth + 1);
    // The row of the folder itself stays current, not one of its sub-folders listed after it.
    setCurrentItem(current);
}

void FolderList::activated(QListWidgetItem* item) {
    if (!item) return;
    // setPath emits pathChanged only when the path differs; comparing with the path before the
    // call lets choosing the same folder again emit too.
    const QString before = path_;
    // The folder already shown, chosen again: its lists are read anew (files may have come or
    // gone meanwhile).
    if (setPath(item->data(kPathRole).toString()) && path_ == before) emit pathChanged();
}

FileList::FileList(QWidget* parent, QStringList patterns) : QListWidget(parent), patterns_(std::move(patterns)) {
    // A click picks the entry, also the one already current (a name typed meanwhile is replaced).
    connect(this, &QListWidget::itemClicked, this, &FileList::picked);
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    const int after = currentRow();
    // With no current row after the key, as in an empty list, there is nothing to pick.
    if (after < 0) return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (after != before || enter) emit picked();
}

void FileList::setPath(const QString& path) {
    path_ = path;
    refreshList();
}

void FileList::refreshList() {
    // The list's signals stay quiet while it is cleared and refilled, and setCurrentRow(-1) leaves
    // no entry current afterwards.
    QSignalBlocker block(this);
    clear();
    QDir dir(path_);
    // An empty path or a folder that no longer exists leaves the list empty.
    if (path_.isEmpty() || !dir.exists()) return;
    QStringList files = dir.entryList(patterns_, QDir::Files, QDir::Name);
    for (const QString& f : files) addItem(f);
    setCurrentRow(-1);
}

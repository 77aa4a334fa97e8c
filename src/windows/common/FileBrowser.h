#pragma once
// The file browser of the main window and of the in-house pages tab, on a system without drive
// letters: a drive list holding the root "/", a folder list (the path from the root down to the
// folder, then its sub-folders), and a file list of the folder's "*.rds" files (or of every
// file). All three are filled synchronously from QDir, so what they show is known the moment a
// path is set.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <string>

// Folder and file names are the file system's own bytes (UTF-8 here), not Windows-1252 texts:
// they go between the settings object and the lists unconverted.
QString FromFileName(const std::string& name);
std::string ToFileName(const QString& name);

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const { return currentText(); }
    // Shows the given drive; an unknown one is added. No change event is raised.
    void setDrive(const QString& drive);
};

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Moves to `path` and raises pathChanged when it differs; a folder that cannot be listed
    // leaves the list as it was (false).
    bool setPath(const QString& path);

signals:
    // The folder moved, or the operator chose the folder shown again.
    void pathChanged();

private:
    void fill();
    void activated(QListWidgetItem* item);
    QString path_;
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    // Lists the files matching `patterns` ("*.rds" for configuration files; none: every file).
    explicit FileList(QWidget* parent = nullptr, QStringList patterns = {QStringLiteral("*.rds")});
    QString path() const { return path_; }
    // Shows the matching files of `path` (sorted by name, case included).
    void setPath(const QString& path);
    // Reads the folder again.
    void refreshList();

signals:
    // The operator picked the current entry: clicked it, moved to it with the keyboard (the
    // arrows, Home, End, the pages, a letter) or pressed Return on it. The focus coming into the
    // list marks its first entry when none is current, and the program's own selections move the
    // current entry too: neither picks anything.
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
    QStringList patterns_;
};

#pragma once
// Where the program keeps its files. The per-user data folder plays the program's own folder
// (default configuration file, language file); the edition file lives in one fixed system place.
#include <string>

class Folders {
public:
    Folders();  // the real places: ~/.local/share/rdsdesk and /etc/rdsdesk/Firm.ini
    Folders(std::string dataFolder, std::string editionFile);

    // The program's folder, created when missing. No trailing separator.
    const std::string& dataFolder() const { return data_; }
    // The program's name, which names the default configuration file ("rdsdesk.rds").
    static std::string programName() { return "rdsdesk"; }
    const std::string& editionFile() const { return edition_; }

    void setDataFolder(std::string folder) { data_ = std::move(folder); }
    void setEditionFile(std::string file) { edition_ = std::move(file); }

    // Makes sure the data folder exists; false when it cannot be created.
    bool ensureDataFolder() const;

private:
    std::string data_;
    std::string edition_;
};

#pragma once
// A fresh settings object on the fake platform (Satellite, so no record asks the coder) and
// helpers to write and inspect the current configuration file.
#include <clocale>
#include <fstream>
#include <sstream>
#include <string>

#include "fakes/FakePlatform.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/Records.h"

struct RecordFiles {
    FakePlatform platform;

    RecordFiles() {
        ResetLinkState();
        CreateConfigData();
    }
    ~RecordFiles() {
        ReleaseRecords();
        ReleaseConfigData();
        ResetLinkState();
    }

    std::string file() const { return CurrentConfigFile(); }
    void write(const std::string& text) const {
        std::ofstream(file(), std::ios::binary) << text;
        profile::ClearCache();
    }
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string key(const std::string& section, const std::string& key) const {
        return profile::Read(file(), section, key, "<missing>");
    }
    // Start-up: the settings and the records made anew from the file, under one report, with no
    // message of before left.
    void startUp() {
        ReleaseConfigData();
        platform.dialogs.messages.clear();
        record::FileLoadReport load;
        CreateConfigData();
        CreateRecords();
        load.Show();
    }
};

// Open: the station settings, then every record of the file, under one report.
inline void OpenAsTheMainWindowDoes() {
    record::FileLoadReport load;
    TheConfigData->GetIni();
    ReloadRecords(FileRecords());
    load.Show();
}

// Save: everything in one write.
inline bool SaveAsTheMainWindowDoes() {
    profile::Batch batch;
    {
        record::SaveReport report;
        TheConfigData->SetIni();
        SaveRecords(SavedRecords(TheConfigData->PsnPagesEnable()));
    }
    return batch.Commit();
}

// Switches the whole process to a locale whose decimal mark is a comma (as a German desktop
// does once the GUI library takes the environment's locale) and back again. active() is false
// when no such locale is installed.
struct CommaLocale {
    std::string previous;
    bool on = false;
    CommaLocale() {
        if (const char* now = std::setlocale(LC_ALL, nullptr)) previous = now;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "it_IT.UTF-8", "nl_NL.UTF-8", "de_DE"})
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
                on = true;
                return;
            }
        std::setlocale(LC_ALL, previous.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool active() const { return on; }
};

#pragma once
// A fresh settings object on the fake platform (Satellite, so no record asks the coder) and
// helpers to write and inspect the current configuration file.
#include <fstream>
#include <sstream>
#include <string>

#include "fakes/FakePlatform.h"
#include "link/IniManagement.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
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
};

#include "records/IniManagement.h"

#include "platform/Platform.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"

std::string CurrentConfigFile() {
    if (!TheConfigData) return "";
    return TheConfigData->Path() + "/" + TheConfigData->File();
}

std::string ReadIni(const std::string& section, const std::string& key) {
    std::string value = profile::Read(CurrentConfigFile(), section, key, "");
    KeepEventsFlowing();
    return value;
}

bool WriteIni(const std::string& section, const std::string& key, const std::string& value, std::string_view form) {
    bool ok = profile::Write(CurrentConfigFile(), section, key, value, form);
    KeepEventsFlowing();
    return ok;
}

void KeepEventsFlowing() {
    // A key costs microseconds; handing the event loop a turn after every one of thousands of
    // keys would make a load take seconds. Every 10 ms keeps the windows just as alive.
    static double last = 0;
    static bool pumped = false;
    double now = NowSeconds();
    if (pumped && now >= last && now - last < 0.010) return;
    DoEvents();
    last = NowSeconds();
    pumped = true;
}

/*
 * Finds the per-user data folder from XDG_DATA_HOME or HOME, keeps the fixed edition file path,
 * and creates the data folder on request.
 */
#include "platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/rdsdesk";
    const char* home = std::getenv("HOME");
    // A missing or empty HOME falls back to /tmp.
    return std::string(home && *home ? home : "/tmp") + "/.local/share/rdsdesk";
}
}  // namespace

Folders::Folders() : data_(defaultDataFolder()), edition_("/etc/rdsdesk/Firm.ini") {}

Folders::Folders(std::string dataFolder, std::string editionFile)
    : data_(std::move(dataFolder)), edition_(std::move(editionFile)) {}

bool Folders::ensureDataFolder() const {
    std::error_code ec;
    std::filesystem::create_directories(data_, ec);
    // The creation error is ignored; is_directory decides, so a folder that already exists passes.
    return std::filesystem::is_directory(data_, ec);
}

/*
 * Keeps a map from names to openers in a function-local static, so the map exists before any
 * registration call whatever the order of static initialisation. Registering a name again replaces
 * its opener.
 */
#include "windows/common/WindowRegistry.h"

#include <map>

namespace {
std::map<std::string, std::function<void()>>& Registry() {
    static std::map<std::string, std::function<void()>> registry;
    return registry;
}
}  // namespace

void RegisterWindow(const std::string& name, std::function<void()> open) { Registry()[name] = std::move(open); }

bool OpenRegisteredWindow(const std::string& name) {
    auto it = Registry().find(name);
    // An empty opener counts as unregistered and is never called.
    if (it == Registry().end() || !it->second) return false;
    it->second();
    return true;
}

void ClearWindowRegistry() { Registry().clear(); }

void RegisterAllWindows() {
    RegisterMainGroupWindows();
    RegisterServiceNameWindows();
    RegisterStationWindows();
    RegisterNetworkWindows();
}

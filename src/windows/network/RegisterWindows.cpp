#include "windows/common/WindowRegistry.h"

void RegisterNetworkWindows() {}

#include "windows/common/WindowRegistry.h"

void RegisterStationWindows() {}

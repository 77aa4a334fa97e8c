#include "windows/common/WindowRegistry.h"

void RegisterServiceNameWindows() {}

#include "windows/common/WindowRegistry.h"

void RegisterMainGroupWindows() {}

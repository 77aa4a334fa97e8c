#include "windows/common/WindowRegistry.h"
#include "windows/main/ConnectionForm.h"

void RegisterMainGroupWindows() { RegisterWindow("ConnectionForm", OpenConnectionForm); }

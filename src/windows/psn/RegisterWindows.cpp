/*
 * Registers the PsnRtPinAfForm window under its name, shown through ShowPsnRtPinAfForm.
 */
#include "windows/common/WindowRegistry.h"
#include "windows/psn/PsnRtPinAfForm.h"

void RegisterServiceNameWindows() {
    RegisterWindow("PsnRtPinAfForm", [] { ShowPsnRtPinAfForm(); });
}

/*
 * Registers both network windows by name, each with the call that shows it.
 */
#include "windows/common/WindowRegistry.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"

void RegisterNetworkWindows() {
    RegisterWindow("EonLiForm", [] { ShowEonLiForm(); });
    RegisterWindow("TdcIhForm", [] { ShowTdcIhForm(); });
}

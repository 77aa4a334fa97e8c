#include "windows/common/WindowRegistry.h"
#include "windows/network/EonLiForm.h"

void RegisterNetworkWindows() {
    RegisterWindow("EonLiForm", [] { ShowEonLiForm(); });
}

/*
 * Registers each main group window by name with the function that opens it.
 */
#include "windows/common/WindowRegistry.h"
#include "windows/main/ConnectionForm.h"
#include "windows/main/RS232CForm.h"

void RegisterMainGroupWindows() {
    RegisterWindow("ConnectionForm", OpenConnectionForm);
    RegisterWindow("RS232CForm", OpenRS232CForm);
}

/*
 * Registers each of the three station windows in the window registry under its name, with the
 * function that opens it.
 */
#include "windows/common/WindowRegistry.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/EditGroupsForm.h"
#include "windows/station/TaPtyMsForm.h"

void RegisterStationWindows() {
    RegisterWindow("CtTpDiPiForm", OpenCtTpDiPiForm);
    RegisterWindow("TaPtyMsForm", OpenTaPtyMsForm);
    RegisterWindow("EditGroupsForm", OpenEditGroupsForm);
}

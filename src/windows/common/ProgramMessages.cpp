#include "windows/common/ProgramMessages.h"

#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/Dialogs.h"

void ShowProgramMessage(const std::string& text) {
    ThePlatform().dialogs->messageBox(text, Folders::programName(), MessageIcon::None);
}

void ShowNotAllowed() { ShowProgramMessage("WARNING! Not Allowed."); }

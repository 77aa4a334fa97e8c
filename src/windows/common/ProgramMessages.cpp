/*
 * Sends the program's plain messages through the platform's dialogs, each titled with the program
 * name and shown without an icon.
 */
#include "windows/common/ProgramMessages.h"

#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/Dialogs.h"
#include "records/SendShortfall.h"

void ShowProgramMessage(const std::string& text) {
    ThePlatform().dialogs->messageBox(text, Folders::programName(), MessageIcon::None);
}

void ShowProgramList(const std::string& lead, const std::vector<std::string>& lines) {
    ThePlatform().dialogs->listMessageBox(lead, lines, "", Folders::programName(), MessageIcon::None);
}

void ShowNotAllowed() { ShowProgramMessage("WARNING! Not Allowed."); }

// Text forms the message and Details its details; an empty Text shows no box at all.
void ShowSendShortfall(const record::SendShortfall& shortfall) {
    // The box keeps its sentences short; the details name each item a sentence only counts.
    if (const std::string text = shortfall.Text(); !text.empty())
        ThePlatform().dialogs->detailedMessageBox(text, shortfall.Details(), Folders::programName(),
                                                  MessageIcon::None);
}

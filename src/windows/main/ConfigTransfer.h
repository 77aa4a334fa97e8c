#pragma once
// The whole-configuration transfer of the connection window: every feature whose preset flag is
// set is read from the coder into the records ("Read Config"), sent to it ("Send Config") or
// sent repeatedly ("Send Burst Config"), one feature after the other in a fixed order:
//   PSN (the list, or in page mode every name of every page and then the plan), RT, PIN, AF
//   (method A list or every method B list), TDC (channel 0 sub-channels, then the other
//   channels), IH (reads only), PI, CT, TP, DI, ECC, LIC, LI, EON, PTYN, TMC (system settings,
//   then messages).
// A feature stops at its first item that leaves LastError non-zero, and no later feature starts
// then. PSN pages and plan follow their own rule (see ConfigTransfer.cpp). Each feature is given
// to the list runner as its lists (RunFeatures, CoderOperation.h), which says in the failure's
// one message where a list stopped, the items, pages and features it did not reach. These
// functions run inside the window's coder-operation bracket and leave LastError at the value of
// the last call made. What the sends carry
// with less than the windows show (an AF list the coder's frames cannot hold whole) is noted in
// the caller's record::SendShortfall, for one message at the command's end.

namespace record {
class SendShortfall;
}

enum class TransferKind {
    Read,   // Read Config
    Send,   // Send Config: the clock time is taken from the PC just before CT is sent
    Burst,  // one pass of Send Burst Config: the stored clock time, the plan always
};

// One pass of the walk. Sets LastError to 0 first. The sends note their shortfall in `shortfall`
// when given.
void RunConfigWalk(TransferKind kind, record::SendShortfall* shortfall = nullptr);

// Read Config and Send Config: one pass each.
void ReadConfig();
void SendConfig(record::SendShortfall* shortfall = nullptr);
// Send Burst Config: passes 0 to the burst count (read once, at the start), that is one more
// pass than the burst count; a pass that ends with an error ends the command (RunPasses), and the
// passes not sent are said with the failure.
void SendBurstConfig(record::SendShortfall* shortfall = nullptr);

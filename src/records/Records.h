#pragma once
// The fourteen feature records of the process, each a single instance behind a global
// reference. The main window creates them at start-up, after the port has been opened and the
// link tested, and releases them when it closes; tests create and release a fresh set the same
// way (TheConfigData and the platform must be installed first).
//
// Each global is defined in its record's own source file; CreateRecords() makes them in the
// fixed order below, which is also the order of their list-size questions to the coder.
#include <memory>

class AfAData;
class AfBData;
class PsnData;
class PsnPageData;
class RtData;
class PinData;
class Tdc0Data;
class TdcData;
class GroupsData;
class IhData;
class EonData;
class LiData;
class PtynData;
class TmcData;

extern std::unique_ptr<AfAData> TheAfAData;
extern std::unique_ptr<AfBData> TheAfBData;
extern std::unique_ptr<PsnData> ThePsnData;
extern std::unique_ptr<PsnPageData> ThePsnPageData;
extern std::unique_ptr<RtData> TheRtData;
extern std::unique_ptr<PinData> ThePinData;
extern std::unique_ptr<Tdc0Data> TheTdc0Data;
extern std::unique_ptr<TdcData> TheTdcData;
extern std::unique_ptr<GroupsData> TheGroupsData;
extern std::unique_ptr<IhData> TheIhData;
extern std::unique_ptr<EonData> TheEonData;
extern std::unique_ptr<LiData> TheLiData;
extern std::unique_ptr<PtynData> ThePtynData;
extern std::unique_ptr<TmcData> TheTmcData;

// Creates the fourteen records in this order, each loading its sections of the current
// configuration file: AF method A, AF method B, PSN, PSN pages, RT, PIN, TDC channel 0, TDC,
// groups, IH, EON, LI, PTYN, TMC.
void CreateRecords();
// Releases them (in reverse order). Nothing is saved.
void ReleaseRecords();

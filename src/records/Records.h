#pragma once
// The fourteen feature records of the process, each a single instance behind a global
// reference. The main window creates them at start-up, after the port has been opened and the
// link tested, and releases them when it closes; tests create and release a fresh set the same
// way (TheConfigData and the platform must be installed first).
//
// Each global is defined in its record's own source file; CreateRecords() makes them in the
// fixed order below, which is also the order of their list-size questions to the coder. The
// places that reload or save several records name them with FeatureRecord and go through
// ReloadRecords/SaveRecords, so the list of records is written once (Records.cpp).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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
// groups, IH, EON, LI, PTYN, TMC. What the records could not take from the file is said in one
// message (joining a record::FileLoadReport the caller has open).
void CreateRecords();
// Releases them (in creation order, as the shut-down does). Nothing is saved.
void ReleaseRecords();

// The fourteen records by name, in creation order.
enum class FeatureRecord : uint8_t { AfA, AfB, Psn, PsnPage, Rt, Pin, Tdc0, Tdc, Groups, Ih, Eon, Li, Ptyn, Tmc };
using RecordList = std::vector<FeatureRecord>;

// Runs GetIni of each named record, in the order given: each loads its sections of the current
// configuration file (and asks the coder for its list size when it negotiates one). What they could
// not take from the file is said in one message, as by CreateRecords.
void ReloadRecords(const RecordList& records);
// The changes not saved of one record that a shorter list drops: the items by name, a run of
// neighbours as one ("RT 15", "RT 20 to 24", "PSN page 03 name 12").
// With them, the values of the record whose rule depends on a size, brought within the rule the
// new sizes give (record::Refit): "To PSN 49 becomes 19 (0 to 19 for the number of names now)".
struct DroppedEdits {
    FeatureRecord record;
    std::vector<std::string> items;
    std::vector<std::string> brought = {};
    bool operator==(const DroppedEdits&) const = default;
};
// The reload of the records whose list size the coder sets, after the port or the coder may have
// changed (closing the setup window). Each named record, in the order given, asks the coder for
// its list size again and loads its sections of the file anew, as a record beside the one in
// use, starting from the coder counts of the one in use (the questions to the coder are those of
// ReloadRecords; a question the coder does not answer keeps the size as a reload would). The
// records in use then take the sizes found, in place: every item below both sizes keeps its
// value, changes not saved included, and so does everything else of the record; the items a
// larger size adds are those just loaded. Before anything changes, `dropping` is given the items
// holding changes not saved (set by a window or read from the coder since the last load or save)
// that a shorter list leaves out, whatever the file holds for them, and the values whose rule
// depends on a size that the new sizes no longer allow, with what each becomes (`brought`: a
// scroll range beyond the names, a plan entry's page beyond the pages); a record that loses and
// changes none is not named. Where the sizes are those in use nothing of the load is said; otherwise what the
// loads could not take from the file is said for the keys that the records took from them (the
// items added and the list sizes), in one message, as by ReloadRecords.
void ReloadListSizes(const RecordList& records,
                     const std::function<void(const std::vector<DroppedEdits>& dropped)>& dropping);
// The records whose list size the coder sets that the setup window's close reloads
// (ReloadListSizes), in its order: AF method B, EON when in use, IH, PIN, the PSN pages in page
// mode or else the PSN list, RT, TMC when in use.
RecordList CoderSizedRecords();
// The PAGES switch of the connection window: makes the PSN pages (`pages`) or the PSN list the
// store of the service names. Both hold page 00 ("PSN Pages") as their list: the record that takes
// over takes the names the other shows, each with its change not saved, and the scroll settings
// (PsnPageData::Carry), and its values whose rule depends on a size are judged for its own sizes
// (PsnPageData::RefitsFor, PsnData::RefitsFor). Before anything changes, `naming` is given the
// changes not saved that stay behind (beyond the other record's name count) and the values
// brought within their rules, when there are any.
void SwitchPsnPages(bool pages, const std::function<void(const std::vector<DroppedEdits>& named)>& naming);
// Runs SetIni of each named record, in the order given; false when any of them could not be
// written. Every record runs, also after one that failed.
bool SaveRecords(const RecordList& records);

// Runs what Save would write of the named records (SavedRecords, in its order, of those that
// exist), for a profile::Rehearsal open around it: the records loaded under a
// record::FileLoadReport, which compares what they would write with the file. Of a record that
// ReloadListSizes resized in place under that report, only the keys it took from its load (the
// items added, the list sizes). Returns the records it ran.
RecordList RehearseSave(const RecordList& loaded);

// What a configuration file holds: every record but the programme type names (they are loaded
// once, when the records are created, and never written to a file), in creation order. Open
// reloads them in this order.
RecordList FileRecords();
// What Save writes, in this order: FileRecords(), with the PSN pages record in page mode and
// the PSN list record otherwise (both keep the section "PSN Pages"; only one may write it).
RecordList SavedRecords(bool psnPagesEnabled);

#include "windows/main/ConfigTransfer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/CommandTable.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Platform.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "records/SendShortfall.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "windows/common/CoderOperation.h"

namespace {

// A list of the walk: items 0 .. count - 1 (the size asked when the list starts), named as its
// window names them, letting the event loop run after each item where the command does.
ListPart List(std::function<int()> count, std::function<void(int)> item, const record::ItemNames& names, ListWork work,
              bool pumpAfterItem) {
    ListPart part{std::move(count), std::move(item), Named({}, names, work)};
    part.options.pumpAfterItem = pumpAfterItem;
    return part;
}

// A step of one item (the AF method A list, the station settings, LI, the TMC system item).
ListPart One(std::function<void()> item) {
    return {[] { return 1; }, [item = std::move(item)](int) { item(); }, ListOptions{}};
}

// PSN, the first step. List mode: the names of the one list. Page mode: every name of every
// page, then the plan. A failing name ends its page; a read then also ends the pages, the sends
// go on with the next page. The plan runs whatever the pages left (a read or send of the plan
// after a failed page still happens, and a plan that completes lets the walk go on); Read and
// Send Config run it only while the plan is enabled, a burst pass always. A cancel ends the
// pages and the plan at once: the operator asked to stop.
std::vector<ListPart> PsnLists(TransferKind kind, ListWork work) {
    const bool read = kind == TransferKind::Read;
    const ConfigData& c = *TheConfigData;
    if (!c.PsnPagesEnable()) {
        PsnData& psn = *ThePsnData;
        return {List([&psn] { return int(psn.MaxPsnNum()); },
                     [&psn, read](int i) { read ? psn.GetOneRds(int16_t(i)) : psn.SetOneRds(int16_t(i)); },
                     PsnData::ItemName, work, !read)};
    }
    PsnPageData& pages = *ThePsnPageData;
    const int pageCount = pages.MaxPsnPageNum();
    std::vector<ListPart> lists;
    for (int p = 0; p < pageCount; ++p) {
        // The page's names point into it: its list's item keeps it as long as the list lives.
        const auto names = std::make_shared<const PsnPageData::PageNames>(p);
        ListPart page = List([&pages] { return int(pages.MaxPsnNum()); },
                             [&pages, read, p, names](int i) {
                                 (void)names;
                                 read ? pages.GetOneRds(uint8_t(p), int16_t(i)) : pages.SetOneRds(uint8_t(p), int16_t(i));
                             },
                             names->names(), work, true);
        page.runsAfterStop = !read;
        page.family = PsnPageData::PageName;
        page.inFamily = p;
        lists.push_back(std::move(page));
    }
    if (kind == TransferKind::Burst || c.PsnPlanEnable()) {
        ListPart plan = List([&pages] { return int(pages.MaxPsnPlanNum()); },
                             [&pages, read](int j) {
                                 read ? pages.GetOneRdsPlan(int16_t(j)) : pages.SetOneRdsPlan(int16_t(j));
                             },
                             psnplan::ItemName, work, true);
        plan.runsAfterStop = true;
        lists.push_back(std::move(plan));
    }
    return lists;
}

}  // namespace

void RunConfigWalk(TransferKind kind, record::SendShortfall* shortfall) {
    LastError = 0;
    if (!TheConfigData || !ThePsnData) return;  // no records (the program is ending)
    ConfigData& c = *TheConfigData;
    const bool read = kind == TransferKind::Read;
    const ListWork work = read ? ListWork::Read : ListWork::Send;
    // Reads let the event loop run only after the items of the pages, plan, EON, PTYN and TMC
    // message loops; the sends after the items of every loop.
    const bool pumpEvery = !read;
    // Every step is given as its lists: the runner runs them, stops them at the first failure and
    // names what a stop left out, so no step has a loop of its own that could say less.
    const std::vector<ListFeature> steps = {
        // 1. PSN
        {"PSN", c.PresetPsn(), [kind, work] { return PsnLists(kind, work); }},
        // 2. RT
        {"RT", c.PresetRt(),
         [=] {
             RtData& rt = *TheRtData;
             return std::vector<ListPart>{
                 List([&rt] { return int(rt.MaxRtNum()); },
                      [&rt, read](int i) { read ? rt.GetOneRds(int16_t(i)) : rt.SetOneRds(int16_t(i)); },
                      RtData::ItemName, work, pumpEvery)};
         }},
        // 3. PIN
        {"PIN", c.PresetPin(),
         [=] {
             PinData& pin = *ThePinData;
             return std::vector<ListPart>{
                 List([&pin] { return int(pin.MaxPinNum()); },
                      [&pin, read](int i) { read ? pin.GetOneRds(int16_t(i)) : pin.SetOneRds(int16_t(i)); },
                      PinData::ItemName, work, pumpEvery)};
         }},
        // 4. AF: the method A list once, or every method B list. The method A list goes out in
        // the order it stands (the AF tab's Send arranges it first, the transfer changes no
        // record): what its codes leave out is noted, as are the method B lists that go out empty
        // or shortened.
        {"AF", c.PresetAf(),
         [=, &c] {
             if (c.AfMethodA())
                 return std::vector<ListPart>{One([read, shortfall] {
                     if (read) return TheAfAData->GetOneRds();
                     TheAfAData->SetOneRds();
                     if (shortfall) shortfall->AfAListSent();
                 })};
             AfBData& afb = *TheAfBData;
             return std::vector<ListPart>{List([&afb] { return int(afb.MaxAfBListNum()); },
                                               [&afb, read, shortfall](int l) {
                                                   if (read) return afb.GetOneRds(int16_t(l));
                                                   afb.SetOneRds(int16_t(l));
                                                   if (shortfall) shortfall->AfBListSent(int16_t(l));
                                               },
                                               AfBData::ItemName, work, pumpEvery)};
         }},
        // 5-6. TDC: the sub-channels of channel 0, then the other channels
        {"TDC", c.PresetTdc(),
         [=] {
             Tdc0Data& tdc0 = *TheTdc0Data;
             TdcData& tdc = *TheTdcData;
             return std::vector<ListPart>{
                 List([&tdc0] { return int(tdc0.MaxSubChannelNum()); },
                      [&tdc0, read](int i) { read ? tdc0.GetOneRds(int16_t(i)) : tdc0.SendOneRds(int16_t(i)); },
                      Tdc0Item::ItemName, work, pumpEvery),
                 List([&tdc] { return int(tdc.MaxChannelNum()); },
                      [&tdc, read](int i) { read ? tdc.GetOneRds(int16_t(i)) : tdc.SendOneRds(int16_t(i)); },
                      TdcItem::ItemName, work, pumpEvery)};
         }},
        // 7. IH: read only; the sends leave the in-house pages out.
        {"IH", read && c.PresetIh(),
         [=] {
             IhData& ih = *TheIhData;
             return std::vector<ListPart>{List([&ih] { return int(ih.PagesCount()); },
                                               [&ih](int p) { ih.GetOneRds(p); }, IhData::ItemName, work, false)};
         }},
        // 8-13. The station settings (each does nothing while the link is not usable)
        {"PI", c.PresetPi(), [=, &c] { return std::vector<ListPart>{One([&c, read] { read ? c.GetPiRds() : c.SetPiRds(); })}; }},
        {"CT", c.PresetCt(),
         [=, &c] {
             return std::vector<ListPart>{One([&c, kind] {
                 if (kind == TransferKind::Read) return c.GetCtRds();
                 if (kind == TransferKind::Send) {
                     const DateTime now = ThePlatform().clock->now();
                     c.SetDateValue(now);
                     c.SetDayOfWeek(int16_t(now.dayOfWeek()));
                 }
                 c.SetCtRds();
             })};
         }},
        {"TP", c.PresetTp(), [=, &c] { return std::vector<ListPart>{One([&c, read] { read ? c.GetTpRds() : c.SetTpRds(); })}; }},
        {"DI", c.PresetDi(), [=, &c] { return std::vector<ListPart>{One([&c, read] { read ? c.GetDiRds() : c.SetDiRds(); })}; }},
        {"ECC", c.PresetEcc(),
         [=, &c] { return std::vector<ListPart>{One([&c, read] { read ? c.GetEccRds() : c.SetEccRds(); })}; }},
        {"LIC", c.PresetLic(),
         [=, &c] { return std::vector<ListPart>{One([&c, read] { read ? c.GetLicRds() : c.SetLicRds(); })}; }},
        // 14. LI
        {"LI", c.PresetLi(),
         [=] { return std::vector<ListPart>{One([read] { read ? TheLiData->GetOneRds() : TheLiData->SetOneRds(); })}; }},
        // 15. EON
        {"EON", c.PresetEon(),
         [=] {
             EonData& eon = *TheEonData;
             return std::vector<ListPart>{
                 List([&eon] { return int(eon.MaxListNum()); },
                      [&eon, read](int i) { read ? eon.GetOneRds(int16_t(i)) : eon.SetOneRds(int16_t(i)); },
                      EonData::ItemName, work, true)};
         }},
        // 16. PTYN: programme types 0 to the highest one, inclusive
        {"PTYN", c.PresetPtyn(),
         [=] {
             PtynData& ptyn = *ThePtynData;
             return std::vector<ListPart>{
                 List([&ptyn] { return int(ptyn.MaxPtyList()) + 1; },
                      [&ptyn, read](int pty) { read ? ptyn.GetOneRds(uint8_t(pty)) : ptyn.SetOneRds(uint8_t(pty)); },
                      PtynData::ItemName, work, true)};
         }},
        // 17. TMC: the system settings, then the messages, which follow even a failed system item
        // (but not a cancel)
        {"TMC", c.PresetTmc(),
         [=] {
             TmcData& tmc = *TheTmcData;
             ListPart messages = List([&tmc] { return int(tmc.MaxListNum()); },
                                      [&tmc, read](int i) { read ? tmc.GetOneRds(int16_t(i)) : tmc.SetOneRds(int16_t(i)); },
                                      TmcData::ItemName, work, true);
             messages.runsAfterStop = true;
             return std::vector<ListPart>{One([&tmc, read] { read ? tmc.GetOneSystemRds() : tmc.SetOneSystemRds(); }),
                                          std::move(messages)};
         }},
    };
    RunFeatures(steps, work);
}

void ReadConfig() { RunConfigWalk(TransferKind::Read); }

void SendConfig(record::SendShortfall* shortfall) { RunConfigWalk(TransferKind::Send, shortfall); }

void SendBurstConfig(record::SendShortfall* shortfall) {
    RunPasses(BurstPasses::BurstCountPlusOne, [shortfall] { RunConfigWalk(TransferKind::Burst, shortfall); });
}

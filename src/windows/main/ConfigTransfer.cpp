#include "windows/main/ConfigTransfer.h"

#include <functional>
#include <string>
#include <string_view>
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

// A loop of the walk: items 0 .. count - 1, stopping right after the first item that leaves
// LastError non-zero. LastError is not reset before the first item: each call sets it. Named
// loops say where they stopped and the items they did not reach (RunList).
bool Loop(int count, const std::function<void(int)>& item, bool pumpAfterItem, const record::ItemNames& names = {},
          bool read = false) {
    ListOptions options = Named({}, names, read ? ListWork::Read : ListWork::Send);
    options.resetLastError = false;
    options.pumpAfterItem = pumpAfterItem;
    return RunList(count, item, options);
}

// "PIN", "PIN and EON", "PIN, AF and EON".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// PSN, the first step. List mode: the names of the one list. Page mode: every name of every
// page, then the plan. A failing name ends its page; a read then also ends the pages, the sends
// go on with the next page. The plan runs whatever the pages left (a read or send of the plan
// after a failed page still happens, and a plan that completes lets the walk go on); Read and
// Send Config run it only while the plan is enabled, a burst pass always. A cancel ends the
// pages and the plan at once: the operator asked to stop.
void PsnStep(TransferKind kind) {
    const bool read = kind == TransferKind::Read;
    const ConfigData& c = *TheConfigData;
    if (!c.PsnPagesEnable()) {
        PsnData& psn = *ThePsnData;
        Loop(
            psn.MaxPsnNum(),
            [&](int i) {
                if (read)
                    psn.GetOneRds(int16_t(i));
                else
                    psn.SetOneRds(int16_t(i));
            },
            !read);
        return;
    }
    PsnPageData& pages = *ThePsnPageData;
    const int pageCount = pages.MaxPsnPageNum();
    const int nameCount = pages.MaxPsnNum();
    for (int p = 0; p < pageCount; ++p) {
        const bool pageOk = Loop(
            nameCount,
            [&](int i) {
                if (read)
                    pages.GetOneRds(uint8_t(p), int16_t(i));
                else
                    pages.SetOneRds(uint8_t(p), int16_t(i));
            },
            true);
        if (LastError == linkerror::Cancelled) return;
        if (!pageOk && read) break;
    }
    if (kind != TransferKind::Burst && !c.PsnPlanEnable()) return;
    Loop(
        pages.MaxPsnPlanNum(),
        [&](int j) {
            if (read)
                pages.GetOneRdsPlan(int16_t(j));
            else
                pages.SetOneRdsPlan(int16_t(j));
        },
        true);
}

}  // namespace

void RunConfigWalk(TransferKind kind, record::SendShortfall* shortfall) {
    LastError = 0;
    if (!TheConfigData || !ThePsnData) return;  // no records (the program is ending)
    ConfigData& c = *TheConfigData;
    const bool read = kind == TransferKind::Read;
    // A failure, where the walk stopped and what it left out are said in one message: the link's
    // errors join this report.
    const ReadAsReport said;
    const SerialErrorsJoinReport joined;
    // Reads let the event loop run only after the items of the pages, plan, EON, PTYN and TMC
    // message loops; the sends after the items of every loop.
    const bool pumpEvery = !read;
    // A step starts only when its preset is set and nothing has failed so far; the features a
    // failure left out are named at the end (a cancel was the operator's: nothing is named).
    std::vector<std::string> notRun;
    auto step = [&notRun](bool preset, const char* feature) {
        // The TDC channels after the sub-channels are one feature unless the sub-channels ran.
        if (preset && LastError != 0 && LastError != linkerror::Cancelled &&
            (notRun.empty() || !std::string_view(feature).starts_with(notRun.back())))
            notRun.emplace_back(feature);
        return preset && LastError == 0;
    };
    struct SayNotRun {
        const std::vector<std::string>& features;
        bool read;
        ~SayNotRun() {
            if (features.empty()) return;
            const bool one = features.size() == 1;
            ReadAsReport().Line(Listed(features) + (one ? " was not " : " were not ") +
                                (!read ? "sent." : one ? "read and shows what it held." : "read and show what they held."));
        }
    } const sayNotRun{notRun, read};

    // 1. PSN
    if (c.PresetPsn()) PsnStep(kind);

    // 2. RT
    if (step(c.PresetRt(), "RT")) {
        RtData& rt = *TheRtData;
        Loop(rt.MaxRtNum(), [&](int i) { read ? rt.GetOneRds(int16_t(i)) : rt.SetOneRds(int16_t(i)); }, pumpEvery,
             RtData::ItemName, read);
    }
    // 3. PIN
    if (step(c.PresetPin(), "PIN")) {
        PinData& pin = *ThePinData;
        Loop(pin.MaxPinNum(), [&](int i) { read ? pin.GetOneRds(int16_t(i)) : pin.SetOneRds(int16_t(i)); }, pumpEvery,
             PinData::ItemName, read);
    }
    // 4. AF: the method A list once, or every method B list
    if (step(c.PresetAf(), "AF")) {
        // The method A list goes out in the order it stands (the AF tab's Send arranges it first,
        // the transfer changes no record): what its codes leave out is noted, as are the method B
        // lists that go out empty or shortened.
        if (c.AfMethodA()) {
            if (read) {
                TheAfAData->GetOneRds();
            } else {
                TheAfAData->SetOneRds();
                if (shortfall) shortfall->AfAListSent();
            }
        } else {
            AfBData& afb = *TheAfBData;
            Loop(
                afb.MaxAfBListNum(),
                [&](int l) {
                    if (read) return afb.GetOneRds(int16_t(l));
                    afb.SetOneRds(int16_t(l));
                    if (shortfall) shortfall->AfBListSent(int16_t(l));
                },
                pumpEvery, AfBData::ItemName, read);
        }
    }
    // 5-6. TDC: the sub-channels of channel 0, then the other channels
    if (step(c.PresetTdc(), "TDC")) {
        Tdc0Data& tdc0 = *TheTdc0Data;
        Loop(tdc0.MaxSubChannelNum(),
             [&](int i) { read ? tdc0.GetOneRds(int16_t(i)) : tdc0.SendOneRds(int16_t(i)); }, pumpEvery,
             Tdc0Item::ItemName, read);
    }
    if (step(c.PresetTdc(), "TDC channels")) {
        TdcData& tdc = *TheTdcData;
        Loop(tdc.MaxChannelNum(), [&](int i) { read ? tdc.GetOneRds(int16_t(i)) : tdc.SendOneRds(int16_t(i)); },
             pumpEvery, TdcItem::ItemName, read);
    }
    // 7. IH: read only; the sends leave the in-house pages out.
    if (read && step(c.PresetIh(), "IH")) {
        IhData& ih = *TheIhData;
        Loop(ih.PagesCount(), [&](int p) { ih.GetOneRds(p); }, false, IhData::ItemName, read);
    }
    // 8-13. The station settings (each does nothing while the link is not usable)
    if (step(c.PresetPi(), "PI")) read ? c.GetPiRds() : c.SetPiRds();
    if (step(c.PresetCt(), "CT")) {
        if (kind == TransferKind::Read) {
            c.GetCtRds();
        } else {
            if (kind == TransferKind::Send) {
                const DateTime now = ThePlatform().clock->now();
                c.SetDateValue(now);
                c.SetDayOfWeek(int16_t(now.dayOfWeek()));
            }
            c.SetCtRds();
        }
    }
    if (step(c.PresetTp(), "TP")) read ? c.GetTpRds() : c.SetTpRds();
    if (step(c.PresetDi(), "DI")) read ? c.GetDiRds() : c.SetDiRds();
    if (step(c.PresetEcc(), "ECC")) read ? c.GetEccRds() : c.SetEccRds();
    if (step(c.PresetLic(), "LIC")) read ? c.GetLicRds() : c.SetLicRds();
    // 14. LI
    if (step(c.PresetLi(), "LI")) read ? TheLiData->GetOneRds() : TheLiData->SetOneRds();
    // 15. EON
    if (step(c.PresetEon(), "EON")) {
        EonData& eon = *TheEonData;
        Loop(eon.MaxListNum(), [&](int i) { read ? eon.GetOneRds(int16_t(i)) : eon.SetOneRds(int16_t(i)); }, true,
             EonData::ItemName, read);
    }
    // 16. PTYN: programme types 0 to the highest one, inclusive
    if (step(c.PresetPtyn(), "PTYN")) {
        PtynData& ptyn = *ThePtynData;
        Loop(ptyn.MaxPtyList() + 1, [&](int pty) { read ? ptyn.GetOneRds(uint8_t(pty)) : ptyn.SetOneRds(uint8_t(pty)); },
             true, PtynData::ItemName, read);
    }
    // 17. TMC: the system settings, then the messages, which follow even a failed system item
    // (but not a cancel)
    if (step(c.PresetTmc(), "TMC")) {
        TmcData& tmc = *TheTmcData;
        read ? tmc.GetOneSystemRds() : tmc.SetOneSystemRds();
        if (LastError == linkerror::Cancelled) return;
        Loop(tmc.MaxListNum(), [&](int i) { read ? tmc.GetOneRds(int16_t(i)) : tmc.SetOneRds(int16_t(i)); }, true,
             TmcData::ItemName, read);
    }
}

void ReadConfig() { RunConfigWalk(TransferKind::Read); }

void SendConfig(record::SendShortfall* shortfall) { RunConfigWalk(TransferKind::Send, shortfall); }

void SendBurstConfig(record::SendShortfall* shortfall) {
    const int burstCount = TheConfigData ? TheConfigData->Burst() : 0;
    // The pass that stopped and the passes left out are said with the stop, in one message.
    const ReadAsReport said;
    for (int pass = 0; pass <= burstCount; ++pass) {
        RunConfigWalk(TransferKind::Burst, shortfall);
        if (LastError == 0) continue;
        if (LastError != linkerror::Cancelled) {
            std::string line = "The burst stopped in pass " + std::to_string(pass + 1) + " of " +
                               std::to_string(burstCount + 1);
            if (pass < burstCount)
                line += pass + 1 == burstCount ? "; pass " + std::to_string(burstCount + 1) + " was not sent"
                                               : "; passes " + std::to_string(pass + 2) + " to " +
                                                     std::to_string(burstCount + 1) + " were not sent";
            ReadAsReport().Line(line + ".");
        }
        return;
    }
}

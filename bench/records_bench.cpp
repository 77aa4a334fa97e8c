// Loading and saving a whole configuration file at the largest list sizes the records accept.
// Each must stay well under 50 ms: the main window's open and save run them on the event loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "fakes/FakePlatform.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/IniManagement.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RecordFields.h"
#include "records/Records.h"
#include "records/RecordBase.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

#include <fstream>

namespace {
// A configuration file with every list at its largest size and every item filled.
struct LargestFile {
    FakePlatform platform;
    LargestFile() {
        ResetLinkState();
        CreateConfigData();
        const std::string max = std::to_string(record::MaxListEntries);
        WriteIni("RT", "MaxRtNum", max);
        WriteIni("PIN", "MaxPinNum", max);
        WriteIni("AF Method B", "MaxAfBListNum", max);
        WriteIni("PSN Pages", "MaxPsnNum", max);
        WriteIni("PSN Pages", "MaxPsnPagesNum", std::to_string(PsnPageData::MaxPages));
        WriteIni("PSN Plan", "MaxPsnPlanNum", max);
        WriteIni("EON", "MaxListNum", max);
        WriteIni("TMC", "MaxListNum", max);
        // Fourteen in-house pages, each read from a full page file.
        for (int p = 0; p < IhData::MaxPages; ++p) {
            const std::string name = "page" + std::to_string(p) + ".txt";
            std::ofstream(TheConfigData->Path() + "/" + name) << std::string(4000, char('A' + p));
            WriteIni("Ih Pages", record::ItemKey("Page", p, 2), "05;;;" + name);
        }
        CreateRecords();
        for (int16_t i = 0; i < TheRtData->MaxRtNum(); ++i) TheRtData->SetOne(i, "Radiotext number " + std::to_string(i), 10);
        for (int16_t i = 0; i < ThePinData->MaxPinNum(); ++i) ThePinData->SetMonthDay(i, int16_t(1 + i % 31));
        for (int16_t i = 0; i < TheAfBData->MaxAfBListNum(); ++i) {
            TheAfBData->SetMainFreq(i, 94.3f);
            for (int16_t k = 0; k < 13; ++k) TheAfBData->SetListFreq(i, k, float(88.0 + k));
            TheAfBData->SetDescr(i, "Transmitter " + std::to_string(i));
        }
        for (int16_t i = 0; i < 25; ++i) TheAfAData->SetFreq(i, float(88.0 + i));
        for (int p = 0; p < ThePsnPageData->MaxPsnPageNum(); ++p)
            for (int16_t n = 0; n < ThePsnPageData->MaxPsnNum(); ++n) {
                ThePsnPageData->SetData(uint8_t(p), n, "PSN " + std::to_string(n));
                ThePsnPageData->SetRotationTime(uint8_t(p), n, 5);
                ThePsnPageData->SetActive(uint8_t(p), n, true);
            }
        for (int16_t i = 0; i < ThePsnPageData->MaxPsnPlanNum(); ++i) {
            ThePsnPageData->SetTimedate(i, "01-02-2026");
            ThePsnPageData->SetMonday(i, true);
            ThePsnPageData->SetPage(i, uint8_t(i % 16));
        }
        for (int16_t i = 0; i < TheEonData->MaxListNum(); ++i) {
            TheEonData->SetPsn("NET " + std::to_string(i), i);
            TheEonData->SetPin(0x1A2B, i);
            for (int16_t k = 0; k < 9; ++k) TheEonData->SetAfB(float(88.0 + k), i, k);
            TheEonData->SetAfB(1602.0f, i, 9);
        }
        for (int16_t i = 0; i < TheTmcData->MaxListNum(); ++i) {
            TheTmcData->SetLocation(i, 12345);
            TheTmcData->SetEvents(i, 2047);
        }
        for (int16_t i = 0; i < 100; ++i) TheTdc0Data->SetAddress(i, 0xABC);
        for (int16_t g = 0; g < 32; ++g) TheGroupsData->SetRepetitions(g, 50);
        SaveAll();
    }
    ~LargestFile() {
        ReleaseRecords();
        ReleaseConfigData();
        ResetLinkState();
    }
    // What a save writes, as the main window's Save does; in page mode (the default) the pages
    // record saves "PSN Pages" (the names list is its page 00).
    static bool SaveAll() {
        profile::Batch batch;
        bool ok = TheConfigData->SetIni();
        ok = SaveRecords(SavedRecords(TheConfigData->PsnPagesEnable())) && ok;
        return batch.Commit() && ok;
    }
    // What an open reloads (the programme type names are loaded only when their record is made),
    // with its report: what a save would write is compared with the file.
    static void LoadAll() {
        record::FileLoadReport load;
        TheConfigData->GetIni();
        ReloadRecords(FileRecords());
        load.Show();
    }
};

void BM_LoadLargestConfiguration(benchmark::State& state) {
    LargestFile file;
    for (auto _ : state) {
        profile::ClearCache();  // parse the file as an open does
        LargestFile::LoadAll();
        benchmark::DoNotOptimize(TheRtData->MaxRtNum());
    }
    if (TheRtData->MaxRtNum() != record::MaxListEntries || TheAfBData->MaxAfBListNum() != record::MaxListEntries ||
        ThePsnPageData->MaxPsnNum() != record::MaxListEntries || ThePsnPageData->MaxPsnPageNum() != PsnPageData::MaxPages ||
        ThePsnPageData->MaxPsnPlanNum() != record::MaxListEntries || TheEonData->MaxListNum() != record::MaxListEntries ||
        TheTmcData->MaxListNum() != record::MaxListEntries || TheIhData->PagesCount() != IhData::MaxPages ||
        TheIhData->Page(13)[0] != 'N')
        state.SkipWithError("lists not at their largest size");
}
BENCHMARK(BM_LoadLargestConfiguration)->Unit(benchmark::kMillisecond);

void BM_SaveLargestConfiguration(benchmark::State& state) {
    LargestFile file;
    int16_t n = 0;
    for (auto _ : state) {
        TheRtData->SetRotationTime(0, int16_t(n++ % 100));  // a change to write
        if (!LargestFile::SaveAll()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveLargestConfiguration)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

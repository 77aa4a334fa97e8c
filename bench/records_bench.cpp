// Loading and saving a whole configuration file at the largest list sizes the records accept.
// Each must stay well under 50 ms: the main window's open and save run them on the event loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "fakes/FakePlatform.h"
#include "link/IniManagement.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/PinData.h"
#include "records/Records.h"
#include "records/RecordBase.h"
#include "records/RtData.h"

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
        CreateRecords();
        for (int16_t i = 0; i < TheRtData->MaxRtNum(); ++i) TheRtData->SetOne(i, "Radiotext number " + std::to_string(i), 10);
        for (int16_t i = 0; i < ThePinData->MaxPinNum(); ++i) ThePinData->SetMonthDay(i, int16_t(1 + i % 31));
        for (int16_t i = 0; i < TheAfBData->MaxAfBListNum(); ++i) {
            TheAfBData->SetMainFreq(i, 94.3f);
            for (int16_t k = 0; k < 13; ++k) TheAfBData->SetListFreq(i, k, float(88.0 + k));
            TheAfBData->SetDescr(i, "Transmitter " + std::to_string(i));
        }
        for (int16_t i = 0; i < 25; ++i) TheAfAData->SetFreq(i, float(88.0 + i));
        SaveAll();
    }
    ~LargestFile() {
        ReleaseRecords();
        ReleaseConfigData();
        ResetLinkState();
    }
    static bool SaveAll() {
        profile::Batch batch;
        bool ok = TheConfigData->SetIni();
        ok = TheAfAData->SetIni() && ok;
        ok = TheAfBData->SetIni() && ok;
        ok = TheRtData->SetIni() && ok;
        ok = ThePinData->SetIni() && ok;
        return batch.Commit() && ok;
    }
    static void LoadAll() {
        TheConfigData->GetIni();
        TheAfAData->GetIni();
        TheAfBData->GetIni();
        TheRtData->GetIni();
        ThePinData->GetIni();
    }
};

void BM_LoadLargestConfiguration(benchmark::State& state) {
    LargestFile file;
    for (auto _ : state) {
        profile::ClearCache();  // parse the file as an open does
        LargestFile::LoadAll();
        benchmark::DoNotOptimize(TheRtData->MaxRtNum());
    }
    if (TheRtData->MaxRtNum() != record::MaxListEntries || TheAfBData->MaxAfBListNum() != record::MaxListEntries)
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

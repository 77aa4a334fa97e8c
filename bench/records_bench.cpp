// Loading and saving a whole configuration file at the largest list sizes the records accept.
// Each must stay well under 50 ms: the main window's open and save run them on the event loop.
//
// The load's report costs time in proportion to the file and its lines: files whose report has
// 1x, 2x and 4x as many lines (every number of every list "9x", and one key with many extra
// fields) show the time per report line ("per_line"), which must stay within 1.5x from the
// smallest to the largest; the largest file with every number "9x", and one key with 160,000
// extra fields, must each load within 3x the clean largest file; and the clean largest file's
// load with its report within 1.5x its load without one.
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

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {
// A configuration file with every list at its largest size and every item filled.
struct LargestFile {
    FakePlatform platform;
    // `entries`: the size of every list (the largest the records accept by default).
    explicit LargestFile(int entries = record::MaxListEntries) {
        ResetLinkState();
        CreateConfigData();
        const std::string max = std::to_string(entries);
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
        for (int16_t i = 0; i < 100 && i < entries; ++i) TheTdc0Data->SetAddress(i, 0xABC);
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
    // The load without its report: the settings and each record read the file, and nothing
    // compares a save with it.
    static void LoadWithoutReport() {
        TheConfigData->GetIni();
        TheAfAData->GetIni();
        TheAfBData->GetIni();
        TheEonData->GetIni();
        TheGroupsData->GetIni();
        TheIhData->GetIni();
        TheLiData->GetIni();
        ThePinData->GetIni();
        ThePsnData->GetIni();
        ThePsnPageData->GetIni();
        TheRtData->GetIni();
        TheTdc0Data->GetIni();
        TheTdcData->GetIni();
        TheTmcData->GetIni();
    }
    std::string text() const {
        std::ifstream in(CurrentConfigFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& text) const {
        std::ofstream(CurrentConfigFile(), std::ios::binary | std::ios::trunc) << text;
        profile::ClearCache();
    }
};

// The file with every number of every key "9x" (the list sizes aside, so every list keeps its
// size), and `extra` more fields "9x" after the first radiotext.
std::string Hostile(const std::string& text, bool numbers, int extra) {
    std::string out, line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '[' || eq == std::string::npos) {
            out += line + "\r\n";
            continue;
        }
        const std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        if (numbers && !key.starts_with("Max") && key != "Page Count") {
            std::string changed;
            std::size_t start = 0;
            while (true) {
                const std::size_t semi = value.find(';', start);
                std::string field = value.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
                if (!field.empty() && field.find_first_not_of("0123456789.:-") == std::string::npos &&
                    field.find_first_of("0123456789") != std::string::npos)
                    field = "9x";
                changed += field;
                if (semi == std::string::npos) break;
                changed += ';';
                start = semi + 1;
            }
            value = changed;
        }
        if (key == "Rt00")
            for (int i = 0; i < extra; ++i) value += ";9x";
        out += key + "=" + value + "\r\n";
    }
    return out;
}

// How many lines the load's message names (every one is in its details when there are many).
std::size_t ReportLines(const FakePlatform& platform) {
    std::size_t lines = 0;
    for (const ShownMessage& m : platform.dialogs.messages) {
        const std::string& all = m.details.empty() ? m.text : m.details;
        lines += std::size_t(std::count(all.begin(), all.end(), '\n')) + 1;
    }
    return lines;
}

// The load as Open does it, with its report, of a file made from the largest file at `entries`.
void LoadWithReport(benchmark::State& state, int entries, bool numbers, int extra) {
    LargestFile file(entries);
    file.write(Hostile(file.text(), numbers, extra));
    std::size_t lines = 0;
    for (auto _ : state) {
        file.platform.dialogs.messages.clear();
        profile::ClearCache();  // parse the file as an open does
        LargestFile::LoadAll();
        lines = ReportLines(file.platform);
    }
    state.counters["lines"] = double(lines);
    // Seconds per line of the report.
    state.counters["per_line"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}

// Lists at a quarter, half and all of their largest size, every number "9x", and 40,000, 80,000
// and 160,000 extra fields in one key: the report has 1x, 2x and 4x as many lines.
void BM_LoadReportOfHostileFile(benchmark::State& state) {
    const int scale = int(state.range(0));
    LoadWithReport(state, record::MaxListEntries * scale / 4, true, 40000 * scale);
}
BENCHMARK(BM_LoadReportOfHostileFile)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_LoadLargestConfigurationEveryNumberNoNumber(benchmark::State& state) {
    LoadWithReport(state, record::MaxListEntries, true, 0);
}
BENCHMARK(BM_LoadLargestConfigurationEveryNumberNoNumber)->Unit(benchmark::kMillisecond);

void BM_LoadLargestConfigurationOneKeyOf160000ExtraFields(benchmark::State& state) {
    LoadWithReport(state, record::MaxListEntries, false, 160000);
}
BENCHMARK(BM_LoadLargestConfigurationOneKeyOf160000ExtraFields)->Unit(benchmark::kMillisecond);

void BM_LoadLargestConfigurationWithoutReport(benchmark::State& state) {
    LargestFile file;
    for (auto _ : state) {
        profile::ClearCache();
        LargestFile::LoadWithoutReport();
    }
    if (!file.platform.dialogs.messages.empty()) state.SkipWithError("the clean file has a report");
}
BENCHMARK(BM_LoadLargestConfigurationWithoutReport)->Unit(benchmark::kMillisecond);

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

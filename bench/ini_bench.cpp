// Loading and saving a configuration file of the largest size (8,000 keys, about 225 KB) through
// the configuration-key access that the records use. Both must stay well under 50 ms, and a save
// must write the file once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"

namespace {

// One configuration key, named by its section and key; the fixture builds 8,000 of them.
struct Key {
    std::string section, key;
};

// 40 sections of 200 keys each give the 8,000 keys.
constexpr int kSections = 40;
constexpr int kKeysPerSection = 200;

// Builds a key's value from its index and a flip bit: i=7, flip=0 gives "07;rt 00007;0", and
// flip=1 gives "07;RT 00007;1".
std::string Value(int i, int flip) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d;%s %05d;%d", i % 100, flip ? "RT" : "rt", i, flip);
    return buf;
}

class Fixture {
public:
    // Writes the file straight to disk with CRLF line ends, so the load measured afterwards parses
    // a file the code under test did not write.
    Fixture() {
        CreateConfigData();
        for (int s = 0; s < kSections; ++s)
            for (int k = 0; k < kKeysPerSection; ++k)
                keys.push_back({"Feature " + std::to_string(s), "Item " + std::to_string(k) + " Text"});
        std::ofstream out(CurrentConfigFile(), std::ios::binary);
        std::string last;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // A blank line goes before every section header except the first.
            if (keys[i].section != last) out << (i ? "\r\n" : "") << "[" << keys[i].section << "]\r\n";
            last = keys[i].section;
            out << keys[i].key << "=" << Value(int(i), 0) << "\r\n";
        }
        out.close();
        std::ifstream in(CurrentConfigFile(), std::ios::binary | std::ios::ate);
        // The file was opened at its end, so tellg gives its size in bytes for the file_kB
        // counter.
        bytes = long(in.tellg());
    }
    ~Fixture() { ReleaseConfigData(); }

    FakePlatform platform;
    std::vector<Key> keys;
    long bytes = 0;
};

void BM_LoadConfiguration(benchmark::State& state) {
    Fixture f;
    std::size_t total = 0;
    for (auto _ : state) {
        profile::ClearCache();  // every load starts from the file on disk
        for (const auto& k : f.keys) total += ReadIni(k.section, k.key).size();
    }
    benchmark::DoNotOptimize(total);
    state.counters["keys"] = double(f.keys.size());
    state.counters["file_kB"] = double(f.bytes) / 1024.0;
}
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMillisecond);

void BM_SaveConfiguration(benchmark::State& state) {
    Fixture f;
    int flip = 0;
    unsigned long writes = 0;
    long saves = 0;
    for (auto _ : state) {
        flip ^= 1;  // every save changes every key
        // The difference in the files-written count around Commit gives the number of file writes
        // for this one save.
        unsigned long before = profile::FilesWritten();
        profile::Batch batch;
        for (std::size_t i = 0; i < f.keys.size(); ++i) WriteIni(f.keys[i].section, f.keys[i].key, Value(int(i), flip));
        if (!batch.Commit()) state.SkipWithError("save failed");
        writes += profile::FilesWritten() - before;
        ++saves;
    }
    // The total number of writes must equal the number of saves, which means one write per save on
    // average.
    if (writes != static_cast<unsigned long>(saves)) state.SkipWithError("a save wrote the file more than once");
    // The check on saves keeps the division off zero when no iteration ran.
    state.counters["files_written_per_save"] = saves ? double(writes) / double(saves) : 0;
    state.counters["keys"] = double(f.keys.size());
}
BENCHMARK(BM_SaveConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

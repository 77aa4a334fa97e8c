// Frequency fields of the configuration file whose number does not fit single precision: they
// must load as a field that cannot be converted (0), and nothing a record saves may be a text that
// its loader refuses (a value saved as "inf" would come back as 0 at the next load).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/RecordFiles.h"

namespace {

const std::string FortyOneDigits = "1" + std::string(40, '0');
// The largest single-precision value, written out in whole: it fits and must stay.
const std::string LargestSingle = "340282346638528859811704183484516925440";

struct Hostile {
    const char* name;
    std::string text;
    float loads;
};

const Hostile HostileValues[] = {
    {"41 digits", FortyOneDigits, 0.0f},
    {"41 digits with a fraction", FortyOneDigits + ".5", 0.0f},
    {"minus 41 digits", "-" + FortyOneDigits, 0.0f},
    {"400 digits", "9" + std::string(399, '9'), 0.0f},
    {"just beyond single precision", "340282366920938463463374607431768211456", 0.0f},
    {"inf", "inf", 0.0f},
    {"-inf", "-inf", 0.0f},
    {"nan", "nan", 0.0f},
    {"1e400", "1e400", 0.0f},
    {"1e39", "1e39", 0.0f},
    {"largest single", LargestSingle, FLT_MAX},
    {"tiny", "0." + std::string(400, '0') + "1", 0.0f},
};

// One frequency field of a record: how the section with the hostile text is written, how the
// field is read, and how it is set.
struct Field {
    const char* name;
    std::function<std::string(const std::string&)> section;
    std::function<float()> load;                 // a new record loaded from the file
    std::function<void(float)> setAndSave;       // a new record, the field set, saved
    std::function<std::string(const RecordFiles&)> savedKey;
    // A loaded frequency outside every band goes out as no frequency and so loads as 0, a number
    // that fits single precision too.
    bool noBandLoadsAsNone = false;
};

std::vector<Field> Fields() {
    return {
        {"AF method A entry 1", [](const std::string& v) { return "[AF Method A]\nFreqList=098.8;" + v + ";101.3;\n"; },
         [] { return AfAData().Freq(1); },
         [](float f) { AfAData a; a.SetFreq(1, f); ASSERT_TRUE(a.SetIni()); },
         [](const RecordFiles& fl) { return fl.key("AF Method A", "FreqList"); }, true},
        {"AF method B main", [](const std::string& v) { return "[AF Method B]\nMaxAfBListNum=2\nList01=" + v + ";098.8;x\n"; },
         [] { return AfBData().MainFreq(1); },
         [](float f) { AfBData b; b.SetMainFreq(1, f); ASSERT_TRUE(b.SetIni()); },
         [](const RecordFiles& fl) { return fl.key("AF Method B", "List01"); }, true},
        {"AF method B list", [](const std::string& v) { return "[AF Method B]\nMaxAfBListNum=2\nList01=094.3;098.8;" + v + ";x\n"; },
         [] { return AfBData().ListFreq(1, 1); },
         [](float f) { AfBData b; b.SetListFreq(1, 1, f); ASSERT_TRUE(b.SetIni()); },
         [](const RecordFiles& fl) { return fl.key("AF Method B", "List01"); }, true},
        {"EON AF method A", [](const std::string& v) { return "[EON]\nMaxListNum=2\nAfMethodA1=087.6;" + v + ";\n"; },
         [] { return EonData().AfA(1, 1); },
         [](float f) { EonData e; e.SetAfA(f, 1, 1); ASSERT_TRUE(e.SetIni()); },
         [](const RecordFiles& fl) { return fl.key("EON", "AfMethodA1"); }, true},
        {"EON AF method B", [](const std::string& v) { return "[EON]\nMaxListNum=2\nAfMethodB1=087.6;" + v + ";\n"; },
         [] { return EonData().AfB(1, 1); },
         [](float f) { EonData e; e.SetAfB(f, 1, 1); ASSERT_TRUE(e.SetIni()); },
         [](const RecordFiles& fl) { return fl.key("EON", "AfMethodB1"); }, true},
        {"EON LF/MF", [](const std::string& v) {
             std::string nine;
             for (int k = 0; k < 9; ++k) nine += "000.0;";
             return "[EON]\nMaxListNum=2\nAfMethodB1=" + nine + v + ";\n";
         },
         [] { return EonData().AfB(1, 9); },
         [](float f) { EonData e; e.SetAfB(f, 1, 9); ASSERT_TRUE(e.SetIni()); },
         [](const RecordFiles& fl) { return fl.key("EON", "AfMethodB1"); }, true},
    };
}

bool HasNoNumberText(const std::string& saved) {
    return saved.find("inf") == std::string::npos && saved.find("nan") == std::string::npos;
}

}  // namespace

TEST(OversizedNumbers, FrequencyTooLargeForItsFieldLoadsAsNoNumberAndSavesReadably) {
    for (const Field& field : Fields()) {
        for (const Hostile& h : HostileValues) {
            SCOPED_TRACE(std::string(field.name) + ": " + h.name);
            RecordFiles files;
            files.write(field.section(h.text));
            const float loaded = field.load();
            EXPECT_TRUE(std::isfinite(loaded));
            EXPECT_EQ(loaded, field.noBandLoadsAsNone ? 0.0f : h.loads);
            // What is saved loads back as what was saved: a second save writes the same text.
            field.setAndSave(loaded);
            const std::string saved = field.savedKey(files);
            EXPECT_TRUE(HasNoNumberText(saved)) << saved;
            profile::ClearCache();
            field.setAndSave(field.load());
            EXPECT_EQ(field.savedKey(files), saved);
        }
    }
}

TEST(OversizedNumbers, ValueWithoutANumberTextIsSavedAsNoFrequency) {
    // A setter stores unchecked: a value with no written form must not reach the file as "inf".
    const float unwritable[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
    for (const Field& field : Fields()) {
        for (float f : unwritable) {
            SCOPED_TRACE(std::string(field.name) + ": " + std::to_string(f));
            RecordFiles files;
            field.setAndSave(f);
            EXPECT_TRUE(HasNoNumberText(field.savedKey(files))) << field.savedKey(files);
            profile::ClearCache();
            EXPECT_EQ(field.load(), 0.0f);
        }
    }
}

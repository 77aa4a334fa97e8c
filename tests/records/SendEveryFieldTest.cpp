// Every key the program writes, with hostile values in each of its fields (no number, beyond its
// range on either side, too long, characters outside what the frame carries), loaded, saved, sent
// item by item to a coder that keeps what it receives, read back from it and saved again: every
// send goes out without a refusal, every read comes back, and the second save writes what the
// first did (what went out is what the file holds).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FileKeys.h"
#include "RecordFiles.h"
#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RecordFields.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

using namespace filekeys;

// The request that reads back what a send frame put into the coder: the same command and
// sub-index, with the page character of the PSN pages and the high digit of a PIN index, and the
// page number of an in-house block (the closing frame of a page is read with a request of its own).
Bytes ReadRequestFor(const Bytes& sent) {
    const uint8_t code = sent[1];
    if (code == command::PsnPage || code == command::Pin) return Request(code, sent[2], std::string(1, char(sent[3])));
    if (code == command::Ih) {
        const std::string page(sent.begin() + 3, sent.begin() + 6);
        if (sent.size() == std::size_t(command::IhClosingFrameSize)) return Request(code, 0, page + "    ");
        return Request(code, sent[2], page);
    }
    return Request(code, sent[2]);
}

// Every item of every record, sent (or read back), in the order of the whole-configuration walk,
// the PSN list and its pages, both AF methods, the groups and the immediate values included. Each
// item that ends with LastError set is listed in `failed`.
void EveryItem(bool read, std::vector<std::string>& failed) {
    auto run = [&](const std::string& what, const std::function<void()>& item) {
        LastError = 0;
        item();
        if (LastError != 0) failed.push_back(what + ": " + std::to_string(LastError));
    };
    auto each = [&](const std::string& what, int count, const std::function<void(int16_t)>& item) {
        for (int i = 0; i < count; ++i) run(what + " " + std::to_string(i), [&] { item(int16_t(i)); });
    };
    ConfigData& c = *TheConfigData;
    each("PSN", ThePsnData->MaxPsnNum(), [&](int16_t i) { read ? ThePsnData->GetOneRds(i) : ThePsnData->SetOneRds(i); });
    PsnPageData& pages = *ThePsnPageData;
    for (int p = 0; p < pages.MaxPsnPageNum(); ++p)
        each("PSN page " + std::to_string(p), pages.MaxPsnNum(),
             [&](int16_t n) { read ? pages.GetOneRds(uint8_t(p), n) : pages.SetOneRds(uint8_t(p), n); });
    each("PSN plan", pages.MaxPsnPlanNum(), [&](int16_t j) { read ? pages.GetOneRdsPlan(j) : pages.SetOneRdsPlan(j); });
    each("RT", TheRtData->MaxRtNum(), [&](int16_t i) { read ? TheRtData->GetOneRds(i) : TheRtData->SetOneRds(i); });
    each("PIN", ThePinData->MaxPinNum(), [&](int16_t i) { read ? ThePinData->GetOneRds(i) : ThePinData->SetOneRds(i); });
    // The AF method B lists share the coder's lists with method A: they have a pass of their own
    // (AfMethodBPass).
    run("AF method A", [&] { read ? TheAfAData->GetOneRds() : TheAfAData->SetOneRds(); });
    each("TDC0", TheTdc0Data->MaxSubChannelNum(),
         [&](int16_t i) { read ? TheTdc0Data->GetOneRds(i) : TheTdc0Data->SendOneRds(i); });
    each("TDC", TheTdcData->MaxChannelNum(), [&](int16_t i) { read ? TheTdcData->GetOneRds(i) : TheTdcData->SendOneRds(i); });
    // The groups as EDIT GROUPS sends and reads them.
    each("Groups", TheGroupsData->MaxGroupNum(), [&](int16_t g) {
        GroupsData& groups = *TheGroupsData;
        if (!read) return SendGroupEnable(g, groups.Active(g), groups.Repetitions(g));
        bool active = false;
        int16_t repetitions = 0;
        ReadGroupEnable(g, active, repetitions);
        if (LastError != 0) return;
        groups.SetActive(g, active);
        groups.SetRepetitions(g, repetitions);
    });
    each("IH", TheIhData->PagesCount(), [&](int16_t p) { read ? TheIhData->GetOneRds(p) : TheIhData->SetOneRds(p); });
    run("PI", [&] { read ? c.GetPiRds() : c.SetPiRds(); });
    run("CT", [&] { read ? c.GetCtRds() : c.SetCtRds(); });
    run("TP", [&] { read ? c.GetTpRds() : c.SetTpRds(); });
    run("DI", [&] { read ? c.GetDiRds() : c.SetDiRds(); });
    run("ECC", [&] { read ? c.GetEccRds() : c.SetEccRds(); });
    run("LIC", [&] { read ? c.GetLicRds() : c.SetLicRds(); });
    run("LI", [&] { read ? TheLiData->GetOneRds() : TheLiData->SetOneRds(); });
    each("EON", TheEonData->MaxListNum(), [&](int16_t i) { read ? TheEonData->GetOneRds(i) : TheEonData->SetOneRds(i); });
    each("EON TA", TheEonData->MaxListNum(), [&](int16_t i) { read ? TheEonData->GetTaRds(i) : TheEonData->SetTaRds(i); });
    each("PTYN", ThePtynData->MaxPtyList() + 1,
         [&](int16_t pty) { read ? ThePtynData->GetOneRds(uint8_t(pty)) : ThePtynData->SetOneRds(uint8_t(pty)); });
    run("TMC system", [&] { read ? TheTmcData->GetOneSystemRds() : TheTmcData->SetOneSystemRds(); });
    each("TMC", TheTmcData->MaxListNum(), [&](int16_t i) { read ? TheTmcData->GetOneRds(i) : TheTmcData->SetOneRds(i); });
    // The coder addresses as the CONNECTION window sends them (nothing reads them back).
    if (!read)
        for (bool isNew : {false, true})
            run(isNew ? "New address" : "Address", [&] { SendAddress(c.AddressCode(isNew), isNew); });
    // The immediate values as TA - PTY - MS sends and reads them.
    run("PTY", [&] {
        if (!read) return SendPty(c.Pty());
        int16_t pty = -1;
        ReadAsReport report;
        ReadPty(pty);
        if (LastError == 0 && pty >= 0) c.SetPty(int16_t(record::PtyFromCoder(report, pty, "PTY: the coder")));
    });
    run("TA", [&] {
        bool ta = c.Ta();
        read ? ReadTa(ta) : SendTa(ta);
        if (LastError == 0) c.SetTa(ta);
    });
    run("MS", [&] {
        bool music = c.Music();
        read ? ReadMs(music) : SendMs(music);
        if (LastError == 0) c.SetMusic(music);
    });
}

// The method B lists to the coder and back, after method A's list went out and came back.
void AfMethodBPass(ScriptedCoder& coder, std::vector<std::string>& failed) {
    AfBData& afb = *TheAfBData;
    const std::size_t from = coder.frames.size();
    for (int16_t l = 0; l < afb.MaxAfBListNum(); ++l) {
        afb.SetOneRds(l);
        if (LastError != 0) failed.push_back("AF method B " + std::to_string(l) + ": " + std::to_string(LastError));
    }
    for (std::size_t f = from; f < coder.frames.size(); ++f) coder.replyTo(ReadRequestFor(coder.frames[f]), coder.frames[f]);
    for (int16_t l = 0; l < afb.MaxAfBListNum(); ++l) {
        afb.GetOneRds(l);
        if (LastError != 0) failed.push_back("AF method B " + std::to_string(l) + " read: " + std::to_string(LastError));
    }
}

// A value as the line carries it. A PSN name that is not active goes out with rotation time 0 and
// an active one with 0 comes back inactive, while the file keeps the rotation time of a name set
// inactive for when it is active again: such a name is compared as it goes out.
std::string AsCarried(const Key& k) {
    if (k.section != "PSN Pages" || !k.key.starts_with("Psn")) return k.value;
    std::vector<std::string> fields = Split(k.value);
    const bool goesOutActive = fields.size() >= 2 && fields[1] == "On" && fields[0] != "00";
    if (fields.size() < 2 || goesOutActive) return k.value;
    fields[0] = "00";
    fields[1] = "Off";
    std::string value;
    for (std::size_t i = 0; i < fields.size(); ++i) value += (i ? ";" : "") + fields[i];
    return value;
}

std::string Contents() {
    std::ifstream in(CurrentConfigFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& text) {
    std::ofstream(CurrentConfigFile(), std::ios::binary) << text;
    profile::ClearCache();
}

// The hostile value of a field: every kind, in every field at once that lies FieldsApart apart.
constexpr int FieldsApart = 12;
struct Kind {
    const char* name;
    std::string value;
};
const Kind Kinds[] = {
    {"no number", "9x"},
    {"beyond two digits", "100"},
    {"one beyond a byte", "256"},
    {"beyond twelve bits", "4096"},
    {"below its range", "-1"},
    {"far below its range", "-99999"},
    {"too long", std::string(40, '7')},
    {"characters outside the line's", "\xCE\xA9\x01"},
    // Characters no field takes: control bytes, the five codes the line's code page has no
    // character for, a lone CR inside and at the start, a TAB at the end.
    {"control bytes", "7\x01\x1B\x1F\x7F" "7"},
    {"codes without a character", "7\x81\x8D\x8F\x90\x9D" "7"},
    {"a lone CR inside", "7\r7"},
    {"a lone CR at the start", "\r77"},
    {"a TAB at the end", "77\t"},
};

TEST(SendEveryField, WhatLoadsGoesOutAndComesBackAsTheFileSavesIt) {
    CoderBench bench;
    LinkOk = false;  // the list sizes from the file
    CreateRecords();  // from a file that holds nothing: every record and setting at its default
    ASSERT_TRUE(SaveAsTheMainWindowDoes());
    const std::vector<Key> defaults = KeysOf(Contents());
    ASSERT_GT(defaults.size(), 1000u);

    for (const Kind& kind : Kinds) {
        for (int field = 0; field < FieldsApart; ++field) {
            std::vector<Key> hostile = defaults;
            bool changed = false;
            for (Key& k : hostile) {
                std::vector<std::string> fields = Split(k.value);
                if (std::size_t(field) >= fields.size()) continue;
                for (std::size_t f = std::size_t(field); f < fields.size(); f += FieldsApart) fields[f] = kind.value;
                k.value.clear();
                for (std::size_t i = 0; i < fields.size(); ++i) k.value += (i ? ";" : "") + fields[i];
                changed = true;
            }
            if (!changed) continue;
            SCOPED_TRACE(std::string(kind.name) + ", field " + std::to_string(field + 1) + " and every twelfth after it");

            Write(FileOf(hostile));
            bench.messages().clear();
            LinkOk = false;
            OpenAsTheMainWindowDoes();
            // What the load says of these values is judged, field by field and by what each
            // field is, where every key meets the same kinds of value (EveryKeyReviewTest).
            ASSERT_TRUE(SaveAsTheMainWindowDoes());
            const std::string first = Contents();
            const std::vector<Key> firstKeys = KeysOf(first);

            // Everything to the coder, then everything back from it, on a line that answers.
            bench.messages().clear();
            bench.coder.frames.clear();
            LinkOk = true;
            SatelliteLink = false;
            std::vector<std::string> failed;
            // The AF method A send clears the coder's other lists, as many as it says it has.
            bench.coder.replyTo(Request(command::AfCount, 0),
                                Frame(command::AfCount, 0, IntToHex(TheAfBData->MaxAfBListNum(), 2)));
            EveryItem(false, failed);
            for (const Bytes& sent : bench.coder.frames) {
                bench.coder.replyTo(ReadRequestFor(sent), sent);
                // An address goes out as the five characters the file holds.
                if (sent[1] == command::Address) {
                    const std::string* saved =
                        ValueOf(firstKeys, "RDS Setup", sent[2] ? "PresetNewAddress" : "PresetAddress");
                    ASSERT_TRUE(saved);
                    EXPECT_EQ(Trimmed(std::string(sent.begin() + 3, sent.begin() + 8)), *saved);
                }
            }
            EveryItem(true, failed);
            AfMethodBPass(bench.coder, failed);
            EXPECT_TRUE(failed.empty()) << failed.size() << " items failed, the first: " << failed.front();
            for (const ShownMessage& m : bench.messages()) ADD_FAILURE() << m.title << ": " << m.text;

            ASSERT_TRUE(SaveAsTheMainWindowDoes());
            const std::string second = Contents();
            const std::vector<Key> after = KeysOf(second);
            EXPECT_EQ(firstKeys.size(), after.size());
            for (std::size_t i = 0; i < after.size() && i < firstKeys.size(); ++i) {
                const Key &was = firstKeys[i], &now = after[i];
                if (was.section != now.section || was.key != now.key || AsCarried(was) != AsCarried(now))
                    ADD_FAILURE() << "[" << was.section << "] " << was.key << "=" << record::ShownValue(was.value)
                                  << " came back as [" << now.section << "] " << now.key << "="
                                  << record::ShownValue(now.value);
            }
            if (::testing::Test::HasFailure()) break;  // one variant's findings at a time
        }
        if (::testing::Test::HasFailure()) break;
    }
    ReleaseRecords();
}

}  // namespace

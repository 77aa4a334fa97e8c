/*
 * Implements the pump, the recording dialogs, the platform installer and the privilege drop.
 * FakePlatform saves the current services, makes a temporary folder and installs its fakes and a
 * failing OnNestedExchange hook; its destructor restores both and removes the folder.
 * WithoutFilePrivileges clears four file capabilities from a root process's effective set and
 * raises them again on destruction.
 */
#include "fakes/FakePlatform.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "link/FrameExchange.h"
#include "platform/Profile.h"

void FakePump::pump() {
    ++turns;
    clock_.t += step;
    // Actions may schedule further actions: take the due ones out first.
    std::vector<Due> ready;
    auto it = std::stable_partition(due_.begin(), due_.end(),
                                    [&](const Due& d) { return d.at > clock_.t; });
    ready.assign(std::make_move_iterator(it), std::make_move_iterator(due_.end()));
    due_.erase(it, due_.end());
    // A stable sort keeps actions with the same time in the order they were scheduled.
    std::stable_sort(ready.begin(), ready.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (auto& d : ready) d.action();
    for (auto& hook : everyTurn) hook();
}

void FakePump::at(double at, std::function<void()> action) { due_.push_back({at, std::move(action)}); }

void RecordingDialogs::show(const BoxMessage& message) {
    MessageBoxText box = message.Box();
    messages.push_back({std::move(box.text), message.title, message.icon, std::move(box.details)});
    if (onMessage) onMessage(messages.back());
}

bool RecordingDialogs::ask(const BoxMessage& message) {
    MessageBoxText box = message.Box();
    // A question is recorded without an icon and always gets the preset answer.
    messages.push_back({std::move(box.text), message.title, MessageIcon::None, std::move(box.details), true});
    if (onMessage) onMessage(messages.back());
    return answerYes;
}

FakePlatform::FakePlatform() : saved_(ThePlatform()) {
    // mkdtemp replaces the X's in place, so the buffer becomes the new folder's name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "rdsdesk-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    folders.setDataFolder(dir + "/data");
    folders.setEditionFile(dir + "/etc/Firm.ini");
    folders.ensureDataFolder();
    std::filesystem::create_directories(dir + "/etc");
    profile::ClearCache();
    ThePlatform() = Platform{&clock, &pump, &dialogs, &folders};
    savedNestedExchange_ = OnNestedExchange;
    // A second exchange started while one waits is a hole in the windows' guards: the test fails
    // even when it looks at nothing else. A test that starts one on purpose replaces this.
    OnNestedExchange = [] { ADD_FAILURE() << "an exchange was started while another one was waiting"; };
}

namespace {
// The process's capability sets (the two 32-bit halves of each).
struct Capabilities {
    __user_cap_data_struct data[2]{};
};
bool GetCapabilities(Capabilities& caps) {
    // Version 3 reads and writes two structs per call. Pid 0 means the calling thread, and on
    // Linux capabilities belong to each thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, caps.data) == 0;
}
bool SetCapabilities(Capabilities& caps) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, caps.data) == 0;
}
// The privileges over other users' files (all below 32: in the first half).
constexpr uint32_t FilePrivileges =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER) | (1u << CAP_CHOWN);
}  // namespace

WithoutFilePrivileges::WithoutFilePrivileges() {
    if (::geteuid() != 0) return;
    Capabilities caps;
    if (!GetCapabilities(caps)) throw std::runtime_error("cannot read the process's privileges");
    // Only the effective set is cleared; the permitted set keeps these capabilities, which lets
    // the destructor raise them again.
    caps.data[0].effective &= ~FilePrivileges;
    if (!SetCapabilities(caps)) throw std::runtime_error("cannot drop the process's file privileges");
    dropped_ = true;
}

WithoutFilePrivileges::~WithoutFilePrivileges() {
    if (!dropped_) return;
    Capabilities caps;
    if (!GetCapabilities(caps)) std::abort();
    // Raises only those still permitted. A failure aborts the process, since a destructor cannot
    // return an error.
    caps.data[0].effective |= FilePrivileges & caps.data[0].permitted;
    if (!SetCapabilities(caps)) std::abort();
}

FakePlatform::~FakePlatform() {
    ThePlatform() = saved_;
    OnNestedExchange = savedNestedExchange_;
    profile::ClearCache();
    std::error_code ec;
    // Gives the owner full access to the top folder again, so removal works even after a test
    // narrowed it. The error_code overloads keep cleanup from throwing.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
}

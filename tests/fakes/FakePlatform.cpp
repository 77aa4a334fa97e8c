#include "fakes/FakePlatform.h"

#include <sys/stat.h>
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
    messages.push_back({std::move(box.text), message.title, MessageIcon::None, std::move(box.details), true});
    if (onMessage) onMessage(messages.back());
    return answerYes;
}

FakePlatform::FakePlatform() : saved_(ThePlatform()) {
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

AsUnprivilegedUser::AsUnprivilegedUser(const FakePlatform& platform) : dir_(platform.dir) {
    if (::geteuid() != 0) return;
    ::chmod(dir_.c_str(), 0755);
    constexpr uid_t Nobody = 65534;
    switched_ = ::seteuid(Nobody) == 0;
    if (!switched_) throw std::runtime_error("cannot act as an unprivileged user");
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
    if (!switched_) return;
    if (::seteuid(0) != 0) std::abort();
    ::chmod(dir_.c_str(), 0700);
}

FakePlatform::~FakePlatform() {
    ThePlatform() = saved_;
    OnNestedExchange = savedNestedExchange_;
    profile::ClearCache();
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
}

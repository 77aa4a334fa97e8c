// The Traffic Program - Decoder Identifier tab: the traffic programme flag and the four decoder
// identification flags, each shown as a pair of boxes of which one is checked, and the read,
// send and burst commands.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "windows/common/CommandGate.h"
#include "records/LineGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/CtTpDiPiTabSupport.h"

using namespace ctwin;

void CtTpDiPiForm::buildTpDiTab(QWidget* tp) {
    auto* tg = new QGridLayout(tp);
    trafficProgramLabel = new QLabel("TRAFFIC PROGRAM", tp);
    tg->addWidget(trafficProgramLabel, 0, 0, 1, 2);
    const char* const captions[11] = {"",           "TRAFFIC PROGRAM", "MONO",        "STEREO",
                                      "ARTIFICIAL HEAD", "NO ARTIFICIAL HEAD", "COMPRESSED", "NO COMPRESSED",
                                      "STATIC PTY", "DYNAMIC PTY",     "NO TRAFFIC PROGRAM"};
    for (int i = 1; i <= 10; ++i) tpDiChecks[i] = new QCheckBox(captions[i], tp);
    // Pairs side by side: first box (flag True) left, second box right.
    const int pairs[5][2] = {{1, 10}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    for (int r = 0; r < 5; ++r) {
        tg->addWidget(tpDiChecks[pairs[r][0]], r + 1, 0);
        tg->addWidget(tpDiChecks[pairs[r][1]], r + 1, 1);
    }
    tpDiReadButton = new QPushButton("Read", tp);
    tpDiSendButton = new QPushButton("Send", tp);
    tpDiSendBurstButton = new QPushButton("Send Burst", tp);
    auto* tb = new QHBoxLayout;
    tb->addWidget(tpDiReadButton);
    tb->addWidget(tpDiSendButton);
    tb->addWidget(tpDiSendBurstButton);
    tg->addLayout(tb, 6, 0, 1, 2);
    Logos[2] = new LogoSet(tp);
    tg->addWidget(Logos[2], 7, 0, 1, 2);

    for (int i = 1; i <= 10; ++i) OnToggled(tpDiChecks[i], this, [this, i](bool) { tpDiCheckToggled(i); });
    OnCommand(tpDiReadButton, this, [this] { readTpDi(); });
    OnCommand(tpDiSendButton, this, [this] { sendTpDi(); });
    OnCommand(tpDiSendBurstButton, this, [this] { sendTpDiBurst(); });
}

namespace {
// Box -> its partner, whether it is the first (flag True) box, and the flag's setter.
struct PairBox {
    int partner;
    bool first;
    void (ConfigData::*set)(bool);
};
PairBox PairOf(int box) {
    switch (box) {
        case 1: return {10, true, &ConfigData::SetTp};
        case 10: return {1, false, &ConfigData::SetTp};
        case 2: return {3, true, &ConfigData::SetMono};
        case 3: return {2, false, &ConfigData::SetMono};
        case 4: return {5, true, &ConfigData::SetArtificialHead};
        case 5: return {4, false, &ConfigData::SetArtificialHead};
        case 6: return {7, true, &ConfigData::SetCompressed};
        case 7: return {6, false, &ConfigData::SetCompressed};
        case 8: return {9, true, &ConfigData::SetStaticPty};
        default: return {8, false, &ConfigData::SetStaticPty};
    }
}
}  // namespace

void CtTpDiPiForm::tpDiCheckToggled(int box) {
    const PairBox pair = PairOf(box);
    const bool checked = tpDiChecks[box]->isChecked();
    // A checked first box, or an unchecked second box, means the flag is True.
    const bool flag = pair.first ? checked : !checked;
    (Config().*pair.set)(flag);
    // The partner shows the opposite; setting it runs its own handler, which stores the same.
    tpDiChecks[pair.partner]->setChecked(!checked);
}

void CtTpDiPiForm::ShowTpDi() {
    const ConfigData& config = Config();
    const std::pair<int, bool> boxes[] = {{1, config.Tp()},          {10, !config.Tp()},
                                          {2, config.Mono()},        {3, !config.Mono()},
                                          {4, config.ArtificialHead()}, {5, !config.ArtificialHead()},
                                          {6, config.Compressed()},  {7, !config.Compressed()},
                                          {8, config.StaticPty()},   {9, !config.StaticPty()}};
    for (auto [box, checked] : boxes) tpDiChecks[box]->setChecked(checked);
}

void CtTpDiPiForm::readTpDi() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        Config().GetTpRds();
        tpDiChecks[1]->setChecked(Config().Tp());
        Config().GetDiRds();
        ShowTpDi();
    });
}

void CtTpDiPiForm::sendTpDi() {
    RunCoderOperation(this, CoderOp::Send, [] {
        LastError = 0;
        Config().SetTpRds();
        DoEvents();
        if (LastError == 0) {
            Config().SetDiRds();
            DoEvents();
        }
    });
}

void CtTpDiPiForm::sendTpDiBurst() {
    RunCoderOperation(this, CoderOp::Burst, [] {
        // TP Burst + 1 times, then DI once when every TP pass went out.
        const bool allSent = RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { Config().SetTpRds(); },
                                      ListOptions{true, true, 0.0});
        if (allSent) {
            Config().SetDiRds();
            DoEvents();
        }
    });
}

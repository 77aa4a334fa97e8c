#include "windows/station/TaPtyMsForm.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"
#include "records/ConfigData.h"
#include "records/FieldRules.h"
#include "windows/common/CommandGate.h"
#include "windows/common/PtyChoices.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/Logos.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/FeatureWindow.h"


namespace {

QPointer<TaPtyMsForm> instance;

ConfigData& Config() { return *TheConfigData; }

QPushButton* Lamp(const QString& text, QWidget* parent) {
    auto* lamp = new QPushButton(text, parent);
    lamp->setCheckable(true);
    lamp->setChecked(true);
    return lamp;
}

// An immediate send: once, or burst-count times in Satellite mode. Every pass goes out even
// after one that failed (each failure has its own message), and no coder address is asked for.
void Repeat(const std::function<void()>& send) {
    const int passes = Config().Satellite() ? Config().Burst() : 1;
    for (int pass = 0; pass < passes; ++pass) send();
}

}  // namespace

TaPtyMsForm* TaPtyMsForm::Current() { return instance.data(); }

TaPtyMsForm::TaPtyMsForm() {
    setObjectName("TaPtyMsForm");
    setWindowTitle("Traffic Announcements - Music / Speech - Program Type");
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    taButton = new QPushButton("TRAFFIC ANNOUNCEMENT", this);
    taOnLamp = Lamp("ON", this);
    taOffLamp = Lamp("OFF", this);
    musicSpeechButton = new QPushButton("MUSIC / SPEECH", this);
    musicLamp = Lamp("MUSIC", this);
    speechLamp = Lamp("SPEECH", this);
    ptyCombo = new QComboBox(this);
    // The list is fixed: filled once, with no entry chosen until the opening chooses one.
    for (const char* name : PtyChoices) ptyCombo->addItem(name);
    ptyCombo->setCurrentIndex(-1);
    ptySendButton = new QPushButton("PROGRAM TYPE", this);
    readButton = new QPushButton("Read", this);
    grid->addWidget(taButton, 0, 0, 2, 1);
    grid->addWidget(taOnLamp, 0, 1);  // ON above OFF
    grid->addWidget(taOffLamp, 1, 1);
    grid->addWidget(musicSpeechButton, 2, 0, 2, 1);
    grid->addWidget(musicLamp, 2, 1);  // Music above Speech
    grid->addWidget(speechLamp, 3, 1);
    grid->addWidget(ptyCombo, 4, 0);
    grid->addWidget(ptySendButton, 4, 1);
    grid->addWidget(readButton, 5, 0, 1, 2);
    Logos = new LogoSet(this);
    top->addWidget(Logos);

    for (QPushButton* lamp : {musicLamp, speechLamp, taOnLamp, taOffLamp})
        OnCommand(lamp, this, [this, lamp] { lampClicked(lamp); });
    OnCommand(ptySendButton, this, [this] { sendPty(); });
    OnCommand(taButton, this, [this] { toggleTa(); });
    OnCommand(musicSpeechButton, this, [this] { toggleMusicSpeech(); });
    OnCommand(readButton, this, [this] { readTaPtyMs(); });
    ptyCombo->installEventFilter(this);
    // A choice not yet stored (the box still had the focus) is stored on closing.
    StoreOnClose(ptyCombo, [this] {
        ptyComboLostFocus();
        return true;
    }, [this] { return pending_; });
}

bool TaPtyMsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ptyCombo) {
        if (event->type() == QEvent::FocusIn) ptyComboEntered();
        if (event->type() == QEvent::FocusOut) {
            // Opening its own list or another window becoming active is not leaving the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) ptyComboLostFocus();
        }
    }
    return FeatureWindow::eventFilter(watched, event);
}

void OpenTaPtyMsForm() { OpenFeatureWindow(instance); }

void TaPtyMsForm::Form_Load() {
    pending_ = false;
    ShowPty();
    readButton->setEnabled(!Config().Satellite());
    ShowLamps();
    ApplyLanguageTexts();
    ShowOverMainWindow();
}

void TaPtyMsForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos});
    SetCaptionAndTip(taButton, UI_TEXT(TATrafficAnnouncementKey), UI_TEXT(TATrafficAnnouncementTip));
    SetCaption(taOnLamp, UI_TEXT(TAONKey));
    SetCaption(taOffLamp, UI_TEXT(TAOFFKey));
    SetCaptionAndTip(musicSpeechButton, UI_TEXT(TAMusicSpeechKey), UI_TEXT(TAMusicSpeechTip));
    SetCaption(musicLamp, UI_TEXT(TAMusicKey));
    SetCaption(speechLamp, UI_TEXT(TASpeechKey));
    SetTip(ptyCombo, UI_TEXT(TAProgramTypeComboTip));
    SetCaptionAndTip(ptySendButton, UI_TEXT(TAProgramTypeKey), UI_TEXT(TAProgramTypeTip));
    SetCaption(readButton, UI_TEXT(TAReadKey));
}

void TaPtyMsForm::ShowPty() {
    const int pty = Config().Pty();
    // A programme type without an entry (from a file or the coder) shows no entry.
    ptyCombo->setCurrentIndex(pty >= 0 && pty < ptyCombo->count() ? pty : -1);
}

void TaPtyMsForm::ShowLamps() {
    taOnLamp->setVisible(Config().Ta());
    taOffLamp->setVisible(!Config().Ta());
    musicLamp->setVisible(Config().Music());
    speechLamp->setVisible(!Config().Music());
    for (QPushButton* lamp : {musicLamp, speechLamp, taOnLamp, taOffLamp}) lamp->setChecked(true);
}

void TaPtyMsForm::ptyComboEntered() { pending_ = true; }

void TaPtyMsForm::ptyComboLostFocus() {
    // With no entry chosen there is no programme type to store; the stored one stays.
    if (ptyCombo->currentIndex() >= 0) Config().SetPty(int16_t(ptyCombo->currentIndex()));
    pending_ = false;
}

void TaPtyMsForm::lampClicked(QPushButton* lamp) { lamp->setChecked(true); }

void TaPtyMsForm::sendPty() {
    // The button normally took the focus from the box, which stored its choice; a button pressed
    // without taking the focus must not send the previous programme type.
    if (pending_) ptyComboLostFocus();
    RunCoderOperation(this, CoderOp::Read /* immediate: no coder-address test */, [] {
        // The box offers only the types the field takes, but the record may hold another one
        // set otherwise: it is refused by name rather than put on the line.
        record::LineGate gate("PTY", "the");
        const auto pty = gate.Number(StationFields::Pty, Config().Pty());
        if (!gate) return;
        Repeat([&pty] { record::SendPty(pty); });
    });
}

void TaPtyMsForm::toggleTa() {
    Config().SetTa(!Config().Ta());
    RunCoderOperation(this, CoderOp::Read /* immediate: no coder-address test */, [] {
        Repeat([] {
            record::LineGate gate("TA", "the");
            record::SendTa(gate.Flag(StationFields::Ta, Config().Ta()));
        });
    });
    ShowLamps();
}

void TaPtyMsForm::toggleMusicSpeech() {
    Config().SetMusic(!Config().Music());
    RunCoderOperation(this, CoderOp::Read /* immediate: no coder-address test */, [] {
        Repeat([] {
            record::LineGate gate("MS", "the");
            record::SendMs(gate.Flag(StationFields::Music, Config().Music()));
        });
    });
    ShowLamps();
}

void TaPtyMsForm::ReadPtyTaMs() {
    ConfigData& config = Config();
    int16_t pty = config.Pty();
    ReadAsReport report;
    ReadPty(pty);
    // Two digits carry up to 255, but the box offers the 32 programme types of RDS: another would
    // show no entry while Send put it on the line. It is read as none (0), and said; digits that
    // are no hexadecimal number leave the stored one.
    if (LastError == 0 && pty >= 0) config.SetPty(int16_t(record::PtyFromCoder(report, pty, "PTY: the coder")));
    bool ta = config.Ta();
    ReadTa(ta);
    if (LastError == 0) config.SetTa(ta);
    bool music = config.Music();
    ReadMs(music);
    if (LastError == 0) config.SetMusic(music);
}

void TaPtyMsForm::readTaPtyMs() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ReadPtyTaMs();
        ShowPty();
        ShowLamps();
    });
}

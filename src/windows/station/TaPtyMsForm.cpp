#include "windows/station/TaPtyMsForm.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "texts/LanguageData.h"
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
    Command2 = new QPushButton("TRAFFIC ANNOUNCEMENT", this);
    Check3 = Lamp("ON", this);
    Check4 = Lamp("OFF", this);
    Command6 = new QPushButton("MUSIC / SPEECH", this);
    Check1 = Lamp("MUSIC", this);
    Check2 = Lamp("SPEECH", this);
    Combo1 = new QComboBox(this);
    // The list is fixed: filled once, with no entry chosen until the opening chooses one.
    for (const char* name : PtyChoices) Combo1->addItem(name);
    Combo1->setCurrentIndex(-1);
    Command1 = new QPushButton("PROGRAM TYPE", this);
    Command8 = new QPushButton("Read", this);
    grid->addWidget(Command2, 0, 0, 2, 1);
    grid->addWidget(Check3, 0, 1);  // ON above OFF
    grid->addWidget(Check4, 1, 1);
    grid->addWidget(Command6, 2, 0, 2, 1);
    grid->addWidget(Check1, 2, 1);  // Music above Speech
    grid->addWidget(Check2, 3, 1);
    grid->addWidget(Combo1, 4, 0);
    grid->addWidget(Command1, 4, 1);
    grid->addWidget(Command8, 5, 0, 1, 2);
    Logos = new LogoSet(this);
    top->addWidget(Logos);

    for (QPushButton* lamp : {Check1, Check2, Check3, Check4})
        connect(lamp, &QPushButton::clicked, this, [this, lamp] { Lamp_Click(lamp); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    Combo1->installEventFilter(this);
    // A choice not yet stored (the box still had the focus) is stored on closing.
    StoreOnClose(Combo1, [this] {
        Combo1_LostFocus();
        return true;
    }, [this] { return pending_; });
}

bool TaPtyMsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1) {
        if (event->type() == QEvent::FocusIn) Combo1_Entered();
        if (event->type() == QEvent::FocusOut) {
            // Opening its own list or another window becoming active is not leaving the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Combo1_LostFocus();
        }
    }
    return FeatureWindow::eventFilter(watched, event);
}

void OpenTaPtyMsForm() { OpenFeatureWindow(instance); }

void TaPtyMsForm::Form_Load() {
    pending_ = false;
    ShowPty();
    Command8->setEnabled(!Config().Satellite());
    ShowLamps();
    ApplyLanguageTexts();
    ShowOverMainWindow();
}

void TaPtyMsForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos});
    SetCaptionAndTip(Command2, UI_TEXT(TATrafficAnnouncementKey), UI_TEXT(TATrafficAnnouncementTip));
    SetCaption(Check3, UI_TEXT(TAONKey));
    SetCaption(Check4, UI_TEXT(TAOFFKey));
    SetCaptionAndTip(Command6, UI_TEXT(TAMusicSpeechKey), UI_TEXT(TAMusicSpeechTip));
    SetCaption(Check1, UI_TEXT(TAMusicKey));
    SetCaption(Check2, UI_TEXT(TASpeechKey));
    SetTip(Combo1, UI_TEXT(TAProgramTypeComboTip));
    SetCaptionAndTip(Command1, UI_TEXT(TAProgramTypeKey), UI_TEXT(TAProgramTypeTip));
    SetCaption(Command8, UI_TEXT(TAReadKey));
}

void TaPtyMsForm::ShowPty() {
    const int pty = Config().Pty();
    // A programme type without an entry (from a file or the coder) shows no entry.
    Combo1->setCurrentIndex(pty >= 0 && pty < Combo1->count() ? pty : -1);
}

void TaPtyMsForm::ShowLamps() {
    Check3->setVisible(Config().Ta());
    Check4->setVisible(!Config().Ta());
    Check1->setVisible(Config().Music());
    Check2->setVisible(!Config().Music());
    for (QPushButton* lamp : {Check1, Check2, Check3, Check4}) lamp->setChecked(true);
}

void TaPtyMsForm::Combo1_Entered() { pending_ = true; }

void TaPtyMsForm::Combo1_LostFocus() {
    // With no entry chosen there is no programme type to store; the stored one stays.
    if (Combo1->currentIndex() >= 0) Config().SetPty(int16_t(Combo1->currentIndex()));
    pending_ = false;
}

void TaPtyMsForm::Lamp_Click(QPushButton* lamp) { lamp->setChecked(true); }

void TaPtyMsForm::Command1_Click() {
    // The button normally took the focus from the box, which stored its choice; a button pressed
    // without taking the focus must not send the previous programme type.
    if (pending_) Combo1_LostFocus();
    RunCoderOperation(this, CoderOp::Read /* immediate: no coder-address test */, [] {
        Repeat([] { SendPty(Config().Pty()); });
    });
}

void TaPtyMsForm::Command2_Click() {
    Config().SetTa(!Config().Ta());
    RunCoderOperation(this, CoderOp::Read /* immediate: no coder-address test */, [] {
        Repeat([] { SendTa(Config().Ta()); });
    });
    ShowLamps();
}

void TaPtyMsForm::Command6_Click() {
    Config().SetMusic(!Config().Music());
    RunCoderOperation(this, CoderOp::Read /* immediate: no coder-address test */, [] {
        Repeat([] { SendMs(Config().Music()); });
    });
    ShowLamps();
}

void TaPtyMsForm::ReadPtyTaMs() {
    ConfigData& config = Config();
    int16_t pty = config.Pty();
    ReadPty(pty);
    if (LastError == 0) config.SetPty(pty);
    bool ta = config.Ta();
    ReadTa(ta);
    if (LastError == 0) config.SetTa(ta);
    bool music = config.Music();
    ReadMs(music);
    if (LastError == 0) config.SetMusic(music);
}

void TaPtyMsForm::Command8_Click() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ReadPtyTaMs();
        ShowPty();
        ShowLamps();
    });
}

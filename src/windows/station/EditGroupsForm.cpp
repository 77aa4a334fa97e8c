#include "windows/station/EditGroupsForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "records/GroupsData.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/Logos.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Spinner.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/FeatureWindow.h"


namespace {

QPointer<EditGroupsForm> instance;

const QColor kActiveColour(0, 255, 0);   // 65280
const QColor kInactiveColour(255, 0, 0);  // 255

// What each group carries; "" where the row has one line for A and B.
const char* const kADescriptions[16] = {
    "PI - PSN - AF - PTY - TP - TA - M/S - DI", "PI - PIN - PTY - TP - ECC - LIC", "PI - RT64 - PTY - TP",
    "PI - PTY - TP - AGT - AID", "PI - CT - PTY - TP", "PI - TDC - PTY - TP", "PI - IH - PTY - TP",
    "Not available", "PI - PTY - TP - TMC", "Not available", "PI - PTY - TP - PTYN", "Not available",
    "Not available", "Not available", "PI - PTY - TP -EON - LI", "PI - PTY - TP - TA -MS - DI - PSN"};
const char* const kBDescriptions[16] = {
    "PI - PSN -  PTY - TP - TA - M/S - DI", "PI - PIN - PTY - TP  ", "PI - RT32 - PTY - TP", "Not available",
    "Not available", "Not available", "Not available", "", "Not available", "", "Not available", "", "", "",
    "PI - PTY - TP -EON ", "PI - PTY - TP - TA -MS - DI\nFast basic tuning information"};

GroupsData& TheGroups() { return *TheGroupsData; }
ConfigData& Config() { return *TheConfigData; }

QString Pattern000(int value) { return QString::asprintf("%03d", value); }

void Paint(QPushButton* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

}  // namespace

EditGroupsForm* EditGroupsForm::Current() { return instance.data(); }

EditGroupsForm::EditGroupsForm() {
    setObjectName("EditGroupsForm");
    setWindowTitle("Edit Groups");
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Sixteen rows of two groups stand on a screen of 800x600 with the window's frame.
    grid->setVerticalSpacing(2);
    top->addLayout(grid);
    grid->addWidget(new QLabel(" A", this), 0, 1);
    grid->addWidget(new QLabel(" B", this), 0, 5);
    for (int t = 0; t < Types; ++t) {
        const int row = t + 1;
        grid->addWidget(new QLabel(QString("Group Nr. %1").arg(t), this), row, 0);
        for (int side = 0; side < 2; ++side) {
            const int g = t + side * Types;
            activeButtons[g] = new QPushButton(side == 0 ? "A" : "B", this);
            activeButtons[g]->setCheckable(true);
            // As wide as its letter needs, not as wide as a command.
            FitCaption(activeButtons[g]);
            activeButtons[g]->setMaximumWidth(activeButtons[g]->minimumWidth() + 16);
            Paint(activeButtons[g], kInactiveColour);
            repetitionEdits[g] = new QLineEdit(this);
            repetitionEdits[g]->setReadOnly(true);
            // A count is shown, never typed: Tab passes the box by (a click still picks its group).
            repetitionEdits[g]->setFocusPolicy(Qt::ClickFocus);
            FitToCharacters(repetitionEdits[g], 3, QLatin1Char('0'));
            repetitionSpinners[g] = new Spinner(this);
            repetitionSpinners[g]->setFocusPolicy(Qt::StrongFocus);
            const int col = 1 + side * 4;
            grid->addWidget(activeButtons[g], row, col);
            grid->addLayout(BesideSpinner(repetitionEdits[g], repetitionSpinners[g]), row, col + 1, 1, 2);
        }
        // A row with one line has no B description; the line keeps to its own column, since a
        // label stretched over the B controls would take their mouse clicks.
        grid->addWidget(new QLabel(kADescriptions[t], this), row, 4);
        if (kBDescriptions[t][0] != '\0') grid->addWidget(new QLabel(kBDescriptions[t], this), row, 8);
        percentEdits[t] = new QLineEdit(this);
        percentEdits[t]->setReadOnly(true);
        percentEdits[t]->setFocusPolicy(Qt::ClickFocus);
        FitToCharacters(percentEdits[t], 5, QLatin1Char('0'));  // "100 %"
        grid->addWidget(percentEdits[t], row, 9);
    }
    auto* buttons = new QHBoxLayout;
    sendOneButton = new QPushButton("Send One", this);
    sendAllButton = new QPushButton("Send All", this);
    sendAllBurstButton = new QPushButton("Send All Burst", this);
    readOneButton = new QPushButton("Read One", this);
    readAllButton = new QPushButton("Read All", this);
    for (QPushButton* b : {sendOneButton, sendAllButton, sendAllBurstButton, readOneButton, readAllButton}) buttons->addWidget(b);
    top->addLayout(buttons);
    Logos = new LogoSet(this);
    top->addWidget(Logos);

    groupChoice_ = new ItemChoice(this);
    for (int g = 0; g < Groups; ++g) {
        OnToggled(activeButtons[g], this, [this, g](bool) { activeButtonToggled(g); });
        repetitionSpinners[g]->Change = [this, g](int step) { repetitionSpinnerChanged(g, step); };
        groupChoice_->Add(g, {activeButtons[g], repetitionEdits[g], repetitionSpinners[g]});
        groupChoice_->AddMark(g, repetitionEdits[g]);
    }
    groupChoice_->SetCommands({sendOneButton, sendAllButton, sendAllBurstButton, readOneButton, readAllButton});
    OnCommand(sendOneButton, this, [this] { sendSelectedGroup(); });
    OnCommand(sendAllButton, this, [this] { sendAllGroups(); });
    OnCommand(sendAllBurstButton, this, [this] { sendAllGroupsBurst(); });
    OnCommand(readOneButton, this, [this] { readSelectedGroup(); });
    OnCommand(readAllButton, this, [this] { readAllGroups(); });
}

int16_t EditGroupsForm::CurrentRow() const { return int16_t(groupChoice_->Current()); }

void OpenEditGroupsForm() { OpenFeatureWindow(instance); }

void EditGroupsForm::Form_Load() {
    ShowOverMainWindow();
    for (int g = 0; g < Groups; ++g) ShowRow(g);
    groupChoice_->SetCurrent(0);
    EnableByLinkMode({readOneButton, readAllButton}, {sendAllBurstButton});
    ApplyLanguageTexts();
    if (!Config().GroupsBEnable())
        for (int g = Types; g < Groups; ++g) activeButtons[g]->setEnabled(false);
    UpdatePercentages();
}

void EditGroupsForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos});
    const language::TextId firstTip = language::TextId::GroupTimeTip0;
    static_assert(int(language::TextId::GroupTimeTip31) == int(language::TextId::GroupTimeTip0) + 31,
                  "the 32 repetition-box tool tips follow one another");
    for (int g = 0; g < Groups; ++g)
        SetTip(repetitionEdits[g], language::CurrentText(language::TextId(int(firstTip) + g)));
    SetCaptionAndTip(sendOneButton, UI_TEXT(GroupSendOneKey), UI_TEXT(GroupSendOneTip));
    SetCaptionAndTip(sendAllButton, UI_TEXT(GroupSendAllKey), UI_TEXT(GroupSendAllTip));
    SetCaptionAndTip(sendAllBurstButton, UI_TEXT(GroupSendAllBurstKey), UI_TEXT(GroupSendAllBurstTip));
    SetCaptionAndTip(readOneButton, UI_TEXT(GroupReadOneKey), UI_TEXT(GroupReadOneTip));
    SetCaptionAndTip(readAllButton, UI_TEXT(GroupReadAllKey), UI_TEXT(GroupReadAllTip));
}

// The row of group g shows the stored values; a changed Active box runs its click handler.
void EditGroupsForm::ShowRow(int g) {
    activeButtons[g]->setChecked(TheGroups().Active(int16_t(g)));
    repetitionEdits[g]->setText(Pattern000(TheGroups().Repetitions(int16_t(g))));
}

void EditGroupsForm::UpdatePercentages() {
    // From what the rows show.
    std::array<long, Types> n{};
    long total = 0;
    for (int g = 0; g < Groups; ++g)
        // A count below 0 (from a hand-edited file) is no share: it would push the others above 100 %.
        if (activeButtons[g]->isChecked()) n[g % Types] += std::max(0L, repetitionEdits[g]->text().toLong());
    for (long v : n) total += v;
    for (int t = 0; t < Types; ++t) {
        if (n[t] < 1 || total <= 0) {
            percentEdits[t]->setText("0 %");
            continue;
        }
        // The share in per cent, rounded to a whole number, halves up.
        const long percent = (200 * n[t] + total) / (2 * total);
        percentEdits[t]->setText(QString::number(percent) + " %");
    }
}

void EditGroupsForm::activeButtonToggled(int g) {
    const bool checked = activeButtons[g]->isChecked();
    TheGroups().SetActive(int16_t(g), checked);
    Paint(activeButtons[g], checked ? kActiveColour : kInactiveColour);
    UpdatePercentages();
}

void EditGroupsForm::repetitionSpinnerChanged(int g, int step) {
    const int m = TheGroups().MaxRepetitions();
    const int r = TheGroups().Repetitions(int16_t(g));
    // The steps wrap within 0..m - 1, every count the group's field takes (GroupsFields), so the
    // spinner reaches each count the file, the coder and the line may hold; a count from a
    // hand-edited file far enough below 0 would stay below it: the step brings it to 0.
    if (step > 0) TheGroups().SetRepetitions(int16_t(g), int16_t(std::max((r + 1) % m, 0)));
    if (step < 0) TheGroups().SetRepetitions(int16_t(g), int16_t(std::max((m + r - 1) % m, 0)));
    repetitionEdits[g]->setText(Pattern000(TheGroups().Repetitions(int16_t(g))));
    UpdatePercentages();
}

int16_t EditGroupsForm::LastGroup() const {
    return int16_t(Config().GroupsBEnable() ? TheGroups().MaxGroupNum() - 1 : TheGroups().MaxGroupNum() / 2 - 1);
}

bool EditGroupsForm::SkipsBGroup() const {
    return CurrentRow() >= TheGroups().MaxGroupNum() / 2 && !Config().GroupsBEnable();
}

namespace {
// The spinners, the load and the read keep counts within the group's field, but a setter may
// store one the frame cannot carry: that group is refused by name with the field's
// range, nothing goes out.
void SendGroup(int16_t g) {
    record::LineGate gate("Enable", GroupsData::ItemName(g));
    const auto active = gate.Flag(GroupsFields::Active, TheGroups().Active(g));
    const auto repetitions = gate.Number(GroupsFields::Repetitions, TheGroups().Repetitions(g));
    record::SendGroupEnable(g, active, repetitions);
}
// A count of the coder's reply is judged by the group's field: one the field does not take is
// read as 0 and said with the group and the field's range, never stored unsaid.
int16_t RepetitionsFromCoder(ReadAsReport& report, int16_t g, int16_t held) {
    return int16_t(record::FieldFromCoder(report, GroupsFields::Repetitions, held, 0, "Enable: " + GroupsData::ItemName(g) + " of the coder"));
}
// The "All" sends leave LastError to the exchanges and let the event loop run after each group;
// a stop names the groups not sent as the window labels them.
const ListOptions kAllGroups = Named(ListOptions{false, true, 0.0}, GroupsData::ItemName, ListWork::Send);
}  // namespace

void EditGroupsForm::sendSelectedGroup() {
    const int16_t row = CurrentRow();
    if (SkipsBGroup()) {
        // Nothing goes out, and the operator learns why.
        ShowProgramMessage(GroupsData::ItemName(row) + " is not sent: the B groups are off in this "
                           "configuration (\"Groups B Enable\" of [RDS Setup] is Off).");
        return;
    }
    // The progress window comes first: a refusal in Satellite mode shows over it.
    RunCoderOperation(this, CoderOp::SendOverProgress, [row] {
        SendGroup(row);
        DoEvents();
    });
}

void EditGroupsForm::sendAllGroups() {
    const int count = LastGroup() + 1;
    RunCoderOperation(this, CoderOp::Send, [count] { RunList(count, [](int g) { SendGroup(int16_t(g)); }, kAllGroups); });
}

void EditGroupsForm::sendAllGroupsBurst() {
    const int count = LastGroup() + 1;
    RunCoderOperation(this, CoderOp::Burst, [count] {
        RunBurst(BurstPasses::BurstCount, count, [](int g) { SendGroup(int16_t(g)); }, kAllGroups);
    });
}

void EditGroupsForm::readSelectedGroup() {
    if (SkipsBGroup()) return;
    const int16_t row = CurrentRow();
    RunCoderOperation(this, CoderOp::Read, [this, row] {
        bool active = TheGroups().Active(row);
        int16_t repetitions = TheGroups().Repetitions(row);
        ReadAsReport report;  // what the reply holds beyond its fields, in one message
        ReadGroupEnable(row, active, repetitions, GroupsData::ItemName(row));
        if (LastError == 0) {
            TheGroups().SetActive(row, active);
            TheGroups().SetRepetitions(row, RepetitionsFromCoder(report, row, repetitions));
        }
        ShowRow(row);
    });
    UpdatePercentages();
}

void EditGroupsForm::readAllGroups() {
    const int count = LastGroup() + 1;
    RunCoderOperation(this, CoderOp::Read, [this, count] {
        ReadAsReport report;  // the counts read as 0 of all groups in one message
        RunList(count,
                [this, &report](int g) {
                    bool active = false;
                    int16_t repetitions = 0;
                    ReadGroupEnable(int16_t(g), active, repetitions, GroupsData::ItemName(g));
                    if (LastError != 0) return;
                    TheGroups().SetActive(int16_t(g), active);
                    TheGroups().SetRepetitions(int16_t(g), RepetitionsFromCoder(report, int16_t(g), repetitions));
                    ShowRow(g);
                },
                Named(ListOptions{false, false, 0.0}, GroupsData::ItemName, ListWork::Read));
    });
    UpdatePercentages();
}

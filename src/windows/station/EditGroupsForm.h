#pragma once
// The group transmission times: for each of the 32 RDS group types (0A-15A, 0B-15B) an Active
// flag and a repetition count, with the share of each group type in all active repetitions;
// sent to and read from the coder one group or all groups at a time. Values live in
// TheGroupsData and are stored as soon as they change.
#include <array>
#include <cstdint>

#include "windows/common/FeatureWindow.h"

class ItemChoice;
class LogoSet;
class QLineEdit;
class QPushButton;
class Spinner;

class EditGroupsForm : public FeatureWindow {
    Q_OBJECT
public:
    static constexpr int Groups = 32;
    static constexpr int Types = 16;

    EditGroupsForm();

    void Form_Load();
    static EditGroupsForm* Current();

    std::array<QPushButton*, Groups> activeButtons{};  // Active flags, drawn as coloured buttons
    std::array<QLineEdit*, Groups> repetitionEdits{};     // repetition counts, read-only, "000"
    std::array<Spinner*, Groups> repetitionSpinners{};    // repetition spinners
    std::array<QLineEdit*, Types> percentEdits{};
    QPushButton* sendOneButton;  // Send One
    QPushButton* sendAllButton;   // Send All
    QPushButton* sendAllBurstButton;  // Send All Burst
    QPushButton* readOneButton;   // Read One
    QPushButton* readAllButton;  // Read All
    LogoSet* Logos;

    // The group Send One and Read One work on: the one whose Active box, repetition box or
    // spinner the operator last clicked, stepped or pressed a key in (CurrentItem.h); group 0
    // after opening. Its repetition box is drawn in the selection colours.
    int16_t CurrentRow() const;

    void activeButtonToggled(int g);
    void repetitionSpinnerChanged(int g, int step);
    void sendSelectedGroup();
    void sendAllGroups();
    void sendAllGroupsBurst();
    void readSelectedGroup();
    void readAllGroups();

private:
    void ApplyLanguageTexts();
    void UpdatePercentages();
    void ShowRow(int g);
    int16_t LastGroup() const;
    bool SkipsBGroup() const;
    ItemChoice* groupChoice_;
};

void OpenEditGroupsForm();

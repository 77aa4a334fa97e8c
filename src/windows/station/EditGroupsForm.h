#pragma once
// The group transmission times: for each of the 32 RDS group types (0A-15A, 0B-15B) an Active
// flag and a repetition count, with the share of each group type in all active repetitions;
// sent to and read from the coder one group or all groups at a time. Values live in
// TheGroupsData and are stored as soon as they change.
#include <array>
#include <cstdint>

#include "windows/common/FeatureWindow.h"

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

    std::array<QPushButton*, Groups> Check1{};  // Active flags, drawn as coloured buttons
    std::array<QLineEdit*, Groups> Text1{};     // repetition counts, read-only, "000"
    std::array<Spinner*, Groups> VScroll2{};    // repetition spinners
    std::array<QLineEdit*, Types> PercentText{};
    QPushButton* Command11;  // Send One
    QPushButton* Command1;   // Send All
    QPushButton* Command12;  // Send All Burst
    QPushButton* Command2;   // Read One
    QPushButton* Command13;  // Read All
    LogoSet* Logos;

    // The group Send One and Read One work on.
    int16_t CurrentRow() const { return currentRow_; }

    void Check1_Click(int g);
    void Text1_Entered(int g);
    void VScroll2_Entered(int g);
    void VScroll2_Change(int g, int step);
    void Command11_Click();
    void Command1_Click();
    void Command12_Click();
    void Command2_Click();
    void Command13_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguageTexts();
    void UpdatePercentages();
    void ShowRow(int g);
    int16_t LastGroup() const;
    bool SkipsBGroup() const;
    void SendAllPass();
    int16_t currentRow_ = 0;
};

void OpenEditGroupsForm();

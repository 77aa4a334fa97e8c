// The connection window: opening from the main window, the preset boxes and switches mirrored
// from and stored into the settings object, the address boxes' key filter and the two address
// commands on the fake coder, and the Satellite address rule of the transfer.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <cctype>

#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Logos.h"
#include "platform/qt/AnsiText.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RtData.h"

namespace {

using ConnectionFormTest = ConnectionBench;

struct BoxFlag {
    const char* name;
    QCheckBox* ConnectionForm::*box;
    bool (ConfigData::*flag)() const;
};
const BoxFlag kBoxes[] = {
    {"PI", &ConnectionForm::piCheck, &ConfigData::PresetPi},
    {"ECC", &ConnectionForm::eccCheck, &ConfigData::PresetEcc},
    {"PSN", &ConnectionForm::psnCheck, &ConfigData::PresetPsn},
    {"DI", &ConnectionForm::diCheck, &ConfigData::PresetDi},
    {"AF", &ConnectionForm::afListCheck, &ConfigData::PresetAf},
    {"TP", &ConnectionForm::tpCheck, &ConfigData::PresetTp},
    {"PTYN", &ConnectionForm::ptynCheck, &ConfigData::PresetPtyn},
    {"LIC", &ConnectionForm::licCheck, &ConfigData::PresetLic},
    {"RT", &ConnectionForm::rtCheck, &ConfigData::PresetRt},
    {"CT", &ConnectionForm::ctCheck, &ConfigData::PresetCt},
    {"PIN", &ConnectionForm::pinCheck, &ConfigData::PresetPin},
    {"TDC", &ConnectionForm::tdcCheck, &ConfigData::PresetTdc},
    {"IH", &ConnectionForm::ihCheck, &ConfigData::PresetIh},
    {"EON", &ConnectionForm::eonCheck, &ConfigData::PresetEon},
    {"LI", &ConnectionForm::liCheck, &ConfigData::PresetLi},
    {"TMC", &ConnectionForm::tmcCheck, &ConfigData::PresetTmc},
    {"PAGES", &ConnectionForm::psnPagesCheck, &ConfigData::PsnPagesEnable},
};

// "PSN" -> "PresetPsn"
std::string PresetKey(const std::string& name) {
    std::string key = "Preset" + name.substr(0, 1);
    for (char ch : name.substr(1)) key += char(std::tolower(static_cast<unsigned char>(ch)));
    return key;
}

TEST_F(ConnectionFormTest, OpensFromTheMainWindowShowingTheStoredSettings) {
    struct Case {
        const char* name;
        bool satellite;
        const char* edition;
        Brand logo;
        std::vector<std::string> presetsOn;  // names of kBoxes
        bool eonEnable, tmcEnable;
        bool methodA;
    } cases[] = {
        {"local, neutral edition", false, "NEU", Brand::Kestor, {"PSN", "TMC", "IH"}, true, true, true},
        {"satellite, features left out by the edition", true, "PRADU", Brand::Pradu, {"EON", "LI", "RT"}, false, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        edition(c.edition);
        config("Serial Setup", "Satellite", c.satellite ? "On" : "Off");
        config("RDS Setup", "EON Enable", c.eonEnable ? "On" : "Off");
        config("RDS Setup", "TMC Enable", c.tmcEnable ? "On" : "Off");
        config("RDS Setup", "AF Method A", c.methodA ? "On" : "Off");
        config("RDS Setup", "PSN Pages Enable", "Off");
        auto isOn = [&c](const std::string& name) {
            return std::find(c.presetsOn.begin(), c.presetsOn.end(), name) != c.presetsOn.end();
        };
        for (const auto& b : kBoxes)
            if (std::string(b.name) != "PAGES") config("RDS Setup", PresetKey(b.name), isOn(b.name) ? "On" : "Off");
        config("RDS Setup", "PresetAddress", "AB");
        start();
        ASSERT_TRUE(OpenRegisteredWindow("ConnectionForm"));
        ConnectionForm* form = TheConnectionForm;
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(main->isEnabled());
        EXPECT_EQ(form->windowTitle().toStdString(), " CONNECTION & PRESET CONFIGURATION TO SEND");
        // Wide enough for a title bar to show the caption whole, in a bold font, beside its
        // buttons.
        QFont bold = form->font();
        bold.setBold(true);
        EXPECT_GE(form->width(), QFontMetrics(bold).horizontalAdvance(form->windowTitle()) + 60);
        EXPECT_EQ(form->addressEdit->text(), "AB");
        EXPECT_EQ(form->newAddressEdit->text(), "%%%%%");
        for (const auto& b : kBoxes) {
            const bool on = isOn(b.name);
            EXPECT_EQ((form->*b.box)->isChecked(), on) << b.name;
            EXPECT_EQ(((*TheConfigData).*b.flag)(), on) << b.name;
        }
        EXPECT_EQ(form->eonCheck->isEnabled(), c.eonEnable);
        EXPECT_EQ(form->liCheck->isEnabled(), c.eonEnable);
        EXPECT_EQ(form->tmcCheck->isEnabled(), c.tmcEnable);
        EXPECT_TRUE(form->eccCheck->isEnabled());
        EXPECT_EQ(form->afAOption->isChecked(), c.methodA);
        EXPECT_EQ(form->afBOption->isChecked(), !c.methodA);
        EXPECT_EQ(form->readConfigButton->isEnabled(), !c.satellite);
        EXPECT_EQ(form->sendBurstConfigButton->isEnabled(), c.satellite);
        EXPECT_TRUE(form->sendConfigButton->isEnabled());
        EXPECT_EQ(form->rtCheck->text(), "RT");
        EXPECT_EQ(form->sendBurstConfigButton->toolTip(), "Send the Burst configuration");
        for (Brand b : kAllBrands)
            EXPECT_EQ(!form->Logos->logo(b)->isHidden(), std::string(c.edition) != "NEU" && b == c.logo) << BrandWord(b);
        // Closing enables the main window again and keeps every value in the settings object.
        form->close();
        EXPECT_TRUE(main->isEnabled());
        EXPECT_EQ(FeatureWindow::OpenCount(), 0);
    }
}

TEST_F(ConnectionFormTest, EveryBoxAndSwitchStoresItsStateAtOnce) {
    start();
    ConnectionForm* form = openConnection();
    ASSERT_TRUE(form);
    for (const auto& b : kBoxes) {
        SCOPED_TRACE(b.name);
        QCheckBox* box = form->*b.box;
        const bool before = ((*TheConfigData).*b.flag)();
        box->click();
        EXPECT_EQ(((*TheConfigData).*b.flag)(), !before);
        box->click();
        EXPECT_EQ(((*TheConfigData).*b.flag)(), before);
    }
    form->afBOption->click();
    EXPECT_FALSE(TheConfigData->AfMethodA());
    form->afAOption->click();
    EXPECT_TRUE(TheConfigData->AfMethodA());
    // The next opening shows what was stored.
    form->tdcCheck->click();
    form->close();
    form = openConnection();
    EXPECT_TRUE(form->tdcCheck->isChecked());
}

// The PSN list and page 00 of the pages are one list of the file: a click on PAGES hands the names
// the PSN tab shows, and the scroll settings, to the record that takes over, and names before the
// switch what it cannot take (a name beyond its count, a range beyond its last name).
TEST_F(ConnectionFormTest, ThePagesSwitchCarriesTheShownNamesAndNamesWhatStaysBehind) {
    start();
    ASSERT_TRUE(TheConfigData->PsnPagesEnable());
    // The setup window closed in page mode with 5 names from the coder; the list keeps its 3.
    coder.replyTo(Request(20, 0), Frame(20, 0, "05"));
    ReloadListSizes(CoderSizedRecords(), nullptr);
    ASSERT_EQ(ThePsnPageData->MaxPsnNum(), 5);
    ThePsnPageData->SetData(0, 2, "PAGEEDIT");
    ThePsnPageData->SetData(0, 4, "BEYOND");
    ThePsnPageData->SetScrollTo(4);
    ConnectionForm* form = openConnection();
    ASSERT_TRUE(form);
    clearRecorded();
    QTest::mouseClick(form->psnPagesCheck, Qt::LeftButton);
    EXPECT_FALSE(TheConfigData->PsnPagesEnable());
    EXPECT_EQ(ThePsnData->Data(2), "PAGEEDIT");
    EXPECT_EQ(ThePsnData->ScrollTo(), 2);
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"rdsdesk|PAGES unchecked, the PSN list takes over the names of PSN page 00: the "
                                       "changes not saved of page 0 PSN 04 stay with the PSN pages, beyond the names "
                                       "of the list. To PSN 4 becomes 2 (0 to 2 for the number of names now)."});
    // Back to pages: what stayed behind is there again, and nothing else is said.
    clearRecorded();
    QTest::mouseClick(form->psnPagesCheck, Qt::LeftButton);
    EXPECT_TRUE(TheConfigData->PsnPagesEnable());
    EXPECT_EQ(ThePsnPageData->Data(0, 2), "PAGEEDIT");
    EXPECT_EQ(ThePsnPageData->Data(0, 4), "BEYOND  ");
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ConnectionFormTest, AnAddressBoxTakesFiveTypedCharacters) {
    start();
    ConnectionForm* form = openConnection();
    struct Case {
        const char* name;
        const char* before;
        bool selectAll;
        int key;
        const char* text;
        const char* after;
        int beeps;
    } cases[] = {
        {"a fifth character", "ABCD", false, Qt::Key_E, "E", "ABCDE", 0},
        {"a sixth character is refused", "ABCDE", false, Qt::Key_F, "F", "ABCDE", 1},
        {"a selection is replaced", "ABCDE", true, Qt::Key_X, "X", "X", 0},
        {"Backspace always passes", "ABCDE", false, Qt::Key_Backspace, "\b", "ABCD", 0},
    };
    for (QLineEdit* box : {form->addressEdit, form->newAddressEdit}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            platform.dialogs.beeps = 0;
            box->setText(c.before);
            box->setFocus();
            box->end(false);
            if (c.selectAll) box->selectAll();
            const auto stored = [&] {
                return box == form->addressEdit ? TheConfigData->PresetPassword() : TheConfigData->PresetNewPassword();
            };
            const std::string was = stored();
            Type(box, c.key, c.text);
            EXPECT_EQ(box->text(), c.after);
            EXPECT_EQ(platform.dialogs.beeps, c.beeps);
            // Stored when the box is left, never while it is typed.
            EXPECT_EQ(stored(), was);
            EXPECT_TRUE(box == form->addressEdit ? form->addressEditLostFocus() : form->newAddressEditLostFocus());
            EXPECT_EQ(stored(), c.after);
        }
    }
}

// What an address box shows is what Send Address carries: a paste longer than the five
// characters that go out is neither cut nor stored: it is refused at once with the field's name
// and what it takes, and the box keeps what it held, which Send then carries. A paste the field
// takes is stored and sent as pasted.
TEST_F(ConnectionFormTest, APastedAddressLongerThanTheFieldIsRefusedByName) {
    start();
    ConnectionForm* form = openConnection();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    struct Case {
        const char* name;
        const char* before;
        bool selectAll;
        const char* text;
        const char* refused;  // the entry the refusal names; nullptr when the paste is taken
        const char* shown;
    } cases[] = {
        {"a file name pasted into an empty box", "", false, "rdsdesk.rds", "rdsdesk.rds", ""},
        {"pasted behind two characters", "AB", false, "rdsdesk.rds", "ABrdsdesk.rds", "AB"},
        {"pasted over the whole address", "OLD12", true, "1234567", "1234567", "OLD12"},
        {"five characters pasted", "", false, "ABCDE", nullptr, "ABCDE"},
    };
    for (QLineEdit* box : {form->addressEdit, form->newAddressEdit}) {
        const bool newAddress = box == form->newAddressEdit;
        auto stored = [newAddress] {
            return newAddress ? TheConfigData->PresetNewPassword() : TheConfigData->PresetPassword();
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (newAddress ? " (new address)" : ""));
            box->setText(QString::fromLatin1(c.before));
            if (newAddress)
                TheConfigData->SetPresetNewPassword(c.before);
            else
                TheConfigData->SetPresetPassword(c.before);
            QTest::mouseClick(box, Qt::LeftButton);
            box->end(false);
            if (c.selectAll) box->selectAll();
            clearRecorded();
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text().toStdString(), c.shown);
            EXPECT_EQ(stored(), c.before);  // stored when the box is left, never while it is edited
            if (c.refused) {
                ASSERT_EQ(platform.dialogs.messages.size(), 1u);
                EXPECT_EQ(platform.dialogs.messages[0].text, std::string("Coder ") +
                                                                 (newAddress ? "new address" : "address") + " \"" +
                                                                 c.refused + "\": the field takes at most 5 characters.");
            } else {
                EXPECT_TRUE(platform.dialogs.messages.empty());
                EXPECT_TRUE(box->isModified());
            }
            clearRecorded();
            QTest::mouseClick(newAddress ? form->sendNewAddressButton : form->sendAddressButton, Qt::LeftButton);
            ASSERT_EQ(coder.frames.size(), 1u);
            std::string line = c.shown;
            line.resize(5, ' ');
            EXPECT_EQ(coder.frames[0], Frame(8, newAddress ? 1 : 0, line));
            EXPECT_TRUE(platform.dialogs.messages.empty());
            EXPECT_EQ(stored(), c.shown);
            box->setText("OLD");
        }
    }
}

// An address the settings hold with a character its field does not take (set otherwise than by
// the box, which refuses it) is refused by name at Send Address and Send New Address: nothing
// reaches the line, and the address counts as not sent.
TEST_F(ConnectionFormTest, AnAddressWithAControlByteIsRefusedByNameAndNothingIsSent) {
    start();
    ConnectionForm* form = openConnection();
    for (bool newAddress : {false, true}) {
        SCOPED_TRACE(newAddress ? "new address" : "address");
        if (newAddress)
            TheConfigData->SetPresetNewPassword("AB\x01" "CD");
        else
            TheConfigData->SetPresetPassword("AB\x01" "CD");
        AddressSent = true;
        clearRecorded();
        QTest::mouseClick(newAddress ? form->sendNewAddressButton : form->sendAddressButton, Qt::LeftButton);
        EXPECT_TRUE(coder.frames.empty());
        EXPECT_FALSE(AddressSent);
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(platform.dialogs.messages[0].text,
                  std::string("Address: the ") + (newAddress ? "new " : "") +
                      "address \"AB<1>CD\" holds the character 01 at 3; the field takes at most 5 characters of the line's code page, no control characters, "
                      "nothing sent.");
    }
}

// The boxes show the addresses the records hold, whatever the file gave, and opening and closing
// the window changes neither.
TEST_F(ConnectionFormTest, TheBoxesShowTheStoredAddressesAndOpeningChangesNothing) {
    struct Case {
        const char* given;
        const char* shown;  // what the box shows and Send Address carries
    } cases[] = {{"AB%CD", "AB%CD"}, {"XY", "XY"}, {"ABCDEFG", "ABCDE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        TearDown();
        SetUp();
        config("RDS Setup", "PresetAddress", c.given);
        config("RDS Setup", "PresetNewAddress", c.given);
        start();
        const std::string address = TheConfigData->PresetPassword(), newAddress = TheConfigData->PresetNewPassword();
        EXPECT_EQ(address, c.shown);
        EXPECT_EQ(newAddress, c.shown);
        ConnectionForm* form = openConnection();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->addressEdit->text(), FromAnsi(address));
        EXPECT_EQ(form->newAddressEdit->text(), FromAnsi(newAddress));
        // What the boxes show goes out, by a click on each Send button.
        coder.frames.clear();
        QTest::mouseClick(form->sendAddressButton, Qt::LeftButton);
        QTest::mouseClick(form->sendNewAddressButton, Qt::LeftButton);
        ASSERT_EQ(coder.frames.size(), 2u);
        EXPECT_EQ(coder.frames[0], Frame(8, 0, record::FitText(c.shown, 5)));
        EXPECT_EQ(coder.frames[1], Frame(8, 1, record::FitText(c.shown, 5)));
        EXPECT_TRUE(form->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TheConfigData->PresetPassword(), address);
        EXPECT_EQ(TheConfigData->PresetNewPassword(), newAddress);
    }
}

// The configuration file trims its values: an address with a blank at either end would come
// back as another one, so leaving the box with it is refused (one message, the focus stays, no
// address goes out) and the stored address stays the last one that can be kept.
TEST_F(ConnectionFormTest, AnAddressTheFileCannotKeepIsRefused) {
    start();
    ConnectionForm* form = openConnection();
    form->activateWindow();
    QApplication::processEvents();
    struct Case {
        const char* typed;
        bool taken;
    } cases[] = {
        {" AB12", false}, {"AB12 ", false}, {"     ", false}, {"AB12", true}, {"A B", true},
    };
    for (QLineEdit* box : {form->addressEdit, form->newAddressEdit}) {
        QPushButton* send = box == form->addressEdit ? form->sendAddressButton : form->sendNewAddressButton;
        auto stored = [&] {
            return box == form->addressEdit ? TheConfigData->PresetPassword() : TheConfigData->PresetNewPassword();
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            box->setText("OLD");
            const std::string was = stored();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(stored(), was);  // nothing is stored while it is typed
            clearRecorded();
            QTest::mouseClick(send, Qt::LeftButton);
            QApplication::processEvents();
            if (c.taken) {
                EXPECT_TRUE(platform.dialogs.messages.empty());
                EXPECT_EQ(coder.frames.size(), 1u);
                EXPECT_EQ(stored(), c.typed);
                continue;
            }
            ASSERT_EQ(platform.dialogs.messages.size(), 1u);
            EXPECT_NE(platform.dialogs.messages[0].text.find(std::string("\"") + c.typed + "\""), std::string::npos);
            EXPECT_TRUE(coder.frames.empty());
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(stored(), was);
            // Closing is refused too, with the same message once more.
            clearRecorded();
            EXPECT_FALSE(form->close());
            EXPECT_EQ(platform.dialogs.messages.size(), 1u);
            box->setText("OLD");
        }
    }
}

TEST_F(ConnectionFormTest, AddressCommandsSendFiveCharacters) {
    struct Case {
        const char* name;
        bool newAddress;
        const char* stored;
        bool coderRefuses;
        Bytes frame;
        bool addressSent;
    } cases[] = {
        {"three characters and two blanks", false, "ABC", false, Frame(8, 0, "ABC  "), true},
        {"only the first five of a longer text", true, "12345678", false, Frame(8, 1, "12345"), true},
        {"an empty address", false, "", false, Frame(8, 0, "     "), true},
        {"8-bit characters", true, "\xC4\xD6", false, Frame(8, 1, "\xC4\xD6   "), true},
        {"refused by the coder", false, "ABCDE", true, Frame(8, 0, "ABCDE"), false},
    };
    start();
    ConnectionForm* form = openConnection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecorded();
        AddressSent = !c.addressSent;
        TheConfigData->SetPresetPassword("OLD");
        // The stored address, as the box shows it.
        if (c.newAddress)
            TheConfigData->SetPresetNewPassword(c.stored);
        else
            TheConfigData->SetPresetPassword(c.stored);
        (c.newAddress ? form->newAddressEdit : form->addressEdit)->setText(FromAnsi(c.stored));
        failWhen = [&c](const Bytes&) { return c.coderRefuses; };
        (c.newAddress ? form->sendNewAddressButton : form->sendAddressButton)->click();
        ASSERT_EQ(coder.frames.size(), 1u);
        EXPECT_EQ(coder.frames[0], c.frame);
        EXPECT_EQ(AddressSent, c.addressSent);
        if (c.coderRefuses) {
            ASSERT_EQ(platform.dialogs.messages.size(), 1u);
            EXPECT_EQ(platform.dialogs.messages[0].text.rfind("Address:", 0), 0u);
        } else {
            EXPECT_TRUE(platform.dialogs.messages.empty());
        }
        // The new address does not replace the stored one.
        if (c.newAddress) {
            EXPECT_EQ(TheConfigData->PresetPassword(), "OLD");
        }
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(ConnectionFormTest, InSatelliteModeTheSendsWaitForTheAddress) {
    config("Serial Setup", "Satellite", "On");
    start();
    ConnectionForm* form = openConnection();
    Presets({Rt});
    for (QPushButton* send : {form->sendConfigButton, form->sendBurstConfigButton}) {
        clearRecorded();
        send->click();
        EXPECT_TRUE(coder.frames.empty());
        ASSERT_EQ(messageTexts(), std::vector<std::string>{"Communication Management|Before send Address"});
        EXPECT_TRUE(form->isEnabled());
    }
    // The address needs no address; afterwards the sends go out (without waiting for answers).
    clearRecorded();
    form->sendAddressButton->click();
    EXPECT_EQ(coder.frames.size(), 1u);
    EXPECT_TRUE(AddressSent);
    clearRecorded();
    form->sendConfigButton->click();
    // In Satellite mode nobody is asked for a list size: the stored RT list goes out whole.
    EXPECT_EQ(codeCounts(), (std::map<int, int>{{7, TheRtData->MaxRtNum()}}));
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

}  // namespace

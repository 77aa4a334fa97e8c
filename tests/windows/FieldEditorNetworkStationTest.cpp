// The editors of the station and network windows against their fields' rules: what a box or cell
// takes, what it refuses (by name, or a key dropped with a beep), and that what it shows is what
// Send puts on the line.
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "NetworkTestSupport.h"
#include "records/FieldRules.h"
#include "windows/common/ControlEvents.h"
#include "windows/network/EonLiTabSupport.h"

namespace {

// The hexadecimal boxes of the EON and LI tabs judge their field's range, not only its number of
// digits: with a field of 0 to 7FFF in four digits (the PI of a narrower table), 8000 typed in
// full is not stored; leaving the box names it, and the box keeps it and the focus. A value the
// field takes is stored once its digits are all typed.
TEST(HexBoxRange, AValueBeyondTheFieldsRangeIsNamedWhenTheBoxIsLeft) {
    NetworkBench net;
    const record::FieldRule narrow{"PI", record::FieldKind::Hex, 0, 0x7FFF, 4, nullptr, -1};
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    auto* row = new QHBoxLayout(&window);
    row->addWidget(box);
    row->addWidget(next);
    int32_t stored = 0x1234;
    ControlEvents* events = ControlEvents::On(box);
    events->keyPress = [&](int& key) { eonliwin::HexBoxKey(box, narrow.width, key); };
    events->lostFocus = [&] { eonliwin::CheckHexDigits(box, "EON network 1", narrow); };
    QObject::connect(box, &QLineEdit::textChanged, &window,
                     [&] { eonliwin::HexBoxChanged(box, narrow, [&](int32_t v) { stored = v; }); });
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    struct Case {
        const char* keys;
        int32_t stored;
        const char* said;  // when the box is left; nullptr: nothing
    } cases[] = {
        {"7FFF", 0x7FFF, nullptr},
        {"0000", 0, nullptr},
        {"8000", 0x1234, "EON network 1 PI 8000: the field takes 4 hexadecimal digits, 0000 to 7FFF."},
        {"FFFF", 0x1234, "EON network 1 PI FFFF: the field takes 4 hexadecimal digits, 0000 to 7FFF."},
        {"7FF", 0x1234, "EON network 1 PI 7FF: the field takes 4 hexadecimal digits, 0000 to 7FFF."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        stored = 0x1234;
        ShowStoredValue(box, eonliwin::HexText(stored, narrow.width));
        net.messages().clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(box, c.keys);
        EXPECT_TRUE(net.messages().empty());
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(stored, c.stored);
        if (c.said) {
            ASSERT_EQ(net.messages().size(), 1u);
            EXPECT_EQ(net.messages()[0].text, c.said);
            EXPECT_EQ(box->text().toStdString(), c.keys);
            EXPECT_EQ(QApplication::focusWidget(), box);
        } else {
            EXPECT_TRUE(net.messages().empty()) << net.messages()[0].text;
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
    }
}

}  // namespace

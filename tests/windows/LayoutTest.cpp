// Every window and every tab of the program, opened as the operator opens them, fits a 1024x768
// screen and is legible: no two visible controls of one container overlap, no control sticks
// out of its container, and no caption is cut. The checks measure with the widgets' own fonts,
// so they hold whatever font the desktop gives.
//
// With RDSDESK_LAYOUT_SHOTS set to a folder, each window and tab is also saved there as a PNG
// (run on a real display to look at them).
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

#include "windows/common/WindowRegistry.h"
#include "windows/main/MainForm.h"
#include "ConnectionBench.h"

namespace {

QString NameOf(const QWidget* w) {
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) name += " \"" + b->text() + '"';
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) name += " \"" + l->text() + '"';
    return name;
}

// What a control needs to show its caption whole; an empty size for controls without one.
QSize NeededForCaption(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text())) return {};
        return label->sizeHint();
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) return w->sizeHint();
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty()) return {};
        // The caption and the button's own margins and frame on both sides: a caption that
        // touches the border reads as cut.
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                           w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        return {fm.horizontalAdvance(button->text()) + 2 * margin, fm.height()};
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        // Every entry is shown whole when chosen.
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        if (widest == 0) return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // The room the entry text has is the edit field; the rest is frame and arrow.
        return {widest + (combo->width() - field.width()), fm.height()};
    }
    if (qobject_cast<const QLineEdit*>(w)) return {0, w->minimumSizeHint().height()};
    if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty()) return {};
        return {fm.horizontalAdvance(box->title()) + 2 * fm.averageCharWidth(), 0};
    }
    return {};
}

// A container whose children are a single control of their own (not laid out by the window).
bool IsLeaf(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QScrollBar*>(w);
}

// The visible controls directly inside a container (through the front page of a tab widget or
// stack).
QList<QWidget*> VisibleChildren(QWidget* container) {
    QList<QWidget*> out;
    if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
        if (stack->currentWidget()) out << stack->currentWidget();
        return out;
    }
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible() && !child->size().isEmpty()) out << child;
    return out;
}

// Every fault of one container and what it holds.
void CheckContainer(QWidget* container, const QString& where, QStringList& faults) {
    const QList<QWidget*> children = VisibleChildren(container);
    const QRect room = container->rect();
    for (int i = 0; i < children.size(); ++i) {
        QWidget* a = children[i];
        if (!room.contains(a->geometry()) && !qobject_cast<QStackedWidget*>(container))
            faults << QStringLiteral("%1: %2 at %3,%4 %5x%6 sticks out of its %7x%8 container")
                          .arg(where, NameOf(a))
                          .arg(a->x())
                          .arg(a->y())
                          .arg(a->width())
                          .arg(a->height())
                          .arg(room.width())
                          .arg(room.height());
        for (int j = i + 1; j < children.size(); ++j) {
            QWidget* b = children[j];
            if (a->geometry().intersects(b->geometry()))
                faults << QStringLiteral("%1: %2 overlaps %3").arg(where, NameOf(a), NameOf(b));
        }
        const QSize needed = NeededForCaption(a);
        if (needed.width() > a->width() || needed.height() > a->height())
            faults << QStringLiteral("%1: %2 is %3x%4, its caption needs %5x%6")
                          .arg(where, NameOf(a))
                          .arg(a->width())
                          .arg(a->height())
                          .arg(needed.width())
                          .arg(needed.height());
        if (auto* tabs = qobject_cast<QTabBar*>(a)) {
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->tabRect(t).width() < QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(t)) + 8 || tabs->tabRect(t).right() >= tabs->width())
                    faults << QStringLiteral("%1: tab \"%2\" is cut").arg(where, tabs->tabText(t));
        }
        if (!IsLeaf(a)) CheckContainer(a, where, faults);
    }
}

struct Shown {
    const char* window;  // registered name; empty for the main window
    const char* label;
};

class LayoutTest : public ConnectionBench {
protected:
    void SetUp() override {
        ConnectionBench::SetUp();
        // Every feature the windows can show.
        for (const char* key : {"PSN Pages Enable", "PSN Plan Enable", "EON Enable", "ECC Enable", "LIC Enable",
                                "PTYN Enable", "TMC Enable", "Groups Enable", "Groups B Enable"})
            config("RDS Setup", key, "On");
        ClearWindowRegistry();
        RegisterAllWindows();
        start();
    }

    // Checks the window on every page of every tab widget it has.
    QStringList checkWindow(QWidget* window, const QString& label) {
        QStringList faults;
        if (window->width() > 1024 || window->height() > 768 - 40)
            faults << QStringLiteral("%1: %2x%3 does not fit a 1024x768 screen").arg(label).arg(window->width()).arg(window->height());
        const QList<QTabWidget*> tabWidgets = window->findChildren<QTabWidget*>();
        if (tabWidgets.isEmpty()) {
            checkPage(window, label, faults);
            return faults;
        }
        for (QTabWidget* tabs : tabWidgets) {
            const int front = tabs->currentIndex();
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                QApplication::processEvents();
                checkPage(window, label + " / " + tabs->tabText(t), faults);
            }
            tabs->setCurrentIndex(front);
        }
        return faults;
    }
    static void checkPage(QWidget* window, const QString& label, QStringList& faults) {
        CheckContainer(window, label, faults);
        if (const QString folder = qEnvironmentVariable("RDSDESK_LAYOUT_SHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            QString file = label;
            file.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
            window->grab().save(folder + '/' + file + ".png");
        }
    }
};

TEST_F(LayoutTest, EveryWindowAndTabFitsTheScreenWithWholeCaptionsAndNoOverlap) {
    QStringList faults;
    main->show();
    QApplication::processEvents();
    faults << checkWindow(main.get(), "main");
    const Shown windows[] = {{"ConnectionForm", "connection"}, {"RS232CForm", "setup"},
                             {"PsnRtPinAfForm", "PSN-RT-PIN-AF-PTYN"}, {"CtTpDiPiForm", "CT-TP-DI-PI"},
                             {"TaPtyMsForm", "TA-PTY-MS"}, {"EditGroupsForm", "groups"},
                             {"EonLiForm", "EON-LI"}, {"TdcIhForm", "TDC-IH-TMC"}};
    for (const Shown& shown : windows) {
        ASSERT_TRUE(OpenRegisteredWindow(shown.window)) << shown.window;
        QApplication::processEvents();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main.get() && w->isWindow() && !qobject_cast<QDialog*>(w) &&
                w->metaObject()->className() != QByteArray("WaitForm"))
                window = w;
        ASSERT_TRUE(window) << shown.window;
        faults << checkWindow(window, shown.label);
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace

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
#include <QMouseEvent>
#include <QImage>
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

#include "WindowsLeft.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/ConnectionForm.h"
#include "windows/common/FlagBoxes.h"
#include "windows/network/TdcIhForm.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/station/CtTpDiPiForm.h"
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

// The distance between two rectangles side by side that share some height; a large number for
// rectangles one above the other.
int Gap(const QRect& a, const QRect& b) {
    if (a.bottom() < b.top() || b.bottom() < a.top()) return 1 << 20;
    return std::max(a.left() - b.right(), b.left() - a.right()) - 1;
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
        if (auto* spinner = qobject_cast<Spinner*>(a)) {
            // Two arrows a finger can hit, right beside the box whose number they step.
            const int extent = spinner->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, spinner);
            if (spinner->width() < extent || spinner->height() < 2 * extent)
                faults << QStringLiteral("%1: spinner %2 is only %3x%4").arg(where, NameOf(a)).arg(a->width()).arg(a->height());
            bool beside = false;
            for (QWidget* b : children)
                if (qobject_cast<QLineEdit*>(b) && Gap(a->geometry(), b->geometry()) <= 4) beside = true;
            if (!beside) faults << QStringLiteral("%1: spinner %2 is not beside a box").arg(where, NameOf(a));
        }
        if (auto* grid = qobject_cast<UnboundGrid*>(a)) {
            int columns = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) columns += grid->columnWidth(c);
            if (std::abs(columns - grid->viewport()->width()) > 1)
                faults << QStringLiteral("%1: the columns of %2 take %3 of %4 px")
                              .arg(where, NameOf(a))
                              .arg(columns)
                              .arg(grid->viewport()->width());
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
        configEveryFeature();
        ClearWindowRegistry();
        RegisterAllWindows();
        start();
    }
    void TearDown() override {
        // A window a failed test left open.
        CloseFeatureWindows();
        ConnectionBench::TearDown();
    }

    // Checks the window on every page of every tab widget it has.
    QStringList checkWindow(QWidget* window, const QString& label) {
        QStringList faults;
        if (window->width() > 1024 || window->height() > 768 - 40)
            faults << QStringLiteral("%1: %2x%3 does not fit a 1024x768 screen").arg(label).arg(window->width()).arg(window->height());
        // The title bar shows the caption in a larger, bold font, beside the window's buttons.
        QFont titleFont = window->font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
        if (window->width() < QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + 100)
            faults << QStringLiteral("%1: the title bar cuts \"%2\"").arg(label, window->windowTitle());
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

// True when every character of the font takes the same room.
bool FixedPitch(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')) &&
           metrics.horizontalAdvance(QLatin1Char('.')) == metrics.horizontalAdvance(QLatin1Char('M'));
}

// A press and release of the left button in the middle of a control.
void Click(QWidget* w) {
    const QPointF centre = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, w->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, w->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

TEST_F(LayoutTest, NamesInThePsnPageAndRadiotextGridsAreInAFixedPitchFont) {
    ASSERT_TRUE(OpenRegisteredWindow("PsnRtPinAfForm"));
    PsnRtPinAfForm* form = OpenPsnRtPinAfForm();
    ASSERT_TRUE(form);
    QApplication::processEvents();
    struct NameColumn {
        UnboundGrid* grid;
        int col;
    };
    for (const NameColumn& names : {NameColumn{form->psnGrid, 2}, NameColumn{form->rtGrid, 2}}) {
        ASSERT_GT(names.grid->model()->rowCount(), 0) << names.grid->objectName().toStdString();
        const QModelIndex cell = names.grid->model()->index(0, names.col);
        EXPECT_TRUE(FixedPitch(cell.data(Qt::FontRole).value<QFont>())) << names.grid->objectName().toStdString();
        // The label column keeps the window's font.
        EXPECT_FALSE(names.grid->model()->index(0, 0).data(Qt::FontRole).isValid());
        // What is typed is shown in the same font as the name.
        form->tabWidget->setCurrentWidget(names.grid->parentWidget());
        QApplication::processEvents();
        names.grid->setFocus();
        names.grid->setCurrentIndex(cell);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(names.grid, &f2);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : names.grid->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor) << names.grid->objectName().toStdString();
        EXPECT_TRUE(FixedPitch(editor->font()));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &esc);
    }
    form->close();
}

TEST_F(LayoutTest, AFlagBoxIsOfOrdinarySizeAndShowsItsColourGreenSetRedClear) {
    ASSERT_TRUE(OpenRegisteredWindow("TdcIhForm"));
    TdcIhForm* form = OpenTdcIhForm();
    ASSERT_TRUE(form);
    form->tabWidget->setCurrentIndex(2);
    QApplication::processEvents();
    QCheckBox plain;
    for (QCheckBox* flag : {form->nationalCheck, form->internationalCheck, form->regionalCheck, form->urbanCheck}) {
        SCOPED_TRACE(flag->objectName().toStdString());
        ASSERT_TRUE(flag->isVisible());
        EXPECT_LE(flag->width(), 2 * plain.sizeHint().width());
        EXPECT_LE(flag->height(), 2 * plain.sizeHint().height());
        // The colour shows on the box itself, beside the mark, whatever the state.
        const auto colourShown = [flag] {
            const QImage image = flag->grab().toImage();
            return image.pixelColor(image.width() - 2, image.height() / 2);
        };
        const bool wasSet = flag->isChecked();
        EXPECT_EQ(colourShown(), FlagColour(wasSet));
        Click(flag);
        ASSERT_NE(flag->isChecked(), wasSet);
        EXPECT_EQ(colourShown(), FlagColour(!wasSet));
        Click(flag);
        EXPECT_EQ(colourShown(), FlagColour(wasSet));
    }
    form->close();
}

TEST_F(LayoutTest, AnAddressBoxShowsFiveCharactersWholeAndIsNoWiderThanThatNeeds) {
    ConnectionForm* form = openConnection();
    ASSERT_TRUE(form);
    QApplication::processEvents();
    for (QLineEdit* box : {form->addressEdit, form->newAddressEdit}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QFontMetrics metrics(box->font());
        box->setText("WWWWW");
        box->setCursorPosition(5);
        // Not scrolled: the end of the text lies where the whole text ends, inside the box.
        const QRect end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_GE(end.center().x(), metrics.horizontalAdvance("WWWWW"));
        EXPECT_LE(end.center().x(), box->width() - 2);
        EXPECT_LT(box->width(), metrics.horizontalAdvance(QString(8, 'W')));
    }
    form->close();
}

TEST_F(LayoutTest, TheClockSpinnersAreNamedAndSitBesideTheTime) {
    ASSERT_TRUE(OpenRegisteredWindow("CtTpDiPiForm"));
    CtTpDiPiForm* form = CtTpDiPiForm::Current();
    ASSERT_TRUE(form);
    form->tabWidget->setCurrentIndex(0);
    QApplication::processEvents();
    for (Spinner* spinner : {form->hourSpinner, form->minuteSpinner}) {
        QStringList names;
        for (QLabel* label : spinner->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->isVisible() && !label->text().isEmpty() && Gap(label->geometry(), spinner->geometry()) <= 8)
                names << label->text();
        EXPECT_EQ(names.size(), 1) << names.join(", ").toStdString();
        EXPECT_LE(Gap(spinner->geometry(), form->clockEdit->geometry()), 4);
    }
    EXPECT_NE(form->hourSpinner->x() < form->clockEdit->x(), form->minuteSpinner->x() < form->clockEdit->x())
        << "one spinner on each side of the time";
    form->close();
}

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
        QList<QWidget*> shownBefore;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shownBefore << w;
        ASSERT_TRUE(OpenRegisteredWindow(shown.window)) << shown.window;
        QApplication::processEvents();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<FeatureWindow*>(w) && !shownBefore.contains(w)) window = w;
        ASSERT_TRUE(window) << shown.window;
        faults << checkWindow(window, shown.label);
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace

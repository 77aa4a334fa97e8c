// Every command of every window acts on what the boxes show, however it is pressed. A screen
// reader's "press" (QAbstractButton::click()) starts a command without the focus leaving the box
// being typed in: the entry must be left first, at the one gate every command passes.
//
// The walk finds its commands in the window tree: on every tab of every window (SETUP in modem
// mode, CONNECTION, every feature window), one box the operator can type into is given an entry
// its rule takes, or one it refuses, with real keys; then every enabled button, check box, radio
// button and lamp in sight is pressed by click(), the focus staying in the box. A taken entry is
// in the record before the command acts (what SAVE writes when the command's first byte goes out,
// or when it ends without one); a refused one stops the command: one message naming the entry,
// nothing on the line, nothing in the file, the box keeping the entry and the focus, a check box
// its state. The main window holds no box of its own, and a feature window disables it.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "WindowWalk.h"
#include "WindowsLeft.h"
#include "link/LinkCodes.h"
#include "records/RecordFiles.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/UnboundGrid.h"

namespace {

using fieldeditor::FieldEditor;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The lines of `after` that `before` does not have.
std::vector<std::string> NewLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> old = Lines(before);
    const std::set<std::string> had(old.begin(), old.end());
    std::vector<std::string> out;
    for (const std::string& line : Lines(after))
        if (!had.count(line)) out.push_back(line);
    return out;
}

bool HasLines(const std::string& text, const std::vector<std::string>& lines) {
    const std::vector<std::string> all = Lines(text);
    const std::set<std::string> has(all.begin(), all.end());
    for (const std::string& line : lines)
        if (!has.count(line)) return false;
    return true;
}

// The boxes of the window the operator can type into now (a text box with a field editor, outside
// the grids, in sight).
std::vector<QLineEdit*> TypableTextBoxes(QWidget* window) {
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
        if (!FieldEditor::Of(line) || InsideGrid(line)) continue;
        if (!line->isVisible() || !line->isEnabled() || line->isReadOnly()) continue;
        // The typing part of a combo box or spin box has its own leave step.
        if (qobject_cast<QComboBox*>(line->parentWidget()) || qobject_cast<QAbstractSpinBox*>(line->parentWidget())) continue;
        boxes.push_back(line);
    }
    return boxes;
}

// The commands in sight: the window's own buttons, check boxes, radio buttons and lamps (not the
// parts of Qt's own controls: a tab bar's arrows, a calendar's page buttons).
std::vector<QAbstractButton*> Commands(QWidget* window) {
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->objectName().startsWith(QLatin1String("qt_"))) continue;
        bool inner = false;
        for (QWidget* w = b->parentWidget(); w && w != window; w = w->parentWidget())
            if (qobject_cast<QTabBar*>(w) || qobject_cast<QCalendarWidget*>(w)) inner = true;
        if (inner) continue;
        // Hang up lets the line go whatever a box holds (it uses no entry).
        if (b->objectName() == QLatin1String("hangUpButton")) continue;
        // A check box that only marks an item for a later command (the IH pages to send) acts on
        // nothing when pressed: it has no handler, and so no gate (every handler comes with one,
        // which the tree test holds the windows to).
        if (!b->findChild<QObject*>(QStringLiteral("rdsdeskCommandGate"), Qt::FindDirectChildrenOnly)) continue;
        out.push_back(b);
    }
    return out;
}

// Entries the box's rule takes or refuses, as inputs: whether the box takes one is what leaving it
// by Tab says.
std::vector<QString> Candidates(const fieldeditor::EditorRule& rule, bool refused) {
    const record::FieldRule& field = rule.Rule();
    std::vector<QString> out;
    const auto add = [&](const QString& entry) { AddEntry(out, rule, entry); };
    const auto number = [&](long v, int base) {
        QString text = QString::number(v, base).toUpper();
        add(text);
        if (field.width > text.size()) add(text.rightJustified(field.width, QLatin1Char('0')));
    };
    switch (field.kind) {
    case record::FieldKind::Number:
    case record::FieldKind::Hex: {
        const int base = field.kind == record::FieldKind::Hex ? 16 : 10;
        if (refused) {
            number(field.max + 1, base);
            if (field.min > 0) number(field.min - 1, base);
            if (base == 16 && field.width > 1) add(QStringLiteral("1"));
        } else {
            for (long v : {field.min + 1, field.max - 1, field.min + 2, field.max, field.min})
                if (v >= field.min && v <= field.max) number(v, base);
        }
        break;
    }
    default:
        if (refused) {
            add(QStringLiteral("999"));
            add(QStringLiteral("1"));
        } else {
            for (const char* t : {"A", "B", "1", "2", "88.1", "88.3", "12:30", "12:40"}) add(QString::fromLatin1(t));
        }
        break;
    }
    return out;
}

struct EveryCommandGated : WindowWalk {
    // The feature window the button opens, in front.
    FeatureWindow* openWindow(QPushButton* button) {
        FeatureWindow* f = WindowWalk::openWindow(button);
        if (f) front(f);
        return f;
    }

    // Gives the box the focus with a click and replaces its text with real keys.
    static void typeInto(QLineEdit* box, const QString& entry) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, entry);
        Settle();
    }
    // The box as the program shows it again (not an entry).
    static void restore(QLineEdit* box, const QString& shown) {
        box->setText(shown);
        box->setModified(false);
        ReleaseRefusedEntry(box);
    }

    // What one entry does when the box is left by Tab.
    struct Probe {
        QString entry;
        std::vector<std::string> said;   // the refusal, when refused
        std::vector<std::string> lines;  // the lines SAVE writes once the entry is taken
    };
    std::optional<Probe> probe(FeatureWindow* window, QLineEdit* box, const QString& entry, bool refused) {
        const QString shown = box->text();
        const std::string before = SavedBytes();
        typeInto(box, entry);
        if (box->text() != entry) {
            restore(box, shown);
            return std::nullopt;
        }
        clearRecorded();
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        const bool held = window->focusWidget() == box && box->text() == entry;
        Probe p{entry, messageTexts(), NewLines(before, SavedBytes())};
        restore(box, shown);
        if (refused) return held && p.said.size() == 1 && p.lines.empty() ? std::optional<Probe>(p) : std::nullopt;
        if (held || !p.said.empty() || p.lines.empty()) return std::nullopt;
        // Back to what the record held, for the command to find it changed.
        typeInto(box, shown);
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        restore(box, box->text());
        return p;
    }

    int commandsRefused = 0, commandsTaken = 0, boxesUsed = 0;

    // Every command in sight of the tab in front, with `box` holding a refused and a taken entry.
    void pressEveryCommand(FeatureWindow* window, QLineEdit* box, const std::optional<Probe>& refused,
                           const std::vector<Probe>& taken) {
        int turn = 0;
        for (QPointer<QAbstractButton> command : Commands(window)) {
            SCOPED_TRACE(window->objectName().toStdString() + " " + box->objectName().toStdString() + ", command " +
                         command->objectName().toStdString() + " \"" + command->text().toStdString() + "\"");
            if (!command || !command->isVisible() || !command->isEnabled()) continue;
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) break;
            const QString shown = box->text();
            // Refused: the command does not act. (Some boxes refuse no entry that can be typed: their
            // editor drops every key and paste the field does not take.)
            if (refused) {
                const std::string before = SavedBytes();
                const bool checked = command->isChecked();
                typeInto(box, refused->entry);
                ASSERT_EQ(box->text(), refused->entry);
                clearRecorded();
                command->click();
                Settle();
                ASSERT_TRUE(window->isVisible()) << "the window closed and took the entry with it";
                EXPECT_EQ(messageTexts(), refused->said);
                EXPECT_TRUE(coder.frames.empty());
                EXPECT_TRUE(port.written.empty());
                EXPECT_EQ(box->text(), refused->entry);
                EXPECT_EQ(window->focusWidget(), box);
                EXPECT_EQ(command->isChecked(), checked);
                EXPECT_TRUE(SavedBytes() == before) << "the refused press stored something";
                ++commandsRefused;
                restore(box, shown);
            }
            // Taken: the record holds the entry when the command acts.
            const Probe& entry = taken[std::size_t(turn++) % taken.size()];
            const std::string before = SavedBytes();
            if (HasLines(before, entry.lines)) continue;  // the record holds it already: nothing to see
            const bool checked = command->isChecked();
            typeInto(box, entry.entry);
            ASSERT_EQ(box->text(), entry.entry);
            clearRecorded();
            // When the command acts (its first byte goes out, or it ends without one): the box's
            // leave step has taken the entry (the box is no longer being edited) and stored it.
            std::optional<std::string> whenActing;
            bool takenWhenActing = false;
            const auto inner = port.onWrite;
            port.onWrite = [&, inner](const Bytes& bytes) {
                if (!whenActing) {
                    takenWhenActing = !box->isModified();
                    whenActing = SavedBytes();
                }
                inner(bytes);
            };
            command->click();
            port.onWrite = inner;
            if (!whenActing) {
                takenWhenActing = !box->isModified();
                whenActing = SavedBytes();
            }
            Settle();
            EXPECT_TRUE(takenWhenActing) << "\"" << entry.entry.toStdString() << "\" was still being typed when the command acted";
            EXPECT_FALSE(NewLines(before, *whenActing).empty())
                << "\"" << entry.entry.toStdString() << "\" was not in the record when the command acted: "
                << ::testing::PrintToString(entry.lines);
            for (const std::string& said : messageTexts())
                EXPECT_EQ(said.find('"' + entry.entry.toStdString() + '"'), std::string::npos) << said;
            ++commandsTaken;
            // A check box or lamp pressed back, for the next command.
            if (command && command->isCheckable() && command->isChecked() != checked && command->isEnabled() &&
                command->isVisible())
                command->click();
            Settle();
            if (!window->isVisible()) return;
            front(window);
        }
    }

    // Every tab of the window opened by `opens`.
    void walk(QPushButton* opens) {
        QPointer<FeatureWindow> window = openWindow(opens);
        ASSERT_TRUE(window) << opens->objectName().toStdString();
        auto* tabs = window->findChild<QTabWidget*>();
        const int pages = tabs ? tabs->count() : 1;
        for (int tab = 0; tab < pages && window; ++tab) {
            if (tabs) {
                if (!tabs->isTabEnabled(tab)) continue;
                tabs->setCurrentIndex(tab);
                Settle();
            }
            SCOPED_TRACE(window->objectName().toStdString() + " tab " + std::to_string(tab));
            // The first box that refuses an entry and takes others; else the first that takes some.
            QLineEdit* chosen = nullptr;
            std::optional<Probe> refused;
            std::vector<Probe> taken;
            for (QLineEdit* box : TypableTextBoxes(window)) {
                const fieldeditor::EditorRule rule = FieldEditor::Of(box)->Rule();
                std::optional<Probe> r;
                for (const QString& e : Candidates(rule, true))
                    if (!r) r = probe(window, box, e, true);
                std::vector<Probe> t;
                for (const QString& e : Candidates(rule, false))
                    if (t.size() < 2)
                        if (auto p = probe(window, box, e, false)) t.push_back(*p);
                if (t.empty() || (chosen && !r)) continue;
                chosen = box;
                refused = r;
                taken = t;
                if (r) break;
            }
            std::cout << "[   INFO   ] " << window->objectName().toStdString() << " tab " << tab << ": "
                      << (chosen ? chosen->objectName().toStdString() + (refused ? " (refuses and takes)" : " (takes)") : "no box") << ", "
                      << Commands(window).size() << " commands\n";
            if (chosen) {
                ++boxesUsed;
                pressEveryCommand(window, chosen, refused, taken);
            }
            if (HasFatalFailure()) return;
        }
        if (window) window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CloseFeatureWindows();
    }
};

TEST_F(EveryCommandGated, EveryCommandActsOnTheEntryTheBoxShowsOrNotAtAll) {
    config("RDS Setup", "Groups Enable", "On");
    config("RDS Setup", "EON Enable", "On");
    config("RDS Setup", "PSN Pages Enable", "Off");
    config("RDS Setup", "AF Method A", "On");
    // Twenty names: From PSN and To PSN take 0 to 19.
    coder.replyTo(Request(command::PsnCount, 0), Frame(command::PsnCount, 0, "14"));
    ClearWindowRegistry();
    RegisterAllWindows();
    reader = true;
    start();
    for (QPushButton* button : {main->connectionButton, main->taPtyMsButton, main->editGroupsButton, main->ctTpDiPiButton,
                                main->psnRtPinAfButton, main->eonLiButton, main->tdcIhButton}) {
        walk(button);
        if (HasFatalFailure()) return;
    }
    // SETUP's one box, the modem number, takes typing in modem mode.
    main.reset();
    ReleaseRecords();
    config("Serial Setup", "Modem", "On");
    profile::ClearCache();
    start();
    walk(main->setupButton);
    if (HasFatalFailure()) return;
    std::cout << "[   INFO   ] " << boxesUsed << " boxes, " << commandsRefused << " commands refused, " << commandsTaken
              << " taken\n";
    // The walk reached the windows' commands (a window that showed none would pass without a word).
    EXPECT_GE(boxesUsed, 8);
    EXPECT_GE(commandsRefused, 20);
    EXPECT_GE(commandsTaken, 50);
}

}  // namespace

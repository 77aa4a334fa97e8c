#include "windows/network/NetworkControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/RecordBase.h"
#include "windows/common/RefusedEntry.h"

QColor FlagColour(bool on) { return on ? QColor(0, 255, 0) : QColor(255, 0, 0); }

void PaintFlagBox(QCheckBox* box, bool on) {
    if (!box) return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, FlagColour(on));
    palette.setColor(QPalette::Button, FlagColour(on));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

QColor PaintedColour(const QCheckBox* box) { return box->palette().color(QPalette::Window); }

QCheckBox* NewFlagBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    // The box of a check box with room around its mark for the colour to show; it keeps this
    // size in any layout instead of growing into a bar across the window.
    const QSize mark = box->sizeHint();
    box->setFixedSize(mark.width() + mark.height() / 2, mark.height() + 4);
    PaintFlagBox(box, false);
    return box;
}

bool PaintByState(QCheckBox* box) {
    const bool on = box->isChecked();
    PaintFlagBox(box, on);
    return on;
}

void SetCheckValue(QCheckBox* box, bool on) {
    if (box && box->isChecked() != on) box->setChecked(on);
}

QPushButton* NewCommandButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

void LayOutTab(QWidget* tab, QLayout* fields, std::initializer_list<QPushButton*> buttons, QWidget* logos,
               TabFields room) {
    auto* column = new QVBoxLayout(tab);
    if (room == TabFields::Grow) {
        column->addLayout(fields, 1);
    } else {
        column->addLayout(fields);
        column->addStretch();
    }
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) row->addWidget(button);
    column->addLayout(row);
    column->addWidget(logos);
}

int KeyAsciiOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) return event->key() - Qt::Key_A + 1;
        return 0;
    }
    if (event->modifiers() & Qt::AltModifier) return 0;
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint()) return 0;
    const std::string ansi = ToAnsi(text);
    return ansi.empty() ? 0 : int(uint8_t(ansi[0]));
}

void SetBoxText(QLineEdit* box, const QString& text) {
    if (box && box->text() != text) box->setText(text);
}

// ---- control events ---------------------------------------------------------------------------

namespace {
// A lost-focus handler that puts the focus back or shows a box makes other controls lose the
// focus; their handlers must not answer that with messages of their own.
bool lostFocusRunning = false;

// The page of a tabbed dialog that holds the control; nullptr for a control on no tab.
QWidget* TabPageOf(const QWidget* control, QTabWidget** tabs) {
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* owner = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (owner && owner->indexOf(const_cast<QWidget*>(w)) >= 0) {
            *tabs = owner;
            return const_cast<QWidget*>(w);
        }
    }
    return nullptr;
}

// True when a control of a tab page goes out of sight while its window stays open and usable:
// the operator put another tab in front and so left the control.
bool GoingBehindTab(const QWidget* control) {
    const QWidget* window = control->window();
    QTabWidget* tabs = nullptr;
    return window->isVisible() && window->isEnabled() && TabPageOf(control, &tabs);
}
}  // namespace

namespace {
// True when `widget` is `control` or lies inside it, also inside a popup window it owns.
bool IsPartOf(const QWidget* widget, const QWidget* control) {
    for (; widget; widget = widget->parentWidget())
        if (widget == control) return true;
    return false;
}
}  // namespace

ControlEvents::ControlEvents(QWidget* control) : QObject(control) { control->installEventFilter(this); }

ControlEvents* ControlEvents::On(QWidget* control) {
    if (auto* existing = control->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new ControlEvents(control);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!keyPress) break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int original = KeyAsciiOf(key);
        if (original == 0) break;
        int code = original;
        keyPress(code);
        if (code == original) break;
        if (code != 0) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                if (code == 8)
                    box->backspace();
                else
                    box->insert(FromAnsi(std::string(1, char(code))));
            }
        }
        return true;
    }
    case QEvent::FocusIn:
        if (entered) entered();
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!lostFocus || lostFocusRunning || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // A window that disables itself for an exchange, or closes, takes the focus away from
        // its controls without the operator leaving one.
        auto* control = static_cast<QWidget*>(watched);
        if (!control->isEnabled()) break;
        // The focus going into the control's own popup (a combo box's list) does not leave it.
        if (QWidget* to = QApplication::focusWidget(); to != control && IsPartOf(to, control)) break;
        if (control->isVisible()) {
            runLostFocus();
        } else if (GoingBehindTab(control)) {
            // Once the tabs have changed, so that the handler can bring the control's tab back.
            QTimer::singleShot(0, this, [this, control] {
                if (control->window()->isVisible() && control->window()->isEnabled()) runLostFocus();
            });
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ControlEvents::runLostFocus() {
    if (!lostFocus || lostFocusRunning) return;
    lostFocusRunning = true;
    // The handler holds the box again when it refuses this entry too.
    ReleaseRefusedEntry(static_cast<QWidget*>(parent()));
    lostFocus();
    lostFocusRunning = false;
}

// ---- numbers ----------------------------------------------------------------------------------

double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false, point = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
        if (j > start) number += exponent;
    }
    // Not strtod: the GUI library adopts the desktop's locale, whose decimal mark may be ",".
    const auto v = record::ParseNumber(number);
    return v && std::isfinite(*v) ? *v : 0.0;
}

std::optional<int16_t> RoundToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return int16_t(r);
}

QString FormatFixed(double value, int intDigits, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // A hand-edited file can hold a frequency far beyond what the whole-number route below holds
    // exactly (or at all): such a value is shown in its exact decimal form, as the file has it.
    if (!(std::fabs(value) * scale < 1e15))
        return QString::fromStdString(record::FixedPicture(value, intDigits, decimals));
    double scaled = std::fabs(value) * scale;
    scaled = std::floor(scaled + 0.5);
    const bool negative = value < 0 && scaled > 0;
    const long long whole = (long long)(scaled / scale);
    const long long fraction = (long long)(scaled - double(whole) * scale + 0.5);
    QString text = QString::number(whole).rightJustified(intDigits, '0');
    if (decimals > 0) text += '.' + QString::number(fraction).rightJustified(decimals, '0');
    return negative ? '-' + text : text;
}

void ShowProgramMessage(const std::string& text) {
    ThePlatform().dialogs->messageBox(text, Folders::programName(), MessageIcon::None);
}

void ShowNotAllowed() { ShowProgramMessage("WARNING! Not Allowed."); }

void RefuseEntry(QWidget* box) {
    // A box left for another tab: its own tab comes back to the front.
    HoldRefusedEntry(box);
    ShowNotAllowed();
}

float EnteredFrequency(QLineEdit* box) {
    if (box->text().isEmpty()) {
        RefuseEntry(box);
        return 0.0f;
    }
    return float(LeadingNumber(ToAnsi(box->text())));
}

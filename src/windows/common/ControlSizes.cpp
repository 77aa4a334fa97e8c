#include "windows/common/ControlSizes.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

QFont FixedPitchFont(const QFont& like) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (like.pointSizeF() > 0)
        font.setPointSizeF(like.pointSizeF());
    else if (like.pixelSize() > 0)
        font.setPixelSize(like.pixelSize());
    return font;
}

int WidthForCharacters(const QLineEdit* box, int chars, QChar sample) {
    const QFontMetrics metrics(box->font());
    // What the box itself adds around its text: the style's frame and the text margins (the
    // same sum the box's own size hint makes), and the cursor's room at the end.
    const QMargins margins = box->textMargins();
    const int text = metrics.horizontalAdvance(QString(chars, sample)) + margins.left() + margins.right() + 4;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), box).width();
}

void FitToCharacters(QLineEdit* box, int chars, QChar sample) { box->setFixedWidth(WidthForCharacters(box, chars, sample)); }

void FitCaption(QPushButton* button) {
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin);
}

namespace {
// The width the closed list needs for entries first .. last (all entries when last < 0): the
// widest text with the room the style gives around it (frame, arrow).
int ComboWidthFor(const QComboBox* combo, int first, int last) {
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    if (last < 0) last = combo->count() - 1;
    for (int i = first; i <= last; ++i) widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QSize field(widest + 4, metrics.height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, combo).width();
}
}  // namespace

void ShowEntriesWhole(QComboBox* combo) {
    combo->setMinimumWidth(ComboWidthFor(combo, 0, -1));
    QAbstractItemModel* model = combo->model();
    // Entries come one by one: only the new ones are measured.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo, [combo](const QModelIndex&, int first, int last) {
        const int needed = ComboWidthFor(combo, first, last);
        if (needed > combo->minimumWidth()) combo->setMinimumWidth(needed);
    });
    const auto refit = [combo] { combo->setMinimumWidth(ComboWidthFor(combo, 0, -1)); };
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, combo, refit);
    QObject::connect(model, &QAbstractItemModel::modelReset, combo, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, combo, refit);
}

void KeepTitleWhole(QWidget* window) {
    QFont titleFont = window->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    // Room for the window manager's icon and buttons beside the caption.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + 100;
    // A minimum set here replaces the one the window's layout gives, so it keeps the layout's
    // height and is set only when the caption needs more width than the controls.
    const QSize controls = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (controls.width() < needed) window->setMinimumSize(needed, controls.height());
}

#include "windows/common/UnboundGrid.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <QTimer>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/RefusedEntry.h"

GridRowBuffer::GridRowBuffer(int rows, int columns)
    : rowCount_(rows), columns_(columns),
      values_(std::max(rows, 0), std::vector<QString>(std::max(columns, 0))),
      bookmarks_(std::max(rows, 0)) {}

void ReadUnboundRows(GridRowBuffer& buffer, const QString& startBookmark, bool readPriorRows,
                     int count, const std::function<void(int row, int index)>& fillRow) {
    const int step = readPriorRows ? -1 : 1;
    int index;
    if (!startBookmark.isEmpty())
        index = startBookmark.toInt() + step;
    else
        index = readPriorRows ? count - 1 : 0;
    int filled = 0;
    for (int row = 0; row < buffer.RowCount() && row < buffer.Capacity(); ++row) {
        if (index < 0 || index >= count) break;
        fillRow(row, index);
        buffer.SetBookmark(row, QString::number(index));
        index += step;
        ++filled;
    }
    buffer.SetRowCount(filled);
}

// ---------------------------------------------------------------------------------------------

class UnboundGridModel : public QAbstractTableModel {
public:
    UnboundGridModel(UnboundGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(grid_->rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return grid_->cellText(index.row(), index.column());
        if (index.column() == 0 && grid_->currentRowShown_ && index.row() == grid_->currentRowIndex()) {
            // The mark of the current row (ShowCurrentRow).
            if (role == Qt::BackgroundRole) return grid_->palette().brush(QPalette::Active, QPalette::Highlight);
            if (role == Qt::ForegroundRole) return grid_->palette().brush(QPalette::Active, QPalette::HighlightedText);
        }
        if (role == Qt::FontRole && grid_->fixedPitch_.count(index.column())) return FixedPitchFont(grid_->font());
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        grid_->editorCommitted(index.row(), index.column(), value.toString(), true);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_->editable_.count(index.column())) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < captions.size())
            return captions[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void resetAll() {
        beginResetModel();
        endResetModel();
    }
    void changedRows(int first, int last) {
        if (first > last || grid_->columns_ == 0) return;
        emit dataChanged(index(first, 0), index(last, grid_->columns_ - 1));
    }
    void changedCell(int row, int col) { emit dataChanged(index(row, col), index(row, col)); }

    QStringList captions;

private:
    UnboundGrid* grid_;
};

class UnboundGridDelegate : public QStyledItemDelegate {
public:
    UnboundGridDelegate(UnboundGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (grid_->fixedPitch_.count(index.column())) editor->setFont(FixedPitchFont(grid_->font()));
        editor->installEventFilter(grid_);
        if (const auto* rule = grid_->ColumnRule(index.column())) {
            QPointer<UnboundGrid> grid(grid_);
            const int row = index.row();
            fieldeditor::FieldEditor::On(editor, *rule, [grid, row] {
                if (!grid || row >= int(grid->bookmarks_.size())) return std::string();
                if (grid->ItemName) return grid->ItemName(grid->bookmarks_[row]);
                return ToAnsi(grid->cellText(row, 0));
            });
        }
        grid_->editor_ = editor;
        grid_->editorRow_ = index.row();
        grid_->editorCol_ = index.column();
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* le = static_cast<QLineEdit*>(editor);
        le->setText(index.data(Qt::EditRole).toString());
        le->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* le = static_cast<QLineEdit*>(editor);
        grid_->editorCommitted(index.row(), index.column(), le->text(), le->isModified());
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!grid_->buttons_.count(index.column())) return;
        QStyleOptionButton button;
        const int w = std::min(option.rect.height(), option.rect.width());
        button.rect = QRect(option.rect.right() - w + 1, option.rect.top(), w, option.rect.height());
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

private:
    UnboundGrid* grid_;
};

// ---------------------------------------------------------------------------------------------

UnboundGrid::UnboundGrid(QWidget* parent) : QTableView(parent), model_(new UnboundGridModel(this)) {
    setModel(model_);
    setItemDelegate(new UnboundGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Tab leaves the grid: passing over it with the keyboard moves no current row.
    setTabKeyNavigation(false);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &UnboundGrid::focusMoved);
}

// The focus leaves a grid that is being destroyed (QWidget's destructor clears it) after this
// part of the object is gone: the focus watch must end first.
UnboundGrid::~UnboundGrid() { disconnect(focusWatch_); }

void UnboundGrid::focusMoved(QWidget* old, QWidget* now) {
    if (leaving_ || pendingRow_ < 0 || !old || (old != this && !isAncestorOf(old))) return;
    // Into the grid's own editor, to another window (a message, the progress window), or away
    // from a grid that a command disabled: the row is not being left.
    if (!now || now == this || isAncestorOf(now) || now->window() != window() || !isEnabled()) return;
    if (isVisible()) {
        leaveRow();
    } else {
        // Another tab was put in front: once it is, the check can bring the grid's tab back.
        QTimer::singleShot(0, this, [this] {
            if (pendingRow_ >= 0 && window()->isVisible() && window()->isEnabled()) leaveRow();
        });
    }
}

void UnboundGrid::leaveRow() {
    leaving_ = true;
    CheckLeavingEntry(this, [this] { return CommitPending(); });
    leaving_ = false;
}

bool CommitFocusedGridRow(QWidget* window) {
    if (!window) return true;
    QWidget* focus = window->focusWidget();
    UnboundGrid* grid = nullptr;
    for (QWidget* w = focus; w && !grid; w = w->isWindow() ? nullptr : w->parentWidget())
        grid = qobject_cast<UnboundGrid*>(w);
    // A cell still being typed in is part of the row: a command started from it (a shortcut, a
    // button clicked without the focus moving) must not run on the values stored before.
    if (grid && (grid->HasPendingRow() || grid->EditingCell()) && grid->isEnabled() &&
        !CheckLeavingEntry(grid, [grid] { return grid->CommitPending(); }))
        return false;
    // A changed row whose grid lost the focus unseen (a tab changed while the window was not the
    // active one, after a row check refused the row on a key) still shows what the record does
    // not hold: it is judged now, once, as leaving it would judge it.
    for (UnboundGrid* other : window->findChildren<UnboundGrid*>())
        if (other != grid && other->HasPendingRow() && other->isEnabled() &&
            !CheckLeavingEntry(other, [other] { return other->CommitPending(); }))
            return false;
    return true;
}

void UnboundGrid::SetColumns(const QStringList& captions, const std::set<int>& editable,
                             const std::set<int>& buttons) {
    columns_ = int(captions.size());
    editable_ = editable;
    buttons_ = buttons;
    model_->captions = captions;
    pending_.assign(columns_, std::nullopt);
    pendingRow_ = -1;
    ReleaseRefusedEntry(this);
    rows_.clear();
    bookmarks_.clear();
    chosenRow_ = -1;
    model_->resetAll();
}

void UnboundGrid::SetColumnRule(int col, const fieldeditor::EditorRule& rule) {
    rules_.insert_or_assign(col, rule);
}

const fieldeditor::EditorRule* UnboundGrid::ColumnRule(int col) const {
    const auto it = rules_.find(col);
    return it == rules_.end() ? nullptr : &it->second;
}

void UnboundGrid::SetFixedPitchColumns(const std::set<int>& columns) {
    fixedPitch_ = columns;
    viewport()->update();
}

void UnboundGrid::FillWidth(int stretch) {
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(false);
    baseWidths_.clear();
    leastWidths_.clear();
    for (int col = 0; col < columns_; ++col) {
        if (col == stretch) {
            header->setSectionResizeMode(col, QHeaderView::Stretch);
            continue;
        }
        header->setSectionResizeMode(col, QHeaderView::Interactive);
        // The caption plus the header's own margins on both sides.
        const int caption = header->fontMetrics().horizontalAdvance(model_->captions.value(col)) +
                            4 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        if (columnWidth(col) < caption) setColumnWidth(col, caption);
        if (stretch == AllColumns) {
            baseWidths_.push_back(columnWidth(col));
            leastWidths_.push_back(caption);
        }
    }
    spreadColumns();
}

void UnboundGrid::spreadColumns() {
    if (baseWidths_.empty()) return;
    int total = 0;
    for (int w : baseWidths_) total += w;
    int least = 0;
    for (int w : leastWidths_) least += w;
    const int room = viewport()->width();
    // A grid narrower than its columns (a window made to fit a small screen) shrinks them, each
    // no narrower than its caption; narrower still, it scrolls.
    if (total <= 0 || room <= least) {
        for (int col = 0; col < int(baseWidths_.size()); ++col)
            setColumnWidth(col, room < total ? leastWidths_[col] : baseWidths_[col]);
        return;
    }
    // Each column its share of the room; the last one takes what rounding leaves.
    int used = 0;
    for (int col = 0; col < int(baseWidths_.size()); ++col) {
        const int share = int(int64_t(baseWidths_[col]) * room / total);
        const int w = col + 1 < int(baseWidths_.size()) ? std::max(share, leastWidths_[col])
                                                          : std::max(room - used, leastWidths_[col]);
        setColumnWidth(col, w);
        used += w;
    }
}

bool UnboundGrid::viewportEvent(QEvent* event) {
    // The room is the viewport's: it narrows when the vertical scroll bar comes.
    if (event->type() == QEvent::Resize) spreadColumns();
    return QTableView::viewportEvent(event);
}

QString UnboundGrid::cellText(int row, int col) const {
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= columns_) return {};
    if (row == pendingRow_ && pending_[col]) return *pending_[col];
    return rows_[row][col];
}

void UnboundGrid::setCellText(int row, int col, const QString& text) {
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= columns_) return;
    if (pendingRow_ >= 0 && pendingRow_ != row) writeRow(pendingRow_);
    if (pendingRow_ != row) {
        pending_.assign(columns_, std::nullopt);
        pendingRow_ = row;
    }
    pending_[col] = text;
    // Only this cell: repainting the whole row would also reload an open editor of another cell
    // of the row (and select its text), losing what is being typed there.
    model_->changedCell(row, col);
}

void UnboundGrid::editorCommitted(int row, int col, const QString& text, bool edited) {
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= columns_) return;
    const QString oldValue = cellText(row, col);
    // A changed row that is left is written first.
    if (pendingRow_ >= 0 && pendingRow_ != row) writeRow(pendingRow_);
    // An editor closed without the operator editing it changed nothing: the cell opened and
    // left (a double-click, Return) is no edit, so no check can hold the row for what the record
    // holds, a value of a hand-edited file included. Typing that ends on the text the cell
    // showed is an edit: checked and written like any other.
    if (!edited && text == oldValue) return;
    const bool rowWasPending = pendingRow_ == row;
    const std::optional<QString> columnBefore = rowWasPending ? pending_[col] : std::nullopt;
    setCellText(row, col, text);
    if (!BeforeColUpdate) return;
    const int savedContext = writingRow_;
    writingRow_ = row;
    bool cancel = false;
    BeforeColUpdate(col, oldValue, cancel);
    writingRow_ = savedContext;
    if (!cancel || pendingRow_ != row) return;
    // The cell is as it was: it is no changed column, and a row changed only by it is no
    // changed row.
    pending_[col] = columnBefore;
    if (!rowWasPending && std::none_of(pending_.begin(), pending_.end(), [](const auto& v) { return v.has_value(); }))
        pendingRow_ = -1;
    if (pendingRow_ < 0) ReleaseRefusedEntry(this);
    model_->changedCell(row, col);
}

bool UnboundGrid::writeRow(int row) {
    if (pendingRow_ != row || row < 0) return true;
    const int savedContext = writingRow_;
    writingRow_ = row;
    bool cancel = false;
    if (BeforeUpdate) BeforeUpdate(cancel);
    writingRow_ = savedContext;
    if (cancel) return false;
    GridWriteBuffer buffer(columns_);
    for (int c = 0; c < columns_; ++c)
        if (pending_[c]) buffer.SetValue(c, *pending_[c]);
    pendingRow_ = -1;
    pending_.assign(columns_, std::nullopt);
    ReleaseRefusedEntry(this);
    if (UnboundWriteData) UnboundWriteData(buffer, bookmarks_[row]);
    refetchRow(row);
    return true;
}

void UnboundGrid::fetchAll() {
    rows_.clear();
    bookmarks_.clear();
    if (!UnboundReadData || columns_ == 0) return;
    QString start;
    constexpr int chunk = 64;
    while (rows_.size() < 100000) {
        GridRowBuffer buffer(chunk, columns_);
        UnboundReadData(buffer, start, false);
        const int n = std::min(buffer.RowCount(), chunk);
        for (int r = 0; r < n; ++r) {
            std::vector<QString> row(columns_);
            for (int c = 0; c < columns_; ++c) row[c] = buffer.Value(r, c);
            rows_.push_back(std::move(row));
            bookmarks_.push_back(buffer.Bookmark(r));
        }
        if (n < chunk) break;
        start = buffer.Bookmark(n - 1);
    }
}

void UnboundGrid::refetchRow(int row) {
    if (!UnboundReadData || row < 0 || row >= int(rows_.size())) return;
    GridRowBuffer buffer(1, columns_);
    UnboundReadData(buffer, row == 0 ? QString() : bookmarks_[row - 1], false);
    if (buffer.RowCount() >= 1) {
        for (int c = 0; c < columns_; ++c) rows_[row][c] = buffer.Value(0, c);
        bookmarks_[row] = buffer.Bookmark(0);
    }
    model_->changedRows(row, row);
}

void UnboundGrid::ShowStoredRow(int index) {
    const QString bookmark = QString::number(index);
    int row = index >= 0 && index < int(bookmarks_.size()) && bookmarks_[index] == bookmark ? index : -1;
    for (int r = 0; row < 0 && r < int(bookmarks_.size()); ++r)
        if (bookmarks_[r] == bookmark) row = r;
    if (row < 0) return;
    if (editor_ && editorRow_ == row) {
        QLineEdit* editor = editor_.data();
        editor_ = nullptr;
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    if (pendingRow_ == row) {
        pendingRow_ = -1;
        pending_.assign(columns_, std::nullopt);
        ReleaseRefusedEntry(this);
    }
    refetchRow(row);
}

void UnboundGrid::commitEditor() {
    if (!editor_) return;
    QLineEdit* editor = editor_.data();
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
}

bool UnboundGrid::CommitPending() {
    commitEditor();
    if (pendingRow_ >= 0) return writeRow(pendingRow_);
    return true;
}

void UnboundGrid::Refresh() {
    CommitPending();
    pendingRow_ = -1;
    pending_.assign(columns_, std::nullopt);
    ReleaseRefusedEntry(this);
    const GridWalk walk(this);
    const int oldCount = int(rows_.size());
    fetchAll();
    const int count = int(rows_.size());
    moving_ = true;
    if (count != oldCount)
        model_->resetAll();
    else if (count > 0)
        model_->changedRows(0, count - 1);
    moving_ = false;
}

void UnboundGrid::beginWalk() {
    if (walks_++ > 0) return;
    walkFirst_ = firstVisibleIndex();
    walkCol_ = currentIndex().isValid() ? currentIndex().column() : 0;
}

void UnboundGrid::endWalk() {
    if (walks_ == 0 || --walks_ > 0) return;
    // What the walk showed last in a row goes to the record. A row the check refuses is the
    // operator's own edit when it is the chosen row (kept as typed); another one shows the
    // record's values again (a read stored them there before showing them).
    if (!CommitPending() && pendingRow_ != chosenRow_) AbandonRow();
    const int count = int(rows_.size());
    if (count == 0) {
        chosenRow_ = -1;
        viewport()->update();
        return;
    }
    // A grid that shows rows always has a current row: the one-row commands (Send One, Read) work
    // on it before any row was clicked; a list grown shorter keeps its last row.
    const bool firstReading = chosenRow_ < 0;
    const int row = std::clamp(chosenRow_, 0, count - 1);
    const int col = std::clamp(walkCol_, 0, std::max(columns_ - 1, 0));
    moving_ = true;
    if (currentIndex().row() != row || currentIndex().column() != col) setCurrentIndex(model_->index(row, col));
    moving_ = false;
    chosenRow_ = row;
    if (firstReading || walkFirst_ < 0)
        scrollTo(currentIndex());
    else
        verticalScrollBar()->setValue(std::min(walkFirst_, count - 1));
    viewport()->update();
}

GridWalk::GridWalk(UnboundGrid* grid) : grid_(grid) {
    if (grid_) grid_->beginWalk();
}

GridWalk::~GridWalk() {
    if (grid_) grid_->endWalk();
}

int UnboundGrid::RowTotal() const { return int(rows_.size()); }

int UnboundGrid::currentRowIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int UnboundGrid::firstVisibleIndex() const {
    if (rows_.empty()) return -1;
    const int r = rowAt(0);
    return r < 0 ? verticalScrollBar()->value() : r;
}

QString UnboundGrid::Bookmark() const {
    const int cur = writingRow_ >= 0 ? writingRow_ : currentRowIndex();
    return cur < 0 ? QString() : bookmarks_[cur];
}

int UnboundGrid::Row() const {
    const int cur = currentRowIndex();
    const int first = firstVisibleIndex();
    if (cur < 0 || first < 0) return -1;
    const int pos = cur - first;
    if (pos < 0 || pos >= VisibleRows()) return -1;
    return pos;
}

void UnboundGrid::SetRow(int row) {
    const int first = firstVisibleIndex();
    if (first < 0) return;
    const int target = first + row;
    if (target < 0 || target >= int(rows_.size())) return;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model_->index(target, col));
}

int UnboundGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void UnboundGrid::SetCol(int col) {
    if (col < 0 || col >= columns_) return;
    int row = currentRowIndex();
    if (row < 0) row = firstVisibleIndex();
    if (row < 0) return;
    // Another column of the same row: the rows in sight stay, also while the current row is
    // scrolled out of sight.
    const int first = verticalScrollBar()->value();
    setCurrentIndex(model_->index(row, col));
    verticalScrollBar()->setValue(first);
}

QString UnboundGrid::FirstRow() const {
    const int first = firstVisibleIndex();
    return first < 0 ? QString() : bookmarks_[first];
}

void UnboundGrid::SetFirstRow(const QString& bookmark) {
    if (bookmark.isEmpty() || rows_.empty()) return;
    for (int r = 0; r < int(bookmarks_.size()); ++r)
        if (bookmarks_[r] == bookmark) {
            verticalScrollBar()->setValue(r);
            return;
        }
}

int UnboundGrid::VisibleRows() const {
    const int first = firstVisibleIndex();
    if (first < 0) return 0;
    const int height = std::max(1, verticalHeader()->defaultSectionSize());
    int n = viewport()->height() / height;
    if (n < 1) n = 1;
    return std::min(n, int(rows_.size()) - first);
}

QString UnboundGrid::Text() const { return ColumnText(Col()); }

void UnboundGrid::SetText(const QString& text) { SetColumnText(Col(), text); }

QString UnboundGrid::ColumnText(int col) const {
    if (writingRow_ >= 0) return cellText(writingRow_, col);
    const int cur = currentRowIndex();
    if (editor_ && editorRow_ == cur && editorCol_ == col) return editor_->text();
    return cellText(cur, col);
}

void UnboundGrid::SetColumnText(int col, const QString& text) {
    if (writingRow_ >= 0) {
        if (col >= 0 && col < columns_) {
            pending_[col] = text;
            model_->changedRows(writingRow_, writingRow_);
        }
        return;
    }
    const int cur = currentRowIndex();
    if (editor_ && editorRow_ == cur && editorCol_ == col) {
        // A correction of the entry being typed: the editor stays edited.
        editor_->setText(text);
        editor_->setModified(true);
        return;
    }
    setCellText(cur, col, text);
}

int UnboundGrid::SelLength() const {
    if (editor_) return int(editor_->selectedText().size());
    // A current cell that is not being edited is selected as a whole: the key that begins an
    // edit replaces its text.
    return int(Text().size());
}

int UnboundGrid::ColumnWidth(int col) const { return columnWidth(col); }

void UnboundGrid::ShowCurrentRow(bool shown) {
    if (currentRowShown_ == shown) return;
    currentRowShown_ = shown;
    // A grid whose rows the window's commands do not act on now shows no selected cell either:
    // only the current grid shows a row as chosen.
    if (shown && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    else if (!shown)
        selectionModel()->clearSelection();
    viewport()->update();
}

QString UnboundGrid::ShownCurrentBookmark() const {
    const int cur = currentRowIndex();
    return currentRowShown_ && cur >= 0 ? bookmarks_[cur] : QString();
}

void UnboundGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);  // ends the cell edit (column check)
    // Outside a walk over the rows, the current row is the chosen one (also where the row check
    // puts the current row back).
    if (walks_ == 0 && current.isValid()) chosenRow_ = current.row();
    // The mark moves with the current row, also when the program moves it.
    if (previous.isValid() && previous.row() < int(rows_.size())) model_->changedCell(previous.row(), 0);
    if (current.isValid()) model_->changedCell(current.row(), 0);
    if (!currentRowShown_) selectionModel()->clearSelection();
    if (editor_ && previous.isValid() && (editorRow_ != current.row() || editorCol_ != current.column()))
        commitEditor();
    if (moving_) return;
    // The program walking over the rows (a Send All, a Read All) does not leave the operator's
    // changed row at every row it passes: the row is judged once, before a send or when the walk
    // ends (GridWalk), not once per row.
    if (walks_ == 0 && pendingRow_ >= 0 && (!current.isValid() || current.row() != pendingRow_)) {
        const int changedRow = pendingRow_;
        if (!writeRow(changedRow)) {
            // The row check kept the row: stay on it.
            moving_ = true;
            setCurrentIndex(model_->index(changedRow, previous.isValid() ? previous.column() : 0));
            moving_ = false;
            return;
        }
    }
    if (RowColChange && (current.row() != previous.row() || current.column() != previous.column()))
        RowColChange(previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1);
}

int UnboundGrid::keyAsciiOf(QKeyEvent* event) const {
    if (event->key() == Qt::Key_Backspace) return 8;
    if (IsNavigationKey(event)) return 0;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint()) return 0;
    const std::string ansi = ToAnsi(text);
    return ansi.empty() ? 0 : int(uint8_t(ansi[0]));
}

// Runs the key-press event; true when the key was dropped or replaced (handled here).
bool UnboundGrid::filterKey(QKeyEvent* event, QLineEdit* editor) {
    const int original = keyAsciiOf(event);
    if (original == 0 || !KeyPress) return false;
    int key = original;
    KeyPress(key);
    if (key == original) return false;
    if (key != 0 && editor) {
        if (key == 8)
            editor->backspace();
        else
            editor->insert(FromAnsi(std::string(1, char(key))));
    }
    return true;
}

bool UnboundGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == QAbstractItemView::AllEditTriggers || trigger == QAbstractItemView::NoEditTriggers ||
        trigger == QAbstractItemView::CurrentChanged)
        return QTableView::edit(index, trigger, event);
    if (!index.isValid() || !editable_.count(index.column()) || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    int key = 0;
    QKeyEvent* keyEvent = nullptr;
    if (event && event->type() == QEvent::KeyPress) {
        keyEvent = static_cast<QKeyEvent*>(event);
        key = keyAsciiOf(keyEvent);
        // A key whose character the field does not take begins no edit.
        const auto* rule = ColumnRule(index.column());
        if (rule && fieldeditor::RefusesKey(*rule, keyEvent)) {
            ThePlatform().dialogs->beep();
            return true;
        }
    }
    if (BeforeColEdit) {
        bool cancel = false;
        BeforeColEdit(index.column(), key, cancel);
        if (cancel) return keyEvent != nullptr;  // a refused key is swallowed
    }
    if (trigger == QAbstractItemView::AnyKeyPressed && keyEvent) {
        if (key != 0 && KeyPress) {
            int filtered = key;
            KeyPress(filtered);
            if (filtered == 0) return true;  // dropped: no edit begins
            if (filtered != key) {
                const bool opened = QTableView::edit(index, QAbstractItemView::EditKeyPressed, nullptr);
                if (opened && editor_) {
                    if (filtered == 8)
                        editor_->backspace();
                    else
                        editor_->insert(FromAnsi(std::string(1, char(filtered))));
                }
                return opened;
            }
        }
        openingKeyFiltered_ = true;
        const bool opened = QTableView::edit(index, trigger, event);
        openingKeyFiltered_ = false;
        return opened;
    }
    return QTableView::edit(index, trigger, event);
}

bool UnboundGrid::eventFilter(QObject* watched, QEvent* event) {
    if (editor_ && watched == editor_.data() && event->type() == QEvent::KeyPress && !openingKeyFiltered_) {
        if (filterKey(static_cast<QKeyEvent*>(event), editor_)) return true;
    }
    return QTableView::eventFilter(watched, event);
}

void UnboundGrid::AbandonRow() {
    if (editor_) {
        QLineEdit* editor = editor_.data();
        editor_ = nullptr;
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    if (pendingRow_ >= 0) {
        const int row = pendingRow_;
        pendingRow_ = -1;
        pending_.assign(columns_, std::nullopt);
        refetchRow(row);
    }
    ReleaseRefusedEntry(this);
}

void UnboundGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && pendingRow_ >= 0) {
        AbandonRow();
        return;
    }
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && buttons_.count(cur.column()) && state() != EditingState &&
        (event->key() == Qt::Key_Space || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) ||
         event->key() == Qt::Key_F4)) {
        if (ButtonClick) ButtonClick(cur.column());
        return;
    }
    // A control character typed on a cell of a field (Ctrl+I's TAB) types nothing: a beep says so.
    if (cur.isValid() && state() != EditingState && ColumnRule(cur.column()) && fieldeditor::IsControlCharacterKey(event)) {
        ThePlatform().dialogs->beep();
        return;
    }
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (cur.isValid() && choosers_.count(cur.column()) && state() != EditingState && OpenChooser &&
        (event->key() == Qt::Key_F2 || event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space ||
         event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)))) {
        OpenChooser(cur.column());
        return;
    }
    keyRefused_ = false;
    QTableView::keyPressEvent(event);
    // A key the row check refused is used up by the refusal: the view leaves a key that moved
    // nothing to the controls around it, where Ctrl+Page Down would put another tab in front and
    // have the same row judged a second time.
    if (keyRefused_) event->accept();
    keyRefused_ = false;
}

bool UnboundGrid::leaveEditedRowFor(const QModelIndex& pressed) {
    const int edited = editor_ ? editorRow_ : pendingRow_;
    if (!pressed.isValid() || edited < 0 || pressed.row() == edited) return true;
    // Left to the view, the press would make the clicked cell current and selected before the row
    // check runs: the clicked row would be marked while the refusal shows, and keep the selection
    // after the check put the current cell back.
    return CommitPending();
}

QModelIndex UnboundGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // An arrow key (Home, End, Page Up/Down) to another row checks the row being edited before the
    // move, as a press does: a refused row stays current and selected.
    if (leaveEditedRowFor(next)) return next;
    keyRefused_ = true;
    return currentIndex();
}

void UnboundGrid::dropClick() {
    // A modal message shown by the refusal may have taken the release already.
    droppingClick_ = QGuiApplication::mouseButtons() != Qt::NoButton;
}

void UnboundGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    droppingClick_ = false;
    if (!leaveEditedRowFor(indexAt(event->position().toPoint()))) return dropClick();
    QTableView::mouseDoubleClickEvent(event);
}

void UnboundGrid::mouseMoveEvent(QMouseEvent* event) {
    if (droppingClick_) return;
    QTableView::mouseMoveEvent(event);
}

void UnboundGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (droppingClick_) {
        droppingClick_ = false;
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void UnboundGrid::mousePressEvent(QMouseEvent* event) {
    droppingClick_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!leaveEditedRowFor(index)) return dropClick();
    QTableView::mousePressEvent(event);
    if (!index.isValid() || !buttons_.count(index.column()) || event->button() != Qt::LeftButton) return;
    if (currentIndex() != index) return;  // the row check kept another row current
    const QRect rect = visualRect(index);
    const int w = std::min(rect.height(), rect.width());
    if (event->position().toPoint().x() >= rect.right() - w + 1 && ButtonClick) ButtonClick(index.column());
}

void UnboundGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool own = editor == editor_;
    if (own) editor_ = nullptr;
    // Escape in the cell editor abandons the row's edit, not only the cell's.
    if (own && hint == QAbstractItemDelegate::RevertModelCache) {
        QTableView::closeEditor(editor, hint);
        AbandonRow();
        return;
    }
    // Tab (Shift+Tab) in the editor leaves the grid from this cell, as it does from a cell not
    // being edited: the cell is written and the focus goes on to the next (previous) control,
    // instead of the table's own move to the next cell.
    const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (own && tab) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void RefreshGridRow(UnboundGrid& grid) {
    const int row = grid.Row();
    const int other = row == 0 ? 1 : 0;
    if (row >= 0 && other < grid.VisibleRows()) {
        // Leaving the row runs the row check once; a refused row stays current and unwritten.
        grid.SetRow(other);
        grid.SetRow(row);
        return;
    }
    // No other visible row to move to (a single row, or the current row scrolled away).
    grid.CommitPending();
}

GridPosition GridPositionOf(const UnboundGrid* grid) { return {grid->FirstRow(), grid->Row()}; }

void RestoreGridPosition(UnboundGrid* grid, const GridPosition& position) {
    grid->SetFirstRow(position.first);
    if (position.row >= 0) grid->SetRow(position.row);
}

bool RowVisible(const UnboundGrid* grid, int index) {
    const QString first = grid->FirstRow();
    if (first.isEmpty()) return false;
    const int f = first.toInt();
    return f <= index && index < f + grid->VisibleRows();
}

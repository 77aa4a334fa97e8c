#pragma once
// A grid that holds no data of its own: every row it shows is fetched from a record through its
// unbound read event, and an edited row goes back through its unbound write event carrying only
// the columns the edit changed. The events and properties are those the feature windows are
// written against:
//   UnboundReadData  (row buffer, start bookmark, read prior rows)
//   UnboundWriteData (write buffer, write bookmark)
//   BeforeColEdit    (column, key code that begins the edit or 0, cancel)
//   KeyPress         (key code, may be set to 0 to drop the key) - sees every typed key, also
//                    the one that opens the cell editor
//   BeforeColUpdate  (column, old value, cancel) - may correct the cell through SetColumnText;
//                    cancel puts the old value back
//   BeforeUpdate     (cancel) - row check before a changed row is written; may correct cells;
//                    cancel keeps the row current and unwritten
//   ButtonClick      (column) - a button cell was pressed
//   RowColChange     (last row, last column)
// Properties: Bookmark, Row, Col, FirstRow, VisibleRows, Text, ColumnText, SelLength, Refresh.
// A row's bookmark is the record index as decimal text.
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "records/RecordBase.h"
#include "windows/common/FieldEditor.h"

class UnboundGridModel;

// The rows the grid asks for in one read event.
class GridRowBuffer {
public:
    GridRowBuffer(int rows, int columns);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows) { rowCount_ = rows; }
    int ColumnCount() const { return columns_; }
    QString Value(int row, int col) const { return values_[row][col]; }
    void SetValue(int row, int col, const QString& text) { values_[row][col] = text; }
    QString Bookmark(int row) const { return bookmarks_[row]; }
    void SetBookmark(int row, const QString& bookmark) { bookmarks_[row] = bookmark; }
    int Capacity() const { return int(values_.size()); }

private:
    int rowCount_;
    int columns_;
    std::vector<std::vector<QString>> values_;
    std::vector<QString> bookmarks_;
};

// The changed columns of one row, handed to the write event: a column that was not changed
// has no value.
class GridWriteBuffer {
public:
    explicit GridWriteBuffer(int columns) : values_(columns) {}
    int ColumnCount() const { return int(values_.size()); }
    bool HasValue(int col) const { return col >= 0 && col < ColumnCount() && values_[col].has_value(); }
    QString Value(int col) const { return HasValue(col) ? *values_[col] : QString(); }
    void SetValue(int col, const QString& text) { values_[col] = text; }

private:
    std::vector<std::optional<QString>> values_;
};

// The read event's usual body, written once: walks the record indices from the start bookmark in
// the asked direction, fills rows through `fillRow(row, index)` until the buffer is full or the
// index leaves 0 .. count - 1, sets each row's bookmark and the number of rows filled.
void ReadUnboundRows(GridRowBuffer& buffer, const QString& startBookmark, bool readPriorRows,
                     int count, const std::function<void(int row, int index)>& fillRow);

class UnboundGrid : public QTableView {
    Q_OBJECT
public:
    explicit UnboundGrid(QWidget* parent = nullptr);
    ~UnboundGrid() override;

    // Column layout: captions (column 0 is the read-only row label), which columns take typing,
    // which are button cells.
    void SetColumns(const QStringList& captions, const std::set<int>& editable,
                    const std::set<int>& buttons = {});

    // A column whose cells hold a field: its cell editor is the field's editor
    // (fieldeditor::FieldEditor: every change of its text judged by the rule, refusals naming the
    // row by its label cell, "RT 04"), and a key that opens the editor with a character the field
    // does not take is dropped with a beep before any edit begins.
    void SetColumnRule(int col, const fieldeditor::EditorRule& rule);
    // The rule of a column; nullptr for a column without one.
    const fieldeditor::EditorRule* ColumnRule(int col) const;
    // How the refusals of the column editors name a row's item, from its bookmark ("Plan 004");
    // unset: by the row's label cell.
    std::function<std::string(const QString& bookmark)> ItemName;
    // The rows' items named as their record names them (a grid whose label cell holds the number
    // alone: "TDC sub-channel 03" for the row labelled "03").
    void NameItemsAs(const record::ItemNames& names) {
        ItemName = [names](const QString& bookmark) { return names(bookmark.toLong()); };
    }

    // Columns that show names as a receiver shows them, in the fixed-pitch font (cells and their
    // editor).
    void SetFixedPitchColumns(const std::set<int>& columns);
    // The columns fill the grid's width: `stretch` takes the room the others leave; the others
    // keep their widths but are at least as wide as their captions. With `AllColumns` every
    // column grows in proportion to the width it has now.
    static constexpr int AllColumns = -1;
    void FillWidth(int stretch);

    // Events (set by the window that owns the grid).
    std::function<void(GridRowBuffer&, const QString& startBookmark, bool readPriorRows)> UnboundReadData;
    std::function<void(const GridWriteBuffer&, const QString& writeBookmark)> UnboundWriteData;
    std::function<void(int col, int keyAscii, bool& cancel)> BeforeColEdit;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int col, const QString& oldValue, bool& cancel)> BeforeColUpdate;
    std::function<void(bool& cancel)> BeforeUpdate;
    std::function<void(int col)> ButtonClick;
    std::function<void(int lastRow, int lastCol)> RowColChange;
    // A column whose cells are chosen in a list laid over the cell, not typed: the keys that
    // open a list (F2, F4, Alt+Down, Space, Enter) on such a current cell ask the window to open
    // its chooser.
    void SetChooserColumns(const std::set<int>& columns) { choosers_ = columns; }
    std::function<void(int col)> OpenChooser;

    // Properties.
    QString Bookmark() const;            // bookmark of the current row; empty when none
    int Row() const;                     // current row among the visible rows; -1 when not shown
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);
    QString FirstRow() const;            // bookmark of the first visible row; empty when no row
    void SetFirstRow(const QString& bookmark);
    int VisibleRows() const;
    QString Text() const;                // the current cell's text (the editor's while editing)
    void SetText(const QString& text);
    QString ColumnText(int col) const;   // a column of the current row (of the row being written
                                         // while the row check runs)
    void SetColumnText(int col, const QString& text);
    // While the row check runs: true when the edit changed column `col` of the row being written
    // (typed into, or given by a chooser), false for a cell still showing what the record holds.
    bool ColumnEdited(int col) const {
        return pendingRow_ >= 0 && col >= 0 && col < int(pending_.size()) && pending_[std::size_t(col)].has_value();
    }
    int SelLength() const;               // selection length in the cell being edited
    int ColumnWidth(int col) const;
    // Writes a pending edit back, then reads the rows again from the record, keeping the chosen
    // row current (below) and the first visible row. A grid that shows rows but has no chosen row
    // yet (its first reading) makes its first row the chosen one.
    void Refresh();
    // The row the operator chose: the current row as the operator's clicks and keys leave it (or
    // the program, picking a row outside a walk). A walk over the rows (GridWalk) makes other rows
    // current for its work and does not change it. -1 while the grid shows no row.
    int ChosenRow() const { return chosenRow_; }
    // Number of rows the grid holds (the record's list size at the last read).
    int RowTotal() const;
    // True while a changed row waits to be written.
    bool HasPendingRow() const { return pendingRow_ >= 0; }
    // True while a cell editor is open (what it holds is no changed row yet).
    bool EditingCell() const { return editor_ != nullptr; }

    // After a read from the coder: the row of the record item `index` shows what the record holds
    // now, as the grid's own reading shows it. The row is no changed row: the values were judged
    // by the reply's rules when the record took them, so no row check (which judges typing) runs
    // on them and no column goes back to the record. An edit of that row not yet written, and its
    // open cell editor, give way to the values read. Nothing happens for an index without a row.
    void ShowStoredRow(int index);

    // Ends the cell edit (through the column check) and writes a changed row (through the row
    // check); false when the row check cancelled.
    bool CommitPending();

    // Leaving the grid for another control of its window is leaving its changed row: the row
    // check runs, and a row it refuses keeps the focus in the grid on that row, the click that
    // moved the focus away does not go through, and no command of the window runs until the row
    // is put right (RefusedEntry.h). A click (or an arrow key) on another row of the grid leaves
    // the changed row the same way, before the view moves anything: a row the check refuses keeps
    // the current cell, its selection and the mark, also while the refusal's message shows, and
    // the click (or the key) goes no further. The row stays a changed row: whatever leaves it
    // next (another row, another control, another tab, a command, the close box) judges it again.
    //
    // The keyboard: the arrow keys (and Home, End, Page Up and Page Down) move from cell to cell;
    // Tab and Shift+Tab leave the grid from its current cell, also from a cell being edited
    // (which is written), for the next or previous control of the window. So the focus passes
    // over a grid without moving its current row, which stays the row the operator clicked or
    // moved to, the one Send One and Read act on. Escape while a row is being edited abandons
    // the row's edit: the row shows again what the record holds, nothing is written, and a row
    // the check refused lets the focus go.

    // The current row's label cell (column 0) is drawn in the selection colours whether the grid
    // has the focus or not, so that the operator sees which row the one-row commands act on.
    // Hidden while the window's commands act on another grid (CurrentItem.h).
    void ShowCurrentRow(bool shown);
    bool CurrentRowShown() const { return currentRowShown_; }
    // The bookmark of the row drawn as current; empty when none is.
    QString ShownCurrentBookmark() const;

    // The row's edit is abandoned (Escape): the open cell editor closes without writing, the
    // changed row is not written and shows the record's values again.
    void AbandonRow();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class GridWalk;
    int chosenRow_ = -1;
    int walks_ = 0;
    int walkFirst_ = -1;
    int walkCol_ = 0;
    void beginWalk();
    void endWalk();
    void focusMoved(QWidget* old, QWidget* now);
    void leaveRow();
    bool leaving_ = false;
    // A press or a key that moves to another row than the one being edited: that row's check runs
    // first, before the view moves its current cell or its selection; false when the check
    // refused the row.
    bool leaveEditedRowFor(const QModelIndex& pressed);
    // The press the row check refused goes no further, nor what follows it until the button is up.
    bool droppingClick_ = false;
    // The key being handled tried to leave the changed row and the row check refused it.
    bool keyRefused_ = false;
    void dropClick();
    bool currentRowShown_ = true;
    friend class UnboundGridModel;
    friend class UnboundGridDelegate;
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    // The cell editor's text goes to the cell; `edited`: the operator typed into the editor
    // (or a handler corrected it) since it opened.
    void editorCommitted(int row, int col, const QString& text, bool edited);
    bool writeRow(int row);
    void fetchAll();
    void refetchRow(int row);
    int currentRowIndex() const;
    int firstVisibleIndex() const;
    int keyAsciiOf(QKeyEvent* event) const;
    bool filterKey(QKeyEvent* event, QLineEdit* editor);
    void commitEditor();

    UnboundGridModel* model_;
    int columns_ = 0;
    std::set<int> editable_;
    std::set<int> buttons_;
    std::set<int> fixedPitch_;
    std::map<int, fieldeditor::EditorRule> rules_;
    std::vector<int> baseWidths_;  // the widths the columns grow from (all-columns fill)
    std::vector<int> leastWidths_;  // the least each column shrinks to: its caption whole
    void spreadColumns();
    std::set<int> choosers_;
    QMetaObject::Connection focusWatch_;
    std::vector<std::vector<QString>> rows_;
    std::vector<QString> bookmarks_;
    int pendingRow_ = -1;
    std::vector<std::optional<QString>> pending_;
    int writingRow_ = -1;
    QPointer<QLineEdit> editor_;  // the open cell editor; cleared when it goes away
    int editorRow_ = -1, editorCol_ = -1;
    bool moving_ = false;
    bool openingKeyFiltered_ = false;
};

// The program walking over a grid's rows for its own work (Read All and Send All show each item
// in its row, a reload reads every row again): Qt's current index then moves from row to row,
// which is no choice of the operator's, nor a leaving of the operator's changed row: no row check
// runs for the rows it passes. While a walk lasts, the grid's chosen row stays as it was;
// when the outermost walk ends, the row the walk left changed is written (or, refused by the row
// check, shows the record again), the chosen row is current again with the column it had, and the
// first visible row is the one the walk found.
class GridWalk {
public:
    explicit GridWalk(UnboundGrid* grid);
    ~GridWalk();
    GridWalk(const GridWalk&) = delete;
    GridWalk& operator=(const GridWalk&) = delete;

private:
    QPointer<UnboundGrid> grid_;
};

// Before a command that sends, and before a switch of what the window shows: the grid that has the
// window's focus writes its changed row through the row check, and so does any other grid of the
// window that holds a changed row (one whose focus went elsewhere unseen, while the window was not
// the active one). False when the check refused a row: the grid keeps it and the focus (as when
// the grid is left), said once, and the command must not run on the values stored before.
bool CommitFocusedGridRow(QWidget* window);

// True when the grid shows the row of record `index` (FirstRow <= index < FirstRow + VisibleRows);
// false while it shows no row.
bool RowVisible(const UnboundGrid* grid, int index);

// Where a grid stands: the bookmark of its first visible row and the current row's position among
// the visible rows (-1 when none). A list command keeps it and puts the grid back afterwards.
struct GridPosition {
    QString first;
    int row = -1;
};
GridPosition GridPositionOf(const UnboundGrid* grid);
// The same first visible row again and, when there was one, the current row at the same position.
void RestoreGridPosition(UnboundGrid* grid, const GridPosition& position);

// Makes the grid write a pending edit of its current row: moves the current row away and back
// (to row 1 when it is row 0, else to row 0), leaving the same row current.
void RefreshGridRow(UnboundGrid& grid);

/*
 * Holds a flat list of captions with a second text per row, and shows it in a tree view whose rows
 * a separate painter draws. Changes to rows go through the model's nested update bracket, which
 * turns a whole batch into one reset. That reset is what makes the view put its column widths back
 * and drop the painter's cached layouts. Callers filling a list should therefore open an update
 * first, add columns and rows, and close it before selecting or scrolling.
 */
#include "ResultsList.h"
#include "RowPainter.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace Termario {

int TResultsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children; the tree view would otherwise look for a
    // nested level.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_rows.size())
        return {};
    const TRow& row = m_rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() == 0 ? row.caption : row.subItem;
    // Assistive technology reads the current cell, which is always the row's first: that cell
    // speaks for the whole row; the translation's own cell reads just the translation.
    if (role == Qt::AccessibleTextRole) {
        if (index.column() != 0)
            return row.subItem;
        // The dash is added only when there is a second text, so a row without one is read as its
        // bare caption.
        return row.subItem.isEmpty() ? row.caption : row.caption + QStringLiteral(" – ") + row.subItem;
    }
    return {};
}

Qt::ItemFlags TResultsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0
        && section < m_columnNames.size())
        return m_columnNames[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TResultsModel::SetColumnNames(const QStringList& names)
{
    if (names == m_columnNames)
        return;
    m_columnNames = names;
    // Inside an update no signal is needed, since the closing reset makes views read the headers
    // again. Without columns the range would be 0 to -1, which is not valid.
    if (m_columns > 0 && m_updateDepth == 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void TResultsModel::BeginUpdate()
{
    // Only the outermost call opens the reset; nested calls just raise the depth. Each call needs
    // its own EndUpdate, or the model stays in reset and views are not told of the new rows.
    if (m_updateDepth++ == 0 && !m_resetOpen) {
        beginResetModel();
        m_resetOpen = true;
    }
}

void TResultsModel::EndUpdate()
{
    // A surplus call at depth 0 is ignored. The flag is cleared before endResetModel because slots
    // run inside that call, and an update begun there must be able to open a reset of its own.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_resetOpen) {
        m_resetOpen = false;
        endResetModel();
    }
}

void TResultsModel::ClearRows()
{
    BeginUpdate();
    m_rows.clear();
    EndUpdate();
}

void TResultsModel::ClearColumns()
{
    BeginUpdate();
    m_columns = 0;
    EndUpdate();
}

int TResultsModel::AddRow(const QString& caption)
{
    // Outside an update this is a complete reset per row, which also loses the selection; within
    // one it only changes the depth from 1 to 2 and back.
    BeginUpdate();
    m_rows.push_back({caption, QString()});
    EndUpdate();
    return static_cast<int>(m_rows.size()) - 1;
}

void TResultsModel::SetSubItem(int row, const QString& text)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    BeginUpdate();
    m_rows[static_cast<size_t>(row)].subItem = text;
    EndUpdate();
}

void TResultsModel::AddColumn()
{
    // During an open reset a column insertion must not be announced as well, so the count alone
    // changes and the reset reports it.
    if (m_updateDepth > 0) {
        ++m_columns;
        return;
    }
    beginInsertColumns(QModelIndex(), m_columns, m_columns);
    ++m_columns;
    endInsertColumns();
}

TResultsView::TResultsView(QWidget* parent)
    : QTreeView(parent), m_model(new TResultsModel(this)), m_painter(new TRowPainter(this))
{
    // The model has to be set before the connections below, so that the header handles a reset
    // ahead of this view's own slots. Model and painter are children of the view and are destroyed
    // with it.
    setModel(m_model);
    setItemDelegate(m_painter);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the tree measure one row and use its height for the whole list, so rows must not differ
    // in height.
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setAllColumnsShowFocus(true);
    setDragEnabled(false); // dragging a term out is handled by the window
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    header()->setStretchLastSection(false);
    // Fixed stops the user from dragging column borders; resizeSection still works from code.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    viewport()->setMouseTracking(true);
    // The skin draws the list opaque, border included: filled, the list is known to cover what
    // lies under it, which then is not drawn again with every repaint of the list.
    setAutoFillBackground(true);
    // After the header's own reset, which gives every column the default width.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TResultsView::ApplyColumnWidths);
    // No layout outlives its listing: the rows' texts and places change with any of these.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TResultsView::ForgetLayouts);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TResultsView::ForgetLayouts);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TResultsView::ForgetLayouts);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &TResultsView::ForgetLayouts);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &TResultsView::ForgetLayouts);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TResultsView::ForgetLayouts);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &TResultsView::ForgetLayouts);
}

void TResultsView::ForgetLayouts()
{
    m_painter->Forget();
}

// Only the rows on screen keep their layouts.
void TResultsView::paintEvent(QPaintEvent* event)
{
    const QModelIndex first = indexAt(QPoint(0, 0));
    if (!first.isValid()) {
        m_painter->Forget();
    } else {
        // No row at the bottom edge means the list ends above it, so the last row is taken: five
        // rows in a taller viewport keep 0 to 4.
        const QModelIndex last = indexAt(QPoint(0, viewport()->height() - 1));
        m_painter->KeepRows(first.row(), last.isValid() ? last.row() : m_model->Rows() - 1);
    }
    QTreeView::paintEvent(event);
}

void TResultsView::changeEvent(QEvent* event)
{
    // These changes alter how text is laid out without any signal from the model, so the layouts
    // are dropped here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::PaletteChange)
        m_painter->Forget(true);
    QTreeView::changeEvent(event);
}

void TResultsView::AddColumn(int width)
{
    // The new column's index is the present count, so after ClearColumns numbering restarts at 0
    // and old widths are overwritten. The width is stored before the model changes because
    // ApplyColumnWidths may need it at the next reset.
    const size_t column = static_cast<size_t>(m_model->Columns());
    if (m_columnWidths.size() <= column)
        m_columnWidths.resize(column + 1);
    m_columnWidths[column] = width;
    m_model->AddColumn();
    // While an update is open the header does not know the new section yet; the reset that ends
    // the update applies the width instead.
    if (!m_model->Updating())
        header()->resizeSection(static_cast<int>(column), width);
}

void TResultsView::ApplyColumnWidths()
{
    // Both bounds are needed, as stored widths can outnumber the columns once these have been
    // cleared.
    for (int column = 0; column < m_model->Columns() && static_cast<size_t>(column) < m_columnWidths.size(); ++column)
        header()->resizeSection(column, m_columnWidths[static_cast<size_t>(column)]);
}

int TResultsView::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TResultsView::SelectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Moves the current cell and the selection together, which keeps keyboard focus on the
    // selected row. It does not scroll by request; callers use MakeVisible for that.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TResultsView::MakeVisible(int row, bool partialOK)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    scrollTo(m_model->index(row, 0), partialOK ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtTop);
}

int TResultsView::RowsPerPage() const
{
    // The size hint is -1 when there is no row to measure, so the minimum of 1 prevents a division
    // by zero or a negative page. A partly visible row is not counted: 205 pixels at 20 each give
    // 10.
    const int rowHeight = qMax(1, sizeHintForRow(0));
    return qMax(1, viewport()->height() / rowHeight);
}

void TResultsView::MoveSelection(int delta)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const int current = SelectedRow();
    // With nothing selected, counting starts from row 0, so a delta of 1 selects row 1. Moves past
    // either end stop there: from row 8 of 10, a delta of 5 gives 9.
    const int target = qBound(0, (current < 0 ? 0 : current) + delta, rows - 1);
    SelectRow(target);
    MakeVisible(target, true);
}

} // namespace Termario

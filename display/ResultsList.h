// The results list: a two-column report view (term | translation) over a model that holds one
// row per listed entry. A listing replaces everything between BeginUpdate and EndUpdate (its
// rows and, when they come with them, its columns), so the view is refreshed once however many
// rows come in.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <vector>

namespace Termario {

class TRowPainter;

class TResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void BeginUpdate();
    void EndUpdate();
    // BeginUpdate for a scope: every return ends it.
    class TUpdate {
    public:
        explicit TUpdate(TResultsModel& model) : m_model(model) { m_model.BeginUpdate(); }
        ~TUpdate() { m_model.EndUpdate(); }
        TUpdate(const TUpdate&) = delete;
        TUpdate& operator=(const TUpdate&) = delete;

    private:
        TResultsModel& m_model;
    };
    bool Updating() const { return m_updateDepth > 0; }
    void ClearRows();
    void ClearColumns();
    int AddRow(const QString& caption); // returns the row's number
    void SetSubItem(int row, const QString& text);
    void AddColumn();
    // The headers are never shown; assistive technology reads them as the columns' names.
    void SetColumnNames(const QStringList& names);

    const QString& Caption(int row) const { return m_rows[static_cast<size_t>(row)].caption; }
    const QString& SubItem(int row) const { return m_rows[static_cast<size_t>(row)].subItem; }
    int Rows() const { return static_cast<int>(m_rows.size()); }
    int Columns() const { return m_columns; }

private:
    struct TRow {
        QString caption, subItem;
    };
    std::vector<TRow> m_rows;
    QStringList m_columnNames;
    int m_columns = 0;
    int m_updateDepth = 0;
    bool m_resetOpen = false;
};

class TResultsView : public QTreeView {
    Q_OBJECT
public:
    explicit TResultsView(QWidget* parent = nullptr);

    TResultsModel* Model() const { return m_model; }
    // Inside the model's update the column reaches the view with the rows, its width once the
    // update is over.
    void AddColumn(int width);
    int SelectedRow() const; // -1 when none
    void SelectRow(int row);
    void MakeVisible(int row, bool partialOK);
    int RowCount() const { return m_model->Rows(); }

    // Keyboard moves of the selection, for the search box that keeps the focus.
    void MoveSelection(int delta);
    int RowsPerPage() const;

    // The cells' painter, which keeps the layouts of the rows on screen.
    TRowPainter* RowPainter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyColumnWidths();
    void ForgetLayouts();

    TResultsModel* m_model;
    TRowPainter* m_painter;
    std::vector<int> m_columnWidths; // by column, as last added
};

} // namespace Termario

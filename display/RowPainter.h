// The results list's cells, drawn as Qt's own item painting draws them under the skin (the same
// background, text colour, position and elision), but with each cell's text laid out once: Qt
// shapes a cell's text five or six times a repaint (its size for the text rectangle, the
// elision, the drawing). A cell's layout is kept while its row is on screen, so that a repaint
// for a new selection or an exposure draws again without laying out; the view drops the layouts
// of rows that scroll away, and all of them when the listing is replaced.
//
// Where a cell needs what the quick drawing does not do (the focus frame, a text of several
// lines, right-to-left text, another font for some of its characters, an icon or a check box), it
// is drawn by Qt's own painting.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace Termario {

class TRowPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~TRowPainter() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Every layout dropped (a new listing). With the style's places too (a new font or style).
    void Forget(bool placesToo = false);
    // The layouts of rows outside [first, last] dropped.
    void KeepRows(int first, int last);
    // The texts of the cells whose layouts are kept, by row then column.
    QStringList KeptTexts() const;

private:
    // Where the style puts a cell's text, for one cell size, state and font: the rectangle left
    // for the text (inside the item's padding), relative to the cell, and the text's margins.
    struct TGeometry {
        QSize cell;
        QFont font;
        int state = 0;
        bool showDecorationSelected = false;
        Qt::Alignment alignment;
        QRect display;
        int layoutMargin = 0; // the margin the style's text rectangle leaves on each side
        int drawMargin = 0;   // the margin its drawing removes from that rectangle
        bool Same(const TGeometry& other) const;
    };
    struct TCell {
        int row = 0;
        int column = 0;
        QString text;
        TGeometry geometry;
        Qt::TextElideMode elideMode = Qt::ElideNone;
        bool stock = false; // drawn by Qt's own painting
        QPointF position;   // of the layout, relative to the cell
        QTextLayout layout;
    };

    const TGeometry& Geometry(const QStyleOptionViewItem& option, const QWidget* widget) const;
    bool LayOut(TCell& cell, const QStyleOptionViewItem& option) const;

    mutable std::vector<TGeometry> m_geometries;
    mutable std::vector<std::unique_ptr<TCell>> m_cells;
};

} // namespace Termario

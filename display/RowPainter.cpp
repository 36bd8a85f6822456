#include "RowPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace Termario {

namespace {

// Cell sizes, states and fonts seen: a few for a list (selected or not, active or not, under the
// pointer or not); more only when the columns or the font change.
constexpr size_t kMaxGeometries = 32;

QTextOption TextOption(const QStyleOptionViewItem& option)
{
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    return textOption;
}

// One line, at the top left of the layout, as the style lays a cell's text out.
QTextLine LayOutLine(QTextLayout& layout, const QStyleOptionViewItem& option, qreal width)
{
    layout.setTextOption(TextOption(option));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    return line;
}

} // namespace

TRowPainter::~TRowPainter() = default;

bool TRowPainter::TGeometry::Same(const TGeometry& other) const
{
    return cell == other.cell && showDecorationSelected == other.showDecorationSelected && alignment == other.alignment
        && display == other.display && layoutMargin == other.layoutMargin && drawMargin == other.drawMargin
        && font == other.font;
}

void TRowPainter::Forget(bool placesToo)
{
    m_cells.clear();
    if (placesToo)
        m_geometries.clear();
}

void TRowPainter::KeepRows(int first, int last)
{
    std::erase_if(m_cells,
                  [first, last](const std::unique_ptr<TCell>& cell) { return cell->row < first || cell->row > last; });
}

QStringList TRowPainter::KeptTexts() const
{
    std::vector<const TCell*> cells;
    for (const auto& cell : m_cells)
        cells.push_back(cell.get());
    std::sort(cells.begin(), cells.end(), [](const TCell* a, const TCell* b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    QStringList texts;
    for (const TCell* cell : cells)
        texts << cell->text;
    return texts;
}

// The style is asked once where the text of a cell of this size goes: the rectangle it leaves
// for the text whatever the text (the item's padding removed), and the margins it keeps.
const TRowPainter::TGeometry& TRowPainter::Geometry(const QStyleOptionViewItem& option, const QWidget* widget) const
{
    const int state = static_cast<int>(option.state);
    for (const TGeometry& g : m_geometries)
        if (g.cell == option.rect.size() && g.state == state
            && g.showDecorationSelected == option.showDecorationSelected && g.alignment == option.displayAlignment
            && g.font == option.font)
            return g;
    if (m_geometries.size() >= kMaxGeometries)
        m_geometries.clear();
    const QStyle* style = widget ? widget->style() : QApplication::style();
    TGeometry g;
    g.cell = option.rect.size();
    g.font = option.font;
    g.state = state;
    g.showDecorationSelected = option.showDecorationSelected;
    g.alignment = option.displayAlignment;
    // With the decoration shown selected, the style's text rectangle is the whole room for the
    // text, whatever the text.
    QStyleOptionViewItem probe = option;
    probe.rect = QRect(QPoint(0, 0), option.rect.size());
    probe.text = QStringLiteral("x");
    probe.showDecorationSelected = true;
    g.display = style->subElementRect(QStyle::SE_ItemViewItemText, &probe, widget);
    g.layoutMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    g.drawMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    m_geometries.push_back(std::move(g));
    return m_geometries.back();
}

// The cell's text laid out, elided if it is wider than its room, and placed where the style
// places it. False when the quick drawing would not draw it as the style does.
bool TRowPainter::LayOut(TCell& cell, const QStyleOptionViewItem& option) const
{
    const TGeometry& g = cell.geometry;
    cell.layout.setFont(option.font);
    cell.layout.setText(cell.text);
    QTextLine line = LayOutLine(cell.layout, option, g.display.width());
    if (!line.isValid() || line.textLength() != cell.text.size() || cell.layout.createLine().isValid()) {
        cell.layout.endLayout();
        return false;
    }
    const qreal natural = line.naturalTextWidth();
    const int height = static_cast<int>(std::ceil(line.height()));
    // The style's text rectangle: the text's own size (with its margins) within the room for it,
    // or the whole room.
    const QRect textRect = g.showDecorationSelected
        ? g.display
        : QStyle::alignedRect(option.direction, option.displayAlignment,
                              QSize(static_cast<int>(std::ceil(natural)) + 2 * g.layoutMargin, height)
                                  .boundedTo(g.display.size()),
                              g.display);
    const QRect inner = textRect.adjusted(g.drawMargin, 0, -g.drawMargin, 0);
    const QRect placed
        = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment, QSize(inner.width(), height), inner);
    cell.position = QPointF(inner.x(), placed.top());
    if (natural <= inner.width()) {
        line.setLineWidth(inner.width());
        cell.layout.endLayout();
        return true;
    }
    cell.layout.endLayout();
    // Too wide: the elided text, laid out again.
    const QString elided = QFontMetrics(option.font).elidedText(cell.text, option.textElideMode, inner.width());
    cell.layout.setText(elided);
    line = LayOutLine(cell.layout, option, inner.width());
    const bool oneLine
        = line.isValid() && !cell.layout.createLine().isValid() && static_cast<int>(std::ceil(line.height())) == height;
    cell.layout.endLayout();
    return oneLine;
}

void TRowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    constexpr auto kOthers = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator
        | QStyleOptionViewItem::HasDecoration;
    const bool quick = !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && !(opt.features & kOthers)
        && (opt.features & QStyleOptionViewItem::HasDisplay) && !opt.text.isEmpty() && opt.direction == Qt::LeftToRight
        && !opt.text.isRightToLeft() && !opt.text.contains(QChar(0x9C));
    TCell* cell = nullptr;
    if (quick) {
        const TGeometry& geometry = Geometry(opt, widget);
        const auto kept = std::find_if(m_cells.begin(), m_cells.end(), [&index](const std::unique_ptr<TCell>& c) {
            return c->row == index.row() && c->column == index.column();
        });
        if (kept != m_cells.end() && (*kept)->text == opt.text && (*kept)->elideMode == opt.textElideMode
            && (*kept)->geometry.Same(geometry)) {
            cell = kept->get();
        } else {
            auto fresh = std::make_unique<TCell>();
            fresh->row = index.row();
            fresh->column = index.column();
            fresh->text = opt.text;
            fresh->geometry = geometry;
            fresh->elideMode = opt.textElideMode;
            fresh->stock = !LayOut(*fresh, opt);
            cell = fresh.get();
            if (kept != m_cells.end())
                *kept = std::move(fresh);
            else
                m_cells.push_back(std::move(fresh));
        }
    }
    if (!cell || cell->stock) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // What the style draws for such a cell: its background, then its text in the text colour of
    // its state, clipped to the cell.
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    cell->layout.draw(painter, opt.rect.topLeft() + cell->position);
    painter->restore();
}

} // namespace Termario

/*
 * Adapts QTableWidget to a small grid addressed by column first, then row, whose cells all exist
 * from construction on. Mouse and key events go through Qt's own handling first, and the grid's
 * signals follow, so a listener reads the updated selection. Row 0 is kept out of reach twice:
 * presses on it are swallowed, and cursor moves into it are refused. Text and colour live in the
 * table items, so changing one leaves the other as it was.
 */
#include "ui/main/str_col_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace velmo::ui {
namespace {

constexpr int FixedRows = 1;

// Paints the current cell white instead of highlighting it.
class FocusedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the item and must come first, or it would overwrite
        // the white background.
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
        if (view && view->currentIndex() == index) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = Qt::white;
        }
    }
};

}  // namespace

TStrColGrid::TStrColGrid(int columns, int rows, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Sizes are set by the owner; the headers would otherwise keep rows as tall as the font.
    horizontalHeader()->setMinimumSectionSize(0);
    // Without this, the style's minimum section size would limit how low the owner can set a row.
    verticalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    setTabKeyNavigation(false);  // Tab leaves the grid, as in every other control
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setItemDelegate(new FocusedCellDelegate(this));
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would stay
    // silent on plain hovering.
    viewport()->setMouseTracking(true);

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Each cell gets an item at once, because Item() dereferences the pointer without a
            // test. The table owns the items.
            auto* item = new QTableWidgetItem;
            if (row < FixedRows) {
                // Enabled alone leaves out the selectable and editable flags.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            setItem(row, column, item);
        }
    }
    if (rows > FixedRows && columns > 0)
        setCurrentCell(FixedRows, 0);
}

QTableWidgetItem& TStrColGrid::Item(int column, int row) const
{
    // Qt takes the row first, the reverse of this class's order. A position outside the table has
    // no item, so callers must stay in range.
    return *item(row, column);
}

QString TStrColGrid::Cell(int column, int row) const
{
    return Item(column, row).text();
}

void TStrColGrid::SetCell(int column, int row, const QString& text)
{
    Item(column, row).setText(text);
}

void TStrColGrid::SetAlignment(int column, int row, Qt::Alignment alignment)
{
    Item(column, row).setTextAlignment(alignment);
}

std::optional<QColor> TStrColGrid::OwnCellColor(int column, int row) const
{
    // The role is unset until SetCellColor is called, which tells a cell without a colour from one
    // set to black. The weekend colouring of the calendar compares against this value.
    const QVariant color = Item(column, row).data(Qt::ForegroundRole);
    if (!color.isValid())
        return std::nullopt;
    return color.value<QBrush>().color();
}

QColor TStrColGrid::CellColor(int column, int row) const
{
    return OwnCellColor(column, row).value_or(palette().color(QPalette::Text));
}

void TStrColGrid::SetCellColor(int column, int row, const QColor& color)
{
    Item(column, row).setForeground(color);
}

void TStrColGrid::SetFontSize(int points)
{
    QFont grid = font();
    // Qt rejects point sizes of 0 or less. The calendar passes the row height less 14, so a row of
    // 14 pixels would give 0 and is raised to 1.
    grid.setPointSize(std::max(1, points));
    setFont(grid);
}

GridRect TStrColGrid::Selection() const
{
    // A selected range wins over the current cell, which stands in as a one-cell rectangle when
    // nothing is selected. If there is no current cell below the header either, the result is -1
    // throughout.
    const auto ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const auto& range = ranges.first();
        return {range.leftColumn(), range.topRow(), range.rightColumn(), range.bottomRow()};
    }
    if (currentRow() >= FixedRows && currentColumn() >= 0)
        return {currentColumn(), currentRow(), currentColumn(), currentRow()};
    return {};
}

void TStrColGrid::SetSelection(const GridRect& rect)
{
    clearSelection();
    // NoUpdate moves the current cell without selecting it, so the range set next is the whole
    // selection.
    setCurrentCell(rect.top, rect.left, QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(rect.top, rect.left, rect.bottom, rect.right), true);
}

void TStrColGrid::SetPopupMenu(QMenu* menu)
{
    // Only the pointer is kept and the grid never deletes the menu, so it must outlive its use
    // here; null turns the popup off.
    popupMenu_ = menu;
}

void TStrColGrid::mousePressEvent(QMouseEvent* event)
{
    // The header row and right clicks leave the selection alone.
    const bool onHeader = rowAt(event->position().toPoint().y()) < FixedRows;
    // rowAt gives -1 below the last row, so a left press on empty space there is swallowed like
    // one on the header.
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && onHeader)) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void TStrColGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Click follows each left release, wherever it happens. Qt sends a second release after a
    // double click, so listeners get Click, DblClick, Click.
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void TStrColGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void TStrColGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    emit MouseMove();
}

void TStrColGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    // Moving the current cell by keyboard counts as a click; keys that leave it in place emit
    // nothing.
    if (currentIndex() != before)
        emit Click();
}

void TStrColGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
    // Accepted even without a menu, so the request does not pass on to the parent widget.
    event->accept();
}

QModelIndex TStrColGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // Up from row 1 would land on row 0 and so stays put. An invalid target has row -1 and is
    // refused the same way.
    return next.row() < FixedRows ? currentIndex() : next;
}

}  // namespace velmo::ui

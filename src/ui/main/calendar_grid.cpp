#include "ui/main/calendar_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/common/session.h"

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
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
        if (view && view->currentIndex() == index) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = Qt::white;
        }
    }
};

}  // namespace

CalendarGrid::CalendarGrid(Session& session, QWidget* parent)
    : QTableWidget(CalendarRows, CalendarColumns, parent), session_(session)
{
    const int rows = CalendarRows;
    const int columns = CalendarColumns;
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Sizes are set by the owner; the headers would otherwise keep rows as tall as the font.
    horizontalHeader()->setMinimumSectionSize(0);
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
    viewport()->setMouseTracking(true);

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            if (row < FixedRows) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            setItem(row, column, item);
        }
    }
    setCurrentCell(FixedRows, 0);
    WriteHeader();

    connect(&session, &Session::CalendarRedrawRequested, this, &CalendarGrid::RedrawCalendar);
    connect(&session, &Session::UsageMarkChanged, this, &CalendarGrid::SetUsageMark);
}

QTableWidgetItem& CalendarGrid::Item(int column, int row) const
{
    return *item(row, column);
}

QString CalendarGrid::Cell(int column, int row) const
{
    return Item(column, row).text();
}

void CalendarGrid::SetCell(int column, int row, const QString& text)
{
    Item(column, row).setText(text);
}

void CalendarGrid::SetAlignment(int column, int row, Qt::Alignment alignment)
{
    Item(column, row).setTextAlignment(alignment);
}

std::optional<QColor> CalendarGrid::OwnCellColor(int column, int row) const
{
    const QVariant color = Item(column, row).data(Qt::ForegroundRole);
    if (!color.isValid())
        return std::nullopt;
    return color.value<QBrush>().color();
}

QColor CalendarGrid::CellColor(int column, int row) const
{
    return OwnCellColor(column, row).value_or(palette().color(QPalette::Text));
}

void CalendarGrid::SetCellColor(int column, int row, const QColor& color)
{
    Item(column, row).setForeground(color);
}

void CalendarGrid::SetFontSize(int points)
{
    QFont grid = font();
    grid.setPointSize(std::max(1, points));
    setFont(grid);
}

GridRect CalendarGrid::Selection() const
{
    const auto ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const auto& range = ranges.first();
        return {range.leftColumn(), range.topRow(), range.rightColumn(), range.bottomRow()};
    }
    if (currentRow() >= FixedRows && currentColumn() >= 0)
        return {currentColumn(), currentRow(), currentColumn(), currentRow()};
    return {};
}

void CalendarGrid::SetSelection(const GridRect& rect)
{
    clearSelection();
    setCurrentCell(rect.top, rect.left, QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(rect.top, rect.left, rect.bottom, rect.right), true);
}

void CalendarGrid::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
}

void CalendarGrid::mousePressEvent(QMouseEvent* event)
{
    // The header row and right clicks leave the selection alone.
    const bool onHeader = rowAt(event->position().toPoint().y()) < FixedRows;
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && onHeader)) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        PickHoliday();
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        ActOnDoubleClick();
}

void CalendarGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    emit PointerMoved();
}

void CalendarGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    if (currentIndex() != before)
        PickHoliday();
}

void CalendarGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
    event->accept();
}

QModelIndex CalendarGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    return next.row() < FixedRows ? currentIndex() : next;
}

}  // namespace velmo::ui

#include "ui/main/calendar_grid.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "calendar/julius.h"

#include "ui/common/session.h"

namespace velmo::ui {
namespace {

constexpr int FixedRows = 1;
constexpr int GridLine = 1;  // each cell's last column and row of pixels belong to the grid lines
constexpr int TodayFrameWidth = 2;
const QColor TodayFrame(255, 128, 0);  // none of the day numbers' colours
constexpr int TodayCheckMilliseconds = 60 * 1000;

bool IsMarkRow(int row)
{
    return row >= FixedRows && row % 2 == 0;
}

// Paints the current cell in the base colour instead of highlighting it, and frames today's pair
// of cells.
class FocusedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const auto* grid = qobject_cast<const CalendarGrid*>(option.widget);
        if (grid && grid->IsToday(index.column(), index.row()))
            DrawTodayFrame(*painter, option.rect, index.row() % 2 == 1);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
        if (view && view->currentIndex() == index) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = option->palette.base();
        }
    }

private:
    // The day number's cell takes the frame's top, the mark's cell its bottom.
    static void DrawTodayFrame(QPainter& painter, const QRect& cell, bool dayNumber)
    {
        const int width = TodayFrameWidth;
        painter.fillRect(QRect(cell.left(), cell.top(), width, cell.height()), TodayFrame);
        painter.fillRect(QRect(cell.right() + 1 - width, cell.top(), width, cell.height()), TodayFrame);
        const int edge = dayNumber ? cell.top() : cell.bottom() + 1 - width;
        painter.fillRect(QRect(cell.left(), edge, cell.width(), width), TodayFrame);
    }
};

// Returns: whether every text, set in `font`, fits `space` in one line.
bool TextsFit(const QFont& font, const QPaintDevice* device, const QStringList& texts, QSize space)
{
    const QFontMetrics metrics(font, device);
    if (metrics.height() > space.height())
        return false;
    return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
        return metrics.horizontalAdvance(text) <= space.width();
    });
}

// Returns: `font` at the largest point size from `points` down to 1 at which every text fits.
QFont FittedFont(QFont font, int points, const QPaintDevice* device, const QStringList& texts, QSize space)
{
    for (points = std::max(1, points); points > 1; --points) {
        font.setPointSize(points);
        if (TextsFit(font, device, texts, space))
            return font;
    }
    font.setPointSize(1);
    return font;
}

QStringList DayNumberTexts()
{
    QStringList texts;
    for (int day = 1; day <= 31; ++day)
        texts << QString::number(day);
    return texts;
}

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
    setTextElideMode(Qt::ElideNone);  // a cut figure still reads better than "…"
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setItemDelegate(new FocusedCellDelegate(this));
    viewport()->setMouseTracking(true);

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            if (row < FixedRows)
                item->setFlags(Qt::ItemIsEnabled);
            setItem(row, column, item);
        }
    }
    PaintHeaderRow();
    setAccessibleName(tr("カレンダー"));
    setCurrentCell(FixedRows, 0);
    WriteHeader();

    connect(&session, &Session::CalendarRedrawRequested, this, &CalendarGrid::RedrawCalendar);
    connect(&session, &Session::UsageMarkChanged, this, &CalendarGrid::SetUsageMark);

    auto* todayCheck = new QTimer(this);
    connect(todayCheck, &QTimer::timeout, this, [this] {
        if (QDate::currentDate() != today_)
            viewport()->update();
    });
    todayCheck->start(TodayCheckMilliseconds);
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
    const QFont days = FittedFont(font(), points, viewport(), DayNumberTexts(), TextSpace(1));
    QStringList weekdays;
    for (int column = 0; column < CalendarColumns; ++column)
        weekdays << Cell(column, 0);
    const QFont header = FittedFont(days, days.pointSize(), viewport(), weekdays, TextSpace(0));
    const QFont marks = FittedFont(days, days.pointSize(), viewport(), {UsageMark, PeakMark}, TextSpace(2));
    setFont(days);
    SetRowFont(0, header);
    for (int week = 1; week <= CalendarWeeks; ++week) {
        SetRowFont(2 * week - 1, days);
        SetRowFont(2 * week, marks);
    }
}

// Returns: the room for a line of text in the cells of `row` (all columns are equally wide): its
// width inside the margins that the item view keeps at either side, where a longer text is cut;
// the row's height, as designed: only the line's leading edge reaches into the grid line, no ink.
QSize CalendarGrid::TextSpace(int row) const
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return {columnWidth(0) - GridLine - 2 * margin, rowHeight(row)};
}

void CalendarGrid::SetRowFont(int row, const QFont& font)
{
    for (int column = 0; column < CalendarColumns; ++column)
        if (Item(column, row).font() != font)
            Item(column, row).setFont(font);
}

int CalendarGrid::MonthLength() const
{
    if (!drawnMonth_)
        return 0;
    return calendar::DaysInMonth(static_cast<int>(drawnMonth_->year()),
                                 static_cast<int>(static_cast<unsigned>(drawnMonth_->month())));
}

bool CalendarGrid::IsToday(int column, int row) const
{
    const QDate today = QDate::currentDate();
    today_ = today;
    const auto month = std::chrono::year{today.year()} / static_cast<unsigned>(today.month());
    if (row < FixedRows || drawnMonth_ != month)
        return false;
    const auto cell = layout_.dayToCell[today.day()];
    return cell.column == column && (cell.row == row || cell.row - 1 == row);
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
    if (ActOnKey(*event)) {
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    if (currentIndex() != before)
        PickHoliday();
}

// The keys that stand for the mouse: Space or Enter as the double-click, Shift+F10 or the menu
// key as the right click; and the month keys of the navigation buttons.
bool CalendarGrid::ActOnKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        ActOnDoubleClick();
        return true;
    case Qt::Key_F10:
    case Qt::Key_Menu:
        if (event.key() == Qt::Key_F10 && modifiers != Qt::ShiftModifier)
            return false;
        PopUpMenuAt(viewport()->mapToGlobal(visualRect(currentIndex()).center()));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (modifiers != Qt::NoModifier)
            return false;
        emit MonthStepRequested(event.key() == Qt::Key_PageUp ? CalendarStep::PreviousMonth : CalendarStep::NextMonth);
        return true;
    case Qt::Key_Home:
        if (modifiers != Qt::ControlModifier)
            return false;
        emit MonthStepRequested(CalendarStep::CurrentMonth);
        return true;
    default:
        return false;
    }
}

void CalendarGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        PopUpMenuAt(viewport()->mapToGlobal(visualRect(currentIndex()).center()));
    else
        PopUpMenuAt(event->globalPos());
    event->accept();
}

void CalendarGrid::PopUpMenuAt(QPoint global)
{
    if (popupMenu_)
        popupMenu_->popup(global);
}

void CalendarGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        PaintHeaderRow();
        if (drawnMonth_)
            RedrawCalendar();
    }
}

void CalendarGrid::PaintHeaderRow()
{
    for (int column = 0; column < CalendarColumns; ++column)
        Item(column, 0).setBackground(palette().button());
}

// Up and down go from day number to day number: a reader stops on the mark row only when the
// mouse chose it, and then hears its day.
QModelIndex CalendarGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (action == MoveUp || action == MoveDown)) {
        const int dayRow = IsMarkRow(current.row()) ? current.row() - 1 : current.row();
        int row = action == MoveDown ? dayRow + 2 : dayRow - 2;
        if (action == MoveUp && IsMarkRow(current.row()))
            row = dayRow;
        return row >= FixedRows && row < CalendarRows ? model()->index(row, current.column()) : current;
    }
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (next.row() < FixedRows)
        return currentIndex();
    return IsMarkRow(next.row()) && !IsMarkRow(current.row()) ? model()->index(next.row() - 1, next.column()) : next;
}

}  // namespace velmo::ui

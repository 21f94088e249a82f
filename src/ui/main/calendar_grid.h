#pragma once
// The month calendar: a string grid with per-cell text, alignment and font colour, on
// QTableWidget, that draws the session's displayed month with the usage of each day. Row 0 is a fixed header row (not selectable, in the button colour) of weekday
// names; below it each week takes two rows, the day numbers and their marks. There are no
// visible headers of Qt's own and no scroll bars. The current cell is painted in the base colour,
// so its font colour stays readable, and today's day number and mark are framed. Colours come
// from the palette. A screen reader hears each day by its date, weekday, holiday, today and
// usage; the keys stop on day numbers only.

#include <QColor>
#include <QDate>
#include <QTableWidget>
#include <array>
#include <chrono>
#include <optional>

#include "storage/usage_days.h"
#include "ui/main/month_layout.h"

class QKeyEvent;
class QMenu;

namespace velmo::ui {

class Session;

// A rectangle of cells, inclusive; -1 everywhere when nothing is selected.
struct GridRect {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

class CalendarGrid : public QTableWidget {
    Q_OBJECT
public:
    CalendarGrid(Session& session, QWidget* parent = nullptr);

    // The cells.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void SetAlignment(int column, int row, Qt::Alignment alignment);
    // Returns: the cell's own font colour, or the grid's font colour when it has none.
    QColor CellColor(int column, int row) const;
    std::optional<QColor> OwnCellColor(int column, int row) const;
    void SetCellColor(int column, int row, const QColor& color);
    // The grid's font, that of the day numbers, is `points` large where the day numbers fit their
    // cells, else the largest size at which they do. The weekday row and the mark rows take fonts
    // of their own, no larger, that fit their rows. Call again after the cells change size.
    void SetFontSize(int points);
    // Returns: whether the cell is today's day number or mark in the month drawn.
    bool IsToday(int column, int row) const;

    GridRect Selection() const;
    void SetSelection(const GridRect& rect);

    // Shown on a right click; the selection stays where it was.
    void SetPopupMenu(QMenu* menu);

    // The month. Every redraw reads the files afresh; the session asks for it.
    void RedrawCalendar();
    // Sets the mark cell of `day` of the displayed month: "×" for no travel, "▲" for a peak day,
    // empty for a plain travel day.
    void SetUsageMark(int day, storage::Usage usage);
    const MonthLayout& Layout() const { return layout_; }
    // Returns: the date of the top-left cell of the selection, if that cell holds a day of the month.
    std::optional<std::chrono::sys_days> SelectedDate() const;

signals:
    // A redraw has begun on `month`.
    void MonthDrawn(std::chrono::year_month month);
    // A click or a key chose a cell: the holiday's name of a day-number cell, else empty.
    void HolidayPicked(const QString& name);
    // A double-click, in the mode that opens the usage input dialog, on a day of the month.
    void UsageInputRequested(std::chrono::sys_days day);
    // Page Up / Page Down / Ctrl+Home asked for another month.
    void MonthStepRequested(CalendarStep step);
    void PointerMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QTableWidgetItem& Item(int column, int row) const;
    QSize TextSpace(int row) const;
    void SetRowFont(int row, const QFont& font);
    int MonthLength() const;
    void WriteHeader();
    void FillMonth();
    void MarkDefaultUsages();
    void ApplyUsageRecords();
    void PickHoliday();
    bool ActOnKey(const QKeyEvent& event);
    void PopUpMenuAt(QPoint global);
    void NameDays();
    void NameDay(int day);
    void PaintHeaderRow();
    void ActOnDoubleClick();
    void FlipSelectedDay();

    Session& session_;
    MonthLayout layout_;
    std::optional<std::chrono::year_month> drawnMonth_;
    mutable QDate today_;  // as last painted, so the frame moves on at midnight
    QMenu* popupMenu_ = nullptr;
};

}  // namespace velmo::ui

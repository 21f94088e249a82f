// The month calendar of the main window: cells, colours and marks, navigation, the holiday name
// on click, the status-bar hints and the usage flip on double-click.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <utility>

#include "calendar/holidays.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/session.h"
#include "ui/main/calendar_grid.h"
#include "ui/main/main_window.h"
#include "ui/main/month_layout.h"

namespace velmo::ui {
namespace {

using testing::Month;

// Runs the real main window over a temporary data folder and checks what its month grid shows,
// says aloud and stores. Tests write rest days, special days and usage records through the storage
// functions, then redraw, and the grid merges these with the month layout into day numbers,
// colours and marks. Input goes the other way: clicks and keys on the grid change the session or
// the stored records, and a second redraw proves that a change was stored and not merely painted.
// A week takes two grid rows, numbers above marks, and the fixture's helpers translate a day into
// its cells. Stored settings must be written before the redraw that should show them.
const QString Mark = QStringLiteral("×");
// The kinds of a day number's colour: the palette's text, or a red or a blue hue, each made as
// light or dark as the cell needs.
enum class Ink { Black, Red, Blue, Other };
constexpr Ink Black = Ink::Black;
constexpr Ink Red = Ink::Red;
constexpr Ink Blue = Ink::Blue;

// Sorts a colour into a kind instead of comparing exact values, since the shade of red or blue
// varies with the palette. The text colour is tested first, so it counts as Black even when it is
// white.
Ink InkOf(const QColor& color, const QPalette& palette)
{
    if (color == palette.color(QPalette::Text))
        return Ink::Black;
    // Hue is a circle, so red lies at both ends, up to 10 and from 350. A grey has hue -1, which
    // would pass as red without the saturation test.
    const int hue = color.hsvHue();
    if (color.hsvSaturation() > 100 && (hue <= 10 || hue >= 350))
        return Ink::Red;
    if (color.hsvSaturation() > 100 && hue >= 220 && hue <= 250)
        return Ink::Blue;
    return Ink::Other;
}

std::chrono::sys_days Date(int year, int month, int day)
{
    return ToSysDays(year, month, day);
}

// The cell of a day: its column and its day-number row; the mark row is the one below.
struct DayCell {
    // 0 is Sunday and 6 is Saturday.
    int column;
    // Day-number rows are odd, 1 to 11, because row 0 holds the weekday names.
    int row;
};

// Each test gets its own folder, session and shown window, so stored days never leak from one test
// to another.
class CalendarTest : public ::testing::Test {
protected:
    std::filesystem::path Dir() const { return dir_.Path(); }

    void SetUp() override
    {
        // A data folder with settings of its own and no rest days, unlike a first start's.
        storage::WriteRestDayFlags(Dir(), {});
        // The rest-day flags are written before this, so the window starts with settings already
        // in the folder.
        form_ = std::make_unique<MainWindow>(session_);
        form_->show();
        grid_ = form_->findChild<CalendarGrid*>(QStringLiteral("StrColGrid1"));
        ASSERT_NE(grid_, nullptr);
    }
    // Setting the month and redrawing are two steps; the redraw reads the stored days afresh, so
    // call this after writing them.
    void Show(int year, int month)
    {
        session_.SetDisplayedMonth(testing::Month(year, month));
        session_.RedrawCalendar();
    }
    // Keys count from 1: Sunday is 1, Saturday 7 and public holidays 8, so key 8 sets flags[7].
    // Keys are not range-checked. The call replaces all the flags and does not redraw.
    void SetRestDays(std::initializer_list<int> keys)
    {
        storage::RestDayFlags flags{};
        for (int key : keys)
            flags[key - 1] = true;
        storage::WriteRestDayFlags(Dir(), flags);
    }
    // Valid for the displayed month only, as the layout changes with it.
    DayCell CellOf(int day) const
    {
        // The layout points at the mark's row, and the number is one above. For 2026/1/1, a
        // Thursday, the layout gives column 4, row 2, and this returns row 1.
        const auto cell = grid_->Layout().dayToCell[day];
        return {cell.column, cell.row - 1};
    }
    // Reads the text the grid currently holds, not the stored record.
    QString MarkOf(int day) const { return grid_->Cell(CellOf(day).column, CellOf(day).row + 1); }
    Ink ColourOf(int day) const
    {
        return InkOf(grid_->CellColor(CellOf(day).column, CellOf(day).row), grid_->palette());
    }
    QString StatusPanel(int panel) const
    {
        return form_->findChild<QLabel*>(QStringLiteral("StatusBar1Panel%1").arg(panel))->text();
    }
    void ClickCell(int column, int row)
    {
        // Item views take mouse events on their viewport, and visualRect gives viewport
        // coordinates; sending to the grid itself would miss the cell.
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(column, row));
    }
    void DoubleClickCell(int column, int row)
    {
        // The single click chooses the cell first, as the first half of a real double click does.
        ClickCell(column, row);
        QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(column, row));
    }
    QPoint CellCentre(int column, int row) const
    {
        // Qt's model takes the row first, while Cell, CellColor and these helpers take the column
        // first.
        return grid_->visualRect(grid_->model()->index(row, column)).center();
    }
    QString Caption() const { return form_->findChild<QPushButton*>(QStringLiteral("Button1"))->text(); }

    // The declaration order matters: members are destroyed in reverse, so the window goes before
    // the session it uses, and the folder goes last.
    testing::TempDir dir_;
    Session session_{dir_.Path()};
    std::unique_ptr<MainWindow> form_;
    // Belongs to the window as a child widget and is not to be deleted here.
    CalendarGrid* grid_ = nullptr;
};

TEST_F(CalendarTest, February2026StartsOnASundayAndFillsFourWeeks)
{
    Show(2026, 2);
    EXPECT_EQ(Caption(), QStringLiteral("2026年02月"));
    const QStringList weekdays{"日", "月", "火", "水", "木", "金", "土"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid_->Cell(column, 0), weekdays[column]);
    // February 2026 starts in the very first cell: the 1st is at column 0, row 1, and the 28th at
    // column 6, row 7, the fourth number row.
    EXPECT_EQ(grid_->Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid_->Cell(6, 7), QStringLiteral("28"));
    for (int row = 8; row <= 12; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(grid_->Cell(column, row), QString()) << column << "," << row;
    // The first index is the week, counted from 1, and the second is the column. The numbering
    // runs on past the month's end: week 5, Sunday is 4 * 7 + 1 = 29, though that cell stays
    // blank.
    EXPECT_EQ(grid_->Layout().cellToDay[5][0], 29);
    EXPECT_EQ(ColourOf(1), Red);
    EXPECT_EQ(ColourOf(7), Blue);
    EXPECT_EQ(ColourOf(11), Red);  // 建国記念の日, a Wednesday
    EXPECT_EQ(ColourOf(12), Black);
}

TEST_F(CalendarTest, August2026StartsOnASaturdayAndRunsIntoTheSixthWeek)
{
    Show(2026, 8);
    EXPECT_EQ(grid_->Cell(6, 1), QStringLiteral("1"));
    EXPECT_EQ(InkOf(grid_->CellColor(6, 1), grid_->palette()), Blue);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid_->Cell(column, 1), QString());
    // With six blanks before the 1st, the 30th falls at position 36, the first cell of the sixth
    // week, whose number row is 11.
    EXPECT_EQ(grid_->Cell(0, 11), QStringLiteral("30"));
    EXPECT_EQ(grid_->Cell(1, 11), QStringLiteral("31"));
    EXPECT_EQ(grid_->Cell(2, 11), QString());
    // The numbering also runs back before the 1st: the Friday before Saturday the 1st is day 0.
    EXPECT_EQ(grid_->Layout().cellToDay[1][5], 0);
}

TEST_F(CalendarTest, January2026WithHolidaysAsRestDays)
{
    // Only holidays rest here, so New Year's Day is marked while Sunday the 4th is red but
    // unmarked. Colour and mark are decided separately.
    SetRestDays({8});
    Show(2026, 1);
    EXPECT_EQ(CellOf(1).column, 4);
    EXPECT_EQ(ColourOf(1), Red);
    EXPECT_EQ(MarkOf(1), Mark);
    EXPECT_EQ(ColourOf(3), Blue);
    EXPECT_EQ(ColourOf(4), Red);
    EXPECT_EQ(MarkOf(4), QString());
    EXPECT_EQ(MarkOf(12), Mark);  // 成人の日
    EXPECT_EQ(MarkOf(13), QString());

    // The new flags replace the old set, so 8 has to be repeated to keep holidays at rest.
    SetRestDays({1, 8});
    session_.RedrawCalendar();
    EXPECT_EQ(MarkOf(4), Mark);
    EXPECT_EQ(MarkOf(3), QString());
}

// 2025/5/3 is both a Saturday and a holiday, and the holiday's red wins over Saturday's blue.
TEST_F(CalendarTest, ASaturdayHolidayIsRed)
{
    Show(2025, 5);
    EXPECT_EQ(CellOf(3).column, 6);
    EXPECT_EQ(ColourOf(3), Red);  // 憲法記念日
    EXPECT_EQ(ColourOf(10), Blue);
}

TEST_F(CalendarTest, UsageRecordsOverrideTheMarksBothWays)
{
    SetRestDays({1});
    storage::SetUsage(Dir(), Date(2026, 2, 8), storage::Usage::Travelled);      // a Sunday travelled
    storage::SetUsage(Dir(), Date(2026, 2, 10), storage::Usage::NotTravelled);  // a Tuesday not travelled
    storage::SetUsage(Dir(), Date(2026, 3, 10), storage::Usage::NotTravelled);  // another month
    Show(2026, 2);
    // Sundays without a record keep the default mark; only the 8th, recorded as travelled, loses
    // it.
    EXPECT_EQ(MarkOf(1), Mark);
    EXPECT_EQ(MarkOf(8), QString());
    EXPECT_EQ(MarkOf(10), Mark);
    EXPECT_EQ(MarkOf(17), QString());
}

// A special day is not travelled by default; a usage record on it wins, as in the comparison
// and the plan.
TEST_F(CalendarTest, ARecordWinsOverASpecialDay)
{
    storage::StoreSpecialDay(Dir(), 2, 10, "Anniversary");
    storage::StoreSpecialDay(Dir(), 2, 12, "Founding");
    // Stored for 3/5; it must not put a mark on 2/5.
    storage::StoreSpecialDay(Dir(), 3, 5, "Other month");
    storage::SetUsage(Dir(), Date(2026, 2, 10), storage::Usage::Travelled);
    storage::SetUsage(Dir(), Date(2026, 2, 12), storage::Usage::Peak);
    Show(2026, 2);
    EXPECT_EQ(MarkOf(10), QString());
    EXPECT_EQ(MarkOf(12), PeakMark);
    EXPECT_EQ(MarkOf(5), QString());
    // Writing again for the same date replaces what the earlier record said.
    storage::SetUsage(Dir(), Date(2026, 2, 10), storage::Usage::NotTravelled);
    session_.RedrawCalendar();
    EXPECT_EQ(MarkOf(10), Mark);

    // Flipped on the calendar, a special day becomes a travel day that stays after a redraw.
    session_.SetDoubleClickMode(1);
    // Special days are stored by month and day without a year, so the one on 3/5 applies in 2027
    // too.
    Show(2027, 3);
    EXPECT_EQ(MarkOf(5), Mark);
    DoubleClickCell(CellOf(5).column, CellOf(5).row);
    EXPECT_EQ(MarkOf(5), QString());
    // The flip has already changed the cell; the redraw shows that the record behind it was stored
    // as well.
    session_.RedrawCalendar();
    EXPECT_EQ(MarkOf(5), QString());
}

// Weekly peak Tuesdays carry the peak mark; a flip stores no travel, and the next flip brings the
// day back as its default says, a peak day.
TEST_F(CalendarTest, PeakDaysCarryTheirOwnMarkAndFlipBackToPeak)
{
    SetRestDays({1, 7});
    // The first list makes Sundays and Saturdays rest days, the second makes Sundays and Tuesdays
    // peak days. On a Sunday both apply and the rest day wins, so the 1st shows "×".
    storage::WriteWeekdaySettings(
        Dir(), {true, false, false, false, false, false, true, false}, {true, false, true, false, false, false, false});
    storage::SetUsage(Dir(), Date(2026, 2, 12), storage::Usage::Peak);  // a Thursday
    session_.SetDoubleClickMode(1);
    Show(2026, 2);
    EXPECT_EQ(MarkOf(1), Mark);  // a Sunday rest day stays one
    EXPECT_EQ(MarkOf(3), PeakMark);
    EXPECT_EQ(MarkOf(4), QString());
    EXPECT_EQ(MarkOf(12), PeakMark);
    EXPECT_NE(PeakMark, Mark);

    DoubleClickCell(CellOf(3).column, CellOf(3).row);
    EXPECT_EQ(MarkOf(3), Mark);
    // The 3rd is a Tuesday, a peak day by default, so the second flip brings the peak mark back.
    DoubleClickCell(CellOf(3).column, CellOf(3).row);
    EXPECT_EQ(MarkOf(3), PeakMark);
    DoubleClickCell(CellOf(12).column, CellOf(12).row);
    EXPECT_EQ(MarkOf(12), Mark);
    // The 12th was a peak day only through its record. Two flips return it to a Thursday's
    // default, plain travel, so the mark is empty.
    DoubleClickCell(CellOf(12).column, CellOf(12).row);
    EXPECT_EQ(MarkOf(12), QString());
    session_.RedrawCalendar();
    EXPECT_EQ(MarkOf(3), PeakMark);
    EXPECT_EQ(MarkOf(12), QString());
}

// The peak mark takes the palette's text colour, as "×" does, so it reads in a light and a dark
// palette alike, and the calendar's font has a glyph for it.
TEST_F(CalendarTest, ThePeakMarkFollowsThePaletteAndHasAGlyph)
{
    storage::SetUsage(Dir(), Date(2026, 2, 12), storage::Usage::Peak);
    Show(2026, 2);
    const DayCell mark{CellOf(12).column, CellOf(12).row + 1};
    // No colour of the cell's own means that the palette's text colour is used.
    EXPECT_EQ(grid_->OwnCellColor(mark.column, mark.row), std::nullopt);
    // item takes the row first. The font comes from the cell itself, since the mark's font may
    // differ from the grid's.
    const QFont font = grid_->item(mark.row, mark.column)->font();
    EXPECT_TRUE(QFontMetrics(font).inFont(PeakMark.at(0)));
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(PeakMark), 0);
}

TEST_F(CalendarTest, ASpecialDayTheMonthLacksMarksNothing)
{
    storage::StoreSpecialDay(Dir(), 2, 29, "Leap");
    storage::StoreSpecialDay(Dir(), 4, 31, "No such day");
    const struct {
        int year;
        int month;
        int markedDay;  // 0: no mark at all
    } cases[] = {{2026, 2, 0}, {2024, 2, 29}, {2025, 4, 0}, {2026, 4, 0}};
    // 2/29 appears only in leap year 2024. 4/31 must neither mark the 30th nor spill over into
    // May.
    for (const auto& shown : cases) {
        Show(shown.year, shown.month);
        QStringList marked;
        // Marks are in the even rows from 2 on. Every one of them is searched, so a mark on a
        // wrong day is found too.
        for (int row = 2; row < CalendarRows; row += 2)
            for (int column = 0; column < CalendarColumns; ++column)
                if (!grid_->Cell(column, row).isEmpty())
                    marked << QStringLiteral("%1,%2").arg(column).arg(row);
        const QStringList expected =
            shown.markedDay == 0
                ? QStringList()
                : QStringList{
                      QStringLiteral("%1,%2").arg(CellOf(shown.markedDay).column).arg(CellOf(shown.markedDay).row + 1)};
        EXPECT_EQ(marked, expected) << shown.year << "-" << shown.month;
    }
}

TEST_F(CalendarTest, TodaysDayIsFramedAndKeepsItsColourAndMark)
{
    // The frame follows the real clock, so the month under test changes with the day of the run,
    // and the expected colour has to be worked out below.
    const QDate today = QDate::currentDate();
    storage::SetUsage(Dir(), Date(today.year(), today.month(), today.day()), storage::Usage::NotTravelled);
    Show(today.year(), today.month());
    const auto framed = [&](const QImage& picture, int column, int row) {
        const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
        // One pixel on the left edge at mid-height is enough: the frame runs down the side of both
        // the number's cell and the mark's.
        return picture.pixelColor(cell.left(), cell.center().y()) == QColor(255, 128, 0);
    };
    QImage picture = grid_->viewport()->grab().toImage();
    for (int day = 1; day <= today.daysInMonth(); ++day) {
        const DayCell cell = CellOf(day);
        const bool isToday = day == today.day();
        EXPECT_EQ(grid_->IsToday(cell.column, cell.row), isToday) << day;
        EXPECT_EQ(framed(picture, cell.column, cell.row), isToday) << day;
        EXPECT_EQ(framed(picture, cell.column, cell.row + 1), isToday) << day;
    }
    const DayCell cell = CellOf(today.day());
    const bool holiday = calendar::HolidayName(today.year(), today.month(), today.day()) != calendar::Holiday::None;
    // The same precedence as in the grid: a holiday or Sunday is red, then Saturday blue, then
    // black.
    const Ink expected = holiday || cell.column == 0 ? Red : cell.column == 6 ? Blue : Black;
    EXPECT_EQ(ColourOf(today.day()), expected);
    EXPECT_EQ(MarkOf(today.day()), Mark);

    // The same month a year earlier: matching day and month alone must not bring up the frame.
    Show(today.year() - 1, today.month());
    picture = grid_->viewport()->grab().toImage();
    EXPECT_FALSE(grid_->IsToday(cell.column, cell.row));
    EXPECT_FALSE(framed(picture, CellOf(today.day()).column, CellOf(today.day()).row));
}

TEST_F(CalendarTest, AnUnreadableUsageFileStopsTheRedrawAndKeepsTheMarksSoFar)
{
    SetRestDays({1});
    storage::StoreSpecialDay(Dir(), 2, 10, "Anniversary");
    // A folder under the usage file's name makes reading it as a file fail.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString((Dir() / "Day.dat").string())));
    // Must exist before the redraw, which is what raises the message.
    testing::MessageRecorder messages;
    Show(2026, 2);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, QStringLiteral("Velmo"));
    // The caption is set even though the redraw stopped at the usage records.
    EXPECT_EQ(Caption(), QStringLiteral("2026年02月"));
    EXPECT_EQ(MarkOf(1), Mark);
    EXPECT_EQ(MarkOf(10), Mark);  // special days come before the usage records
}

// Returns: whether `text` in `font` fits the cell: its line within the row's height, its width
// within the grid line and the margins the item view keeps at either side.
bool Fits(const CalendarGrid& grid, const QFont& font, const QString& text, int column, int row)
{
    // The style's focus margin plus one pixel is kept on each side of the text, hence the doubling
    // below; the further pixel taken off the width is the grid line.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QFontMetrics metrics(font, grid.viewport());
    return metrics.height() <= grid.rowHeight(row) &&
           metrics.horizontalAdvance(text) <= grid.columnWidth(column) - 1 - 2 * margin;
}

// Returns: the texts of the grid that do not fit their cells in the font they are drawn in.
QStringList TextsThatDoNotFit(const CalendarGrid& grid)
{
    // Gathers every misfit with its size instead of stopping at the first, so a failure shows the
    // whole pattern. An empty list means that all fit.
    QStringList faults;
    for (int row = 0; row < CalendarRows; ++row) {
        for (int column = 0; column < CalendarColumns; ++column) {
            const QString text = grid.Cell(column, row);
            if (text.isEmpty())
                continue;
            // A cell may set only some font attributes. resolve fills in the rest from the grid's
            // font, giving the font that is really drawn; a cell without one uses the grid's.
            const QVariant own = grid.item(row, column)->data(Qt::FontRole);
            const QFont font = own.isValid() ? own.value<QFont>().resolve(grid.font()) : grid.font();
            if (!Fits(grid, font, text, column, row))
                faults << QStringLiteral("%1 at %2,%3: %4 pt in %5 x %6")
                              .arg(text)
                              .arg(column)
                              .arg(row)
                              .arg(font.pointSize())
                              .arg(grid.columnWidth(column))
                              .arg(grid.rowHeight(row));
        }
    }
    return faults;
}

// Every size from the minimum to 1920 x 1080: the weekday names, the days up to 31 and the marks
// all fit their cells, and where the designed day font (row height - 14 points) fits, it is kept.
TEST_F(CalendarTest, EveryTextFitsItsCellAtEverySize)
{
    // Every weekday rests, so each of December's 31 days carries a mark to be measured.
    SetRestDays({1, 2, 3, 4, 5, 6, 7});
    Show(2026, 12);  // 31 days, each with its mark
    EXPECT_EQ(grid_->textElideMode(), Qt::ElideNone);
    // The tested sizes include the window frame, while resize sets the inside only.
    const QSize frame = form_->frameGeometry().size() - form_->size();
    form_->setUpdatesEnabled(false);  // the sizes matter here, not the pictures
    // The bound goes one step past the maximum and the size is clamped below, so the last width is
    // 1920 exactly: 1910, then 1940 cut to 1920. Heights end at 1080 in the same way.
    for (int width = 410; width < 1920 + 30; width += 30) {
        for (int height = 440; height < 1080 + 30; height += 30) {
            const QSize outer(std::min(width, 1920), std::min(height, 1080));
            form_->resize(outer - frame);
            // Lets the layout settle; the row heights and fonts read below depend on the new size.
            QCoreApplication::processEvents();
            // The right margin stays; beyond the default width the report takes a share.
            ASSERT_EQ(grid_->geometry().right(), outer.width() - 200 + 184 - 1);
            // The weekday row keeps its height at every window size; only the day rows grow.
            ASSERT_EQ(grid_->rowHeight(0), 24);
            EXPECT_EQ(TextsThatDoNotFit(*grid_), QStringList()) << outer.width() << "x" << outer.height();

            QFont designed = grid_->font();
            // A row 34 pixels high gives 20 points. Whether that fits depends on the column width
            // too, so every number from 1 to 31 is tried.
            designed.setPointSize(grid_->rowHeight(1) - 14);
            bool designedFits = true;
            for (int day = 1; day <= 31; ++day)
                designedFits = designedFits && Fits(*grid_, designed, QString::number(day), 0, 1);
            // Where the designed size is too big, the grid may choose a smaller one, and only the
            // fit checked above is required.
            if (designedFits) {
                EXPECT_EQ(grid_->font().pointSize(), designed.pointSize()) << outer.width() << "x" << outer.height();
            }
        }
    }
}

// One press of a navigation button: the month shown before and the month expected after.
struct StepCase {
    const char* button;
    std::chrono::year_month from;
    std::chrono::year_month to;
};

void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << step.button << " from " << static_cast<int>(step.from.year()) << "-"
         << static_cast<unsigned>(step.from.month());
}

// Takes the window and session from CalendarTest, so each step runs in a window of its own.
class NavigationTest : public CalendarTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NavigationTest, MovesTheCalendar)
{
    const auto& param = GetParam();
    session_.SetDisplayedMonth(param.from);
    session_.RedrawCalendar();
    // A click on the real button, so the wiring from the button to the session is tested along
    // with the month arithmetic.
    QTest::mouseClick(form_->findChild<QToolButton*>(QString::fromLatin1(param.button)), Qt::LeftButton);
    EXPECT_EQ(session_.DisplayedMonth(), param.to);
    EXPECT_EQ(Caption(), YearMonthCaption(param.to));
}

// The steps cross the year's end both ways: January back to December 2025 and December on to
// January 2026. At the first and last years the target equals the start, which expects the press
// to be ignored.
INSTANTIATE_TEST_SUITE_P(Steps, NavigationTest,
                         ::testing::Values(StepCase{"SpeedButton2", Month(2026, 1), Month(2025, 12)},
                                           StepCase{"SpeedButton4", Month(2025, 12), Month(2026, 1)},
                                           StepCase{"SpeedButton4", Month(2026, 3), Month(2026, 4)},
                                           StepCase{"SpeedButton1", Month(2026, 3), Month(2025, 3)},
                                           StepCase{"SpeedButton5", Month(2026, 3), Month(2027, 3)},
                                           StepCase{"SpeedButton3", Month(1990, 7), TodaysMonth()},
                                           // Beyond the years 1-9999 the buttons do nothing.
                                           StepCase{"SpeedButton2", Month(1, 1), Month(1, 1)},
                                           StepCase{"SpeedButton1", Month(1, 12), Month(1, 12)},
                                           StepCase{"SpeedButton4", Month(9999, 12), Month(9999, 12)},
                                           StepCase{"SpeedButton5", Month(9999, 1), Month(9999, 1)}),
                         [](const auto& info) {
                             // googletest wants unique names of letters, digits and underscores;
                             // the button and start month give, for example,
                             // SpeedButton2From2026_1.
                             return std::string(info.param.button) + "From" +
                                    std::to_string(static_cast<int>(info.param.from.year())) + "_" +
                                    std::to_string(static_cast<unsigned>(info.param.from.month()));
                         });

TEST_F(CalendarTest, AMonthTheCalendarCannotShowIsRefused)
{
    Show(2026, 3);
    // One value past each end: months 13 and 0, years 0 and 10000. SetDisplayedMonth ignores them,
    // so the month set before remains.
    for (const auto month : {Month(2026, 13), Month(2026, 0), Month(0, 5), Month(10000, 1)}) {
        session_.SetDisplayedMonth(month);
        EXPECT_EQ(session_.DisplayedMonth(), Month(2026, 3));
    }
}

TEST_F(CalendarTest, AClickOnADayNumberNamesItsHoliday)
{
    Show(2026, 1);
    ClickCell(4, 1);
    EXPECT_EQ(StatusPanel(0), QStringLiteral("元旦"));
    // The cell below belongs to the same day, but only the number's cell names the holiday.
    ClickCell(4, 2);
    EXPECT_EQ(StatusPanel(0), QString());
    // Fills the panel again; otherwise the empty text after the next click would prove nothing.
    ClickCell(4, 1);
    ClickCell(0, 1);  // before the first day
    EXPECT_EQ(StatusPanel(0), QString());
    ClickCell(4, 1);
    QTest::mouseClick(form_->findChild<QToolButton*>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
    EXPECT_EQ(StatusPanel(0), QStringLiteral("元旦"));  // navigation leaves the panel alone
}

TEST_F(CalendarTest, TheHeaderRowCannotBeSelected)
{
    Show(2026, 1);
    // Chooses a day cell first, so that a refused click on the header leaves a known selection
    // behind, row 3.
    ClickCell(3, 3);
    ClickCell(3, 0);
    EXPECT_EQ(grid_->Selection().top, 3);
}

TEST_F(CalendarTest, HintsFollowThePointer)
{
    // Sends the move straight to the widget with no button held, so the test does not depend on
    // where the real pointer is.
    const auto moveOver = [](QWidget* widget) {
        const QPointF at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    const std::pair<const char*, QString> buttons[] = {{"SpeedButton1", "昨年を表示します。"},
                                                       {"SpeedButton2", "昨月を表示します。"},
                                                       {"SpeedButton3", "今月を表示します。"},
                                                       {"SpeedButton4", "翌月を表示します。"},
                                                       {"SpeedButton5", "翌年を表示します。"},
                                                       {"Button1", "カレンダーの年月を変更します。"},
                                                       {"Button2", "計算します。"},
                                                       {"Button3", "定期利用区間を選択します。"}};
    for (const auto& [name, hint] : buttons) {
        moveOver(form_->findChild<QWidget*>(QString::fromLatin1(name)));
        EXPECT_EQ(StatusPanel(1), hint) << name;
    }
    // As with clicks, the grid's viewport is the widget that receives the move.
    moveOver(grid_->viewport());
    EXPECT_EQ(StatusPanel(1), QStringLiteral("ダブルクリックすると使用区分ダイアログが開きます。"));
    session_.SetDoubleClickMode(1);
    // A hint is chosen when the pointer moves, so the new mode needs a new move to show.
    moveOver(grid_->viewport());
    EXPECT_EQ(StatusPanel(1), QStringLiteral("ダブルクリックすると使用区分を変更します。"));

    // A point on the bare surface, over none of the hinted widgets, clears the last hint.
    QWidget* surface = form_->centralWidget();
    QMouseEvent overSurface(QEvent::MouseMove,
                            QPointF(100, 95),
                            surface->mapToGlobal(QPointF(100, 95)),
                            Qt::NoButton,
                            Qt::NoButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &overSurface);
    EXPECT_EQ(StatusPanel(1), QString());
}

TEST_F(CalendarTest, ADoubleClickInFlipModeFlipsTheDayAndItsMark)
{
    session_.SetDoubleClickMode(1);
    Show(2026, 2);
    DoubleClickCell(CellOf(10).column, CellOf(10).row);
    EXPECT_EQ(MarkOf(10), Mark);
    EXPECT_TRUE(storage::FindUsageRecord(Dir(), Date(2026, 2, 10)).has_value());
    // By now a live record marks the day as not travelled; the second flip brings back the
    // default, and no live record is found any more.
    DoubleClickCell(CellOf(10).column, CellOf(10).row + 1);  // the mark cell selects the same day
    EXPECT_EQ(MarkOf(10), QString());
    EXPECT_FALSE(storage::FindUsageRecord(Dir(), Date(2026, 2, 10)).has_value());
    session_.RedrawCalendar();
    EXPECT_EQ(MarkOf(10), QString());

    // Neither cell holds a day. In February 2026, row 11 would be the sixth week, so the mark cell
    // below it has to stay empty.
    DoubleClickCell(3, 0);   // the weekday row
    DoubleClickCell(0, 11);  // no day of February
    EXPECT_EQ(grid_->Cell(0, 12), QString());
}

TEST_F(CalendarTest, SetUsageMarkChangesOnlyTheDaysCell)
{
    Show(2026, 2);
    // Changes the grid's text alone; no usage record is written.
    grid_->SetUsageMark(10, storage::Usage::NotTravelled);
    EXPECT_EQ(MarkOf(10), Mark);
    grid_->SetUsageMark(10, storage::Usage::Peak);
    EXPECT_EQ(MarkOf(10), PeakMark);
    grid_->SetUsageMark(10, storage::Usage::Travelled);
    EXPECT_EQ(MarkOf(10), QString());
    // Days 0 and 32 are outside any month and must be ignored. The weekday names are checked
    // afterwards, as each should still be a single character.
    grid_->SetUsageMark(0, storage::Usage::NotTravelled);
    grid_->SetUsageMark(32, storage::Usage::NotTravelled);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid_->Cell(column, 0).size(), 1);
}

// What a screen reader says for a cell of the grid.
QString SpokenCell(CalendarGrid* grid, int column, int row)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    // cellAt takes the row first, unlike the arguments of this helper.
    return table->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
}

TEST_F(CalendarTest, AReaderHearsEachDayByDateWeekdayHolidayAndUsage)
{
    SetRestDays({1, 7, 8});
    storage::SetUsage(Dir(), Date(2030, 1, 2), storage::Usage::NotTravelled);
    Show(2030, 1);
    // The spoken text has a fixed order: date, weekday, holiday if there is one, then usage. The
    // 1st is a Tuesday and the 14th a Monday, so both rest through the holiday flag alone.
    const struct {
        int day;
        const char* spoken;
    } cases[] = {
        {1, "2030年1月1日 火曜日 元旦 使用しない"},
        {2, "2030年1月2日 水曜日 使用しない"},
        {3, "2030年1月3日 木曜日 使用する"},
        {5, "2030年1月5日 土曜日 使用しない"},
        {14, "2030年1月14日 月曜日 成人の日 使用しない"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenCell(grid_, CellOf(c.day).column, CellOf(c.day).row), QString::fromUtf8(c.spoken));
        // The mark's cell, should the mouse choose it, says the same.
        EXPECT_EQ(SpokenCell(grid_, CellOf(c.day).column, CellOf(c.day).row + 1), QString::fromUtf8(c.spoken));
    }
    // No record is stored here: the spoken usage follows the mark shown in the grid.
    grid_->SetUsageMark(3, storage::Usage::NotTravelled);
    EXPECT_TRUE(SpokenCell(grid_, CellOf(3).column, CellOf(3).row).endsWith(QStringLiteral("使用しない")));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid_);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("カレンダー"));
    const QStringList weekdays{"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(table->tableInterface()->columnDescription(column), weekdays[column]);

    const QDate today = QDate::currentDate();
    // The blanks around 今日 in the expected text show that it stands between other words, neither
    // first nor last.
    Show(today.year(), today.month());
    EXPECT_TRUE(
        SpokenCell(grid_, CellOf(today.day()).column, CellOf(today.day()).row).contains(QStringLiteral(" 今日 ")));
}

TEST_F(CalendarTest, TheArrowsStopOnDayNumbersAndPageKeysTurnTheMonth)
{
    Show(2030, 1);
    grid_->setFocus();
    // setCurrentCell takes the row first, while the lambda below returns the column first to match
    // DayCell.
    grid_->setCurrentCell(CellOf(2).row, CellOf(2).column);
    const auto current = [&] { return std::pair(grid_->currentIndex().column(), grid_->currentIndex().row()); };
    // One press moves two rows, over the mark's row, so the 2nd leads to the 9th.
    QTest::keyClick(grid_, Qt::Key_Down);
    EXPECT_EQ(current(), std::pair(CellOf(9).column, CellOf(9).row));
    QTest::keyClick(grid_, Qt::Key_Up);
    EXPECT_EQ(current(), std::pair(CellOf(2).column, CellOf(2).row));
    // From a mark, Up goes to the number just above it, the same day, not to the week before.
    grid_->setCurrentCell(CellOf(2).row + 1, CellOf(2).column);  // a mark, chosen by the mouse
    QTest::keyClick(grid_, Qt::Key_Up);
    EXPECT_EQ(current(), std::pair(CellOf(2).column, CellOf(2).row));

    QTest::keyClick(grid_, Qt::Key_PageDown);
    EXPECT_EQ(session_.DisplayedMonth(), Month(2030, 2));
    QTest::keyClick(grid_, Qt::Key_PageUp);
    // The second press crosses the year's end, from January 2030 to December 2029.
    QTest::keyClick(grid_, Qt::Key_PageUp);
    EXPECT_EQ(session_.DisplayedMonth(), Month(2029, 12));
    QTest::keyClick(grid_, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(session_.DisplayedMonth(), TodaysMonth());

    // The month buttons are on the way of Tab.
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(form_->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(i))->focusPolicy() &
                    Qt::TabFocus);
}

TEST_F(CalendarTest, SpaceAndEnterActAsTheDoubleClickAndShiftF10OpensTheMenu)
{
    Show(2030, 1);
    grid_->setFocus();
    grid_->setCurrentCell(CellOf(10).row, CellOf(10).column);
    // Mode 1 flips the day directly; mode 0, set further down, asks for the usage dialog instead.
    session_.SetDoubleClickMode(1);
    QTest::keyClick(grid_, Qt::Key_Space);
    EXPECT_EQ(MarkOf(10), Mark);
    EXPECT_TRUE(storage::FindUsageRecord(Dir(), Date(2030, 1, 10)).has_value());
    // Return acts on the day that Space has just marked, so the pair ends with the mark gone.
    QTest::keyClick(grid_, Qt::Key_Return);
    EXPECT_EQ(MarkOf(10), QString());

    session_.SetDoubleClickMode(0);
    // Created after the flips, so it counts only requests made in mode 0.
    QSignalSpy opened(grid_, &CalendarGrid::UsageInputRequested);
    QTest::keyClick(grid_, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(opened.size(), 1);
    // The signal carries the date of the current cell, which the dialog needs to know its day.
    EXPECT_EQ(opened[0][0].value<std::chrono::sys_days>(), Date(2030, 1, 10));

    auto* menu = form_->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    for (const auto& [key, modifiers] :
         {std::pair(Qt::Key_F10, Qt::ShiftModifier), std::pair(Qt::Key_Menu, Qt::NoModifier)}) {
        QTest::keyClick(grid_, key, modifiers);
        EXPECT_TRUE(menu->isVisible()) << key;
        // An open menu would still be visible on the next round and hide a key that does nothing.
        menu->hide();
    }
}

// The relative luminance and contrast ratio of the accessibility guidelines, as an oracle.
double Luminance(const QColor& color)
{
    // Expects channels from 0 to 1, as redF and its siblings return them. Each channel is made
    // linear before weighting, because stored colour values are not proportional to light.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    // The added 0.05 keeps the divisor above zero. White on black gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    const double x = Luminance(a) + 0.05;
    const double y = Luminance(b) + 0.05;
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1.
    return std::max(x, y) / std::min(x, y);
}

QPalette DarkPalette()
{
    // Colours set here for all groups; roles not named keep the default palette's values.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

TEST_F(CalendarTest, DayNumbersAndMarksReadInLightAndDark)
{
    SetRestDays({1, 7, 8});
    for (const QPalette& palette : {QPalette(Qt::white), DarkPalette()}) {
        form_->setPalette(palette);
        // Redraws under the new palette, so that the colours read below belong to it.
        Show(2030, 1);
        const QColor cell = grid_->palette().color(QPalette::Base);
        for (int day = 1; day <= 31; ++day) {
            const QColor ink = grid_->CellColor(CellOf(day).column, CellOf(day).row);
            // Measured against the cell's background, so a fixed red or blue that reads well on
            // white but not on dark grey would fail here.
            EXPECT_GE(Contrast(ink, cell), 4.5) << day << " " << ink.name().toStdString();
            EXPECT_NE(ColourOf(day), Ink::Other) << day;
        }
        EXPECT_EQ(ColourOf(6), Red);  // a Sunday
        EXPECT_EQ(ColourOf(5), Blue);
        EXPECT_EQ(ColourOf(14), Red);  // 成人の日
        EXPECT_EQ(ColourOf(15), Black);

        // The current cell keeps the cells' colour, so its mark stays as readable as any other.
        grid_->setCurrentCell(CellOf(5).row + 1, CellOf(5).column);
        const QRect rect = grid_->visualRect(grid_->currentIndex());
        const QImage picture = grid_->viewport()->grab().toImage();
        // Sampled close to the top left corner, clear of the mark in the middle, so it shows the
        // background alone.
        EXPECT_EQ(picture.pixelColor(rect.left() + 3, rect.top() + 1), cell);
        // The edges of a glyph are blended with the background, so one pixel of full contrast is
        // enough.
        bool markSeen = false;
        for (int x = rect.left(); x < rect.right(); ++x)
            for (int y = rect.top(); y < rect.bottom(); ++y)
                markSeen = markSeen || Contrast(picture.pixelColor(x, y), cell) >= 4.5;
        EXPECT_TRUE(markSeen);
    }
}

// A step to another month repaints every cell: no piece of today's frame stays behind.
TEST_F(CalendarTest, NoPieceOfTodaysFrameStaysAfterTheMonthTurns)
{
    const QDate today = QDate::currentDate();
    // The picture is taken from the screen, so the window must really be visible there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    form_->MoveCalendar(CalendarStep::CurrentMonth);
    const auto framePixels = [&] {
        QTest::qWait(20);
        // Grabs what is on the screen. A grab of the widget would paint it anew and so hide any
        // remains of the old frame.
        const QImage shown = form_->screen()->grabWindow(form_->winId()).toImage();
        // The grabbed picture has the window's coordinates, so the viewport's area is mapped into
        // them.
        const QRect area(grid_->viewport()->mapTo(form_.get(), QPoint()), grid_->viewport()->size());
        int pixels = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                pixels += shown.pixelColor(x, y) == QColor(255, 128, 0);
        return pixels;
    };
    // Proves that the count does find the frame; without this the zero after the turn would mean
    // nothing.
    EXPECT_GT(framePixels(), 0) << today.toString().toStdString();
    form_->MoveCalendar(CalendarStep::NextMonth);
    EXPECT_EQ(framePixels(), 0);
}

}  // namespace
}  // namespace velmo::ui

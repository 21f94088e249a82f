// The purchase plan window over a suburban route with passes and an IC card that earns 0.5% in
// points, for a commuter who works at home on Mondays and Fridays and takes a summer holiday.

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "dialogs_fixture.h"
#include "planner/plan.h"
#include "planner/report.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "ui/common/printing.h"
#include "ui/dialogs/plan_chart.h"
#include "ui/dialogs/plan_window.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;

// One text serves two places: the tests expect it as a message when the window is opened without a
// route, and in SummaryLabel when the route goes missing later.
const QString NoRouteWarning = QStringLiteral("定期利用区間を設定して下さい！");
// The plan's first day in most of these tests. The dates in FixturePlanCsv and the month ticks of
// the chart test count from it, so moving it means working those out again.
constexpr sys_days FirstDay = sys_days{2026y / April / 1};

// The fares behind the hand-worked amounts below. Changing one shifts the break-even of 15 round
// trips, the CSV rows and the 1,774 yen saved.
storage::RouteRecord SuburbanRoute()
{
    storage::RouteRecord route;
    route.name = "通勤";
    route.fare = 480;
    // The index is the number of months less one: 0 is the one-month pass, 2 the three-month and 5
    // the six-month.
    route.passPrice[0] = 13870;
    route.passPrice[2] = 39540;
    route.passPrice[5] = 66570;
    route.icFare = 473;
    // Per mille of the fare: 473 yen earns 2.365, of which 2 whole yen count, so a ride costs 471
    // and a round trip 942.
    route.icPointsPerMille = 5;
    return route;
}

// The constructor writes the route, rest days and holidays into dir before a test calls Start(). A
// test then picks a route in the session, opens the window, and compares what the widgets show
// with a plan computed afresh from the same files.
class PlanWindowTest : public DialogsTest {
protected:
    PlanWindowTest()
    {
        storage::AppendRoute(dir, SuburbanRoute());
        // Sunday, Monday, Friday and Saturday off, and public holidays.
        storage::WriteRestDayFlags(dir, {true, true, false, false, false, true, true, true});
        // The calls below need this argument, but no test reads what comes back in it.
        sys_days through;
        storage::SetUsageRange(
            dir, sys_days{2026y / August / 10}, sys_days{2026y / August / 21}, storage::Usage::NotTravelled, through);
        // This range crosses the new year, so the days off must carry over from one calendar year
        // to the next within the twelve months.
        storage::SetUsageRange(
            dir, sys_days{2026y / December / 29}, sys_days{2027y / January / 3}, storage::Usage::NotTravelled, through);
        session.SetComparisonStart(FirstDay);
    }

    // Fetched anew on each call rather than kept, so a test that calls Start() a second time does
    // not go on using a reference from the first.
    PlanWindow& Window() { return All().PurchasePlan(); }
    QTableWidget* Table() { return Find<QTableWidget>(&Window(), "PlanTable"); }
    QString Text(int row, int column) { return Table()->item(row, column)->text(); }

    // Runs the planner itself on the files and session as they are now, so a comparison with it
    // tests the display and the recomputing, not the arithmetic; FixturePlanCsv pins that. It
    // reads route 0 whatever the session's current route is.
    planner::Plan Expected(int months) { return planner::CheapestPlan(dir, 0, session.ComparisonStart(), months); }

    // The table's last line: the total.
    QString TotalText() { return Text(Table()->rowCount() - 1, 3); }

    void ExpectShows(const planner::Plan& plan);
};

QString Yen(planner::WideAmount amount)
{
    // The Japanese locale groups by thousands, so 130106 becomes 130,106円. The CSV and the
    // clipboard carry the bare digits instead.
    return QLocale(QLocale::Japanese).toString(qlonglong(amount)) + QStringLiteral("円");
}

QString Day(sys_days day)
{
    const year_month_day date{day};
    // Pads with zeros, as in 2026/04/01. The casts are needed because the calendar types cannot go
    // through a printf-style argument list.
    return QString::asprintf("%04d/%02u/%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

// The rows that say something: stretches of no travel day and no cost are left out.
std::vector<planner::PlanRow> ShownRows(const planner::Plan& plan)
{
    std::vector<planner::PlanRow> rows;
    // Either value alone keeps a row: a pass nobody rides on still costs money, and leaving it out
    // would stop the lines adding up to the total.
    std::copy_if(plan.rows.begin(), plan.rows.end(), std::back_inserter(rows), [](const planner::PlanRow& row) {
        return row.travelDays != 0 || row.amount != 0;
    });
    return rows;
}

// The ASSERTs leave only this function, so a calling test goes on after a failure here. Column 1,
// the kind of purchase, is not compared; the CSV and clipboard test covers it.
void PlanWindowTest::ExpectShows(const planner::Plan& plan)
{
    const std::vector<planner::PlanRow> rows = ShownRows(plan);
    // The extra row is the total, which stands last.
    ASSERT_EQ(Table()->rowCount(), int(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const planner::PlanRow& row = rows[i];
        EXPECT_EQ(Text(int(i), 0), Day(row.first) + QStringLiteral("～") + Day(row.last));
        EXPECT_EQ(Text(int(i), 2), QStringLiteral("%1日").arg(row.travelDays));
        EXPECT_EQ(Text(int(i), 3), Yen(row.amount));
    }
    EXPECT_EQ(Text(Table()->rowCount() - 1, 0), QStringLiteral("合計"));
    EXPECT_EQ(Text(Table()->rowCount() - 1, 2), QStringLiteral("%1日").arg(plan.travelDays));
    EXPECT_EQ(TotalText(), Yen(plan.total));

    // One series per single way, then the plan's; each ends at its total.
    const QList<QAbstractSeries*> series = Find<QChartView>(&Window(), "PlanChart")->chart()->series();
    // Checked before the loop, because the loop uses the position in the chart as an index into
    // plan.singles.
    ASSERT_EQ(series.size(), qsizetype(plan.singles.size()) + 1);
    for (qsizetype s = 0; s < series.size(); ++s) {
        const auto* line = qobject_cast<QLineSeries*>(series[s]);
        ASSERT_NE(line, nullptr);
        const bool isPlan = s == qsizetype(plan.singles.size());
        const planner::WideAmount total = isPlan ? plan.total : plan.singles[s].total;
        EXPECT_EQ(line->points().first().y(), 0.0);
        // Comparing doubles exactly is sound here, since whole yen amounts of this size have an
        // exact double value.
        EXPECT_EQ(line->points().last().y(), double(total)) << line->name().toStdString();
        if (isPlan) {
            EXPECT_EQ(line->name(), QStringLiteral("購入プラン"));
        }
    }
}

TEST_F(PlanWindowTest, ShowsTheCheapestPlanItsChartAndWhatItSaves)
{
    Start();
    // Routes are numbered from 0 in the order they were appended, so this is the route from the
    // constructor.
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    ASSERT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("購入プラン"));
    // No test step has set a horizon and no settings were saved by this window before, so twelve
    // months is the starting value.
    EXPECT_EQ(Window().HorizonMonths(), 12);

    const planner::Plan plan = Expected(12);
    ExpectShows(plan);
    // Passes where the months are full, the IC card around the holidays.
    EXPECT_FALSE(plan.passes.empty());
    EXPECT_EQ(plan.perRideWay, planner::CostOption::IcCard);
    EXPECT_GT(plan.saving, 0);
    const QString summary = Find<QLabel>(&Window(), "SummaryLabel")->text();
    // The saving is measured against the best way used alone. Here that is the card for all 140
    // travel days, 140 x 942 = 131,880 yen, and 131,880 - 130,106 = 1,774.
    EXPECT_TRUE(summary.contains(Yen(plan.singles[plan.bestSingle].total))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("このプランで %1 得").arg(Yen(plan.saving)))) << summary.toStdString();

    const QString breakEven = Find<QLabel>(&Window(), "BreakEvenLabel")->text();
    // The first break-even belongs to the one-month pass, as the text expected below shows.
    const planner::BreakEven& month = plan.breakEvens.front();
    // Against the cheapest per-ride way only: the card, 471 yen a ride after its points, for which
    // 14 round trips cost 13,188 yen and 15 cost 14,130 against the pass's 13,870.
    EXPECT_TRUE(breakEven.contains(QStringLiteral("1ヶ月定期は15往復以上で得（ICカードと比べて）")));
    EXPECT_FALSE(breakEven.contains(QStringLiteral("切符と比べて")));
    EXPECT_TRUE(breakEven.contains(QStringLiteral("最初の1ヶ月は%1往復").arg(month.firstPeriodRoundTrips)));
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(PlanWindowTest, RecomputesWhenTheHorizonRouteStartOrTravelDaysChange)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    // The table and chart must be up to date when the call returns, because ExpectShows does not
    // run the event loop before it reads them.
    Window().SetHorizonMonths(6);
    ExpectShows(Expected(6));

    // From here on Expected() follows too, since it takes its first day from the session.
    session.SetComparisonStart(sys_days{2026y / July / 15});
    ExpectShows(Expected(6));

    sys_days through;
    storage::SetUsageRange(
        dir, sys_days{2026y / September / 1}, sys_days{2026y / October / 31}, storage::Usage::NotTravelled, through);
    // The range above went straight to the files, past the session, so the session has to be told
    // before the window can be expected to read them again.
    session.NotifyTravelDaysChanged();
    ExpectShows(Expected(6));

    storage::RouteRecord dearer = SuburbanRoute();
    // Takes away the price of the pass that is as long as the horizon now set, so a plan kept from
    // before would show.
    dearer.passPrice[5] = 0;
    storage::ReplaceRoute(dir, 0, dearer);
    session.NotifyRoutesChanged();
    ExpectShows(Expected(6));

    // -1 means no route. With the window already open the warning replaces the summary, and no
    // message box appears.
    session.SetCurrentRoute(-1);
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_TRUE(Find<QChartView>(&Window(), "PlanChart")->chart()->series().isEmpty());
    EXPECT_EQ(Find<QLabel>(&Window(), "SummaryLabel")->text(), NoRouteWarning);
    EXPECT_FALSE(Window().ShownPlan());
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(PlanWindowTest, WithoutARouteWarnsAsTheComparisonDoes)
{
    Start();
    All().OpenPurchasePlan();
    // Taking the message also empties the recorder, which the check for no messages further down
    // relies on.
    EXPECT_EQ(TakeMessage(), NoRouteWarning);
    EXPECT_FALSE(Window().isVisible());

    // A route number past the end of a file that shrank behind the program's back.
    session.SetCurrentRoute(3);
    All().OpenPurchasePlan();
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_EQ(Find<QLabel>(&Window(), "SummaryLabel")->text(), NoRouteWarning);
}

TEST_F(PlanWindowTest, SavesTheChartAsPng)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    // Builds a new iterator on each call, because a directory iterator can be walked only once.
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
    // The fixture has already written its own files into dir, so only the difference from this
    // count means anything.
    const auto before = files();
    QString answer;
    // The chooser holds answer by reference, so assigning to it later changes what the next click
    // receives without setting the chooser again.
    Window().SetFileChooser([&](QWidget*, PlanWindow::FileKind) { return answer; });
    Click(&Window(), "SaveChartButton");  // the file dialog was cancelled
    EXPECT_EQ(files(), before);

    answer = QString::fromStdString((dir / "チャート.png").string());
    Click(&Window(), "SaveChartButton");
    EXPECT_TRUE(recorder.Messages().empty());
    // These eight bytes are the PNG signature, so the content is checked and not just the file
    // name.
    EXPECT_EQ(Bytes("チャート.png").substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));

    // The same picture size whatever the window's size.
    const QImage first(answer);
    EXPECT_EQ(first.size(), ChartImageSize);
    // Saves over the same file at another window size; a picture taken from the widget as it
    // stands would change with it.
    Window().resize(700, 560);
    Click(&Window(), "SaveChartButton");
    EXPECT_EQ(QImage(answer).size(), ChartImageSize);

    // A failure names the file chosen, with the system's reason, and leaves nothing behind.
    for (const char* chosen : {"/proc/plan.png", "no such folder/chart.png"}) {
        const std::filesystem::path file = chosen[0] == '/' ? std::filesystem::path(chosen) : dir / chosen;
        answer = QString::fromStdString(file.string());
        Click(&Window(), "SaveChartButton");
        EXPECT_EQ(TakeMessage(), QStringLiteral("ファイルが見つかりません: ") + answer);
    }
    // One more than before: the picture, written twice under one name. The failed attempts added
    // nothing to the folder.
    EXPECT_EQ(files(), before + 1);
}

// Through the program's own chooser: 「plan」 typed where plan.png, plan.csv or plan.pdf exists.
TEST_F(PlanWindowTest, AsksBeforeReplacingTheFileThatTheSuffixNames)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    for (const auto& [button, written, caption] : {std::tuple{"SaveChartButton", "plan.png", "グラフの保存"},
                                                   std::tuple{"SaveCsvButton", "plan.csv", "CSVで保存"},
                                                   std::tuple{"SavePdfButton", "plan.pdf", "PDFで保存"}}) {
        SCOPED_TRACE(button);
        Put(written, "kept");
        // Must live through both clicks below, so it is declared for the whole pass of the loop.
        // No chooser is set in this test, so the name goes through the real dialog.
        const TypedFileName typed(dir / "plan");
        recorder.AnswerNext(QMessageBox::No);
        Click(&Window(), button);
        // The file equals "kept" only if it is still those four bytes, so reading up to sixteen is
        // enough to notice a change and keeps a failure's output short.
        EXPECT_EQ(Bytes(written).substr(0, 16), "kept");  // a short look at a picture written over it
        ASSERT_EQ(recorder.Messages().size(), 1u);
        const MessageRequest asked = recorder.Messages().front();
        // The question names the file with its suffix although only "plan" was typed, which shows
        // that the suffix was added before the check for an existing file.
        EXPECT_EQ(asked.text, QString::fromUtf8(written) + QStringLiteral(" は既に存在します。\n置き換えますか？"));
        EXPECT_EQ(asked.caption, QString::fromUtf8(caption));

        recorder.Clear();
        recorder.AnswerNext(QMessageBox::Yes);
        Click(&Window(), button);
        // Drops the question just answered, so that the next pass finds exactly one message.
        recorder.Clear();
        EXPECT_NE(Bytes(written), "kept");
    }
}

// The plan of the fixture, worked out by hand from its fares and travel days.
constexpr char FixturePlanCsv[] =
    "\xEF\xBB\xBF"
    "開始日,終了日,購入,乗車日数,金額,購入時期\r\n"
    "2026/04/01,2026/05/25,ICカード,20,18840,\r\n"
    "2026/05/26,2026/06/25,1ヶ月定期,15,13870,\r\n"
    "2026/06/26,2026/07/06,ICカード,3,2826,\r\n"
    "2026/07/07,2026/08/06,1ヶ月定期,15,13870,\r\n"
    "2026/08/07,2026/09/30,ICカード,15,14130,\r\n"
    "2026/10/01,2027/03/31,6ヶ月定期,72,66570,\r\n"
    "合計,,,140,130106,\r\n";

TEST_F(PlanWindowTest, CopiesSelectedRowsAndSavesTheTableAsCsv)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();

    Table()->setFocus();
    Table()->selectRow(1);
    // Select without clearing adds the total to row 1, giving a selection with a gap in it. The
    // copy must skip the rows between.
    Table()->selectionModel()->select(Table()->model()->index(Table()->rowCount() - 1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(Table(), Qt::Key_C, Qt::ControlModifier);
    // The header comes along even for a partial selection, cells are parted by tabs, and amounts
    // are bare digits that a spreadsheet can add up. The trailing tab is the empty last column.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("開始日\t終了日\t購入\t乗車日数\t金額\t購入時期\n"
                             "2026/05/26\t2026/06/25\t1ヶ月定期\t15\t13870\t\n"
                             "合計\t\t\t140\t130106\t\n"));

    const QString file = QString::fromStdString((dir / "プラン.csv").string());
    Window().SetFileChooser([&](QWidget*, PlanWindow::FileKind kind) {
        EXPECT_EQ(kind, PlanWindow::FileKind::Csv);
        return file;
    });
    Click(&Window(), "SaveCsvButton");
    EXPECT_TRUE(recorder.Messages().empty());
    // Each card row is its travel days times 942: 20 give 18,840, 3 give 2,826 and 15 give 14,130.
    // With the passes, 13,870 twice and 66,570 once, the sum is 130,106.
    EXPECT_EQ(Bytes("プラン.csv"), std::string(FixturePlanCsv));
}

// Returns: the number of pages of a PDF, by its page objects; 0 when it is no PDF.
int PdfPages(const std::string& pdf)
{
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    if (pdf.rfind("%PDF-", 0) != 0)
        return 0;
    int pages = 0;
    // The newline in the pattern keeps out /Type /Pages, the node that groups the pages, which
    // would otherwise add to the count.
    for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
        ++pages;
    return pages;
}

TEST_F(PlanWindowTest, PrintsAndSavesThePlanOnA4Pages)
{
    Start();
    session.SetCurrentRoute(0);
    session.SetRouteLabel(QStringLiteral("通勤 (大宮～東京)"));
    All().OpenPurchasePlan();

    // The same document is checked as text first, because its words are far harder to find in the
    // finished PDF.
    const auto document = Window().PlanDocument();
    const QString text = document->toPlainText();
    for (const QString& part : {QStringLiteral("通勤 (大宮～東京)"),
                                QStringLiteral("2026/04/01～2027/03/31（12ヶ月）"),
                                QStringLiteral("2026/10/01～2027/03/31"),
                                QStringLiteral("130,106円"),
                                QStringLiteral("このプランで 1,774円 得"),
                                QStringLiteral("1ヶ月定期は15往復以上で得（ICカードと比べて）")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // The chart travels in the document as a picture, which plain text does not show.
    EXPECT_TRUE(document->toHtml().contains(QStringLiteral("<img")));

    Window().SetFileChooser(
        [&](QWidget*, PlanWindow::FileKind) { return QString::fromStdString((dir / "plan.pdf").string()); });
    Click(&Window(), "SavePdfButton");
    EXPECT_TRUE(recorder.Messages().empty());
    const std::string pdf = Bytes("plan.pdf");
    EXPECT_GE(PdfPages(pdf), 1);
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);  // A4, 595 x 842 points

    // The print dialog: cancelled prints nothing; accepted, the pages go to its printer.
    const std::filesystem::path printed = dir / "printed.pdf";
    bool accept = false;
    // The handler refers to local variables of this test, so the previous one must be put back
    // before it ends. Only EXPECTs stand in between, so a failed check cannot skip that.
    const PrintDialogHandler previous = SetPrintDialogHandler([&](QWidget*, QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        // Sends the pages to a file instead of a real printer, so that the test can count them.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printed.string()));
        return accept;
    });
    Click(&Window(), "PrintButton");
    // The handler has already set the output file, yet returned false; the file's absence shows
    // that nothing was painted.
    EXPECT_FALSE(std::filesystem::exists(printed));
    accept = true;
    Click(&Window(), "PrintButton");
    SetPrintDialogHandler(previous);
    EXPECT_GE(PdfPages(Bytes("printed.pdf")), 1);
}

TEST_F(PlanWindowTest, ChartHasItsOwnColoursYenAmountsAndMonthTicks)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    QChart* chart = Find<QChartView>(&Window(), "PlanChart")->chart();

    std::set<QRgb> colours;
    qreal widest = 0;
    for (QAbstractSeries* series : chart->series()) {
        const QPen pen = qobject_cast<QLineSeries*>(series)->pen();
        colours.insert(pen.color().rgb());
        if (series->name() != QStringLiteral("購入プラン"))
            widest = std::max(widest, pen.widthF());
    }
    // A set drops duplicates, so equal sizes mean that no two lines share a colour.
    EXPECT_EQ(colours.size(), std::size_t(chart->series().size()));
    // The plan is the last series and has to stand out by a thicker pen than any single way.
    EXPECT_GT(qobject_cast<QLineSeries*>(chart->series().last())->pen().widthF(), widest);

    auto* amounts = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
    auto* months = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    // value(0) gives null when there is no axis and the cast gives null for another kind, so this
    // guards both uses below.
    ASSERT_TRUE(amounts && months);
    EXPECT_TRUE(amounts->categoriesLabels().contains(QStringLiteral("50,000円")))
        << amounts->categoriesLabels().join(' ').toStdString();
    // Only the first tick and each January name the year, which keeps the other labels short.
    EXPECT_EQ(months->categoriesLabels(),
              QStringList({QStringLiteral("2026年4月"),
                           QStringLiteral("5月"),
                           QStringLiteral("6月"),
                           QStringLiteral("7月"),
                           QStringLiteral("8月"),
                           QStringLiteral("9月"),
                           QStringLiteral("10月"),
                           QStringLiteral("11月"),
                           QStringLiteral("12月"),
                           QStringLiteral("2027年1月"),
                           QStringLiteral("2月"),
                           QStringLiteral("3月")}));
}

TEST_F(PlanWindowTest, RemembersItsHorizonPlaceAndSize)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    Window().SetHorizonMonths(6);
    Window().resize(700, 560);
    Window().move(40, 30);
    // Taken while the window is still open. The place is that of the frame with its title bar,
    // while the size saved is that of the window inside it.
    const QRect frame = Window().frameGeometry();
    Window().close();
    // Read from disk after closing, since closing is what saves. The default of 0 would expose a
    // value that was not written.
    const auto settings = storage::SettingsFile::Load(dir);
    EXPECT_EQ(settings.ReadInt("PlanWindow", "Months", 0), 6);
    EXPECT_EQ(settings.ReadInt("PlanWindow", "Width", 0), 700);
    EXPECT_EQ(settings.ReadInt("PlanWindow", "Height", 0), 560);
    EXPECT_EQ(settings.ReadInt("PlanWindow", "Left", 0), frame.left());

    // A new run opens it as it was left.
    Start();
    All().OpenPurchasePlan();
    EXPECT_EQ(Window().HorizonMonths(), 6);
    EXPECT_EQ(Window().size(), QSize(700, 560));
    EXPECT_EQ(Window().frameGeometry().topLeft(), frame.topLeft());
}

// A stretch between two passes with no travel day says nothing: it is left out, and the lines
// still add up to the total.
TEST(PlanLines, LeaveOutStretchesOfNoTravelDay)
{
    planner::Plan plan;
    plan.first = FirstDay;
    // The end is the day after the last one: the last row runs to day 59. A row's own last day, in
    // contrast, is included.
    plan.end = FirstDay + days{60};
    plan.rows = {
        planner::MakePlanRow(FirstDay, FirstDay + days{30}, planner::CostOption::Pass, 1, 15, 13870),
        planner::MakePlanRow(FirstDay + days{31}, FirstDay + days{33}, planner::CostOption::IcCard, 0, 0, 0),
        planner::MakePlanRow(FirstDay + days{34}, FirstDay + days{59}, planner::CostOption::IcCard, 0, 4, 1892)};
    // These must agree with the rows by hand: 15 + 4 = 19 travel days, and 13,870 + 1,892 = 15,762
    // yen.
    plan.travelDays = 19;
    plan.total = 15762;
    const std::vector<PlanLine> lines = PlanLines(plan, FirstDay);
    // Two rows and the total; the middle stretch, with no travel and no cost, is gone.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].first, FirstDay + days{34});
    EXPECT_TRUE(lines[2].total);
}

// A pass is on sale from 14 days before its first day, and no earlier than the plan's day: at the
// old prices up to the day before the revision, at the new ones up to the day before it starts.
TEST(PlanLines, SayTheDaysOnWhichToBuyAPass)
{
    const struct {
        const char* name;
        sys_days first;
        // The last day on which the old prices can be had. With a pass from 24 March and 13 March
        // here, the sale opens 14 days ahead on 10 March, giving 03/10～03/13; from 27 March both
        // ends fall on the 13th and one date is shown.
        std::optional<sys_days> buyBy;
        // The first day for buying at the new prices; the text then ends on the day before the
        // pass starts. For 1 October that is 09/17～09/30. The end names its year only when it
        // differs from the start's.
        std::optional<sys_days> buyFrom;
        // Cuts off days already gone: with the plan made on 12 March, a sale open since the 10th
        // reads 03/12～03/13.
        sys_days planDay;
        const char* expected;
    } cases[] = {
        {"one day",
         sys_days{2026y / 3 / 27},
         sys_days{2026y / 3 / 13},
         {},
         sys_days{2026y / 3 / 1},
         "2026/03/13に購入（改定前の運賃）"},
        {"days",
         sys_days{2026y / 3 / 24},
         sys_days{2026y / 3 / 13},
         {},
         sys_days{2026y / 3 / 1},
         "2026/03/10～03/13に購入（改定前の運賃）"},
        {"from the plan's day",
         sys_days{2026y / 3 / 24},
         sys_days{2026y / 3 / 13},
         {},
         sys_days{2026y / 3 / 12},
         "2026/03/12～03/13に購入（改定前の運賃）"},
        {"new prices",
         sys_days{2026y / 10 / 1},
         {},
         sys_days{2026y / 9 / 17},
         sys_days{2026y / 3 / 1},
         "2026/09/17～09/30に購入"},
        {"across a year",
         sys_days{2027y / 1 / 5},
         {},
         sys_days{2026y / 12 / 22},
         sys_days{2026y / 3 / 1},
         "2026/12/22～2027/01/04に購入"},
        {"no revision", sys_days{2026y / 3 / 24}, {}, {}, sys_days{2026y / 3 / 1}, ""},
    };
    for (const auto& c : cases) {
        planner::PlanRow row =
            planner::MakePlanRow(c.first, c.first + days{30}, planner::CostOption::Pass, 1, 20, 6290);
        // Set after the row is made, as MakePlanRow takes neither date. With both empty the text
        // is empty, which is also why the last column of FixturePlanCsv is blank.
        row.buyBy = c.buyBy;
        row.buyFrom = c.buyFrom;
        EXPECT_EQ(BuyText(row, c.planDay), QString::fromUtf8(c.expected)) << c.name;
    }
}

// A reader hears the chart's lines by their totals; a dark desktop gets a dark chart.
TEST_F(PlanWindowTest, TheChartIsDescribedAndFollowsTheDesktopsPalette)
{
    Start();
    session.SetCurrentRoute(0);
    All().OpenPurchasePlan();
    const planner::Plan plan = Expected(12);
    auto* view = Find<QChartView>(&Window(), "PlanChart");
    EXPECT_FALSE(view->accessibleName().isEmpty());
    const QString description = view->accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("購入プラン ") + Yen(plan.total))) << description.toStdString();
    // The space before the amount keeps a total from matching the tail of a longer one, as 1,774円
    // would inside 11,774円.
    for (const planner::SingleWay& single : plan.singles)
        EXPECT_TRUE(description.contains(QStringLiteral(" ") + Yen(single.total))) << description.toStdString();
    EXPECT_EQ(view->chart()->series().size(), qsizetype(plan.singles.size() + 1));

    // Qt derives the rest of the palette from this one dark grey; the text colour is set apart to
    // make the contrast plain.
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    Window().setPalette(dark);
    EXPECT_EQ(view->chart()->theme(), QChart::ChartThemeDark);
    // Counted again because a change of theme must neither lose lines nor add them a second time.
    EXPECT_EQ(view->chart()->series().size(), qsizetype(plan.singles.size() + 1));
    EXPECT_EQ(view->accessibleDescription(), description);
    Window().setPalette(QPalette(Qt::white));
    EXPECT_EQ(view->chart()->theme(), QChart::ChartThemeLight);
}

// Returns: each text the chart's scene draws that ends cut short.
QStringList CutTexts(const QChart& chart)
{
    QStringList cut;
    // Walks the whole scene, so titles, axis labels and legend entries are covered alike. An item
    // of neither text kind leaves the text empty and is passed over.
    for (const QGraphicsItem* item : chart.scene()->items()) {
        QString text;
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            text = simple->text();
        // A cut may end in three full stops or in the single ellipsis character, so both are
        // looked for.
        if (item->isVisible() && (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026))))
            cut << text;
    }
    return cut;
}

// With off-peak passes, whose names are the longest, at the window's first size.
TEST_F(PlanWindowTest, TheChartShowsItsAxisLabelsAndLegendWhole)
{
    storage::RouteRecord route = SuburbanRoute();
    route.offPeakPrice = {11790, 33610, 56580};
    // Becomes route 1, after the one from the constructor, and has to be in the file before
    // Start().
    storage::AppendRoute(dir, route);
    Start();
    session.SetCurrentRoute(1);
    All().OpenPurchasePlan();
    auto* view = Find<QChartView>(&Window(), "PlanChart");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    view->grab();  // lays the chart out as painting it does
    // Makes sure the off-peak lines are really there; with a short legend the check below could
    // pass without showing anything.
    ASSERT_GT(view->chart()->series().size(), 6);
    // Compared with an empty list rather than counted, so that a failure prints the texts that
    // were cut.
    EXPECT_EQ(CutTexts(*view->chart()), QStringList());
}

}  // namespace
}  // namespace velmo::ui::test

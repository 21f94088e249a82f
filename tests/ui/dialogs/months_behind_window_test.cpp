// 月別の実績 over a calendar counted by hand: weekends and public holidays off, Mondays peak
// days, 2 January a special day, three records in January; today is Friday 20 March 2026, and
// the fares rose on 14 March. The route's name holds a comma and quotes, as a CSV field must
// survive them.

#include <QLabel>
#include <QPrinter>
#include <QTableWidget>
#include <QTextDocument>
#include <filesystem>
#include <tuple>

#include "dialogs_fixture.h"
#include "storage/held_passes.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "ui/common/printing.h"
#include "ui/dialogs/months_behind_window.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;
using storage::Usage;

constexpr sys_days Today = sys_days{2026y / March / 20};

// 473 yen on the card, the 10th ride of a month back and 10 % of each ride after it; from
// 14 March 2026, 500 and 491 yen.
storage::RouteRecord CardRoute()
{
    storage::RouteRecord route;
    route.name = "通勤 \"快速\", 朝";
    route.sectionStart = "大宮";
    route.sectionEnd = "東京";
    route.fare = 480;
    route.icFare = 473;
    route.icRebateFrom = 10;
    route.icRebatePercent = 10;
    route.revision.firstDay = (sys_days{2026y / March / 14} - sys_days{1899y / December / 30}).count();
    route.revision.fare = 500;
    route.revision.icFare = 491;
    return route;
}

class MonthsBehindWindowTest : public DialogsTest {
protected:
    MonthsBehindWindowTest()
    {
        storage::AppendRoute(dir, CardRoute());
        storage::RouteRecord tickets;
        tickets.name = "バス";
        tickets.fare = 230;
        storage::AppendRoute(dir, tickets);
        storage::WriteWeekdaySettings(dir,
                                      {true, false, false, false, false, false, true, true},
                                      {false, true, false, false, false, false, false});
        storage::StoreSpecialDay(dir, 1, 2, "正月");
        storage::SetUsage(dir, sys_days{2026y / January / 20}, Usage::NotTravelled);
        storage::SetUsage(dir, sys_days{2026y / January / 21}, Usage::Peak);
        storage::SetUsage(dir, sys_days{2026y / January / 24}, Usage::Travelled);
        Start();
        Window().SetToday([] { return Today; });
    }

    MonthsBehindWindow& Window() { return All().MonthsBehind(); }
    QTableWidget* Table() { return Find<QTableWidget>(&Window(), "MonthsTable"); }
    QString Label(const char* name) { return Find<QLabel>(&Window(), name)->text(); }

    QStringList Row(int row)
    {
        QStringList cells;
        for (int column = 0; column < Table()->columnCount(); ++column)
            cells << Table()->item(row, column)->text();
        return cells;
    }

    void OpenOn(int route)
    {
        session.SetCurrentRoute(route);
        All().OpenMonthsBehind();
    }

    QString FileIn(const char* name) { return QString::fromStdString((dir / name).string()); }
};

// January 19 travel days (4 peak), February 18 (3 peak), March to the 20th 14 (3 peak), 10 of
// them before the revision. On the card: 38 × 473 − 473 − 28 × 47 = 16185; 36 × 473 − 473 −
// 26 × 47 = 15333; 20 × 473 − 473 − 10 × 47 + 8 × (491 − 49) = 12053.
// Together 51 days, 10 peak, 43,571 yen.
const QStringList JanuaryRow{"2026年1月", "19日", "4日", "0日", "16,185円", "ICカード", ""};
const QStringList FebruaryRow{"2026年2月", "18日", "3日", "0日", "15,333円", "ICカード", ""};
const QStringList MarchRow{
    "2026年3月", "14日", "3日", "0日", "12,053円", "ICカード", "20日まで、2026/03/14から改定後の運賃"};
const QStringList TotalRow{"合計", "51日", "10日", "0日", "43,571円", "", ""};

TEST_F(MonthsBehindWindowTest, ShowsEachMonthWithTheRouteAndItsFares)
{
    OpenOn(0);
    ASSERT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("月別の実績"));
    EXPECT_EQ(Label("RouteLabel"),
              QStringLiteral("経路: 通勤 \"快速\", 朝 (大宮-東京)\n運賃 480円　ICカード 473円\n"
                             "運賃改定 2026/03/14から: 運賃 500円　ICカード 491円"));
    ASSERT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(Row(0), JanuaryRow);
    EXPECT_EQ(Row(1), FebruaryRow);
    EXPECT_EQ(Row(2), MarchRow);
    EXPECT_EQ(Row(3), TotalRow);
    EXPECT_TRUE(Table()->item(3, 0)->font().bold());
    // The keyboard starts on the table, at the latest month.
    EXPECT_EQ(FocusName(&Window()), QStringLiteral("MonthsTable"));
    EXPECT_EQ(Table()->currentRow(), 2);
    EXPECT_TRUE(recorder.Messages().empty());

    // Without an IC card, two tickets a travel day: 38 × 230, 36 × 230, 28 × 230.
    session.SetCurrentRoute(1);
    EXPECT_EQ(Label("RouteLabel"), QStringLiteral("経路: バス\n運賃 230円"));
    ASSERT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(Row(1), (QStringList{"2026年2月", "18日", "3日", "0日", "8,280円", "切符", ""}));
    EXPECT_EQ(Row(2), (QStringList{"2026年3月", "14日", "3日", "0日", "6,440円", "切符", "20日まで"}));
    EXPECT_EQ(Row(3), (QStringList{"合計", "51日", "10日", "0日", "23,460円", "", ""}));  // 102 rides × 230
}

// The IC fare of a revision is no fare of a route without a card: only the ticket's is named.
TEST_F(MonthsBehindWindowTest, ARouteWithoutACardNamesNoIcFareOfItsRevision)
{
    storage::RouteRecord bus;
    bus.name = "バス";
    bus.fare = 230;
    bus.revision = CardRoute().revision;  // 500 yen, and 491 on the card, from 14 March
    storage::ReplaceRoute(dir, 1, bus);
    OpenOn(1);
    EXPECT_EQ(Label("RouteLabel"), QStringLiteral("経路: バス\n運賃 230円\n運賃改定 2026/03/14から: 運賃 500円"));
}

TEST_F(MonthsBehindWindowTest, FollowsTheTravelDaysTheRouteAndTheRoutesFile)
{
    OpenOn(0);
    // Friday 13 February off: 17 days, 34 rides, 34 × 473 − 473 − 24 × 47 = 14481.
    storage::SetUsage(dir, sys_days{2026y / February / 13}, Usage::NotTravelled);
    session.NotifyTravelDaysChanged();
    EXPECT_EQ(Row(1), (QStringList{"2026年2月", "17日", "3日", "0日", "14,481円", "ICカード", ""}));

    // The route edited: no revision, 500 yen on the card. January: 38 × 500 − 500 − 28 × 50 = 17100.
    storage::RouteRecord dearer = CardRoute();
    dearer.revision = {};
    dearer.icFare = 500;
    storage::ReplaceRoute(dir, 0, dearer);
    session.NotifyRoutesChanged();
    EXPECT_EQ(Label("RouteLabel"), QStringLiteral("経路: 通勤 \"快速\", 朝 (大宮-東京)\n運賃 480円　ICカード 500円"));
    EXPECT_EQ(Table()->item(0, 4)->text(), QStringLiteral("17,100円"));

    session.SetCurrentRoute(-1);
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_EQ(Label("NoteLabel"), QStringLiteral("定期利用区間を設定して下さい！"));
    EXPECT_FALSE(Window().ShownMonths());
    EXPECT_FALSE(Find<QPushButton>(&Window(), "SaveCsvButton")->isEnabled());
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(MonthsBehindWindowTest, ARecordFromLongAgoShowsTheLastTenYearsAndSaysSo)
{
    storage::SetUsage(dir, sys_days{1950y / May / 5}, Usage::Travelled);  // a public holiday
    OpenOn(0);
    ASSERT_EQ(Table()->rowCount(), 121);  // and the total
    EXPECT_EQ(Table()->item(0, 0)->text(), QStringLiteral("2016年4月"));
    EXPECT_EQ(Label("NoteLabel"), QStringLiteral("記録は1950年5月からありますが、直近の120ヶ月を表示しています。"));
}

// A regular pass held through 15 February covers January's 19 travel days and 9 of February's
// (the 2nd to the 13th less the 11th, a holiday): pass days at 0 yen. February's other 9 days are
// 18 rides on the card: 18 × 473 − 473 − 8 × 47 = 7665. March as before. Together 23 days, 10
// peak, 28 pass days, 7665 + 12053 = 19,718 yen.
TEST_F(MonthsBehindWindowTest, DaysUnderAHeldPassArePassDaysAtNoCost)
{
    storage::WriteHeldPass(dir, 0, storage::PassInHand{false, sys_days{2026y / February / 15}});
    OpenOn(0);
    ASSERT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(Row(0), (QStringList{"2026年1月", "0日", "4日", "19日", "0円", "ICカード", ""}));
    EXPECT_EQ(Row(1), (QStringList{"2026年2月", "9日", "3日", "9日", "7,665円", "ICカード", ""}));
    EXPECT_EQ(Row(2), MarchRow);
    EXPECT_EQ(Row(3), (QStringList{"合計", "23日", "10日", "28日", "19,718円", "", ""}));
    EXPECT_TRUE(recorder.Messages().empty());
}

// For a spreadsheet: byte-order mark, CRLF, a header, plain digits, the route quoted.
constexpr char FixtureCsv[] =
    "\xEF\xBB\xBF"
    "年月,乗車日数,ピーク日数,定期券の日数,金額,支払い方法,経路,備考\r\n"
    "2026年1月,19,4,0,16185,ICカード,\"通勤 \"\"快速\"\", 朝 (大宮-東京)\",\r\n"
    "2026年2月,18,3,0,15333,ICカード,\"通勤 \"\"快速\"\", 朝 (大宮-東京)\",\r\n"
    "2026年3月,14,3,0,12053,ICカード,\"通勤 \"\"快速\"\", 朝 (大宮-東京)\",20日まで、2026/03/14から改定後の運賃\r\n"
    "合計,51,10,0,43571,,\"通勤 \"\"快速\"\", 朝 (大宮-東京)\",\r\n";

TEST_F(MonthsBehindWindowTest, SavesTheTableAsCsvOrNamesTheFileThatFailed)
{
    OpenOn(0);
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
    const auto before = files();
    QString answer;
    Window().SetFileChooser([&](QWidget*, MonthsBehindWindow::FileKind kind) {
        EXPECT_EQ(kind, MonthsBehindWindow::FileKind::Csv);
        return answer;
    });
    Click(&Window(), "SaveCsvButton");  // the file dialog was cancelled
    EXPECT_EQ(files(), before);

    answer = FileIn("実績.csv");
    Click(&Window(), "SaveCsvButton");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(Bytes("実績.csv"), std::string(FixtureCsv));

    // Saved again over the old file, which is replaced whole.
    Put("実績.csv", std::string(4096, 'x'));
    Click(&Window(), "SaveCsvButton");
    EXPECT_EQ(Bytes("実績.csv"), std::string(FixtureCsv));

    // A failure names the file chosen, with the system's reason, and leaves nothing behind.
    answer = FileIn("no such folder/実績.csv");
    Click(&Window(), "SaveCsvButton");
    EXPECT_EQ(TakeMessage(), QStringLiteral("ファイルが見つかりません: ") + answer);
    EXPECT_EQ(files(), before + 1);
}

// Through the program's own chooser: the name as typed in the file dialog, and the file written.
TEST_F(MonthsBehindWindowTest, AddsTheSuffixOnlyToANameWithoutIt)
{
    OpenOn(0);
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
    const auto before = files();
    struct Case {
        const char* typed;
        const char* written;
    };
    for (const Case& c : {Case{"実績", "実績.csv"}, Case{"実績.CSV", "実績.CSV"}, Case{"実績.txt", "実績.txt.csv"}}) {
        SCOPED_TRACE(c.typed);
        const TypedFileName typed(dir / c.typed);
        Click(&Window(), "SaveCsvButton");
        EXPECT_TRUE(recorder.Messages().empty());
        EXPECT_EQ(Bytes(c.written), std::string(FixtureCsv));
        std::filesystem::remove(dir / c.written);
    }
    EXPECT_EQ(files(), before);  // no file under a second name
}

TEST_F(MonthsBehindWindowTest, AsksBeforeReplacingTheFileThatTheSuffixNames)
{
    OpenOn(0);
    for (const auto& [button, written, caption] : {std::tuple{"SaveCsvButton", "claims.csv", "CSVで保存"},
                                                   std::tuple{"SavePdfButton", "claims.pdf", "PDFで保存"}}) {
        SCOPED_TRACE(button);
        Put(written, "last month's claim");
        const TypedFileName typed(dir / "claims");
        recorder.AnswerNext(QMessageBox::No);
        Click(&Window(), button);
        EXPECT_EQ(Bytes(written), "last month's claim");
        ASSERT_EQ(recorder.Messages().size(), 1u);
        const MessageRequest asked = recorder.Messages().front();
        EXPECT_EQ(asked.text, QString::fromUtf8(written) + QStringLiteral(" は既に存在します。\n置き換えますか？"));
        EXPECT_EQ(asked.caption, QString::fromUtf8(caption));
        EXPECT_EQ(asked.defaultButton, QMessageBox::No);

        recorder.Clear();
        recorder.AnswerNext(QMessageBox::Yes);
        Click(&Window(), button);
        EXPECT_EQ(recorder.Messages().size(), 1u);
        recorder.Clear();
        EXPECT_NE(Bytes(written), "last month's claim");
    }
}

TEST_F(MonthsBehindWindowTest, PrintsAndSavesThePdfWithTheRouteAndMonthsInItsTitle)
{
    OpenOn(0);
    const auto document = Window().MonthsDocument();
    const QString title = QStringLiteral("月別の実績　通勤 \"快速\", 朝 (大宮-東京)　2026年1月～2026年3月");
    EXPECT_EQ(document->metaInformation(QTextDocument::DocumentTitle), title);
    const QString text = document->toPlainText();
    // The pages show the title too (HTML makes its wide spaces plain ones).
    for (const QString& part : {QStringLiteral("月別の実績 通勤 \"快速\", 朝 (大宮-東京) 2026年1月～2026年3月"),
                                QStringLiteral("16,185円"),
                                QStringLiteral("43,571円"),
                                QStringLiteral("20日まで、2026/03/14から改定後の運賃")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();

    Window().SetFileChooser([&](QWidget*, MonthsBehindWindow::FileKind kind) {
        EXPECT_EQ(kind, MonthsBehindWindow::FileKind::Pdf);
        return FileIn("実績.pdf");
    });
    Click(&Window(), "SavePdfButton");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(Bytes("実績.pdf").substr(0, 5), "%PDF-");

    const std::filesystem::path printed = dir / "printed.pdf";
    const PrintDialogHandler previous = SetPrintDialogHandler([&](QWidget*, QPrinter& printer) {
        EXPECT_EQ(printer.docName(), title);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printed.string()));
        return true;
    });
    Click(&Window(), "PrintButton");
    SetPrintDialogHandler(previous);
    EXPECT_EQ(Bytes("printed.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace velmo::ui::test

// ICカードの履歴を取り込む over three weeks of a hybrid worker's card: in the office on Tuesday
// to Thursday, once on a Monday and once on a Saturday; Wednesdays are peak days; 11 March was
// entered by hand as a day at home, but the card says otherwise. 20 March is a public holiday.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "dialogs_fixture.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "ui/common/date_field.h"
#include "ui/dialogs/ic_history_import_dialog.h"

namespace velmo::ui::test {
namespace {

using namespace std::chrono;
using storage::Usage;

constexpr sys_days Today = sys_days{2026y / March / 20};

// As copied from the page: tabs, newest first, half-width kana, operator marks.
const QString History = QStringLiteral(
    "月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\n"
    "03/19\t入\t新宿\t出\t中野\t\\1,026\t-208\n"
    "03/19\t入\t中野\t出\t新宿\t\\1,234\t-208\n"
    "03/18\t入\t新宿\t出\t中野\t\\1,442\t-208\n"
    "03/18\t入\t中野\t出\t新宿\t\\1,650\t-208\n"
    "03/17\t入\t中野\t出\t新宿\t\\1,858\t-208\n"
    "03/14\t入\t中野\t出\t新宿\t\\2,066\t-208\n"
    "03/14\t物販\t\t\t\t\\2,274\t-150\n"
    "03/12\t入\t新宿\t出\t中野\t\\2,424\t-208\n"
    "03/11\t入\tＪＲ中野\t出\t新宿\t\\2,632\t-208\n"
    "03/10\t入\t中野\t出\t新宿\t\\2,840\t-208\n"
    "03/09\t入\t中野\t出\t新宿\t\\3,048\t-208\n"
    "03/05\t入\t中野\t出\t新宿\t\\3,256\t-208\n"
    "03/04\t入\t中野\t出\t新宿\t\\3,464\t-208\n"
    "03/03\t入\t都中野坂上\t出\tﾒ新宿\t\\3,672\t-178\n"
    "03/03\t入\t中野\t出\t新宿\t\\3,850\t-208\n"
    "03/02\tｵｰﾄ\tﾁｬｰｼﾞ\t\t\t\\4,058\t+3,000\n");

constexpr sys_days March(unsigned day)
{
    return sys_days{2026y / std::chrono::March / std::chrono::day{day}};
}

class IcHistoryImportTest : public DialogsTest {
protected:
    IcHistoryImportTest()
    {
        storage::RouteRecord route;
        route.name = "通勤";
        route.sectionStart = "中野駅";
        route.sectionEnd = "新宿";
        route.fare = 210;
        route.icFare = 208;
        storage::AppendRoute(dir, route);
        storage::WriteWeekdaySettings(dir,
                                      {true, false, false, false, false, false, true, true},
                                      {false, false, false, true, false, false, false});
        storage::SetUsage(dir, March(11), Usage::NotTravelled);
        session.SetCurrentRoute(0);
        dialog.SetToday([] { return Today; });
        dialog.Open();
    }

    void Paste(const QString& text)
    {
        Find<QPlainTextEdit>("PastedText")->setPlainText(text);
        QTest::mouseClick(Find<QPushButton>("ReadPastedButton"), Qt::LeftButton);
    }

    template <class Widget>
    Widget* Find(const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::vector<Usage> Span() const { return storage::ReadUsages(dir, March(2), March(20)); }

    IcHistoryImportDialog& dialog = Make<IcHistoryImportDialog>();
};

// The calendar counted by hand: weekdays travel, Wednesdays peak, the weekend and 20 March off.
std::vector<Usage> CalendarBefore()
{
    const Usage T = Usage::Travelled, P = Usage::Peak, N = Usage::NotTravelled;
    return {T,
            T,
            P,
            T,
            T,
            N,
            N,  // 2-8
            T,
            T,
            N,
            T,
            T,
            N,
            N,  // 9-15; 11 entered as a day at home
            T,
            T,
            P,
            T,
            N};  // 16-20
}

TEST_F(IcHistoryImportTest, ImportsTheCardsDaysAndUndoesThemAsOneStep)
{
    Paste(History);
    EXPECT_EQ(Find<QLabel>("SpanFirstLabel")->text(), QStringLiteral("2026/03/02"));
    EXPECT_TRUE(Find<QListWidget>("StationPairList")->isHidden());
    EXPECT_FALSE(Find<QCheckBox>("AbsentNotTravelledCheck")->isChecked());
    EXPECT_TRUE(Find<QLabel>("SkippedLabel")->text().contains(QStringLiteral("オート 1件")));
    EXPECT_TRUE(Find<QLabel>("SkippedLabel")->text().contains(QStringLiteral("物販 1件")));

    // The card's Saturday and the Wednesday entered as at home; the peak weekday stays peak.
    const std::vector<planner::DayChange> rideDaysOnly{{March(11), Usage::NotTravelled, Usage::Peak, true},
                                                       {March(14), Usage::NotTravelled, Usage::Travelled, false}};
    EXPECT_EQ(dialog.PlannedChanges(), rideDaysOnly);

    Find<QCheckBox>("AbsentNotTravelledCheck")->click();
    auto* preview = Find<QTableWidget>("PreviewTable");
    ASSERT_EQ(preview->rowCount(), 1);
    EXPECT_EQ(preview->item(0, 0)->text(), QStringLiteral("2026年3月"));
    EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("2日"));
    EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("4日"));
    EXPECT_EQ(preview->item(0, 3)->text(), QStringLiteral("使用する: 11, 14　使用しない: 2, 6, 13, 16"));
    EXPECT_TRUE(Find<QLabel>("HandRecordedLabel")->text().contains(QStringLiteral("3/11 使用しない→ピーク")));

    const std::vector<Usage> before = CalendarBefore();
    ASSERT_EQ(Span(), before);
    const std::size_t recordsBefore = UsageEntries().size();
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    std::vector<Usage> after = before;
    for (const unsigned day : {2u, 6u, 13u, 16u})
        after[day - 2] = Usage::NotTravelled;
    after[11 - 2] = Usage::Peak;
    after[14 - 2] = Usage::Travelled;
    EXPECT_EQ(Span(), after);
    EXPECT_EQ(UsageEntries().size(), recordsBefore + 5);  // a record each; 11 March's is reused
    EXPECT_FALSE(dialog.isVisible());

    QUndoStack& changes = session.CalendarChanges();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.undoText(), QStringLiteral("ICカードの履歴の取り込み"));
    changes.undo();
    EXPECT_EQ(Span(), before);
    EXPECT_GE(UsageEntries().size(), recordsBefore + 5);  // Day.dat loses no record
    changes.redo();
    EXPECT_EQ(Span(), after);
}

TEST_F(IcHistoryImportTest, ARouteWithoutItsSectionInTheHistoryPicksAPairAndMayStoreIt)
{
    storage::RouteRecord route = storage::ReadRoute(dir, 0);
    route.sectionStart.clear();
    route.sectionEnd.clear();
    storage::ReplaceRoute(dir, 0, route);
    Paste(History);

    auto* pairs = Find<QListWidget>("StationPairList");
    EXPECT_FALSE(pairs->isHidden());
    ASSERT_EQ(pairs->count(), 3);
    EXPECT_EQ(pairs->item(0)->text(), QStringLiteral("新宿－中野 (12回)"));
    EXPECT_EQ(pairs->item(1)->text(), QStringLiteral("JR中野－新宿 (1回)"));
    EXPECT_EQ(pairs->item(2)->text(), QStringLiteral("都中野坂上－メ新宿 (1回)"));
    EXPECT_TRUE(dialog.PlannedChanges().empty());
    EXPECT_FALSE(Find<QPushButton>("OkButton")->isEnabled());

    pairs->setCurrentRow(0);
    EXPECT_EQ(dialog.PlannedChanges().size(), 2u);
    Find<QCheckBox>("SaveSectionCheck")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    const storage::RouteRecord stored = storage::ReadRoute(dir, 0);
    EXPECT_EQ(stored.sectionStart, "新宿");
    EXPECT_EQ(stored.sectionEnd, "中野");
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("通勤 (新宿-中野)"));
    EXPECT_EQ(storage::ReadUsage(dir, March(14)), Usage::Travelled);
}

TEST_F(IcHistoryImportTest, AHistoryThatCannotBeReadIsRefusedAndNothingIsWritten)
{
    const std::string dayFile = Bytes("Day.dat");
    Paste(History + QStringLiteral("02/30\t入\t中野\t出\t新宿\t\\1,000\t-208\n"));
    EXPECT_EQ(TakeMessage(),
              QStringLiteral("18行目の日付 02/30 はありません: 02/30\t入\t中野\t出\t新宿\t\\1,000\t-208"));
    EXPECT_TRUE(dialog.PlannedChanges().empty());
    EXPECT_FALSE(Find<QPushButton>("OkButton")->isEnabled());

    // A last day before the history's newest row puts that row outside the year's reckoning.
    Paste(History);
    Find<DateField>("LastDayField")->setDate(QDate(2026, 3, 18));
    EXPECT_TRUE(TakeMessage().startsWith(QStringLiteral("2行目の日付 03/19 は")));
    EXPECT_FALSE(Find<QPushButton>("OkButton")->isEnabled());

    dialog.ReadFile(dir / "missing.csv");
    EXPECT_TRUE(TakeMessage().contains(QStringLiteral("missing.csv")));
    EXPECT_EQ(Bytes("Day.dat"), dayFile);
    EXPECT_EQ(session.CalendarChanges().count(), 0);
}

}  // namespace
}  // namespace velmo::ui::test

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
#include "storage/held_passes.h"
#include "storage/record_file.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/usage_days.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/date_field.h"
#include "ui/common/language.h"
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
    const storage::PassInHand held{false, sys_days{2026y / April / 30}};
    storage::WriteHeldPass(dir, 0, held);
    const auto routeBefore = storage::ReadRouteBytes(dir, 0);
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    const storage::RouteRecord stored = storage::ReadRoute(dir, 0);
    EXPECT_EQ(stored.sectionStart, "新宿");
    EXPECT_EQ(stored.sectionEnd, "中野");
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("通勤 (新宿-中野)"));
    EXPECT_EQ(storage::ReadUsage(dir, March(14)), Usage::Travelled);
    EXPECT_EQ(storage::ReadHeldPass(dir, 0), held) << "the section stored keeps the pass held";

    // One undo takes back the days and the section, the pass still held; redo stores both again.
    QUndoStack& changes = session.CalendarChanges();
    ASSERT_EQ(changes.count(), 1);
    changes.undo();
    EXPECT_EQ(storage::ReadRouteBytes(dir, 0), routeBefore);
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("通勤"));
    EXPECT_EQ(storage::ReadUsage(dir, March(14)), Usage::NotTravelled);
    EXPECT_EQ(storage::ReadHeldPass(dir, 0), held);
    changes.redo();
    EXPECT_EQ(storage::ReadRoute(dir, 0).sectionStart, "新宿");
    EXPECT_EQ(storage::ReadUsage(dir, March(14)), Usage::Travelled);

    // A route edited since is left as it is by an undo; the days still go back.
    route = storage::ReadRoute(dir, 0);
    route.remarks = "edited";
    storage::ReplaceRoute(dir, 0, route);
    changes.undo();
    EXPECT_EQ(storage::ReadRoute(dir, 0), route);
    EXPECT_EQ(storage::ReadUsage(dir, March(14)), Usage::NotTravelled);
}

TEST_F(IcHistoryImportTest, AStationNameThatShiftJisCannotHoldGetsTheDialogsOwnWarning)
{
    storage::RouteRecord route = storage::ReadRoute(dir, 0);
    route.sectionStart.clear();
    route.sectionEnd.clear();
    storage::ReplaceRoute(dir, 0, route);
    const std::string routeFile = Bytes("Velmo.dat"), dayFile = Bytes("Day.dat");
    Paste(
        QStringLiteral("月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\n"
                       "03/14\t入\t\U0001F683駅前\t出\t新宿\t100\t-208\n"));
    Find<QListWidget>("StationPairList")->setCurrentRow(0);
    Find<QCheckBox>("SaveSectionCheck")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    EXPECT_EQ(TakeMessage(), QStringLiteral("区間の駅名にShift_JISで保存できない文字があります。"));
    EXPECT_EQ(Bytes("Velmo.dat"), routeFile);
    EXPECT_EQ(Bytes("Day.dat"), dayFile);
    EXPECT_EQ(session.CalendarChanges().count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(IcHistoryImportTest, AHistoryThatCannotBeReadIsRefusedAndNothingIsWritten)
{
    const std::string dayFile = Bytes("Day.dat");
    Paste(History + QStringLiteral("02/30\t入\t中野\t出\t新宿\t\\1,000\t-208\n"));
    EXPECT_EQ(TakeMessage(),
              QStringLiteral("18行目の日付 02/30 はありません: 02/30\t入\t中野\t出\t新宿\t\\1,000\t-208"));
    EXPECT_TRUE(dialog.PlannedChanges().empty());
    EXPECT_FALSE(Find<QPushButton>("OkButton")->isEnabled());

    // A row too long to read at a glance is quoted cut short.
    Paste(QStringLiteral("月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n03/14,") +
          QString(100000, QLatin1Char('x')));
    const QString message = TakeMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("2行目が読めません: 03/14,xxx"))) << message.toStdString();
    EXPECT_LT(message.size(), 120);

    dialog.ReadFile(dir / "missing.csv");
    EXPECT_TRUE(TakeMessage().contains(QStringLiteral("missing.csv")));
    EXPECT_EQ(Bytes("Day.dat"), dayFile);
    EXPECT_EQ(session.CalendarChanges().count(), 0);
}

// A shorter span chooses which rides are taken: the table keeps the years of the day it was read,
// and the rows after the span are counted, never refused.
TEST_F(IcHistoryImportTest, AShorterSpanCountsTheRowsOutsideIt)
{
    Paste(History);
    Find<DateField>("LastDayField")->setDate(QDate(2026, 3, 13));
    EXPECT_TRUE(recorder.Texts().isEmpty());
    EXPECT_EQ(Find<QLabel>("SourceLabel")->text(),
              QStringLiteral("貼り付けた履歴（モバイルSuicaの利用履歴）: 乗車 14件"));
    // 03/14 (two rows, one a purchase), 03/17, 03/18 ×2 and 03/19 ×2 lie after the 13th.
    EXPECT_EQ(Find<QLabel>("OutsideLabel")->text(), QStringLiteral("期間の外にあるので取り込まない行: 7件"));
    // 11 March is still taken; 14 March is not.
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{March(11), Usage::NotTravelled, Usage::Peak, true}}));
}

// The edge of the mobile table's 190 days up to 20 March 2026: they begin on 2025/09/12
// (20 March less 189 days: back to 20 September is 181, then 8 more). 09/11 is a day beyond.
TEST_F(IcHistoryImportTest, ARowOneDayBeyondThe190DaysIsCountedOutsideAndTheDayInsideTaken)
{
    const sys_days inside = sys_days{2025y / September / 12}, beyond = inside - days{1};
    storage::SetUsage(dir, inside, Usage::NotTravelled);
    storage::SetUsage(dir, beyond, Usage::NotTravelled);
    Paste(
        QStringLiteral("月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\n"
                       "09/12\t入\t中野\t出\t新宿\t100\t-208\n"
                       "09/11\t入\t中野\t出\t新宿\t308\t-208\n"));
    EXPECT_TRUE(recorder.Texts().isEmpty());
    EXPECT_EQ(Find<QLabel>("SpanFirstLabel")->text(), QStringLiteral("2025/09/12"));
    EXPECT_EQ(Find<QLabel>("OutsideLabel")->text(), QStringLiteral("期間の外にあるので取り込まない行: 1件"));
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{inside, Usage::NotTravelled, Usage::Travelled, true}}));
}

// A reader's CSV of a new card: every ride on one day, the day it was read, a public holiday.
TEST_F(IcHistoryImportTest, AOneDayHistoryTakesItsDayTheSpansLastDay)
{
    const QString csv = QStringLiteral(
        "利用年月日,定期,鉄道会社名,入場駅/事業者名,定期,鉄道会社名,出場駅/降車場所,利用額(円),残額(円),メモ\n"
        "2026/03/20,,JR東日本,新宿,,JR東日本,中野,208,792,\n"
        "2026/03/20,,JR東日本,中野,,JR東日本,新宿,208,1000,\n");
    Paste(csv);
    EXPECT_EQ(Find<QLabel>("SpanFirstLabel")->text(), QStringLiteral("2026/03/20"));
    EXPECT_EQ(Find<DateField>("LastDayField")->date(), QDate(2026, 3, 20));
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{March(20), Usage::NotTravelled, Usage::Travelled, false}}));
    EXPECT_TRUE(Find<QPushButton>("OkButton")->isEnabled());

    // Read on a later day, the span still ends on the day it is read; the days after the newest
    // row are nothing the file can know, and today is not over: neither becomes a day off.
    dialog.SetToday([] { return March(25); });
    Find<QCheckBox>("AbsentNotTravelledCheck")->setChecked(true);
    Paste(csv);
    EXPECT_EQ(Find<DateField>("LastDayField")->date(), QDate(2026, 3, 25));
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{March(20), Usage::NotTravelled, Usage::Travelled, false}}));
}

// 「履歴にない日は使用しないにする」 reaches the day before the table was read: today (not yet
// travelled) and the days after it stay as they are.
TEST_F(IcHistoryImportTest, TheTickNeverMakesTodayOrLaterADayOff)
{
    dialog.SetToday([] { return March(19); });
    Paste(
        QStringLiteral("月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\n"
                       "03/17\t入\t中野\t出\t新宿\t100\t-208\n"
                       "03/16\t入\t中野\t出\t新宿\t308\t-208\n"));
    Find<QCheckBox>("AbsentNotTravelledCheck")->click();
    // 18 March, a Wednesday (peak), is the only travel day of the span without a ride.
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{March(18), Usage::Peak, Usage::NotTravelled, false}}));
    Find<DateField>("LastDayField")->setDate(QDate(2026, 3, 27));
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{March(18), Usage::Peak, Usage::NotTravelled, false}}));
}

// A ride on a day that is a travel day keeps that day as set: a peak day set by hand on a
// Tuesday, a plain travel day set by hand on a Wednesday (a weekly peak day).
TEST_F(IcHistoryImportTest, ARideDayThatIsATravelDayStaysAsSet)
{
    storage::SetUsage(dir, March(17), Usage::Peak);
    storage::SetUsage(dir, March(18), Usage::Travelled);
    Paste(History);
    for (const auto& change : dialog.PlannedChanges()) {
        EXPECT_NE(change.day, March(17));
        EXPECT_NE(change.day, March(18));
    }
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    EXPECT_EQ(storage::ReadUsage(dir, March(17)), Usage::Peak);
    EXPECT_EQ(storage::ReadUsage(dir, March(18)), Usage::Travelled);
}

TEST_F(IcHistoryImportTest, FalseFriendsAreOfferedUntickedAndTakenOnlyWhenTicked)
{
    // 10 March (a Tuesday) set as a day at home; the card shows 東中野 to 西新宿 that day.
    storage::SetUsage(dir, March(10), Usage::NotTravelled);
    Paste(
        QStringLiteral("月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\n"
                       "03/12\t入\tﾒ新宿\t出\t中野\t100\t-208\n"
                       "03/10\t入\t東中野\t出\t西新宿\t308\t-208\n"
                       "03/09\t入\t中野\t出\t新宿\t516\t-208\n"));
    auto* forms = Find<QListWidget>("NameFormList");
    EXPECT_FALSE(forms->isHidden());
    ASSERT_EQ(forms->count(), 3);
    // The known mark is ticked; the stations of their own are not.
    EXPECT_EQ(forms->item(0)->text(), QStringLiteral("メ新宿 を 新宿 として取り込む (1回)"));
    EXPECT_EQ(forms->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(forms->item(1)->text(), QStringLiteral("東中野 を 中野駅 として取り込む (1回、別の駅かもしれません)"));
    EXPECT_EQ(forms->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(forms->item(2)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(dialog.PlannedChanges().empty());
    EXPECT_EQ(Find<QLabel>("NothingChangesLabel")->text(),
              QStringLiteral("乗車のあった日はどれも、すでに使用する日です。変わる日はありません。"));

    forms->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.PlannedChanges().empty()) << "西新宿 is still not 新宿";
    forms->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.PlannedChanges(),
              (std::vector<planner::DayChange>{{March(10), Usage::NotTravelled, Usage::Travelled, true}}));
    EXPECT_TRUE(Find<QLabel>("NothingChangesLabel")->isHidden());
}

TEST_F(IcHistoryImportTest, BeforeAHistoryIsReadTheSpanSaysSo)
{
    EXPECT_EQ(Find<QLabel>("SpanFirstLabel")->text(), QStringLiteral("（履歴を読むと決まります）"));
    EXPECT_FALSE(Find<DateField>("LastDayField")->isEnabled());
    EXPECT_EQ(Find<DateField>("LastDayField")->date(), QDate(2026, 3, 20));
    // A history whose one ride is on a travel day changes nothing, and says why.
    Paste(
        QStringLiteral("月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\n"
                       "03/09\t入\t中野\t出\t新宿\t516\t-208\n"));
    EXPECT_FALSE(Find<QPushButton>("OkButton")->isEnabled());
    EXPECT_EQ(Find<QLabel>("NothingChangesLabel")->text(),
              QStringLiteral("乗車のあった日はどれも、すでに使用する日です。変わる日はありません。"));
    Find<DateField>("LastDayField")->setDate(QDate(2026, 3, 8));
    EXPECT_EQ(Find<QLabel>("NothingChangesLabel")->text(),
              QStringLiteral("期間の最終日が履歴の最初の日より前なので、変わる日はありません。"));
}

// Texts from outside (a history's cells, a file's name, a stored section) are shown as they are,
// never read as markup.
TEST_F(IcHistoryImportTest, OutsideTextsAreShownAsPlainText)
{
    const std::string markup = "<img src=\"/x\">";
    storage::RouteRecord route = storage::ReadRoute(dir, 0);
    route.sectionStart = "<b>中野";
    storage::ReplaceRoute(dir, 0, route);
    const auto file = dir / ("<b>history<i>.csv");
    Put("<b>history<i>.csv",
        "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n"
        "03/14,入,<i>駅,出,新宿,100,-208\n"
        "03/13," +
            markup + ",,,,100,-1\n");
    dialog.ReadFile(file);
    EXPECT_TRUE(recorder.Texts().isEmpty());
    const QString shown[] = {
        QStringLiteral("<b>history<i>.csv"), QString::fromStdString(markup), QStringLiteral("<b>中野")};
    const char* labels[] = {"SourceLabel", "SkippedLabel", "SectionLabel"};
    for (std::size_t i = 0; i < std::size(labels); ++i)
        EXPECT_TRUE(Find<QLabel>(labels[i])->text().contains(shown[i])) << labels[i];
    QStringList asMarkup;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().contains(QLatin1Char('<')) && label->textFormat() != Qt::PlainText)
            asMarkup << label->objectName();
    EXPECT_TRUE(asMarkup.isEmpty()) << asMarkup.join(QLatin1Char(' ')).toStdString();
}

TEST_F(IcHistoryImportTest, ChoosingTheMenuItemAgainKeepsTheOpenWindowAsItIs)
{
    Paste(History);
    const auto planned = dialog.PlannedChanges();
    ASSERT_FALSE(planned.empty());
    dialog.Open();
    EXPECT_EQ(Find<QPlainTextEdit>("PastedText")->toPlainText(), History);
    EXPECT_EQ(dialog.PlannedChanges(), planned);
    dialog.reject();
    dialog.Open();
    EXPECT_TRUE(Find<QPlainTextEdit>("PastedText")->toPlainText().isEmpty());
}

// A write that fails before anything is stored leaves no step (and the steps to redo as they
// were); one that fails part way keeps the days stored undoable and shown.
TEST_F(IcHistoryImportTest, AFailedImportShowsAndUndoesWhatWasStored)
{
    ShowMonth(2026, 3);
    QUndoStack& changes = session.CalendarChanges();
    storage::SetUsage(dir, March(25), Usage::NotTravelled);
    RecordUsageChange(session, March(25), {Usage::Travelled}, {Usage::NotTravelled});
    changes.undo();
    ASSERT_TRUE(changes.canRedo());

    Paste(History);
    storage::faults::FailFileStep(storage::faults::FileStep::Write, 1, ENOSPC);
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    EXPECT_TRUE(TakeMessage().contains(QStringLiteral("Day.dat")));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes.canRedo());
    EXPECT_EQ(storage::ReadUsage(dir, March(11)), Usage::NotTravelled);

    // 11 March's record (the first) is rewritten in place by the first write; 14 March is appended
    // by the second, after the records of days of May, too many to write over in between.
    for (unsigned day = 1; day <= 30; ++day)
        storage::SetUsage(dir, sys_days{2026y / May / std::chrono::day{day}}, Usage::Peak);
    storage::faults::FailFileStep(storage::faults::FileStep::Write, 2, ENOSPC);
    QTest::mouseClick(Find<QPushButton>("OkButton"), Qt::LeftButton);
    EXPECT_TRUE(TakeMessage().contains(QStringLiteral("Day.dat")));
    EXPECT_EQ(storage::ReadUsage(dir, March(11)), Usage::Peak);
    EXPECT_EQ(storage::ReadUsage(dir, March(14)), Usage::NotTravelled);
    EXPECT_EQ(MarkOf(11), QStringLiteral("▲"));  // a peak day
    EXPECT_EQ(MarkOf(14), QStringLiteral("×"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.undoText(), QStringLiteral("ICカードの履歴の取り込み"));
    changes.undo();
    EXPECT_EQ(storage::ReadUsage(dir, March(11)), Usage::NotTravelled);
    EXPECT_EQ(MarkOf(11), QStringLiteral("×"));
}

// Each reason a history is refused for, worded in Japanese as it always was and in English.
TEST_F(IcHistoryImportTest, EveryRefusalIsWordedInEitherLanguage)
{
    const std::string header = "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n";
    Put("large.csv", "");
    Put("neither.csv", "\x82\xFF");
    std::filesystem::resize_file(dir / "large.csv", storage::IcHistoryMaxBytes + 1);
    struct Case {
        std::function<void()> read;
        const char* japanese;
        const char* english;
    };
    const auto paste = [this](std::string text) { return [this, text] { Paste(QString::fromStdString(text)); }; };
    const Case cases[] = {
        {[this] { dialog.ReadFile(dir / "large.csv"); },
         "履歴が10MBを超えています。",
         "The history is larger than 10 MB."},
        {[this] { dialog.ReadFile(dir / "neither.csv"); },
         "文字コードがUTF-8でもShift_JIS(CP932)でもありません。",
         "The text is neither UTF-8 nor Shift_JIS (CP932)."},
        {paste("\n"), "履歴に行がありません。", "The history has no lines."},
        {paste("日付,金額\n"),
         "1行目の見出しを知りません（読めるのはモバイルSuicaの利用履歴と、SFCard ViewerのCSVです）: 日付,金額",
         "No header that Velmo knows was found; line 1 reads (Velmo reads Mobile Suica ride histories and SFCard "
         "Viewer CSV files): 日付,金額"},
        {paste(header + "03/14,入\n"), "2行目が読めません: 03/14,入", "Line 2 cannot be read: 03/14,入"},
        {paste(header + "02/30,入,中野,出,新宿,100,-208\n"),
         "2行目の日付 02/30 はありません: 02/30,入,中野,出,新宿,100,-208",
         "The date 02/30 on line 2 does not exist: 02/30,入,中野,出,新宿,100,-208"},
    };
    for (const Language language : {Language::Japanese, Language::English}) {
        ASSERT_TRUE(UseLanguage(testing::TestApplication(), language));
        for (const Case& c : cases) {
            c.read();
            EXPECT_EQ(TakeMessage(), QString::fromUtf8(language == Language::English ? c.english : c.japanese));
        }
    }
    UseLanguage(testing::TestApplication(), Language::Japanese);
}

TEST_F(IcHistoryImportTest, SkippedKindsAreNamedInEnglish)
{
    UseLanguage(testing::TestApplication(), Language::English);
    Paste(History);
    const QString skipped = Find<QLabel>("SkippedLabel")->text();
    UseLanguage(testing::TestApplication(), Language::Japanese);
    EXPECT_TRUE(skipped.contains(QStringLiteral("Auto-charge"))) << skipped.toStdString();
    EXPECT_TRUE(skipped.contains(QStringLiteral("Purchase"))) << skipped.toStdString();
    EXPECT_FALSE(skipped.contains(QStringLiteral("オート")));
}

}  // namespace
}  // namespace velmo::ui::test

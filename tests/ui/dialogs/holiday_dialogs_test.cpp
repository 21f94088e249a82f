// The holiday settings dialog and the special-day dialog that it opens.

#include <QCheckBox>
#include <QTreeWidget>
#include <QUndoStack>

#include "dialogs_fixture.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "ui/common/language.h"
#include "ui/dialogs/holiday_settings_dialog.h"
#include "ui/dialogs/special_day_dialog.h"

namespace velmo::ui::test {
namespace {

// The text MarkOf gives for a rest day, a ticked public holiday or a special day. A peak day gives
// PeakMark instead, and a day without a mark an empty string.
const QString Mark = QStringLiteral("×");

// The helpers hold no widgets and no state. Each call looks the dialogs and their fields up again,
// so a test may reopen a dialog or let the list be renewed between two calls.
class HolidayDialogsTest : public DialogsTest {
protected:
    QWidget* Settings() { return &All().HolidaySettings(); }
    QWidget* SpecialDay() { return &All().SpecialDay(); }
    QTreeWidget* List() { return Find<QTreeWidget>(Settings(), "ListView1"); }

    void OpenSettings() { All().OpenHolidaySettings(); }

    // Date and name are joined by one space, so a day without a name ends in that space, as in
    // "00月00日 ". The rows keep the list's order, and comparing the result checks that order too.
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            rows << List()->topLevelItem(i)->text(0) + QLatin1Char(' ') + List()->topLevelItem(i)->text(1);
        return rows;
    }

    // Takes the date as the list shows it, with two digits each, such as 03月20日. A date that is
    // not listed selects nothing and raises no failure; the test of the renewed list relies on
    // that.
    void SelectRow(const QString& date)
    {
        // The loop does not stop at the first match. Where several rows show the same date, a test
        // has to pick its row by index instead.
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            if (List()->topLevelItem(i)->text(0) == date)
                List()->topLevelItem(i)->setSelected(true);
    }

    // The special-day dialog must already be open, for adding or for changing. Month and day are
    // passed as text, so that "x", "13" or "02" reach the dialog's own checks.
    void EnterSpecialDay(const QString& name, const QString& month, const QString& day)
    {
        SetText(SpecialDay(), "Edit1", name);
        SetText(SpecialDay(), "ComboBox1", month);
        SetText(SpecialDay(), "ComboBox2", day);
        Click(SpecialDay(), "Button1");
    }

    // The date names the row as it is listed now; month and day are the new ones. Any question
    // comes up inside this call, so an answer other than the default Yes has to be queued with
    // AnswerNext beforehand.
    void ChangeRow(const QString& date, const QString& name, const QString& month, const QString& day)
    {
        SelectRow(date);
        Click(Settings(), "Button4");
        EnterSpecialDay(name, month, day);
    }
};

TEST_F(HolidayDialogsTest, SavedRestDaysMarkTheCalendarAtOnce)
{
    Start();
    ShowMonth(2026, 1);
    OpenSettings();
    // The first round ticks Saturday and drops it: after the answer No, the reopened dialog must
    // show the stored state, not the tick left from before.
    QTest::mouseClick(Find<QCheckBox>(Settings(), "CheckBox7"), Qt::LeftButton);
    // Queued before the click, because the question is asked and answered while Click runs.
    // Without it the default Yes would save the tick.
    recorder.AnswerNext(QMessageBox::No);
    Click(Settings(), "Button2");
    EXPECT_EQ(TakeMessage(), QStringLiteral("変更を保存しますか？"));
    EXPECT_FALSE(Settings()->isVisible());
    OpenSettings();
    EXPECT_FALSE(Find<QCheckBox>(Settings(), "CheckBox7")->isChecked());
    EXPECT_EQ(MarkOf(3), QString());  // a Saturday

    // CheckBox1 to CheckBox7 stand for Sunday to Saturday and CheckBox8 for public holidays. Flag
    // i of RestDayFlags belongs to CheckBox i+1, so these two clicks give true at the first and
    // the last place.
    QTest::mouseClick(Find<QCheckBox>(Settings(), "CheckBox1"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>(Settings(), "CheckBox8"), Qt::LeftButton);
    Click(Settings(), "Button1");
    // Button1 saves and leaves the dialog open; closing is left to Button2.
    EXPECT_TRUE(Settings()->isVisible());
    EXPECT_EQ(storage::ReadRestDayFlags(dir),
              (storage::RestDayFlags{true, false, false, false, false, false, false, true}));
    EXPECT_EQ(MarkOf(1), Mark);   // 元旦
    EXPECT_EQ(MarkOf(4), Mark);   // a Sunday
    EXPECT_EQ(MarkOf(12), Mark);  // 成人の日
    // 5 January 2026 is a Monday and no holiday. It shows that the save marks the ticked kinds of
    // day and not the whole month.
    EXPECT_EQ(MarkOf(5), QString());
}

// Saving what is already stored changes nothing that 元に戻す could take back.
TEST_F(HolidayDialogsTest, AnUnchangedSaveAddsNoStepToUndo)
{
    // Keys 2 to 8 and the peak days are absent here and count as off. Saving the same ticks must
    // therefore be no change, although a full save writes those keys out as 0.
    Put("Velmo.ini", "[Holiday]\r\n1=1\r\n");
    Start();
    OpenSettings();
    const QUndoStack& changes = session.CalendarChanges();
    Click(Settings(), "Button1");
    EXPECT_EQ(changes.count(), 0);
    QTest::mouseClick(Find<QCheckBox>(Settings(), "CheckBox7"), Qt::LeftButton);
    Click(Settings(), "Button1");
    EXPECT_EQ(changes.count(), 1);
    // The same ticks a second time: the comparison has to be with what the previous save stored,
    // not with what the dialog read when it opened.
    Click(Settings(), "Button1");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(recorder.Messages().empty());
}

// The weekly peak ticks are saved with the rest days, into a section of their own, and mark the
// calendar at once; a rest day stays one.
TEST_F(HolidayDialogsTest, WeeklyPeakDaysAreSavedAndMarked)
{
    Put("Velmo.ini", "[Holiday]\r\n1=1\r\n");
    Start();
    // February 2026 begins on a Sunday, so day 1 is a Sunday, day 3 a Tuesday and day 4 a
    // Wednesday.
    ShowMonth(2026, 2);
    OpenSettings();
    QCheckBox* tuesday = Find<QCheckBox>(Settings(), "PeakCheckBox3");
    EXPECT_EQ(tuesday->accessibleName(), QStringLiteral("火曜日はピーク時間帯に乗車する"));
    QTest::mouseClick(tuesday, Qt::LeftButton);
    // Sunday is a rest day already. Ticking it as a peak day too sets up the conflict that the
    // mark of 1 February decides below.
    QTest::mouseClick(Find<QCheckBox>(Settings(), "PeakCheckBox1"), Qt::LeftButton);
    Click(Settings(), "Button1");
    // Compared byte by byte, line ends included. The rest days have eight keys, the eighth for
    // public holidays; the peak days have seven, one for each weekday. The file began with one
    // key, and the save fills in the others as 0.
    EXPECT_EQ(Bytes("Velmo.ini"),
              "[Holiday]\r\n1=1\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n6=0\r\n7=0\r\n8=0\r\n"
              "[PeakDays]\r\n1=1\r\n2=0\r\n3=1\r\n4=0\r\n5=0\r\n6=0\r\n7=0\r\n");
    EXPECT_EQ(MarkOf(3), PeakMark);
    EXPECT_EQ(MarkOf(4), QString());
    // Sunday is now stored as 1 in both sections. The calendar shows the rest day, while the peak
    // tick stays in the file.
    EXPECT_EQ(MarkOf(1), Mark);  // Sunday: a rest day

    Click(Settings(), "Button2");
    OpenSettings();
    EXPECT_TRUE(Find<QCheckBox>(Settings(), "PeakCheckBox3")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(Settings(), "PeakCheckBox4")->isChecked());
    // geometry() is relative to a widget's parent, so these comparisons need the three widgets to
    // share one. QRect::bottom() is the last row inside the rectangle, hence the strict
    // comparisons: the group may touch its neighbours but not overlap them.
    const QRect peak = Find<QWidget>(Settings(), "PeakDayGroup")->geometry();
    EXPECT_GT(peak.top(), Find<QWidget>(Settings(), "Button1")->geometry().bottom());
    EXPECT_LT(peak.bottom(), Find<QWidget>(Settings(), "GroupBox2")->geometry().top());
    // Button2 must lie wholly inside the dialog; a window too low for its contents would cut it
    // off.
    EXPECT_TRUE(Settings()->rect().contains(Find<QWidget>(Settings(), "Button2")->geometry()));
}

TEST_F(HolidayDialogsTest, WithoutSpecialDaysChangeAndDeleteWarn)
{
    Start();
    OpenSettings();
    EXPECT_TRUE(Rows().isEmpty());
    // With no row selected, Button4 warns instead of opening the special-day dialog, and Button5
    // warns instead of asking whether to delete.
    Click(Settings(), "Button4");
    EXPECT_EQ(TakeMessage(), QStringLiteral("修正する特定日を選択して下さい！"));
    Click(Settings(), "Button5");
    EXPECT_EQ(TakeMessage(), QStringLiteral("削除する特定日を選択して下さい！"));
    EXPECT_FALSE(SpecialDay()->isVisible());
}

// The order is: month a whole number, day a whole number, name given, name storable, month in
// range, day in range. The first check that fails gives the one message and takes the focus to its
// field.
TEST_F(HolidayDialogsTest, SpecialDayChecksRunInOrder)
{
    struct Case {
        const char* name;
        const char* month;
        const char* day;
        QString message;
        const char* focus;
    };
    // Most rows break several rules at once to fix the order. The first has a bad month, a bad day
    // and no name, and the month must win; the third has no name and month 13, and the name must
    // win. The last day depends on the month alone: a special day has no year, so February allows
    // 29.
    const Case cases[] = {
        {"", "x", "y", QStringLiteral("月は整数で入力して下さい！"), "ComboBox1"},
        {"", "5", "", QStringLiteral("日は整数で入力して下さい！"), "ComboBox2"},
        {"", "13", "1", QStringLiteral("休日名を入力して下さい！"), "Edit1"},
        {"😀", "13", "1", QStringLiteral("休日名に使用できない文字が含まれています！"), "Edit1"},
        {"休", "13", "1", QStringLiteral("月は1～12で入力して下さい！"), "ComboBox1"},
        {"休", "0", "1", QStringLiteral("月は1～12で入力して下さい！"), "ComboBox1"},
        {"休", "2", "30", QStringLiteral("日は1～29で入力して下さい！"), "ComboBox2"},
        {"休", "4", "31", QStringLiteral("日は1～30で入力して下さい！"), "ComboBox2"},
        {"休", "5", "0", QStringLiteral("日は1～31で入力して下さい！"), "ComboBox2"},
    };
    Start();
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + "/" + c.day);
        Click(Settings(), "Button3");
        EXPECT_EQ(SpecialDay()->windowTitle(), QStringLiteral("特定日－追加"));
        EnterSpecialDay(QString::fromUtf8(c.name), QString::fromLatin1(c.month), QString::fromLatin1(c.day));
        // ASSERT rather than EXPECT, because the next lines read the first message and there would
        // be none to read after a failure.
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, c.message);
        EXPECT_EQ(recorder.Messages()[0].caption, QStringLiteral("警告"));
        // Cleared in each round, since the count of one message is checked again for the next
        // case.
        recorder.Clear();
        EXPECT_EQ(FocusName(SpecialDay()), QString::fromLatin1(c.focus));
        EXPECT_TRUE(SpecialDay()->isVisible());
        // None of the cases may store anything, so the file must still be absent after each of
        // them.
        EXPECT_FALSE(Exists("SpDay.dat"));
        // The refused entry left the dialog open. Closing it lets the next case start again from
        // Button3 with a dialog opened for adding.
        Click(SpecialDay(), "Button2");
    }
}

TEST_F(HolidayDialogsTest, AddingStoresAndReplacesByDate)
{
    Start();
    ShowMonth(2025, 2);
    OpenSettings();
    Click(Settings(), "Button3");
    // Enter in a field presses OK.
    SetText(SpecialDay(), "Edit1", QString(20, QChar(u'休')));
    // A full-width digit is accepted as a number: the row below shows it as 02月.
    SetText(SpecialDay(), "ComboBox1", QStringLiteral("２"));
    SetText(SpecialDay(), "ComboBox2", QStringLiteral("29"));
    QWidget* name = Find<QLineEdit>(SpecialDay(), "Edit1");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(SpecialDay()->isVisible());
    // Of the 20 characters typed, 15 are kept.
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("02月29日 ") + QString(15, QChar(u'休'))});
    // 2025 has no 29 February: nothing is marked, not even the empty cell after the 28th.
    EXPECT_EQ(MarkOf(29), QString());

    Click(Settings(), "Button3");
    // "02" is the same month as the full-width digit before, so this entry meets the stored 29
    // February and takes its place instead of adding a second row.
    EnterSpecialDay(QStringLiteral("記念日"), "02", "29");
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("02月29日 記念日")});
}

// The same clicks write the same bytes under either language; the name stays as typed.
TEST_F(HolidayDialogsTest, TheStoredFilesAreTheSameInEitherLanguage)
{
    std::vector<std::string> written;
    for (const Language language : {Language::Japanese, Language::English}) {
        UseLanguage(testing::TestApplication(), language);
        // Both passes must start without files. A click toggles: with the first pass's 1=1 still
        // stored, the second would untick CheckBox1 and write 1=0.
        std::filesystem::remove(dir / "Velmo.ini");
        std::filesystem::remove(dir / "SpDay.dat");
        Start();
        ShowMonth(2026, 2);
        OpenSettings();
        QTest::mouseClick(Find<QCheckBox>(Settings(), "CheckBox1"), Qt::LeftButton);
        Click(Settings(), "Button1");
        Click(Settings(), "Button3");
        EnterSpecialDay(QStringLiteral("記念日 Day"), "2", "11");
        written.push_back(Bytes("Velmo.ini") + "|" + Bytes("SpDay.dat"));
        // Hidden so that the next pass opens the dialog anew instead of finding it on the screen.
        All().HolidaySettings().hide();
    }
    // The language belongs to the application, not to the fixture, so it is set back for the tests
    // that run later in the same process.
    UseLanguage(testing::TestApplication(), Language::Japanese);
    EXPECT_EQ(written[0], written[1]);
    EXPECT_NE(written[0].find("Day"), std::string::npos);
}

TEST_F(HolidayDialogsTest, ChangingMovesOrRenamesASpecialDay)
{
    // Stored before Start and OpenSettings, so that both the calendar and the list find the two
    // days when they first read them.
    storage::StoreSpecialDay(dir, 3, 20, "春");
    storage::StoreSpecialDay(dir, 3, 21, "旧");
    Start();
    ShowMonth(2026, 3);
    EXPECT_EQ(MarkOf(20), Mark);
    OpenSettings();

    SelectRow(QStringLiteral("03月20日"));
    // Double-clicking a row does the same as Button4. The signal is emitted directly, and first()
    // needs the row that SelectRow has just selected.
    emit List()->itemDoubleClicked(List()->selectedItems().first(), 0);
    EXPECT_EQ(SpecialDay()->windowTitle(), QStringLiteral("特定日－修正（03月20日）"));
    // The fields are filled from the row with two digits, while an entry such as "3" is accepted
    // as well.
    EXPECT_EQ(Find<QComboBox>(SpecialDay(), "ComboBox1")->currentText(), QStringLiteral("03"));
    EXPECT_EQ(Find<QComboBox>(SpecialDay(), "ComboBox2")->currentText(), QStringLiteral("20"));
    EnterSpecialDay(QStringLiteral("春分"), "3", "20");  // a new name, the same date: no move
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("03月20日 春分"), QStringLiteral("03月21日 旧")}));

    ChangeRow(QStringLiteral("03月20日"), QStringLiteral("春"), "03", "21");  // onto a taken date
    // Two rows become one: the day moved from the 20th replaces 旧 on the 21st, and its old date is
    // given up.
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("03月21日 春")});
    // 20 March 2026 is a public holiday, but public holidays are not ticked here. The mark came
    // from the special day alone and goes with it.
    EXPECT_EQ(MarkOf(20), QString());
    EXPECT_EQ(MarkOf(21), Mark);

    ChangeRow(QStringLiteral("03月21日"), QStringLiteral("春"), "4", "1");
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("04月01日 春")});
    EXPECT_EQ(MarkOf(21), QString());
}

TEST_F(HolidayDialogsTest, MovingOntoAnotherSpecialDayAsksBeforeReplacingIt)
{
    storage::StoreSpecialDay(dir, 5, 3, "創立記念日");
    storage::StoreSpecialDay(dir, 5, 4, "振替休暇");
    Start();
    OpenSettings();
    const QStringList both = {QStringLiteral("05月03日 創立記念日"), QStringLiteral("05月04日 振替休暇")};

    recorder.AnswerNext(QMessageBox::No);
    ChangeRow(QStringLiteral("05月03日"), QStringLiteral("創立記念日"), "5", "4");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text,
              QStringLiteral("05月04日には特定日「振替休暇」があります。置き換えてもよろしいですか？"));
    EXPECT_EQ(recorder.Messages()[0].caption, QStringLiteral("確認"));
    EXPECT_EQ(recorder.Messages()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    recorder.Clear();
    // After No the dialog keeps what was typed and puts the focus on the day, so another date can
    // be entered or, as below, the same one confirmed again.
    EXPECT_TRUE(SpecialDay()->isVisible());
    EXPECT_EQ(FocusName(SpecialDay()), QStringLiteral("ComboBox2"));
    EXPECT_EQ(Rows(), both);
    // Read from the file as well as from the list, since a list left unchanged would not show that
    // a record had been replaced.
    EXPECT_EQ(storage::ReadSpecialDays(dir).size(), 2u);

    Click(SpecialDay(), "Button1");  // asked again; this time yes
    EXPECT_EQ(TakeMessage(), QStringLiteral("05月04日には特定日「振替休暇」があります。置き換えてもよろしいですか？"));
    EXPECT_FALSE(SpecialDay()->isVisible());
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("05月04日 創立記念日")});

    // A new name on the same date replaces nothing else: no question.
    ChangeRow(QStringLiteral("05月04日"), QStringLiteral("記念日"), "05", "04");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("05月04日 記念日")});
}

// Closing with rest days ticked and not saved asks: yes saves them, cancel keeps the dialog open.
TEST_F(HolidayDialogsTest, ClosingWithUnsavedTicksAsksToSaveThem)
{
    Start();
    ShowMonth(2026, 1);
    OpenSettings();
    Click(Settings(), "Button2");  // nothing ticked: nothing asked
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(Settings()->isVisible());

    OpenSettings();
    QTest::mouseClick(Find<QCheckBox>(Settings(), "CheckBox7"), Qt::LeftButton);
    recorder.AnswerNext(QMessageBox::Cancel);
    // Escape has to take the same way out as Button2 and the close box, question included.
    QTest::keyClick(Settings(), Qt::Key_Escape);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, QStringLiteral("変更を保存しますか？"));
    EXPECT_EQ(recorder.Messages()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    recorder.Clear();
    // Cancel keeps the tick as well as the window. The close box below saves this same tick, which
    // is why the seventh flag is then true.
    EXPECT_TRUE(Settings()->isVisible());
    EXPECT_FALSE(Exists("Velmo.ini"));

    Settings()->close();  // the frame's close box; the default answer, yes
    EXPECT_EQ(TakeMessage(), QStringLiteral("変更を保存しますか？"));
    EXPECT_FALSE(Settings()->isVisible());
    EXPECT_EQ(storage::ReadRestDayFlags(dir),
              (storage::RestDayFlags{false, false, false, false, false, false, true, false}));
    EXPECT_EQ(MarkOf(3), Mark);  // a Saturday

    // A weekly peak day ticked and not saved is an unsaved tick too.
    OpenSettings();
    QTest::mouseClick(Find<QCheckBox>(Settings(), "PeakCheckBox3"), Qt::LeftButton);
    recorder.AnswerNext(QMessageBox::No);
    QTest::keyClick(Settings(), Qt::Key_Escape);
    EXPECT_EQ(TakeMessage(), QStringLiteral("変更を保存しますか？"));
    EXPECT_FALSE(Settings()->isVisible());
    // A value-initialised PeakWeekdayFlags has no day set: the answer No stored nothing.
    EXPECT_EQ(storage::ReadPeakWeekdays(dir), storage::PeakWeekdayFlags{});

    // Saved with the button, the same tick is no longer unsaved: closing asks nothing.
    OpenSettings();
    // The No above dropped the tick, so this click sets it again. Had it survived the reopening,
    // the click would clear it.
    QTest::mouseClick(Find<QCheckBox>(Settings(), "PeakCheckBox3"), Qt::LeftButton);
    Click(Settings(), "Button1");
    Click(Settings(), "Button2");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(Settings()->isVisible());
    EXPECT_EQ(storage::ReadPeakWeekdays(dir),
              (storage::PeakWeekdayFlags{false, false, true, false, false, false, false}));
}

// Enter on the reopened dialog closes it: it never deletes, whatever was pressed last time.
TEST_F(HolidayDialogsTest, EnterNeverReopensOnDelete)
{
    storage::StoreSpecialDay(dir, 5, 3, "創立記念日");
    Start();
    OpenSettings();
    SelectRow(QStringLiteral("05月03日"));
    recorder.AnswerNext(QMessageBox::No);
    // In a QDialog an auto-default push button becomes the default button while it has the focus.
    // Pressing Button5 and then closing sets up the state that must not last until the dialog is
    // shown again.
    Click(Settings(), "Button5");
    EXPECT_EQ(TakeMessage(), QStringLiteral("05月03日の特定日を削除してもよろしいですか？"));
    Click(Settings(), "Button2");

    OpenSettings();
    EXPECT_FALSE(Find<QPushButton>(Settings(), "Button5")->isDefault());
    SelectRow(QStringLiteral("05月03日"));
    // The key goes to whichever widget has the focus on opening, as a real key press would, and
    // from there has to reach the button that closes. The recorder answers Yes by default, so a
    // deletion started here would really remove the record and the count below would be 0.
    QTest::keyClick(Settings()->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(Settings()->isVisible());
    EXPECT_EQ(storage::ReadSpecialDays(dir).size(), 1u);
}

TEST_F(HolidayDialogsTest, DeletingAsksAndRedrawsTheDisplayedMonth)
{
    storage::StoreSpecialDay(dir, 3, 20, "春");
    Start();
    ShowMonth(2026, 3);
    OpenSettings();
    SelectRow(QStringLiteral("03月20日"));

    recorder.AnswerNext(QMessageBox::No);
    Click(Settings(), "Button5");
    EXPECT_EQ(recorder.Messages().at(0).text, QStringLiteral("03月20日の特定日を削除してもよろしいですか？"));
    EXPECT_EQ(recorder.Messages().at(0).caption, QStringLiteral("確認"));
    EXPECT_EQ(recorder.Messages().at(0).icon, QMessageBox::Question);
    recorder.Clear();
    EXPECT_EQ(Rows().size(), 1);

    // The refused deletion left the row selected, so it is not selected again. No answer is queued
    // this time, and the default Yes lets the deletion go ahead.
    Click(Settings(), "Button5");
    recorder.Clear();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(storage::ReadSpecialDays(dir).empty());
    // The calendar drops the mark while the dialog is still open, without the month being shown
    // anew.
    EXPECT_EQ(MarkOf(20), QString());
}

// SpDay.dat changed behind the list (another copy, another program): a change or a deletion of a
// row whose record no longer holds what it shows is refused, and the list renewed.
TEST_F(HolidayDialogsTest, ARowWhoseRecordChangedIsRefusedAndTheListRenewed)
{
    const QString outdated = QStringLiteral(
        "選択した特定日は、一覧を表示した後に変更または削除されています。\n"
        "一覧を新しくしましたので、もう一度選択して下さい。");
    storage::StoreSpecialDay(dir, 5, 3, "創立記念日");
    storage::StoreSpecialDay(dir, 5, 4, "振替休暇");
    Start();
    OpenSettings();
    // Written straight to the file while the list is open. The list still shows 創立記念日 and 振替休暇, of
    // which the first now has another name and the second is gone.
    storage::StoreSpecialDay(dir, 5, 3, "別の日");
    storage::RemoveSpecialDay(dir, 5, 4);
    // Taken after the outside changes, so that the comparison below catches any write made by the
    // dialog itself.
    const std::string before = Bytes("SpDay.dat");

    SelectRow(QStringLiteral("05月03日"));
    Click(Settings(), "Button5");
    recorder.Clear();  // the question, answered Yes; then the refusal
    SelectRow(QStringLiteral("05月04日"));
    EXPECT_TRUE(List()->selectedItems().isEmpty());  // the list was renewed
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("05月03日 別の日")});
    EXPECT_EQ(Bytes("SpDay.dat"), before);

    // The list has just been renewed, so a further outside change is needed to make its row
    // outdated again. For a change, the refusal comes before the special-day dialog opens.
    storage::StoreSpecialDay(dir, 5, 3, "三度目");
    SelectRow(QStringLiteral("05月03日"));
    Click(Settings(), "Button4");
    EXPECT_EQ(TakeMessage(), outdated);
    EXPECT_FALSE(SpecialDay()->isVisible());
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("05月03日 三度目")});
}

// A row clicked and deleted leaves no row selected, so a second 削除 deletes nothing unasked.
TEST_F(HolidayDialogsTest, AfterADeletionNoRowIsSelected)
{
    // Three days, so that the deleted middle row has a neighbour on either side to which a
    // selection could slip.
    for (const int day : {5, 6, 7})
        storage::StoreSpecialDay(dir, 1, day, "休");
    Start();
    OpenSettings();
    QTreeWidgetItem* second = List()->topLevelItem(1);
    // A real click also makes the row the current one, and a Qt item view may move the current row
    // and the selection to a neighbour when that row is removed. The click goes to the viewport
    // because visualItemRect is in its coordinates.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(second).center());
    // value(0) gives null for an empty list, so a click that missed fails here instead of reading
    // past the end.
    ASSERT_EQ(List()->selectedItems().value(0), second);

    Click(Settings(), "Button5");
    recorder.Clear();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("01月05日 休"), QStringLiteral("01月07日 休")}));
    EXPECT_TRUE(List()->selectedItems().isEmpty());

    Click(Settings(), "Button5");
    EXPECT_EQ(TakeMessage(), QStringLiteral("削除する特定日を選択して下さい！"));
    EXPECT_EQ(storage::ReadSpecialDays(dir).size(), 2u);
}

// Zero-filled records (a file extended by a plain write) and damaged ones are listed as they read;
// each is removed or changed by its place in the file, and nothing else is touched.
TEST_F(HolidayDialogsTest, DamagedSpecialDaysAreRemovedAndChangedByTheirPlace)
{
    // Byte 8 of a record tells whether it is in use: 0 for a live record, 1 for a removed one.
    // Clearing it turns the unused record into a live one with an impossible date.
    const auto live = [](int month, int day) {
        std::string record = UnusedSpecialDayRecord(month, day);
        record[8] = 0;
        return record;
    };
    constexpr std::size_t RecordSize = 60;
    // Three zero-filled records, then month 13 and day 32, 300 bytes in all. A zero byte 8 means
    // in use, so the blank records are listed too, and the day stored next comes sixth.
    Put("SpDay.dat", std::string(3 * RecordSize, '\0') + live(13, 5) + live(12, 32));
    storage::StoreSpecialDay(dir, 3, 20, "春");
    Start();
    OpenSettings();
    const QString zero = QStringLiteral("00月00日 ");
    EXPECT_EQ(Rows(),
              (QStringList{zero,
                           zero,
                           zero,
                           QStringLiteral("13月05日 "),
                           QStringLiteral("12月32日 "),
                           QStringLiteral("03月20日 春")}));

    // Chosen by index because three rows show the same date. Index 1 is the second record, at
    // bytes 60 to 119.
    List()->topLevelItem(1)->setSelected(true);
    Click(Settings(), "Button5");
    EXPECT_EQ(TakeMessage(), QStringLiteral("00月00日の特定日を削除してもよろしいですか？"));
    const std::string bytes = Bytes("SpDay.dat");
    EXPECT_EQ(bytes.substr(0, RecordSize), std::string(RecordSize, '\0'));
    // Removal sets one byte and leaves the record where it is: 8 zeros, the 1 and 51 zeros make up
    // the 60 bytes. The equal records before and after it must stay untouched, which a search by
    // date could not ensure.
    EXPECT_EQ(bytes.substr(RecordSize, RecordSize), std::string(8, '\0') + '\1' + std::string(51, '\0'));
    EXPECT_EQ(bytes.substr(2 * RecordSize, RecordSize), std::string(RecordSize, '\0'));

    // The impossible old date is no obstacle to a change; the range checks apply to the new one.
    // The changed day is then listed last, not where the old row stood.
    ChangeRow(QStringLiteral("13月05日"), QStringLiteral("休"), "5", "3");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(
        Rows(),
        (QStringList{
            zero, zero, QStringLiteral("12月32日 "), QStringLiteral("03月20日 春"), QStringLiteral("05月03日 休")}));

    // Changing a day that the list deleted meanwhile stores nothing.
    SelectRow(QStringLiteral("12月32日"));
    Click(Settings(), "Button4");
    EXPECT_EQ(SpecialDay()->windowTitle(), QStringLiteral("特定日－修正（12月32日）"));
    // The settings dialog can still be used while the special-day dialog is open, so the row being
    // changed can be deleted in between.
    SelectRow(QStringLiteral("12月32日"));
    Click(Settings(), "Button5");
    recorder.Clear();
    const std::string afterRemoval = Bytes("SpDay.dat");
    // 31 December is a valid date with a valid name, so the refusal can come only from the missing
    // record.
    EnterSpecialDay(QStringLiteral("冬"), "12", "31");
    EXPECT_EQ(TakeMessage(), QStringLiteral("修正する特定日は既に削除されています！"));
    EXPECT_EQ(Bytes("SpDay.dat"), afterRemoval);
    EXPECT_EQ(Rows(), (QStringList{zero, zero, QStringLiteral("03月20日 春"), QStringLiteral("05月03日 休")}));
}

TEST_F(HolidayDialogsTest, ASettingsFileThatCannotBeReadIsReportedWhenShown)
{
    storage::StoreSpecialDay(dir, 3, 20, "春");
    // A directory under the file's name makes reading it fail, which an absent file would not do:
    // that one counts as no settings.
    std::filesystem::create_directory(dir / "Velmo.ini");
    Start();
    recorder.Clear();  // the calendar's report of the same file
    OpenSettings();
    const QString message = TakeMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("Velmo.ini"))) << message.toStdString();
    EXPECT_TRUE(Settings()->isVisible());
    // The special days have a file of their own and are listed in spite of the failure.
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("03月20日 春")});
}

// A window that recomputes from the travel days hears of every stored change of them.
TEST_F(HolidayDialogsTest, EveryStoredChangeOfTravelDaysIsAnnounced)
{
    int announced = 0;
    QObject::connect(&session, &Session::TravelDaysChanged, [&] { ++announced; });
    Start();
    OpenSettings();
    // Nothing is ticked, yet this save is announced too.
    Click(Settings(), "Button1");
    EXPECT_EQ(announced, 1);
    Click(Settings(), "Button3");
    EnterSpecialDay(QStringLiteral("春"), "3", "20");
    EXPECT_EQ(announced, 2);
    // A move gives up one date and takes another but is announced once, so the count goes from 2
    // to 3 and not to 4.
    ChangeRow(QStringLiteral("03月20日"), QStringLiteral("春"), "3", "21");
    EXPECT_EQ(announced, 3);
    SelectRow(QStringLiteral("03月21日"));
    Click(Settings(), "Button5");
    EXPECT_EQ(announced, 4);
    EXPECT_EQ(recorder.Texts().size(), 1);  // the question before the removal
}

}  // namespace
}  // namespace velmo::ui::test

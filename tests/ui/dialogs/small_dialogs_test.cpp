// The year/month dialog, the options dialog and the About box.

#include <QFrame>
#include <QLabel>

#include "dialogs_fixture.h"
#include "storage/settings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/radio_group.h"
#include "ui/dialogs/year_month_dialog.h"

namespace velmo::ui::test {
namespace {

// Drives the year/month dialog, the options dialog and the About box as a user would: widgets are
// found by object name, filled, clicked or sent keys, and the outcome is read from outside the
// dialog. The session, message recorder, data folder and calendar come from the shared DialogsTest
// fixture, so a dialog's effect shows as a changed session, a written settings file or a recorded
// message. Each scenario opens its dialog with ShowOrRaise and mostly ends on Button1, which
// accepts, or Button2, which cancels. Recorded messages pile up until cleared, so a loop that
// expects one message per case has to clear them. The rounding test at CentredLeft needs no
// window.
const QString YearWarning = QStringLiteral("正しい年を入力して下さい！");
const QString MonthWarning = QStringLiteral("正しい月を入力して下さい！");

class YearMonthDialogTest : public DialogsTest {
protected:
    // The member initialiser of dialog_ runs before this body, so the dialog already exists when
    // the month is set; it picks the month up when it is shown.
    YearMonthDialogTest() { session.SetDisplayedMonth(TodaysMonth()); }

    QWidget* Dialog() { return &dialog_; }

    // Opens the dialog, fills both fields and presses OK. A failed ASSERT here returns from Jump
    // alone, so the calling test still runs its own checks.
    void Jump(const QString& year, const QString& month)
    {
        dialog_.ShowOrRaise();
        ASSERT_TRUE(Dialog()->isVisible());
        SetText(Dialog(), "Edit1", year);
        SetText(Dialog(), "ComboBox1", month);
        Click(Dialog(), "Button1");
    }

    // Only a reference: the dialog is not destroyed through this member.
    YearMonthDialog& dialog_ = Make<YearMonthDialog>();
};

TEST_F(YearMonthDialogTest, JumpsToTheTypedMonthWithTwoDigitYears)
{
    struct Case {
        const char* year;
        const char* month;
        int shownYear;
        int shownMonth;
    };
    // Typed years 0 to 69 mean 2000 to 2069 and 70 to 99 mean 1970 to 1999; from 100 on the number
    // is the year itself. Leading blanks, leading zeros, full-width digits and a hexadecimal "$A"
    // (10) are accepted too.
    const Case cases[] = {
        {"5", "3", 2005, 3},
        {"0", "1", 2000, 1},
        {"69", "12", 2069, 12},
        {"70", "1", 1970, 1},
        {"85", "6", 1985, 6},
        {"99", "1", 1999, 1},
        {"100", "2", 100, 2},
        {"1900", "3", 1900, 3},
        {"2100", "03", 2100, 3},
        {" 2024", "$A", 2024, 10},
        {"9999", "12", 9999, 12},
        {"２０２４", "１２", 2024, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // The full-width row is UTF-8, so fromLatin1 would garble it.
        Jump(QString::fromUtf8(c.year), QString::fromUtf8(c.month));
        EXPECT_TRUE(recorder.Messages().empty());
        EXPECT_FALSE(Dialog()->isVisible());
        EXPECT_EQ(session.DisplayedMonth(), Month(c.shownYear, c.shownMonth));
        // and the calendar was redrawn on it
        EXPECT_EQ(calendar.Layout().cellToDay, ComputeMonthLayout(Month(c.shownYear, c.shownMonth)).cellToDay);
    }
}

TEST_F(YearMonthDialogTest, RefusesWhatTheCalendarCannotShow)
{
    struct Case {
        const char* year;
        const char* month;
        QString message;
        const char* focus;
    };
    // The first row is wrong in both fields and expects the year's warning, which fixes the order
    // of the checks. 10000 and 13 are the first values past the upper limits.
    const Case cases[] = {
        {"abc", "x", YearWarning, "Edit1"},
        {"", "3", YearWarning, "Edit1"},
        {"-5", "3", YearWarning, "Edit1"},
        {"10000", "3", YearWarning, "Edit1"},
        {"2024", "x", MonthWarning, "ComboBox1"},
        {"2024", "13", MonthWarning, "ComboBox1"},
        {"2024", "0", MonthWarning, "ComboBox1"},
    };
    // Refused input must leave this month displayed through all the rows.
    const auto before = session.DisplayedMonth();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month);
        Jump(QString::fromLatin1(c.year), QString::fromLatin1(c.month));
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, c.message);
        EXPECT_EQ(recorder.Messages()[0].caption, QStringLiteral("警告"));
        // Without this the next row would find two messages and fail the size check.
        recorder.Clear();
        EXPECT_EQ(FocusName(Dialog()), QString::fromLatin1(c.focus));
        EXPECT_TRUE(Dialog()->isVisible());
        EXPECT_EQ(session.DisplayedMonth().year(), before.year());
        EXPECT_EQ(session.DisplayedMonth().month(), before.month());
        // A refusal leaves the dialog open; cancelling it makes the next Jump start from a fresh
        // opening.
        Click(Dialog(), "Button2");
    }
}

TEST_F(YearMonthDialogTest, ShowsTheDisplayedMonthAndStepsWithinItsArrows)
{
    // 2050 is the highest year the Up arrow reaches and 1900 the lowest for Down. The limits bind
    // the arrows only: typed years such as 2100 are accepted.
    ShowMonth(2050, 4);
    dialog_.ShowOrRaise();
    auto* year = Find<QLineEdit>(Dialog(), "Edit1");
    EXPECT_EQ(year->text(), QStringLiteral("2050"));
    EXPECT_EQ(Find<QComboBox>(Dialog(), "ComboBox1")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(FocusName(Dialog()), QStringLiteral("Edit1"));

    QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(year->text(), QStringLiteral("2050"));
    QTest::keyClick(year, Qt::Key_Down);
    EXPECT_EQ(year->text(), QStringLiteral("2049"));
    year->setText(QStringLiteral("1900"));
    QTest::keyClick(year, Qt::Key_Down);
    EXPECT_EQ(year->text(), QStringLiteral("1900"));

    // Enter in a field presses OK; on CANCEL, it presses CANCEL.
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(session.DisplayedMonth(), Month(1900, 4));
    dialog_.ShowOrRaise();
    year->setText(QStringLiteral("2000"));
    // With the focus on CANCEL, Enter must drop the typed 2000, so the month stays at 1900/4.
    Find<QPushButton>(Dialog(), "Button2")->setFocus();
    QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(session.DisplayedMonth(), Month(1900, 4));
}

// Each field takes the focus with its text selected: a digit typed replaces the 5 shown, not
// joins it to make 58. By Tab, by a click, and as the dialog opens.
TEST_F(YearMonthDialogTest, TypingIntoAFieldReplacesWhatItShows)
{
    ShowMonth(2026, 5);
    dialog_.ShowOrRaise();
    auto* year = Find<QLineEdit>(Dialog(), "Edit1");
    auto* month = Find<QComboBox>(Dialog(), "ComboBox1");
    // Lets events queued by the opening run first, so the keys meet the field in its settled
    // state.
    QCoreApplication::processEvents();
    QTest::keyClicks(Dialog()->focusWidget(), QStringLiteral("2027"));
    EXPECT_EQ(year->text(), QStringLiteral("2027"));
    QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QTest::keyClicks(Dialog()->focusWidget(), QStringLiteral("8"));
    EXPECT_EQ(month->currentText(), QStringLiteral("8"));

    // The click lands near the left edge, inside the field. If it merely placed the caret, 2028
    // would be joined to the 2027 shown.
    QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(4, year->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(Dialog()->focusWidget(), QStringLiteral("2028"));
    // The editable part of the combo box is a widget of its own, and it is the one that has to
    // receive the click.
    QTest::mouseClick(month->lineEdit(), Qt::LeftButton, {}, QPoint(4, month->lineEdit()->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(Dialog()->focusWidget(), QStringLiteral("9"));
    QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(session.DisplayedMonth(), Month(2028, 9));
}

class OptionsDialogTest : public DialogsTest {
protected:
    QWidget* Dialog() { return &dialog_; }
    RadioGroup* Options() { return Find<RadioGroup>(Dialog(), "RadioGroup1"); }
    void OpenOptions() { dialog_.ShowOrRaise(); }

private:
    OptionsDialog& dialog_ = Make<OptionsDialog>();
};

TEST_F(OptionsDialogTest, OkWritesTheModeAtOnceAndCancelKeepsIt)
{
    OpenOptions();
    // The dialog loads its choice from the session at each opening, which is why a cancelled
    // choice is gone when it is next shown.
    EXPECT_EQ(Options()->ItemIndex(), 0);
    Choose(Options(), 1);
    Click(Dialog(), "Button1");
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(session.DoubleClickMode(), 1);
    // The default of -1 sets a missing key apart from a stored 0.
    EXPECT_EQ(storage::ReadSettingInt(dir, "Setting", "DDC", -1), 1);

    OpenOptions();
    EXPECT_EQ(Options()->ItemIndex(), 1);
    Choose(Options(), 0);
    Click(Dialog(), "Button2");
    EXPECT_EQ(session.DoubleClickMode(), 1);
    EXPECT_EQ(storage::ReadSettingInt(dir, "Setting", "DDC", -1), 1);
    OpenOptions();
    EXPECT_EQ(Options()->ItemIndex(), 1);
}

TEST_F(OptionsDialogTest, AHandEditedModeShowsAsFlipping)
{
    session.SetDoubleClickMode(7);  // as a hand-edited settings file gives it
    OpenOptions();
    // A mode outside the two choices is shown as 1, and OK then stores that 1 in place of the 7.
    EXPECT_EQ(Options()->ItemIndex(), 1);
    Click(Dialog(), "Button1");
    EXPECT_EQ(storage::ReadSettingInt(dir, "Setting", "DDC", -1), 1);
}

// The language is stored only when the user changed it: a Windows copy's settings file stays as
// it was while the choice is the default. Cancel stores nothing.
TEST_F(OptionsDialogTest, OkWritesTheLanguageOnlyWhenItChanged)
{
    auto* language = Find<RadioGroup>(Dialog(), "LanguageGroup");
    OpenOptions();
    Click(Dialog(), "Button1");
    EXPECT_EQ(Bytes("Velmo.ini").find("[Language]"), std::string::npos);

    OpenOptions();
    Choose(language, 2);
    Click(Dialog(), "Button2");
    EXPECT_EQ(Bytes("Velmo.ini").find("[Language]"), std::string::npos);

    OpenOptions();
    Choose(language, 2);
    Click(Dialog(), "Button1");
    EXPECT_NE(Bytes("Velmo.ini").find("[Language]\r\nChoice=2\r\n"), std::string::npos) << Bytes("Velmo.ini");

    OpenOptions();
    EXPECT_EQ(language->ItemIndex(), 2);
    Choose(language, 0);
    Click(Dialog(), "Button1");
    const std::string settings = Bytes("Velmo.ini");
    // Going back to 0 counts as a change from 2, so it is written, and it replaces the old line
    // instead of adding a second one.
    EXPECT_NE(settings.find("[Language]\r\nChoice=0\r\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("Choice=2"), std::string::npos);
}

// The left edge is half the spare width: (240 - 90) / 2 = 75. An exact half goes to the even
// neighbour, so 75.5 and 76.5 both give 76.
TEST(CentredLeft, RoundsHalvesToEven)
{
    EXPECT_EQ(CentredLeft(240, 90), 75);
    EXPECT_EQ(CentredLeft(241, 90), 76);  // 75.5
    EXPECT_EQ(CentredLeft(243, 90), 76);  // 76.5
    EXPECT_EQ(CentredLeft(245, 90), 78);  // 77.5
    EXPECT_EQ(CentredLeft(90, 90), 0);
    EXPECT_EQ(CentredLeft(87, 90), -2);  // -1.5
}

class AboutBoxTest : public DialogsTest {};

TEST_F(AboutBoxTest, FitsItsWidthsToTheCopyrightLine)
{
    AboutDialog& box = Make<AboutDialog>();
    QWidget* about = &box;
    auto* copyright = Find<QLabel>(about, "Copyright");
    auto* version = Find<QLabel>(about, "Version");
    auto* panel = Find<QFrame>(about, "Panel1");
    auto* ok = Find<QPushButton>(about, "OKButton");

    EXPECT_FALSE(copyright->text().isEmpty());
    EXPECT_EQ(copyright->width(), copyright->fontMetrics().horizontalAdvance(copyright->text()));
    EXPECT_EQ(about->width(), copyright->width() + 40);

    // Fixed widths take the font out of the sums: 200 + 40 = 240 for the box, and (240 - 90) / 2 =
    // 75 for the button.
    copyright->resize(200, copyright->height());
    version->resize(86, version->height());
    box.FitToCopyright();
    EXPECT_EQ(about->width(), 240);
    EXPECT_EQ(panel->width(), 220);
    EXPECT_EQ(version->x(), 124);
    EXPECT_EQ(ok->geometry(), QRect(75, 130, 90, 31));
    EXPECT_EQ(about->height(), 175);

    // One pixel more makes the box 241 wide and the button's place 75.5, which rounds to 76.
    copyright->resize(201, copyright->height());
    box.FitToCopyright();
    EXPECT_EQ(ok->x(), 76);

    box.ShowOrRaise();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(FocusName(about), QStringLiteral("OKButton"));
    Click(about, "OKButton");
    EXPECT_FALSE(about->isVisible());
}

}  // namespace
}  // namespace velmo::ui::test

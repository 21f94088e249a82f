// The main window, offscreen: start and end with the settings file, the route field, the layout,
// the comparison and the commands.

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <memory>

#include "planner/comparison.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/usage_days.h"
#include "support/accessible_tree.h"
#include "support/cut_texts.h"
#include "support/report_lines.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/calendar_undo.h"
#include "ui/common/contrast.h"
#include "ui/common/language.h"
#include "ui/common/session.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/main/calendar_grid.h"
#include "ui/main/main_window.h"
#include "ui/main/month_layout.h"

namespace velmo::ui {
namespace {

using testing::MessageRecorder;

// Each test gets its own temporary directory and a session on it, but no window: the test first
// puts files in place and then calls Start, so that it decides what the window finds when it
// starts.
class MainWindowTest : public ::testing::Test {
protected:
    std::filesystem::path Dir() const { return dir_.Path(); }

    // Settings and routes a test wants the start to see must be stored before this call. On a
    // second call the new window would be built before the assignment destroys the old one, so a
    // test that starts repeatedly resets form_ in between.
    MainWindow& Start()
    {
        form_ = std::make_unique<MainWindow>(session_);
        form_->show();
        return *form_;
    }
    // The range of the undo tests, 9 to 20 August 2027, its second day a peak day and its third a
    // day without travel, stored before the window starts.
    static constexpr std::chrono::sys_days UndoFirst{
        std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::August, std::chrono::day{9}}};
    // 9 + 11 is the 20th, and both ends belong to the range, so vectors read over it hold twelve
    // usages.
    static constexpr std::chrono::sys_days UndoLast = UndoFirst + std::chrono::days{11};
    MainWindow& StartWithAPeakDayAndADayWithoutTravel()
    {
        // 10 August, index 1 of the usages read over the range.
        storage::SetUsage(Dir(), UndoFirst + std::chrono::days{1}, storage::Usage::Peak);
        // 11 August, index 2 of the usages read over the range.
        storage::SetUsage(Dir(), UndoFirst + std::chrono::days{2}, storage::Usage::NotTravelled);
        return Start();
    }
    // Destroys the window, which writes the settings file; returns its lines.
    QStringList CloseAndReadSettings()
    {
        // form_ is null from here on, so Find and RouteField, which look in the window, must not
        // be called until Start has run again.
        form_.reset();
        EXPECT_TRUE(dir_.Exists("Velmo.ini"));
        // Carriage returns and blank lines are dropped, so that the tests compare sections and
        // keys in their order, whatever the line endings.
        return QString::fromStdString(dir_.Bytes("Velmo.ini"))
            .remove(QLatin1Char('\r'))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Loads the file, changes one key and saves it, so several calls add up and keep the other
    // keys. The file exists afterwards, so the start that follows is no longer a first start.
    void WriteSetting(const char* section, const char* key, const std::string& value)
    {
        auto settings = storage::SettingsFile::Load(Dir());
        settings.WriteText(section, key, value);
        settings.Save();
    }
    // Routes are appended, so their record numbers follow the order of the calls, from 0. The fare
    // of 200 and the first pass price of 8000 are enough for a comparison; the other prices keep
    // their defaults.
    void AddRoute(const std::string& name, const std::string& start = "A", const std::string& end = "B")
    {
        storage::RouteRecord route;
        route.name = name;
        route.sectionStart = start;
        route.sectionEnd = end;
        route.fare = 200;
        route.passPrice[0] = 8000;
        storage::AppendRoute(Dir(), route);
    }
    // Returns null when no such widget or action exists. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value, so a caller that dereferences the result
    // at once crashes right after the failure is reported. Needs a started window.
    template <class Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString RouteField() const { return Find<QLineEdit>("Edit1")->text(); }
    QString FilePath(const char* name) const { return QString::fromStdString((dir_.Path() / name).string()); }

    // The order of these three members matters: the session is made from the directory's path, and
    // the window from the session. They are destroyed in reverse, so the window can still write
    // its settings file while the session and the directory exist.
    testing::TempDir dir_;
    Session session_{dir_.Path()};
    std::unique_ptr<MainWindow> form_;
};

TEST_F(MainWindowTest, FirstStartInAnEmptyDirectory)
{
    MainWindow& form = Start();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velmo"));
    // The default frame, the same numbers that the [Location] section holds at the end.
    EXPECT_EQ(form.frameGeometry(), QRect(0, 0, 640, 460));
    EXPECT_EQ(RouteField(), QString());
    EXPECT_EQ(session_.CurrentRoute(), -1);
    EXPECT_EQ(session_.DoubleClickMode(), 0);
    EXPECT_EQ(session_.DisplayedMonth(), TodaysMonth());
    EXPECT_EQ(Find<QPushButton>("Button1")->text(), YearMonthCaption(TodaysMonth()));
    EXPECT_EQ(Find<QDateEdit>("DateTimePicker1")->date(), QDate::currentDate());

    // Weekends and holidays rest from the first start on, stored before the window is closed.
    EXPECT_EQ(storage::ReadRestDayFlags(Dir()),
              (storage::RestDayFlags{true, false, false, false, false, false, true, true}));
    // The whole file is compared, order included. [Holiday] stands first because it was already in
    // the file before the window closed. Kukan=-1 means no route, DDC=0 the default double-click
    // mode.
    EXPECT_EQ(CloseAndReadSettings(),
              QStringList({"[Holiday]",
                           "1=1",
                           "2=0",
                           "3=0",
                           "4=0",
                           "5=0",
                           "6=0",
                           "7=1",
                           "8=1",
                           "[Version]",
                           "No=1.22",
                           "[Location]",
                           "Top=0",
                           "Left=0",
                           "Width=640",
                           "Height=460",
                           "[Setting]",
                           "Kukan=-1",
                           "DDC=0"}));
}

TEST_F(MainWindowTest, RestoresTheWindowAndTheDoubleClickModeFromTheSettings)
{
    WriteSetting("Location", "Top", "30");
    WriteSetting("Location", "Left", "20");
    // Numbers may also be hexadecimal: 2 x 256 + 11 x 16 + 12 = 700.
    WriteSetting("Location", "Width", "0x2BC");  // 700
    WriteSetting("Location", "Height", "500");
    WriteSetting("Setting", "DDC", "1");
    MainWindow& form = Start();
    // QRect takes x before y, so Left=20 comes first and Top=30 second.
    EXPECT_EQ(form.frameGeometry(), QRect(20, 30, 700, 500));
    EXPECT_EQ(session_.DoubleClickMode(), 1);

    // Moved after the start, so that the position found in the file must come from the window and
    // not from the values read earlier.
    form.move(40, 50);
    const QStringList lines = CloseAndReadSettings();
    EXPECT_TRUE(lines.contains("Top=50") && lines.contains("Left=40") && lines.contains("Width=700") &&
                lines.contains("Height=500") && lines.contains("DDC=1"))
        << lines.join(' ').toStdString();
}

TEST_F(MainWindowTest, NoSizeFromTheSettingsMakesTheWindowSmallerThanItsMinimumOrLargerThanTheScreen)
{
    WriteSetting("Location", "Width", "-5");
    WriteSetting("Location", "Height", "2000000000");
    MainWindow& form = Start();
    // The negative width ends at the minimum of 410, the same that a resize to 100 pixels ends at
    // in LaysTheControlsOutOnResize.
    EXPECT_EQ(form.frameGeometry().width(), 410);
    // Only an upper bound, since the size of the screen depends on the platform the tests run on.
    EXPECT_LE(form.frameGeometry().height(), form.screen()->availableVirtualSize().height());
}

struct KukanCase {
    const char* name;
    const char* saved;   // [Setting] Kukan before the start
    int routes;          // routes stored
    int shown;           // the record whose label the route field shows; -1: none
    const char* stored;  // Kukan written at exit
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KukanCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const KukanCase& kukan, std::ostream* out)
{
    *out << "Kukan=" << kukan.saved << " with " << kukan.routes << " routes";
}

class KukanTest : public MainWindowTest, public ::testing::WithParamInterface<KukanCase> {};

// A stored number is kept when a route with that record exists; otherwise the first route is
// taken, and -1 when there are no routes. The number written at exit is the one chosen, not the
// one read.
TEST_P(KukanTest, PicksTheCurrentRoute)
{
    const auto& param = GetParam();
    WriteSetting("Setting", "Kukan", param.saved);
    for (int n = 0; n < param.routes; ++n)
        AddRoute("Route" + std::to_string(n));
    Start();
    EXPECT_EQ(session_.CurrentRoute(), param.shown);
    EXPECT_EQ(RouteField(), param.shown < 0 ? QString() : QStringLiteral("Route%1 (A-B)").arg(param.shown));
    EXPECT_TRUE(CloseAndReadSettings().contains(QString::fromLatin1(param.stored)));
}

// With three routes the records are 0 to 2, so 5 falls back to 0. So does -1, which the program
// itself writes when it has no route: routes added since then make the first one current. The
// names at the end become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KukanTest,
    ::testing::Values(KukanCase{"Second", "1", 3, 1, "Kukan=1"}, KukanCase{"Last", "2", 3, 2, "Kukan=2"},
                      KukanCase{"BeyondTheFile", "5", 3, 0, "Kukan=0"}, KukanCase{"Negative", "-1", 3, 0, "Kukan=0"},
                      KukanCase{"NoNumber", "abc", 3, 0, "Kukan=0"}, KukanCase{"NoRouteFile", "2", 0, -1, "Kukan=-1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ARouteWithoutSectionShowsOnlyItsName)
{
    // Empty section names leave out the whole bracket, not just its contents: no "(-)" follows the
    // name.
    AddRoute("バス", "", "");
    Start();
    EXPECT_EQ(RouteField(), QStringLiteral("バス"));
}

TEST_F(MainWindowTest, ARouteFileWithoutACompleteRecordHoldsNoRoute)
{
    QFile file(FilePath("Velmo.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 100 bytes are less than one record, so the file exists and is not empty but still counts as
    // holding no route.
    file.write(QByteArray(100, '\0'));
    file.close();
    // Made before the window, so that a message shown during the start is caught too.
    MessageRecorder messages;
    Start();
    EXPECT_EQ(session_.CurrentRoute(), -1);
    EXPECT_EQ(session_.DisplayedMonth(), TodaysMonth());
    EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().join(' ').toStdString();
}

// Files that cannot be read are reported in the general error box; the window still opens on the
// current month with the defaults, and the end of the program reports the settings file.
TEST_F(MainWindowTest, UnreadableFilesAreReportedAndTheWindowStillOpens)
{
    // A directory under the file's name exists but cannot be read or written as a file. Unlike
    // removed permissions, this also holds when the tests run as root.
    ASSERT_TRUE(QDir().mkdir(FilePath("Velmo.dat")));
    ASSERT_TRUE(QDir().mkdir(FilePath("Velmo.ini")));
    MessageRecorder messages;
    MainWindow& form = Start();
    EXPECT_EQ(session_.DisplayedMonth(), TodaysMonth());
    EXPECT_EQ(form.frameGeometry(), QRect(0, 0, 640, 460));
    EXPECT_EQ(RouteField(), QString());
    // The number of messages is left open; what counts is that there is at least one and that each
    // has the caption and icon of the error box.
    ASSERT_FALSE(messages.Messages().empty());
    for (const auto& message : messages.Messages()) {
        EXPECT_EQ(message.caption, QStringLiteral("Velmo"));
        EXPECT_EQ(message.icon, QMessageBox::Critical);
    }
    // Drops the messages of the start, so that the count below covers only the end of the program.
    messages.Clear();
    // Destroyed here and not by the fixture, because the recorder is a local variable and would be
    // gone by then.
    form_.reset();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("Velmo.ini")))
        << messages.Messages()[0].text.toStdString();
}

TEST_F(MainWindowTest, LaysTheControlsOutOnResize)
{
    MainWindow& form = Start();
    auto* grid = Find<CalendarGrid>("StrColGrid1");
    // What the window frame adds around the client area. resize takes the client size, so this is
    // subtracted to reach a given outer width.
    const QSize frame = form.frameGeometry().size() - form.size();
    // An outer width of 640 and a height of 420 below the menu bar make the grid 440 x 323.
    form.resize(640 - frame.width(), form.menuBar()->height() + 420);
    QCoreApplication::processEvents();

    // 640 - 184 - 16 = 440 wide and 420 - 72 - 25 = 323 high. The report beside it ends at the
    // same height, 25 pixels above the bottom.
    EXPECT_EQ(grid->geometry(), QRect(184, 72, 440, 323));
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->geometry(), QRect(8, 104, 169, 420 - 104 - 25));
    EXPECT_EQ(Find<QLineEdit>("Edit1")->geometry(), QRect(272, 8, 350, 20));
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid->columnWidth(column), 60);
    // The weekday row has its own height; the twelve rows below share what is left of the 323
    // pixels.
    EXPECT_EQ(grid->rowHeight(0), 24);
    // Each week has two rows, the odd one for the day numbers and the even one for the marks. With
    // 9 from the integer division, 26 is 3 x 9 - 1 and 17 is 2 x 9 - 1; six weeks of 3 + 2 parts
    // make the divisor 30.
    for (int week = 1; week <= 6; ++week) {  // (323 - 24) / 30 = 9
        EXPECT_EQ(grid->rowHeight(2 * week - 1), 26);
        EXPECT_EQ(grid->rowHeight(2 * week), 17);
    }
    EXPECT_EQ(grid->font().pointSize(), 12);
    EXPECT_EQ(Find<QToolButton>("SpeedButton5")->geometry(), QRect(368, 40, 25, 25));

    // Far below the minimum, so the frame stops at 410 x 440.
    form.resize(100, 100);
    EXPECT_EQ(form.frameGeometry().size(), QSize(410, 440));
}

// A data folder brought from Windows with its Velmo.ini keeps its own rest days, none here.
TEST_F(MainWindowTest, AStartWithSettingsKeepsTheirRestDays)
{
    // Only DDC is written, so the file has no [Holiday] section. The existing file alone must keep
    // the start from storing the first-start rest days.
    WriteSetting("Setting", "DDC", "0");
    const std::string before = dir_.Bytes("Velmo.ini");
    Start();
    // Compared byte for byte: the start itself writes nothing to an existing settings file.
    EXPECT_EQ(dir_.Bytes("Velmo.ini"), before);
    EXPECT_EQ(storage::ReadRestDayFlags(Dir()), storage::RestDayFlags{});
}

// The report's lines stay whole however narrow it is; a wider window widens it by its share of
// the default width (169 of 169 + 440), and the controls to its right move along.
TEST_F(MainWindowTest, TheReportKeepsItsLinesWholeAndTakesItsShareOfAWiderWindow)
{
    MainWindow& form = Start();
    auto* report = Find<QPlainTextEdit>("Memo1");
    // Much wider than the 169 pixels of the report, so with word wrap on it would be laid out in
    // more than one line.
    report->setPlainText(QStringLiteral("定期代（１ヶ月）の合計：122440 円、回数券との差：1234567 円"));
    QCoreApplication::processEvents();
    EXPECT_EQ(report->document()->firstBlock().layout()->lineCount(), 1);

    const QSize frame = form.frameGeometry().size() - form.size();
    // 1100 - 640 = 460 pixels more than the default width. The report's share is 460 x 169 / 609 =
    // 127.6, cut to 127, and the calendar gets the remaining 333, so no pixel is lost to rounding.
    form.resize(1100 - frame.width(), form.menuBar()->height() + 420);
    QCoreApplication::processEvents();
    // 460 more pixels: 127 to the report, 333 to the calendar.
    EXPECT_EQ(report->geometry(), QRect(8, 104, 169 + 127, 420 - 104 - 25));
    EXPECT_EQ(Find<QWidget>("StrColGrid1")->geometry(), QRect(184 + 127, 72, 440 + 333, 323));
    EXPECT_EQ(Find<QWidget>("Edit1")->geometry(), QRect(272 + 127, 8, 350 + 333, 20));
    EXPECT_EQ(Find<QWidget>("Button3")->geometry().topLeft(), QPoint(184 + 127, 8));
    EXPECT_EQ(Find<QWidget>("SpeedButton5")->geometry().topLeft(), QPoint(368 + 127, 40));
    EXPECT_EQ(report->document()->firstBlock().layout()->lineCount(), 1);
}

// The month-step pictures on the window's ground: at least 3 : 1 on a light and on a dark
// desktop, the dark one set after the window is up, as a desktop switching its theme does.
TEST_F(MainWindowTest, TheMonthStepPicturesStandOutOnALightAndADarkGround)
{
    // The palette belongs to the whole application and so to the tests that run after this one; it
    // is kept here and set back at the end.
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    Start();
    // The window is already up when the palettes are set, so the pictures must be drawn again
    // after each change rather than once at the start.
    for (const QPalette& palette : {desktop, dark}) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"}) {
            // Converted to plain ARGB, so that every pixel can be read as a colour with its own
            // alpha, whatever format the pixmap had.
            const QImage picture =
                Find<QToolButton>(name)->icon().pixmap(QSize(17, 19)).toImage().convertToFormat(QImage::Format_ARGB32);
            int inked = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    // The half-transparent pixels at the edges mix with the ground, so their own
                    // colour says nothing about the contrast seen. Only opaque ones are measured.
                    if (qAlpha(pixel) != 255)
                        continue;
                    ++inked;
                    ASSERT_GE(ContrastRatio(QColor(pixel), palette.color(QPalette::Window)), 3.0)
                        << name << " " << IsDark(palette);
                }
            // Without this an empty picture would pass, as it has no pixel that could fail the
            // contrast check.
            EXPECT_GT(inked, 0) << name;
        }
    }
    QApplication::setPalette(desktop);
}

TEST_F(MainWindowTest, TheComparisonFillsTheReport)
{
    AddRoute("Line");
    Start();
    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);

    planner::Report expected;
    // The same comparison, called directly with what the window should pass on: record 0, today as
    // the untouched start date, and the route's label as the route field shows it.
    planner::CompareCosts(
        Dir(),
        0,
        ToSysDays(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day()),
        "Line (A-B)",
        expected);
    QStringList lines;
    for (const std::string& line : testing::JapaneseLines(expected))
        lines << QString::fromStdString(line);
    // If both sides were empty the comparison below would hold without showing anything.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), lines.join('\n'));
    EXPECT_EQ(session_.CurrentRoute(), 0);
}

// The first route entered is the one in use: 計算 works at once, and the next start uses it.
TEST_F(MainWindowTest, TheFirstRouteEnteredIsInUseAtOnce)
{
    MessageRecorder messages;
    MainWindow& form = Start();
    DialogSet dialogs(session_, &form);
    form.AttachDialogs(dialogs);
    // The path a user takes: the menu opens the route list, its Button1 the route dialog, and
    // Button1 there stores the route. Nothing in the test sets the current route itself.
    Find<QAction>("RouteSettingsItem")->trigger();
    testing::Click(&dialogs.RouteList(), "Button1");
    // The first element spells out std::pair; the type of the other braced pairs follows from it.
    for (const auto& [field, text] :
         {std::pair{"Edit1", "東西線"}, {"Edit2", "中野"}, {"Edit3", "大手町"}, {"Edit4", "200"}, {"Edit5", "8000"}})
        testing::SetText(&dialogs.Route(), field, QString::fromUtf8(text));
    testing::Click(&dialogs.Route(), "Button1");
    EXPECT_EQ(RouteField(), QStringLiteral("東西線 (中野-大手町)"));

    // A missing current route would show here as the warning that asks for one, so an empty
    // recorder proves that the new route is in use.
    Find<QAction>("CompareItem")->trigger();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(' ').toStdString();
    EXPECT_FALSE(Find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(CloseAndReadSettings().contains(QStringLiteral("Kukan=0")));
}

TEST_F(MainWindowTest, TheComparisonWithoutARouteWarnsAndLeavesTheReport)
{
    Start();
    // Put in by hand, so that a command that clears or rewrites the report before it warns would
    // be noticed.
    Find<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("earlier"));
    MessageRecorder messages;
    Find<QAction>("CompareItem")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("定期利用区間を設定して下さい！"));
    EXPECT_EQ(messages.Messages()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.Messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("earlier"));
}

// The help menu item and F1, in the main window and in a dialog, open velmo.chm; a missing file
// is reported as designed.
TEST_F(MainWindowTest, HelpOpensTheHelpFileFromEveryWindowOrWarnsWhenItIsMissing)
{
    MainWindow& form = Start();
    DialogSet dialogs(session_, &form);
    form.AttachDialogs(dialogs);
    const QString help = FilePath("velmo.chm");
    QStringList opened;
    // The functions handed over stand in for the system, so no program is started. The last one
    // notes the program and the file it was asked to open and reports success through done.
    form.SetHelp({help, {FilePath("index.html")}},
                 {[] { return true; },
                  [](const QString&) { return true; },
                  [&](const QString& program, const QString& file, std::function<void(bool)> done) {
                      opened << program + QLatin1Char(' ') + file;
                      done(true);
                  }});
    MessageRecorder messages;
    // The temporary directory holds no velmo.chm yet, so this must warn and start nothing.
    Find<QAction>("HelpItem")->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("velmo.chmファイルが見つかりません！")});
    EXPECT_TRUE(opened.isEmpty());

    QFile file(help);
    // An empty file is enough: only its existence decides, as its contents are never read here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    messages.Clear();
    Find<QAction>("HelpItem")->trigger();
    form.activateWindow();
    // Shortcuts are matched in the active window, so F1 is sent only once the window has become
    // active. The same goes for the options dialog below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    dialogs.OpenOptions();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogs.Options()));
    QTest::keyClick(&dialogs.Options(), Qt::Key_F1);
    EXPECT_TRUE(messages.Messages().empty());
    // Three openings of the same file: the menu item, F1 in the main window and F1 in the options
    // dialog.
    EXPECT_EQ(opened, QStringList(3, QStringLiteral("xdg-open ") + help));
}

TEST_F(MainWindowTest, TheMenusHoldTheirItemsInOrder)
{
    Start();
    QStringList captions;
    for (QAction* menu : form_->menuBar()->actions()) {
        // Menu titles and items go into one list, each title before its items, with "-" for a
        // separator.
        captions << menu->text();
        for (QAction* item : menu->menu()->actions())
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    // ヘルプ(&H) stands twice on purpose: first as the title of the menu, then as its first item.
    EXPECT_EQ(captions,
              QStringList({"操作(&F)",
                           "利用区間選択(&S)...",
                           "使用区分入力(&I)...",
                           "計算(&C)",
                           "購入プラン(&P)...",
                           "月別の実績(&M)...",
                           "ICカードの履歴を取り込む(&H)...",
                           "通勤パターン(&W)...",
                           "計算結果の印刷(&T)...",
                           "-",
                           "元に戻す(&U)",
                           "やり直し(&R)",
                           "-",
                           "終了(&X)",
                           "設定(&S)",
                           "定期情報(&T)...",
                           "休日設定(&H)...",
                           "オプション(&O)...",
                           "ヘルプ(&H)",
                           "ヘルプ(&H)",
                           "-",
                           "バージョン情報(&A)..."}));
}

TEST_F(MainWindowTest, TabOrderRunsFromTheCalendarToTheRouteField)
{
    Start();
    const char* const order[] = {"StrColGrid1",
                                 "Button1",
                                 "SpeedButton1",
                                 "SpeedButton2",
                                 "SpeedButton3",
                                 "SpeedButton4",
                                 "SpeedButton5",
                                 "DateTimePicker1",
                                 "Button2",
                                 "Memo1",
                                 "Button3",
                                 "Edit1"};
    QWidget* widget = Find<QWidget>(order[0]);
    // Steps along the focus chain to the next direct child of the central widget that accepts
    // focus, and compares its name. A control that is missing or out of place thus shows as a
    // wrong name at its position.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // The inner editors of compound controls are no stops of their own.
        do
            widget = widget->nextInFocusChain();
        while (widget->parentWidget() != form_->centralWidget() || widget->focusPolicy() == Qt::NoFocus);
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(order[i]));
    }
}

// The report is output: it takes no typing, and Tab leaves it for the route button.
TEST_F(MainWindowTest, TabLeavesTheReadOnlyReport)
{
    Start();
    // QApplication::focusWidget reports a widget only while its window is active.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    auto* report = Find<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(report->isReadOnly());
    report->setFocus();
    // A plain text edit can take Tab as a character instead of a step to the next control, so both
    // the new focus and the unchanged text are checked.
    QTest::keyClick(report, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Button3"));
    EXPECT_FALSE(report->toPlainText().contains(QLatin1Char('\t')));
}

// Before the dialogs exist the commands that open them do nothing.
TEST_F(MainWindowTest, CommandsWithoutDialogsDoNothing)
{
    AddRoute("Line");
    Start();
    MessageRecorder messages;
    // AttachDialogs is not called here, so the window has no dialog to show. Each command must
    // return without a message, and without reaching for a dialog that is not there.
    for (const char* item : {"RouteSelectionItem",
                             "UsageInputItem",
                             "RouteSettingsItem",
                             "HolidaySettingsItem",
                             "OptionsItem",
                             "AboutItem"})
        Find<QAction>(item)->trigger();
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(messages.Messages().empty());
}

struct CommandCase {
    const char* item;    // a menu item, or the button Button1
    const char* dialog;  // the class of the dialog it shows
    QString caption;     // the dialog's caption afterwards; empty: not checked
};

void PrintTo(const CommandCase& command, std::ostream* out)
{
    *out << command.item;
}

class CommandTest : public MainWindowTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, ShowsItsDialog)
{
    AddRoute("Line");
    MainWindow& form = Start();
    DialogSet dialogs(session_, &form);
    form.AttachDialogs(dialogs);
    if (std::string_view(GetParam().item) == "Button1")
        QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    else
        Find<QAction>(GetParam().item)->trigger();
    QWidget* shown = nullptr;
    // The dialogs have the main window as parent but are windows of their own, so they are found
    // among the top-level widgets. inherits compares the class name with its namespace, so the
    // test needs no header for each dialog.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &form && window->isVisible() && window->inherits(GetParam().dialog))
            shown = window;
    }
    ASSERT_NE(shown, nullptr);
    // Two commands show the same RouteListDialog class, one to choose a route and one to edit
    // them; only the caption tells them apart.
    if (!GetParam().caption.isEmpty()) {
        EXPECT_EQ(shown->windowTitle(), GetParam().caption);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    ::testing::Values(
        CommandCase{"RouteSelectionItem", "velmo::ui::RouteListDialog", QStringLiteral("定期利用区間の選択")},
        CommandCase{"RouteSettingsItem", "velmo::ui::RouteListDialog", QStringLiteral("定期情報の設定")},
        CommandCase{"UsageInputItem", "velmo::ui::UsageInputDialog", {}},
        CommandCase{"HolidaySettingsItem", "velmo::ui::HolidaySettingsDialog", {}},
        CommandCase{"OptionsItem", "velmo::ui::OptionsDialog", {}},
        CommandCase{"AboutItem", "velmo::ui::AboutDialog", {}},
        CommandCase{"Button1", "velmo::ui::YearMonthDialog", {}}),
    [](const auto& info) { return std::string(info.param.item); });

TEST_F(MainWindowTest, ExitClosesTheWindow)
{
    MainWindow& form = Start();
    bool closed = false;
    QObject::connect(&form, &MainWindow::Closed, [&] { closed = true; });
    // trigger returns after the close has been handled, so both checks can follow at once. Closing
    // hides the window but does not destroy it: form_ still owns it.
    Find<QAction>("ExitItem")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindowTest, AScreenReaderCanNameEveryControlAndReadTheReport)
{
    AddRoute("東西線");
    MainWindow& form = Start();
    EXPECT_EQ(testing::UnnamedControls(&form), QStringList());
    // The twelve stops of the tab order at least. Without this the check above would also pass on
    // an empty tree.
    EXPECT_GE(testing::AccessibleControls(&form).size(), 12);

    auto* report = Find<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(report->isReadOnly());
    // A read-only text stays reachable for the keyboard and a screen reader only if it can be
    // selected by keyboard.
    EXPECT_TRUE(report->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // The date field gets its spoken name from the label it is the buddy of.
    EXPECT_EQ(Find<QLabel>("Label1")->buddy(), Find<QWidget>("DateTimePicker1"));
}

// A desktop font half as large again as the design's grows the window, its text and its bounds.
TEST_F(MainWindowTest, ALargerDesktopFontGrowsTheWindowWithItsText)
{
    const QFont desktop = QApplication::font();
    QFont larger = desktop;
    // The design's font is 12 pixels high, so 18 gives the factor 1.5.
    larger.setPixelSize(18);
    // Set before the start, as the window takes its scale from the font it is built with, and set
    // back at the end because the font is shared by the whole application.
    QApplication::setFont(larger);
    MainWindow& form = Start();
    // 960 x 690, as far as the screen allows.
    const QSize screen = form.screen()->availableVirtualSize();
    // 640 x 1.5 = 960 and 460 x 1.5 = 690; a smaller screen caps either of them.
    EXPECT_EQ(form.frameGeometry().size(), QSize(std::min(960, screen.width()), std::min(690, screen.height())));
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 18);
    // Positions grow by the same factor: 272 and 8 become 408 and 12, and the grid's 184 and 72
    // become 276 and 108.
    EXPECT_EQ(Find<QWidget>("Edit1")->geometry().topLeft(), QPoint(408, 12));
    EXPECT_EQ(Find<QWidget>("StrColGrid1")->geometry().topLeft(), QPoint(276, 108));
    QApplication::setFont(desktop);
}

// In either language and at the design's size or a larger desktop font, every text shows whole.
TEST_F(MainWindowTest, EveryTextShowsWholeInEitherLanguage)
{
    // The window is built inside the callback, so that each run starts with the language and font
    // set for it.
    testing::InEitherLanguageAndSize([&] {
        MainWindow& form = Start();
        EXPECT_EQ(testing::CutLabels(&form), QStringList());
        EXPECT_EQ(testing::CutTexts(&form), QStringList());
        // Destroyed before the next run, so that no window built under the former language or font
        // is left when they change.
        form_.reset();
    });
}

TEST_F(MainWindowTest, TheReportFollowsTheFaresAndSaysWhenNoPassPricesAreStored)
{
    AddRoute("通勤");
    Start();
    ASSERT_EQ(session_.CurrentRoute(), 0);
    auto* report = Find<QPlainTextEdit>("Memo1");
    // Nothing computed yet: a change computes nothing.
    session_.NotifyRoutesChanged();
    EXPECT_TRUE(report->toPlainText().isEmpty());

    // From this click on the report is live: later changes of the route are computed again without
    // another click.
    testing::Click(form_.get(), "Button2");
    EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("定期代:8000円")));
    storage::RouteRecord dearer = storage::ReadRoute(Dir(), 0);
    dearer.passPrice[0] = 9000;
    storage::ReplaceRoute(Dir(), 0, dearer);
    // The record was replaced directly in storage, behind the session's back, so the window learns
    // of it only through this call.
    session_.NotifyRoutesChanged();
    EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("定期代:9000円"))) << report->toPlainText().toStdString();

    // All prices zero means that none is stored. The report then ends with a line saying so.
    dearer.passPrice = {};
    storage::ReplaceRoute(Dir(), 0, dearer);
    session_.NotifyRoutesChanged();
    EXPECT_EQ(report->toPlainText().split(QLatin1Char('\n')).last(),
              QStringLiteral("定期券の値段が登録されていません"));

    // Without a route there is nothing the report could belong to, so it is cleared rather than
    // left with the former figures.
    session_.SetCurrentRoute(-1);
    EXPECT_TRUE(report->toPlainText().isEmpty());
}

// A range stored over plain, peak and rest days is undone to exactly those usages, by adding or
// rewriting records, never by dropping one; redo stores the range again.
TEST_F(MainWindowTest, UndoAndRedoOfAStoredRangeRestoreEveryDaysUsage)
{
    using namespace std::chrono;
    using storage::Usage;
    const sys_days first = UndoFirst;
    const sys_days last = UndoLast;
    StartWithAPeakDayAndADayWithoutTravel();
    // Read before the store, because undo can bring back only what is handed to it in this vector.
    const std::vector<Usage> before = storage::ReadUsages(Dir(), first, last);
    ASSERT_EQ(before[1], Usage::Peak);
    auto* undo = Find<QAction>("UndoItem");
    auto* redo = Find<QAction>("RedoItem");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す(&U)"));

    sys_days through;
    storage::SetUsageRange(Dir(), first, last, Usage::NotTravelled, through);
    // Storing does not make an undo step by itself; the caller records it with the usages before
    // and after, one per day and in the same order.
    RecordUsageChange(session_, first, before, std::vector<Usage>(before.size(), Usage::NotTravelled));
    // The caption names the range and the usage that was stored, 使用しない, and keeps the access key
    // at its end.
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: 2027/08/09～2027/08/20 使用しない(&U)"));
    // Taken after the store and before the undo, so that a record dropped by the undo would show
    // as a smaller file.
    const auto size = std::filesystem::file_size(Dir() / "Day.dat");

    undo->trigger();
    EXPECT_EQ(storage::ReadUsages(Dir(), first, last), before);
    EXPECT_GE(std::filesystem::file_size(Dir() / "Day.dat"), size);
    // It was the only step, so nothing is left to undo, and the same step is now the one to redo.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("やり直し: 2027/08/09～2027/08/20 使用しない(&R)"));

    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->trigger();
    EXPECT_EQ(storage::ReadUsages(Dir(), first, last), std::vector<Usage>(before.size(), Usage::NotTravelled));
    EXPECT_TRUE(undo->isEnabled());
}

// A stored range's undo and redo hand each other where the days stand in Day.dat. A later flip of
// a day in the range appends a record; undone and redone around the range, before and after the
// range's own writes, every step leaves every day as it was.
TEST_F(MainWindowTest, UndoAndRedoOfARangeAroundALaterFlipOfItsDay)
{
    using namespace std::chrono;
    using storage::Usage;
    const sys_days first = UndoFirst;
    const sys_days last = UndoLast;
    StartWithAPeakDayAndADayWithoutTravel();
    const auto read = [&] { return storage::ReadUsages(Dir(), first, last); };
    const auto size = [&] { return std::filesystem::file_size(Dir() / "Day.dat"); };
    // The usages after each step: index 0 before any change, 1 after the range, 2 after the flip.
    // Undo and redo are checked against them.
    std::vector<std::vector<Usage>> states{read()};

    sys_days through;
    storage::RangeRecords where;
    // Fills where with the records the range went to. It is handed on to the undo step, which so
    // starts out knowing the places in the file.
    storage::StoreUsageRange(Dir(), first, last, Usage::Travelled, through, {}, &where);
    RecordUsageChange(session_, first, states.back(), read(), where);
    states.push_back(read());
    const auto stored = size();
    // 12 August, a day inside the range, so its usage is changed by both steps.
    const sys_days flipped = first + days{3};
    const auto before = storage::ReadUsages(Dir(), flipped, flipped);
    storage::ToggleUsage(Dir(), flipped);
    RecordUsageChange(session_, flipped, before, storage::ReadUsages(Dir(), flipped, flipped));
    states.push_back(read());
    // A condition of the test rather than its subject: only an appended record puts a second
    // record for the day behind those of the range.
    ASSERT_GT(size(), stored) << "the flip appends";

    auto* undo = Find<QAction>("UndoItem");
    auto* redo = Find<QAction>("RedoItem");
    // The second round runs on the file as the first one left it, so records that undo and redo
    // have rewritten or added are covered as well.
    for (int round = 0; round < 2; ++round) {
        // With three states step runs 2, 1: the first undo takes back the flip and must give
        // states[1], the second takes back the range and must give states[0].
        for (std::size_t step = states.size() - 1; step > 0; --step) {
            undo->trigger();
            EXPECT_EQ(read(), states[step - 1]) << "undo to step " << step - 1 << ", round " << round;
        }
        // The same way forward: the range gives states[1], the flip states[2].
        for (std::size_t step = 1; step < states.size(); ++step) {
            redo->trigger();
            EXPECT_EQ(read(), states[step]) << "redo to step " << step << ", round " << round;
        }
    }
}

// Special days and rest days come back as they were, through SpDay.dat and Velmo.ini.
TEST_F(MainWindowTest, UndoRestoresSpecialDaysAndRestDays)
{
    storage::StoreSpecialDay(Dir(), 12, 29, "年末");
    Start();
    const auto specialBefore = storage::ReadSpecialDays(Dir());
    // Moves the day from the 29th to the 30th and renames it, in its own record, so undo has to
    // bring back date and name together.
    storage::ReplaceSpecialDayAt(Dir(), specialBefore[0].record, 12, 30, "年末休み");
    RecordSpecialDaysChange(
        session_, QStringLiteral("特定日の修正 12月30日"), specialBefore, storage::ReadSpecialDays(Dir()));
    const WeekdaySettings weekBefore{storage::ReadRestDayFlags(Dir()), storage::ReadPeakWeekdays(Dir())};
    WeekdaySettings weekAfter = weekBefore;
    // Index 3 is Wednesday, as the flags start with Sunday. It is toggled rather than set, so the
    // value is sure to differ from the one before.
    weekAfter.restDays[3] = !weekAfter.restDays[3];
    weekAfter.peakDays[2] = !weekAfter.peakDays[2];  // a weekly peak day is part of the same save
    storage::WriteWeekdaySettings(Dir(), weekAfter.restDays, weekAfter.peakDays);
    RecordWeekdaySettingsChange(session_, weekBefore, weekAfter);

    auto* undo = Find<QAction>("UndoItem");
    // The latest change comes first: the weekday settings, recorded after the special day.
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: 休日設定(&U)"));
    // One undo brings back both the rest days and the peak days, since they were saved and
    // recorded as one change.
    undo->trigger();
    EXPECT_EQ(storage::ReadRestDayFlags(Dir()), weekBefore.restDays);
    EXPECT_EQ(storage::ReadPeakWeekdays(Dir()), weekBefore.peakDays);
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: 特定日の修正 12月30日(&U)"));
    undo->trigger();
    const auto restored = storage::ReadSpecialDays(Dir());
    // Exactly one day: undo must remove the 30th as well as bring back the 29th.
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].month, 12);
    EXPECT_EQ(restored[0].day, 29);
    EXPECT_EQ(restored[0].name, "年末");
}

// A special day renamed on its own date is undone to its former name and redone to the new one:
// the day itself stays throughout.
TEST_F(MainWindowTest, UndoAndRedoOfARenamedSpecialDayKeepTheDay)
{
    storage::StoreSpecialDay(Dir(), 5, 1, "記念日");
    Start();
    const auto before = storage::ReadSpecialDays(Dir());
    ASSERT_EQ(before.size(), 1u);
    // The date stays 5/1 and only the name differs, so a comparison of dates alone would find
    // nothing to undo, and one that removed the new day after storing the old would lose both.
    storage::ReplaceSpecialDayAt(Dir(), before[0].record, 5, 1, "創立記念日");
    RecordSpecialDaysChange(session_, QStringLiteral("特定日の修正 5月1日"), before, storage::ReadSpecialDays(Dir()));

    // Checks that one day is stored, on 1 May and under the given name. An ASSERT inside the
    // lambda leaves only the lambda, so the test goes on to the redo even after a failure here.
    const auto only = [&](const char* name) {
        const auto days = storage::ReadSpecialDays(Dir());
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].month, 5);
        EXPECT_EQ(days[0].day, 1);
        EXPECT_EQ(days[0].name, name);
    };
    Find<QAction>("UndoItem")->trigger();
    only("記念日");
    Find<QAction>("RedoItem")->trigger();
    only("創立記念日");
}

}  // namespace
}  // namespace velmo::ui

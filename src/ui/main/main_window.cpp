/*
 * Builds the main window around a shared Session: a cost report on the left, a month calendar on
 * the right, with menus, buttons and status-bar hints. The constructor creates and wires the
 * controls and reads the settings; the first show event then loads the route in use and draws the
 * current month. User actions change the session or open a dialog, and the session's signals come
 * back to refresh the report, the route field and the stored route. Files are read and written
 * under the session's data directory, inside RunReportingErrors. Geometry has its own path: a
 * resize of the central surface lays out the controls and, once the window frame is known,
 * corrects the outer size.
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>
#include <system_error>

#include "planner/comparison.h"
#include "planner/days_a_week.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "ui/common/contrast.h"
#include "ui/common/controls.h"
#include "ui/common/date_field.h"
#include "ui/common/dates.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/printing.h"
#include "ui/common/session.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/dialogs/pattern_texts.h"
#include "ui/main/calendar_grid.h"
#include "ui/main/navigation_pictures.h"
#include "ui/main/report_text.h"

namespace velmo::ui {
namespace {

// These sizes are in design units and go through Scaled before they meet real pixels.
// LayOutControls treats the default width as the point from which extra room is shared out.
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 460;
constexpr int MinimumWidth = 410;
constexpr int MinimumHeight = 440;
constexpr int StatusBarHeight = 19;
constexpr int HeaderRowHeight = 24;
// Together with GridWidthAtDefault this sets the ratio in which extra width is split: 169 parts to
// the report and 640 - 200 = 440 parts to the calendar.
constexpr int ReportWidth = 169;
constexpr int GridWidthAtDefault = DefaultWidth - 200;
// The rest days of a first start: Sunday to Saturday, then the public holidays.
constexpr storage::RestDayFlags FirstStartRestDays{true, false, false, false, false, false, true, true};
// WriteSettings stores this text under Version/No each time it saves.
constexpr char VersionText[] = "1.22";

// One row of the table that drives the five picture buttons. SetUpControls,
// PaintNavigationPictures and eventFilter all use the same index for a row and its button, so the
// order of the table is also the order of ui_.navigation. The texts are only marked for
// translation here and pass through tr() where they are used.
struct NavigationButton {
    CalendarStep step;
    int left;
    const char* toolTip;
    const char* hint;
    const char* spokenName;  // what a screen reader says for the picture
};

// SpeedButton1..5, left to right.
constexpr std::array<NavigationButton, 5> NavigationButtons{{
    {CalendarStep::PreviousYear,
     272,
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "昨年"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "昨年を表示します。"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "表示する月の前の年")},
    {CalendarStep::PreviousMonth,
     296,
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "昨月"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "昨月を表示します。"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "表示する月の前の月")},
    {CalendarStep::CurrentMonth,
     320,
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "今月"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "今月を表示します。"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "今月")},
    {CalendarStep::NextMonth,
     344,
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "翌月"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "翌月を表示します。"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "表示する月の次の月")},
    {CalendarStep::NextYear,
     368,
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "翌年"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "翌年を表示します。"),
     QT_TRANSLATE_NOOP("velmo::ui::MainWindow", "表示する月の次の年")},
}};

}  // namespace

// The order of the steps matters: menus attach to the calendar that SetUpControls makes, the
// session's signals need the route and date fields, and the settings are read once everything that
// reacts to them exists.
MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      help_(InstalledHelp(QCoreApplication::applicationDirPath())),
      helpDesktop_(RealDesktop())
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("Velmo"));
    setFont(DesignFont());
    setMinimumSize(MinimumWidth, MinimumHeight);  // grown with the design below
    SetUpControls();
    SetUpMenus();
    ScaleDesignBounds(this);
    // The left edges are taken after scaling and before the first widening. LayOutControls adds
    // the report's growth to these fixed values, so repeated resizing does not let the controls
    // drift.
    for (QWidget* control : ui_.surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->x() > ui_.report->geometry().right())
            rightOfReport_.emplace_back(control, control->x());
    PaintNavigationPictures();
    ConnectSession();
    SetTabOrder();
    ConnectHints();

    ReadSettings();
    // A failure here is reported and the window still opens. It runs before the first show, so
    // LoadCurrentRoute reads the route file after this step.
    RunReportingErrors(this, [&] { storage::UpgradeRouteFile(session_.DataDirectory()); });
}

// The settings are saved here and not in closeEvent, so they are also written when the window is
// destroyed without being closed. The session is still used at this point and must outlive the
// window.
MainWindow::~MainWindow()
{
    WriteSettings();
}

void MainWindow::SetUpControls()
{
    ui_.surface = Named(new QWidget(this), "Surface");
    // Without tracking, Qt sends move events only while a mouse button is held, and the hint would
    // stay when the pointer leaves a button.
    ui_.surface->setMouseTracking(true);
    ui_.surface->installEventFilter(this);
    setCentralWidget(ui_.surface);
    QWidget* surface = ui_.surface;

    // The bounds passed here and below are unscaled design coordinates; the constructor scales
    // them afterwards. Values that are not part of a control's bounds, such as icon sizes and row
    // heights, are scaled on the spot.
    ui_.startLabel = AddLabel(surface, "Label1", tr("使用開始日"), {8, 8});
    ui_.start = AddDateField(surface, "DateTimePicker1", {8, 32, 169, 20});
    ui_.compare = AddButton(surface, "Button2", tr("計算"), {8, 64, 75, 25});
    ui_.report = Named(new QPlainTextEdit(surface), "Memo1");
    ui_.report->setGeometry(8, 104, 169, 169);
    ui_.report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A figure split from its unit reads as two; a long line scrolls sideways instead.
    ui_.report->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui_.report->setReadOnly(true);  // output only; Tab moves on to the route
    ui_.report->setTabChangesFocus(true);
    // A caret, so that a screen reader can read it line by line.
    ui_.report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui_.report->setAccessibleName(tr("計算結果"));
    ui_.startLabel->setBuddy(ui_.start);
    ui_.chooseRoute = AddButton(surface, "Button3", tr("定期利用区間"), {184, 8, 81, 25});
    ui_.route = AddEdit(surface, "Edit1", {272, 8, 281, 20});
    ui_.route->setReadOnly(true);
    ui_.route->setAccessibleName(tr("使用中の定期利用区間"));
    // The caption starts empty because it follows the calendar: the MonthDrawn handler below sets
    // it to the month that was really drawn.
    ui_.yearMonth = AddButton(surface, "Button1", QString(), {184, 40, 81, 25});

    for (std::size_t i = 0; i < NavigationButtons.size(); ++i) {
        const auto& navigation = NavigationButtons[i];
        auto* button = new QToolButton(surface);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setGeometry(navigation.left, 40, 25, 25);
        button->setAutoRaise(true);
        // Tool buttons do not take focus by a click on their own; this lets both Tab and a click
        // reach them, as SetTabOrder expects.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setIconSize(QSize(Scaled(17), Scaled(19)));
        button->setToolTip(tr(navigation.toolTip));
        button->setAccessibleName(tr(navigation.spokenName));
        // The step is copied into the handler, so it does not depend on the loop's reference.
        connect(button, &QToolButton::clicked, this, [this, step = navigation.step] { MoveCalendar(step); });
        ui_.navigation[i] = button;
    }

    ui_.calendar = Named(new CalendarGrid(session_, surface), "StrColGrid1");
    ui_.calendar->setGeometry(184, 72, 369, 233);
    // Row 0 is the header row. LayOutControls subtracts its height before it divides the rest
    // among the weeks.
    ui_.calendar->setRowHeight(0, Scaled(HeaderRowHeight));

    auto* statusBar = Named(new QStatusBar(this), "StatusBar1");
    // The height must stay fixed at this value, because LayOutControls adds the same constant to
    // the surface's height to work out the room below the menu bar.
    statusBar->setFixedHeight(Scaled(StatusBarHeight));
    // Panel 0 shows the name of the holiday picked on the calendar, panel 1 the hint for the
    // control under the pointer.
    for (int panel = 0; panel < 2; ++panel) {
        auto* label = new QLabel(statusBar);
        label->setTextFormat(Qt::PlainText);  // a special day's name, as the user stored it
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(panel));
        ui_.statusPanels[panel] = label;
    }
    ui_.statusPanels[0]->setFixedWidth(Scaled(150));
    ui_.statusPanels[1]->setMinimumWidth(Scaled(50));
    statusBar->addWidget(ui_.statusPanels[0]);
    // The stretch factor gives the hint panel the width that the fixed first panel leaves.
    statusBar->addWidget(ui_.statusPanels[1], 1);
    setStatusBar(statusBar);

    connect(ui_.compare, &QPushButton::clicked, this, &MainWindow::ShowComparison);
    connect(ui_.chooseRoute, &QPushButton::clicked, this, &MainWindow::OpenRouteSelection);
    connect(ui_.yearMonth, &QPushButton::clicked, this, &MainWindow::OpenYearMonth);
    connect(ui_.calendar, &CalendarGrid::HolidayPicked, this, [this](const QString& name) { SetStatusText(0, name); });
    connect(ui_.calendar, &CalendarGrid::UsageInputRequested, this, &MainWindow::OpenUsageInputForDay);
    connect(ui_.calendar, &CalendarGrid::MonthStepRequested, this, &MainWindow::MoveCalendar);
    connect(ui_.calendar, &CalendarGrid::MonthDrawn, this, [this](std::chrono::year_month month) {
        ui_.yearMonth->setText(YearMonthCaption(month));
    });
}

void MainWindow::SetUpMenus()
{
    auto* bar = Named(new QMenuBar(this), "MainMenu1");
    setMenuBar(bar);
    // Returns the action, so that a caller can add to it, as the help item does with its shortcut.
    // The object name gives the item an identity that does not change with the translated caption.
    const auto add = [this](QMenu* menu, const QString& caption, const char* name, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* operation = bar->addMenu(tr("操作(&F)"));
    add(operation, tr("利用区間選択(&S)..."), "RouteSelectionItem", &MainWindow::OpenRouteSelection);
    add(operation, tr("使用区分入力(&I)..."), "UsageInputItem", &MainWindow::OpenUsageInputFromMenu);
    add(operation, tr("計算(&C)"), "CompareItem", &MainWindow::ShowComparison);
    add(operation, tr("購入プラン(&P)..."), "PurchasePlanItem", &MainWindow::OpenPurchasePlan);
    add(operation, tr("月別の実績(&M)..."), "MonthsBehindItem", &MainWindow::OpenMonthsBehind);
    add(operation, tr("ICカードの履歴を取り込む(&H)..."), "IcHistoryImportItem", &MainWindow::OpenIcHistoryImport);
    add(operation, tr("通勤パターン(&W)..."), "WeeklyPatternItem", &MainWindow::OpenWeeklyPattern);
    add(operation, tr("計算結果の印刷(&T)..."), "PrintReportItem", &MainWindow::PrintReport);
    operation->addSeparator();
    ui_.undo = operation->addAction(QString());
    ui_.undo->setObjectName(QStringLiteral("UndoItem"));
    ui_.undo->setShortcut(QKeySequence::Undo);
    connect(ui_.undo, &QAction::triggered, this, [this] { StepCalendarChanges(&QUndoStack::undo); });
    ui_.redo = operation->addAction(QString());
    ui_.redo->setObjectName(QStringLiteral("RedoItem"));
    ui_.redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(ui_.redo, &QAction::triggered, this, [this] { StepCalendarChanges(&QUndoStack::redo); });
    // Undo and redo were created without text; this fills in their captions and enabled state
    // before the first change signal arrives.
    ShowUndoSteps();
    QUndoStack& changes = session_.CalendarChanges();
    // Both signals lead to the same refresh, so the menu follows each step, push or clearing that
    // moves the stack's index, and also a change of its clean state.
    connect(&changes, &QUndoStack::indexChanged, this, &MainWindow::ShowUndoSteps);
    connect(&changes, &QUndoStack::cleanChanged, this, &MainWindow::ShowUndoSteps);
    operation->addSeparator();
    add(operation, tr("終了(&X)"), "ExitItem", &MainWindow::close);

    QMenu* settings = bar->addMenu(tr("設定(&S)"));
    add(settings, tr("定期情報(&T)..."), "RouteSettingsItem", &MainWindow::OpenRouteSettings);
    add(settings, tr("休日設定(&H)..."), "HolidaySettingsItem", &MainWindow::OpenHolidaySettings);
    add(settings, tr("オプション(&O)..."), "OptionsItem", &MainWindow::OpenOptions);

    QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
    QAction* helpItem = add(help, tr("ヘルプ(&H)"), "HelpItem", &MainWindow::OpenHelp);
    // F1 opens the help from every window of the program, the dialogs included.
    helpItem->setShortcut(Qt::Key_F1);
    helpItem->setShortcutContext(Qt::ApplicationShortcut);
    help->addSeparator();
    add(help, tr("バージョン情報(&A)..."), "AboutItem", &MainWindow::OpenAbout);

    ui_.calendarMenu = Named(new QMenu(this), "PopupMenu1");
    add(ui_.calendarMenu, tr("使用区分入力(&U)"), "UsageInputPopupItem", &MainWindow::OpenUsageInputForSelection);
    ui_.calendar->SetPopupMenu(ui_.calendarMenu);
}

// The route field shows the session's route; the start date is the session's comparison start.
// A report on show follows whatever it was computed from.
void MainWindow::ConnectSession()
{
    // The refresh takes no arguments, so signals with different parameters can share it. It does
    // nothing while the report is empty, so these connections cost little before the first
    // calculation.
    for (auto changed : {&Session::TravelDaysChanged, &Session::RoutesChanged})
        connect(&session_, changed, this, &MainWindow::RefreshReport);
    connect(&session_, &Session::CurrentRouteChanged, this, &MainWindow::RefreshReport);
    connect(&session_, &Session::RouteLabelChanged, this, &MainWindow::RefreshReport);
    connect(&session_, &Session::ComparisonStartChanged, this, &MainWindow::RefreshReport);
    connect(&session_, &Session::RouteLabelChanged, ui_.route, &QLineEdit::setText);
    // Any change of route, from whichever window, is written to the settings through this one
    // connection.
    connect(&session_, &Session::CurrentRouteChanged, this, &MainWindow::StoreCurrentRoute);
    connect(ui_.start, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        session_.SetComparisonStart(ToSysDays(date));
    });
    // The field reports changes only, so the date it already holds is handed to the session by
    // hand.
    session_.SetComparisonStart(ToSysDays(ui_.start->date()));
}

void MainWindow::SetTabOrder()
{
    // The binding needs exactly five buttons; a table of another length stops the build here,
    // where the tab order has to be extended too.
    const auto& [previousYear, previousMonth, thisMonth, nextMonth, nextYear] = ui_.navigation;
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    ui::SetTabOrder({ui_.calendar,
                     ui_.yearMonth,
                     previousYear,
                     previousMonth,
                     thisMonth,
                     nextMonth,
                     nextYear,
                     ui_.start,
                     ui_.compare,
                     ui_.report,
                     ui_.chooseRoute,
                     ui_.route});
}

// The status-bar hints follow the pointer: each button has its own text, the window's surface
// clears it, and every other control leaves it as it was.
void MainWindow::ConnectHints()
{
    // The filter sees the moves before the buttons do, so plain Qt buttons can give hints without
    // being subclassed.
    for (QWidget* button : {static_cast<QWidget*>(ui_.yearMonth),
                            static_cast<QWidget*>(ui_.compare),
                            static_cast<QWidget*>(ui_.chooseRoute)}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    for (QToolButton* button : ui_.navigation) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    // The calendar reports pointer moves by its own signal and needs no filter. The mode is asked
    // at each move, so the hint is right at once after the option changes.
    connect(ui_.calendar, &CalendarGrid::PointerMoved, this, [this] {
        SetStatusText(1,
                      session_.FlipsOnDoubleClick() ? tr("ダブルクリックすると使用区分を変更します。")
                                                    : tr("ダブルクリックすると使用区分ダイアログが開きます。"));
    });
}

// Returns the base class's answer in every case, so the filter only watches and the control still
// gets its event.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The surface's resize is used because its height, already without menu and status bar, is
    // what the layout is computed from. The settling step may resize the window again and so come
    // back here.
    if (watched == ui_.surface && event->type() == QEvent::Resize) {
        LayOutControls();
        SettleOuterSize();
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == ui_.surface) {
            // A child that ignores a move passes it on to its parent, so a move seen by the
            // surface may still lie over a control. The hint is cleared only where no child is
            // under the pointer.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!ui_.surface->childAt(move->position().toPoint()))
                SetStatusText(1, {});
        } else if (watched == ui_.yearMonth) {
            SetStatusText(1, tr("カレンダーの年月を変更します。"));
        } else if (watched == ui_.compare) {
            SetStatusText(1, tr("計算します。"));
        } else if (watched == ui_.chooseRoute) {
            SetStatusText(1, tr("定期利用区間を選択します。"));
        } else {
            // The position of the button in ui_.navigation is used as the index into
            // NavigationButtons to find its hint.
            const auto found = std::find(ui_.navigation.begin(), ui_.navigation.end(), watched);
            if (found != ui_.navigation.end())
                SetStatusText(1, tr(NavigationButtons[found - ui_.navigation.begin()].hint));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The panel must be 0 or 1; the index is not checked.
void MainWindow::SetStatusText(int panel, const QString& text)
{
    ui_.statusPanels[panel]->setText(text);
}

// Settings ---------------------------------------------------------------------------------

// A first start rests on weekends and holidays, as most commuters do, and stores it at once so
// that every window counts the same days. A folder brought along with its Velmo.ini keeps its own.
void MainWindow::SeedFirstStartSettings()
{
    // An error while looking for the file counts like an existing file: nothing is seeded when it
    // is not certain that the file is missing.
    std::error_code error;
    if (std::filesystem::exists(session_.DataDirectory() / storage::SettingsFileName, error) || error)
        return;
    RunReportingErrors(this, [&] { storage::WriteRestDayFlags(session_.DataDirectory(), FirstStartRestDays); });
}

// The seeding comes first, because the load that follows reads the same file. Position and size
// get their defaults before the load, so a file that cannot be read still leaves a usable window.
void MainWindow::ReadSettings()
{
    SeedFirstStartSettings();
    move(0, 0);
    ApplyOuterSize({Scaled(DefaultWidth), Scaled(DefaultHeight)});
    RunReportingErrors(this, [&] {
        // The fallbacks are the same defaults that were just applied, so a file with only some of
        // the entries changes only those.
        const auto settings = storage::SettingsFile::Load(session_.DataDirectory());
        const int top = settings.ReadInt("Location", "Top", 0);
        const int left = settings.ReadInt("Location", "Left", 0);
        const int width = settings.ReadInt("Location", "Width", Scaled(DefaultWidth));
        const int height = settings.ReadInt("Location", "Height", Scaled(DefaultHeight));
        move(left, top);
        ApplyOuterSize({width, height});
        session_.SetDoubleClickMode(settings.ReadInt("Setting", "DDC", 0));
    });
}

// Loads the file before changing it, so that entries not written here survive the save. If loading
// fails with an exception, Save is not reached and the file stays as it was.
void MainWindow::WriteSettings()
{
    // No parent: the window is being destroyed.
    RunReportingErrors(nullptr, [&] {
        auto settings = storage::SettingsFile::Load(session_.DataDirectory());
        // Position and size both include the frame. This matches the reading side: move() places
        // the frame's corner, and ApplyOuterSize expects an outer size.
        const QRect outer = frameGeometry();
        settings.WriteText("Version", "No", VersionText);
        settings.WriteInt("Location", "Top", outer.top());
        settings.WriteInt("Location", "Left", outer.left());
        settings.WriteInt("Location", "Width", outer.width());
        settings.WriteInt("Location", "Height", outer.height());
        settings.WriteInt("Setting", "Kukan", session_.CurrentRoute());
        settings.WriteInt("Setting", "DDC", session_.DoubleClickMode());
        settings.Save();
    });
}

// The stored size and the minimum size include the window manager's frame, which is known only
// once the window is on screen: the window is sized without it first and corrected when it
// appears (SettleOuterSize), so that it keeps its size from run to run. A size beyond the screen
// is cut to it.
void MainWindow::ApplyOuterSize(QSize outer)
{
    // A window without a screen falls back to the default size as its upper limit.
    const QSize screen = this->screen() ? this->screen()->availableVirtualSize() : QSize(DefaultWidth, DefaultHeight);
    const int least = Scaled(MinimumWidth);
    const int lowest = Scaled(MinimumHeight);
    // The upper limit is never below the lower one, because std::clamp is undefined otherwise; on
    // a screen smaller than the minimum size the minimum wins. With a scale of one and a screen
    // 1920 wide, a stored width of 5000 becomes 1920 and one of 100 becomes 410.
    restoredOuterSize_ = QSize(std::clamp(outer.width(), least, std::max(least, screen.width())),
                               std::clamp(outer.height(), lowest, std::max(lowest, screen.height())));
    // Marks the size as still counted without the frame, so the next move or resize on screen runs
    // SettleOuterSize again.
    outerSizeSettled_ = false;
    resize(restoredOuterSize_);
}

// Turns the remembered outer size into a client size, once for each ApplyOuterSize. For example,
// with a scale of one and a frame taking 16 by 39, an outer 640 by 460 becomes a client area of
// 624 by 421, and the minimum of 410 by 440 becomes 394 by 401.
void MainWindow::SettleOuterSize()
{
    if (outerSizeSettled_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    // No difference means that the frame is not known yet. The flag stays false, so a later move
    // or resize tries again.
    if (frame.isNull())
        return;
    // Set before the resize below, which leads back here through the surface's resize event and
    // would otherwise repeat the correction.
    outerSizeSettled_ = true;
    // The minimum is lowered before the resize; the old, larger one would hold a window near its
    // minimum at a size too big by the frame.
    setMinimumSize(QSize(Scaled(MinimumWidth), Scaled(MinimumHeight)) - frame);
    resize(restoredOuterSize_ - frame);
}

// The frame can become known by a move alone, without a resize, so this is a second chance to
// settle the size.
void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    SettleOuterSize();
}

// The pictures are drawn in the text colour of the buttons, which a desktop theme may change.
void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A palette change can arrive while the window is still being built, before the buttons exist;
    // the constructor paints them itself later.
    if (event->type() == QEvent::PaletteChange && !ui_.navigation.empty() && ui_.navigation[0])
        PaintNavigationPictures();
}

void MainWindow::PaintNavigationPictures()
{
    // The window's palette: its buttons learn of a change only after the window does. An
    // auto-raised button shows the window's ground until the pointer is over it.
    const QColor ink =
        ReadableOn(palette().color(QPalette::ButtonText), palette().color(QPalette::Window), GraphicsContrast);
    // Each icon is drawn anew from the step in the table, so the colour is the only thing that
    // differs between two calls.
    for (std::size_t i = 0; i < NavigationButtons.size(); ++i)
        ui_.navigation[i]->setIcon(NavigationPicture(NavigationButtons[i].step, ink));
}

// Show and close ---------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        ShowFirstTime();
    }
}

// The steps are ordered so that start-up computes nothing: the report is emptied first, and the
// date and route changes that follow then find RefreshReport with nothing to refresh.
void MainWindow::ShowFirstTime()
{
    ui_.report->clear();
    // If this changes the date, the field's signal passes it on to the session as the comparison
    // start.
    ui_.start->setDate(QDate::currentDate());
    RunReportingErrors(this, [&] { LoadCurrentRoute(); });
    // Also after a failed route read: the window is of no use without a month.
    MoveCalendar(CalendarStep::CurrentMonth);
    ui_.calendar->setFocus();
}

// Finds the route in use and tells the session, with -1 for none. Every way out, including an
// exception, goes through the scope guard, so the session gets one label and one route number in
// each case.
void MainWindow::LoadCurrentRoute()
{
    int route = -1;
    QString label;
    // Reset before the reads, so that after an early failure it does not claim a number that was
    // not read.
    storedRoute_ = -1;
    // Set once, also with what was learnt before a read failed.
    const auto setOnce = qScopeGuard([&] {
        // The label goes first, so that handlers of the route change already find the label that
        // belongs to it.
        session_.SetRouteLabel(label);
        session_.SetCurrentRoute(route);
    });
    const auto& dir = session_.DataDirectory();
    std::error_code error;
    // An error while looking for the file is treated as no file, without an exception: there is no
    // route and no message.
    if (!std::filesystem::exists(dir / storage::RouteFileName, error))
        return;
    // Keeps the number as stored, before it is corrected below. A stored 7 with only three routes
    // gives route 0; the two differ, so StoreCurrentRoute writes the corrected number when the
    // session reports the change.
    storedRoute_ = storage::ReadSettingInt(dir, "Setting", "Kukan", 0);
    // A stored negative number means the first route as long as the file holds one.
    route = std::max(0, storedRoute_);
    const int count = storage::RouteCount(dir);
    if (count == 0) {
        route = -1;  // a file without a complete record holds no route
        return;
    }
    // Valid numbers run from 0 to count - 1; a number past the end falls back to the first route.
    if (route >= count)
        route = 0;
    // If this read fails, the guard still hands over the route number, with an empty label.
    const auto record = storage::ReadRoute(dir, route);
    label = QString::fromStdString(storage::RouteLabel(record.name, record.sectionStart, record.sectionEnd));
}

// Written at once and durably, not only at a clean exit: after a crash or a logout the next start
// must find the same route in use, also when deleting a route moved its record.
void MainWindow::StoreCurrentRoute(int route)
{
    // Skips the write when the file already holds this number, as when LoadCurrentRoute has just
    // read it.
    if (route == storedRoute_)
        return;
    // The remembered number moves on only after a successful write, so a failed one is tried again
    // the next time this route is chosen.
    if (RunReportingErrors(this,
                           [&] { storage::WriteSettingInt(session_.DataDirectory(), "Setting", "Kukan", route); }))
        storedRoute_ = route;
}

// The signal goes out after the base class has handled the event, so listeners see the close
// already dealt with.
void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    emit Closed();
}

// Layout -----------------------------------------------------------------------------------

// W is the window's outer width, H the height below the menu bar (the status bar included).
void MainWindow::LayOutControls()
{
    const int outerWidth = frameGeometry().width();
    const int clientHeight = ui_.surface->height() + Scaled(StatusBarHeight);
    auto& grid = *ui_.calendar;

    // Beyond the default width the report takes its share of the room, as it has of the default.
    const int widening = std::max(0, outerWidth - Scaled(DefaultWidth));
    // Multiplies before dividing, to lose less to integer division. With a scale of one and an
    // outer width of 1000, the widening is 360 and the report gains 360 * 169 / 609 = 99; the
    // calendar gets 1000 - 200 - 99 = 701, which is 261 more than its 440.
    const int reportGrowth = widening * ReportWidth / (ReportWidth + GridWidthAtDefault);
    ui_.report->resize(Scaled(ReportWidth) + reportGrowth, std::max(0, clientHeight - ui_.report->y() - Scaled(25)));
    for (const auto& [control, left] : rightOfReport_)
        control->move(left + reportGrowth, control->y());
    // The calendar takes what the report's growth leaves of the extra width. The same growth moved
    // its left edge, so the margin on the right stays as designed.
    grid.resize(std::max(0, outerWidth - Scaled(200) - reportGrowth),
                std::max(0, clientHeight - grid.y() - Scaled(25)));
    ui_.route->resize(std::max(0, outerWidth - Scaled(290) - reportGrowth), ui_.route->height());

    const int columnWidth = std::max(0, (grid.width() - Scaled(15)) / CalendarColumns);
    for (int column = 0; column < CalendarColumns; ++column)
        grid.setColumnWidth(column, columnWidth);
    // A week takes five units, three for its upper row and two for its lower. With a grid height
    // of 400 and a header of 24, the unit is 376 / 30 = 12, and the rows become 35 and 23 high.
    // The lower limit of one keeps both heights positive, at 2 and 1.
    const int unit = std::max(1, (grid.height() - grid.rowHeight(0)) / 30);
    for (int week = 1; week <= CalendarWeeks; ++week) {
        // Week 1 uses rows 1 and 2, week 2 rows 3 and 4, and so on; row 0 stays the header.
        grid.setRowHeight(2 * week - 1, 3 * unit - 1);
        grid.setRowHeight(2 * week, 2 * unit - 1);
    }
    // Read after the loop, because the font follows the new height of the upper rows: a height of
    // 35 with a scale of one gives 21.
    grid.SetFontSize(grid.rowHeight(1) - Scaled(14));
}

// Commands ---------------------------------------------------------------------------------

void MainWindow::MoveCalendar(CalendarStep step)
{
    const auto next = StepMonth(session_.DisplayedMonth(), step, TodaysMonth());
    if (!CanDisplay(next))
        return;
    session_.SetDisplayedMonth(next);
    session_.RedrawCalendar();
}

void MainWindow::ShowComparison()
{
    // Declared outside the guarded call, so that the lines gathered before a failure are still
    // there to be shown.
    planner::Report report;
    auto status = planner::ComparisonStatus::Done;
    const bool ran = RunReportingErrors(this, [&] {
        status = planner::CompareCosts(session_.DataDirectory(),
                                       session_.CurrentRoute(),
                                       session_.ComparisonStart(),
                                       ToSysDays(QDate::currentDate()),
                                       session_.RouteLabel().toStdString(),
                                       report);
    });
    // Without a route the user gets a warning, and the text already in the report stays.
    if (ran && status == planner::ComparisonStatus::NoRoute) {
        ShowWarning(this, NoRouteWarningText());
        return;
    }
    // After a failed file step the report shows the lines written before it.
    QStringList lines = ReportText::Lines(report);
    // The pace lines follow only a complete comparison; they would make a partial one look
    // finished.
    if (ran && status == planner::ComparisonStatus::Done)
        lines << PaceLines();
    ui_.report->setPlainText(lines.join(QLatin1Char('\n')));
}

// What the commuter's own weeks say: the way of least cost at their pace, and from how many days
// a week a pass pays. Nothing without a pattern observed in the calendar.
QStringList MainWindow::PaceLines()
{
    // Stays empty both when no pattern is found and when the read fails, so either case adds no
    // line and the comparison above it still stands.
    std::optional<planner::PaceVerdict> verdict;
    RunReportingErrors(this, [&] {
        verdict = planner::ReadPaceVerdict(session_.DataDirectory(),
                                           session_.CurrentRoute(),
                                           session_.ComparisonStart(),
                                           ToSysDays(QDate::currentDate()));
    });
    if (!verdict)
        return {};
    return {PaceVerdictLine(*verdict)};
}

// An empty report means that the user has not asked for a calculation, so changes of data do not
// start one.
void MainWindow::RefreshReport()
{
    if (ui_.report->document()->isEmpty())
        return;
    // Clears the text here and does not call ShowComparison, which would answer a mere change of
    // data with the no-route warning.
    if (session_.CurrentRoute() < 0)
        ui_.report->clear();
    else
        ShowComparison();
}

void MainWindow::PrintReport()
{
    // Computes the report when there is none yet. If it is still empty, for example because no
    // route is set, nothing is printed.
    if (ui_.report->document()->isEmpty())
        ShowComparison();
    if (ui_.report->document()->isEmpty())
        return;
    QTextDocument document;
    document.setDefaultFont(DesignFont());
    document.setMetaInformation(QTextDocument::DocumentTitle, tr("計算結果"));
    // Prints the text on show without computing it again, so paper and screen agree.
    document.setPlainText(ui_.report->toPlainText());
    PrintDocument(this, document);
}

// The menu names the change that undo or redo would write.
void MainWindow::ShowUndoSteps()
{
    const QUndoStack& changes = session_.CalendarChanges();
    const QString undo = changes.undoText();
    const QString redo = changes.redoText();
    ui_.undo->setText(undo.isEmpty() ? tr("元に戻す(&U)") : tr("元に戻す: %1(&U)").arg(undo));
    ui_.undo->setEnabled(changes.canUndo());
    ui_.redo->setText(redo.isEmpty() ? tr("やり直し(&R)") : tr("やり直し: %1(&R)").arg(redo));
    ui_.redo->setEnabled(changes.canRedo());
}

// Takes the stack's method as a parameter, so that undo and redo share one guard and one way of
// reporting errors.
void MainWindow::StepCalendarChanges(void (QUndoStack::*step)())
{
    // While a range is stored, nothing else may write Day.dat.
    if (session_.StoresUsageRange())
        return;
    RunReportingErrors(this, [&] { (session_.CalendarChanges().*step)(); });
}

// Until AttachDialogs has been called, this command does nothing. The same check guards the other
// commands that open a window of the dialog set.
void MainWindow::OpenPurchasePlan()
{
    if (dialogs_)
        dialogs_->OpenPurchasePlan();
}

void MainWindow::OpenMonthsBehind()
{
    if (dialogs_)
        dialogs_->OpenMonthsBehind();
}

void MainWindow::OpenWeeklyPattern()
{
    if (dialogs_)
        dialogs_->OpenWeeklyPattern();
}

void MainWindow::OpenIcHistoryImport()
{
    // While a range is stored, nothing else may write Day.dat.
    if (dialogs_ && !session_.StoresUsageRange())
        dialogs_->OpenIcHistoryImport();
}

void MainWindow::OpenRouteSelection()
{
    if (dialogs_)
        dialogs_->OpenRouteSelection();
}

void MainWindow::OpenRouteSettings()
{
    if (dialogs_)
        dialogs_->OpenRouteSettings();
}

// From the day selected on the calendar, or today when none is.
void MainWindow::OpenUsageInputFromMenu()
{
    if (dialogs_)
        dialogs_->OpenUsageInputFromMenu(ui_.calendar->SelectedDate().value_or(ToSysDays(QDate::currentDate())));
}

// Reached both by the calendar's request for a day and by the popup menu.
void MainWindow::OpenUsageInputForDay(std::chrono::sys_days day)
{
    if (dialogs_)
        dialogs_->OpenUsageInputForDay(day);
}

// With no day selected, the popup command does nothing, whereas the menu command falls back to
// today.
void MainWindow::OpenUsageInputForSelection()
{
    if (const auto date = ui_.calendar->SelectedDate())
        OpenUsageInputForDay(*date);
}

void MainWindow::OpenHolidaySettings()
{
    if (dialogs_)
        dialogs_->OpenHolidaySettings();
}

void MainWindow::OpenOptions()
{
    if (dialogs_)
        dialogs_->OpenOptions();
}

void MainWindow::OpenAbout()
{
    if (dialogs_)
        dialogs_->OpenAbout();
}

void MainWindow::OpenYearMonth()
{
    if (dialogs_)
        dialogs_->OpenYearMonth();
}

void MainWindow::OpenHelp()
{
    ShowHelp(this, help_, helpDesktop_);
}

// Replaces the help places and desktop that the constructor set; the next OpenHelp uses the new
// ones.
void MainWindow::SetHelp(const HelpPlaces& places, const HelpDesktop& desktop)
{
    help_ = places;
    helpDesktop_ = desktop;
}

// Keeps only the address, so the dialog set must live as long as commands can still reach this
// window.
void MainWindow::AttachDialogs(DialogSet& dialogs)
{
    dialogs_ = &dialogs;
}

}  // namespace velmo::ui

/*
 * Builds the main window at fixed positions, then lets resize events stretch it and the first show
 * fill it with data. Creation runs controls, menus, tab order, hints, then settings; the later
 * steps use widgets the earlier ones made. Commands reach the dialogs through pointers attached
 * after construction, and file work runs inside RunReportingErrors, so a failed read or write does
 * not stop the window. The route index, double-click mode, displayed month and layout are kept
 * here and handed out by accessors. The window's place, size, route and mode are read from the
 * settings file and written back on destruction.
 */
#include "ui/main/mainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <system_error>

#include "planner/comparison.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "ui/common/design_font.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/hif.h"
#include "ui/dialogs/nengf.h"
#include "ui/dialogs/opf.h"
#include "ui/dialogs/setf.h"
#include "ui/dialogs/velmo_set.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/main/month_layout.h"
#include "ui/main/navigation_pictures.h"
#include "ui/main/str_col_grid.h"

namespace velmo::ui {
namespace {

// These four sizes are outer ones, with the window frame counted in; SettleOuterSize takes the
// frame off once it can be measured.
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 460;
constexpr int MinimumWidth = 410;
constexpr int MinimumHeight = 440;
// FormResize adds this to the surface height, so it must stay equal to the fixed height given to
// the status bar.
constexpr int StatusBarHeight = 19;
constexpr int HeaderRowHeight = 24;
constexpr char VersionText[] = "1.22";
constexpr char HelpFileName[] = "velmo.chm";

// One navigation button: what it does to the month, its left edge, the tip shown beside it and the
// status-bar hint. A row's index is also the button's index in SpeedButtons, which eventFilter
// relies on to find the hint.
struct NavigationButton {
    CalendarStep step;
    int left;
    const char* toolTip;
    const char* hint;
};

// SpeedButton1..5, left to right.
constexpr std::array<NavigationButton, 5> NavigationButtons{{
    {CalendarStep::PreviousYear, 272, "昨年", "昨年を表示します。"},
    {CalendarStep::PreviousMonth, 296, "昨月", "昨月を表示します。"},
    {CalendarStep::CurrentMonth, 320, "今月", "今月を表示します。"},
    {CalendarStep::NextMonth, 344, "翌月", "翌月を表示します。"},
    {CalendarStep::NextYear, 368, "翌年", "翌年を表示します。"},
}};

// Indexed by grid column, Sunday first, so the order must match the column in which the calendar
// puts each weekday.
const char* const WeekdayNames[] = {"日", "月", "火", "水", "木", "金", "土"};

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// The executable's directory is asked for here, so the application object must exist before this
// window is made.
TMainform::TMainform(const std::filesystem::path& dataDirectory, QWidget* parent)
    : QMainWindow(parent),
      dataDirectory_(dataDirectory),
      helpFile_(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(HelpFileName))
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("Velmo"));
    // Set before the controls are made: they inherit the font, and the label's adjustSize measures
    // its text with it.
    setFont(DesignFont());
    setMinimumSize(MinimumWidth, MinimumHeight);
    CreateControls();
    CreateMenus();
    SetTabOrder();
    ConnectHints();

    ReadSettings();
    WriteGridHeader();
    RunReportingErrors(this, [&] { storage::UpgradeRouteFile(dataDirectory_); });
}

TMainform::~TMainform()
{
    // Done in the destructor body, while the window still has its geometry and its members are
    // intact.
    WriteSettings();
}

void TMainform::CreateControls()
{
    auto* surface = Named(new QWidget(this), "Surface");
    // Without tracking, move events would arrive only while a mouse button is held, and the hint
    // would not clear on plain hovering.
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
    setCentralWidget(surface);
    ui_.Surface = surface;

    ui_.Label1 = Named(new QLabel(QStringLiteral("使用開始日"), surface), "Label1");
    ui_.Label1->move(8, 8);
    ui_.Label1->adjustSize();

    ui_.DateTimePicker1 = Named(new QDateEdit(surface), "DateTimePicker1");
    // The geometries here are the starting layout. FormResize later changes the height of Memo1,
    // the width of Edit1 and both sizes of the grid; the other controls stay where they are put.
    ui_.DateTimePicker1->setGeometry(8, 32, 169, 20);
    ui_.DateTimePicker1->setCalendarPopup(true);
    ui_.DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));

    ui_.Button2 = Named(new QPushButton(QStringLiteral("計算"), surface), "Button2");
    ui_.Button2->setGeometry(8, 64, 75, 25);
    connect(ui_.Button2, &QPushButton::clicked, this, &TMainform::Button2Click);

    ui_.Memo1 = Named(new QPlainTextEdit(surface), "Memo1");
    ui_.Memo1->setGeometry(8, 104, 169, 169);
    ui_.Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ui_.Button3 = Named(new QPushButton(QStringLiteral("定期利用区間"), surface), "Button3");
    ui_.Button3->setGeometry(184, 8, 81, 25);
    connect(ui_.Button3, &QPushButton::clicked, this, &TMainform::OpenRouteSelection);

    ui_.Edit1 = Named(new QLineEdit(surface), "Edit1");
    ui_.Edit1->setGeometry(272, 8, 281, 20);
    // The user cannot type here, but the field is more than display: Button2Click passes its text
    // to the comparison through RouteText.
    ui_.Edit1->setReadOnly(true);

    ui_.Button1 = Named(new QPushButton(surface), "Button1");
    ui_.Button1->setGeometry(184, 40, 81, 25);
    connect(ui_.Button1, &QPushButton::clicked, this, &TMainform::Button1Click);

    for (std::size_t i = 0; i < NavigationButtons.size(); ++i) {
        const auto& navigation = NavigationButtons[i];
        auto* button = new QToolButton(surface);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setGeometry(navigation.left, 40, 25, 25);
        button->setAutoRaise(true);
        // A click on a navigation button leaves the keyboard focus where it was, for example in
        // the calendar, and Tab skips these buttons.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(NavigationPicture(navigation.step));
        button->setIconSize(QSize(17, 19));
        button->setToolTip(QString::fromUtf8(navigation.toolTip));
        // The step is copied into the handler, so each button keeps its own value after the loop
        // has moved on.
        connect(button, &QToolButton::clicked, this, [this, step = navigation.step] { MoveCalendar(step); });
        ui_.SpeedButtons[i] = button;
    }

    ui_.StrColGrid1 = Named(new TStrColGrid(CalendarColumns, CalendarRows, surface), "StrColGrid1");
    ui_.StrColGrid1->setGeometry(184, 72, 369, 233);
    // The header row keeps this height; FormResize subtracts it and shares out the rest among the
    // week rows.
    ui_.StrColGrid1->setRowHeight(0, HeaderRowHeight);
    connect(ui_.StrColGrid1, &TStrColGrid::Click, this, &TMainform::StrColGrid1Click);
    connect(ui_.StrColGrid1, &TStrColGrid::DblClick, this, &TMainform::StrColGrid1DblClick);

    auto* statusBar = Named(new QStatusBar(this), "StatusBar1");
    statusBar->setFixedHeight(StatusBarHeight);
    for (int panel = 0; panel < 2; ++panel) {
        auto* label = new QLabel(statusBar);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(panel));
        ui_.StatusPanels[panel] = label;
    }
    ui_.StatusPanels[0]->setFixedWidth(150);
    ui_.StatusPanels[1]->setMinimumWidth(50);
    statusBar->addWidget(ui_.StatusPanels[0]);
    // The stretch factor gives the second panel the width left over by the first. It is the panel
    // the hints are written to.
    statusBar->addWidget(ui_.StatusPanels[1], 1);
    setStatusBar(statusBar);
}

void TMainform::CreateMenus()
{
    auto* bar = Named(new QMenuBar(this), "MainMenu1");
    setMenuBar(bar);
    // Adds one named menu entry. The receiver is the connection's context, so the handler is
    // dropped when that object is destroyed and cannot run on a dead window.
    const auto add = [](QMenu* menu, const char* caption, const char* name, auto slot, QObject* receiver) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, receiver, slot);
    };

    QMenu* operation = bar->addMenu(QStringLiteral("操作(&F)"));
    add(operation, "利用区間選択(&S)...", "RouteSelectionItem", [this] { OpenRouteSelection(); }, this);
    add(operation, "使用区分入力(&I)...", "UsageInputItem", [this] { OpenUsageInputForToday(); }, this);
    add(operation, "計算(&C)", "CompareItem", [this] { Button2Click(); }, this);
    operation->addSeparator();
    add(operation, "終了(&X)", "ExitItem", [this] { close(); }, this);

    QMenu* settings = bar->addMenu(QStringLiteral("設定(&S)"));
    add(settings, "定期情報(&T)...", "RouteSettingsItem", [this] { OpenRouteSettings(); }, this);
    add(settings, "休日設定(&H)...", "HolidaySettingsItem", [this] { OpenHolidaySettings(); }, this);
    add(settings, "オプション(&O)...", "OptionsItem", [this] { OpenOptions(); }, this);

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    add(help, "ヘルプ(&H)", "HelpItem", [this] { OpenHelp(); }, this);
    help->addSeparator();
    add(help, "バージョン情報(&A)...", "AboutItem", [this] { OpenAbout(); }, this);

    ui_.PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    QAction* usageInput = ui_.PopupMenu1->addAction(QStringLiteral("使用区分入力(&U)"));
    usageInput->setObjectName(QStringLiteral("UsageInputPopupItem"));
    connect(usageInput, &QAction::triggered, this, &TMainform::OpenUsageInputForSelection);
    // The grid must already exist here, which is why CreateControls runs before CreateMenus.
    ui_.StrColGrid1->SetPopupMenu(ui_.PopupMenu1);
}

void TMainform::WriteGridHeader()
{
    auto& grid = *ui_.StrColGrid1;
    for (int column = 0; column < CalendarColumns; ++column)
        grid.SetCell(column, 0, QString::fromUtf8(WeekdayNames[column]));
    // Alignment is set for the header too, while the text of the rows below it is left to the
    // drawing of a month.
    for (int row = 0; row < CalendarRows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            grid.SetAlignment(column, row, Qt::AlignCenter);
}

void TMainform::SetTabOrder()
{
    // The navigation buttons are left out because they take no focus. The casts are needed since
    // setTabOrder takes non-const widgets.
    const QWidget* const order[] = {ui_.StrColGrid1, ui_.Button1, ui_.DateTimePicker1, ui_.Button2,
                                    ui_.Memo1,       ui_.Button3, ui_.Edit1};
    // Pairs are linked front to back: each call puts the second widget right after the first, so
    // another order of calls could break links already made.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

// The status-bar hints follow the pointer: each button has its own text, the window's surface
// clears it, and every other control leaves it as it was.
void TMainform::ConnectHints()
{
    // The casts give the list one element type; the buttons need tracking for the same reason as
    // the surface.
    for (QWidget* button : {static_cast<QWidget*>(ui_.Button1), static_cast<QWidget*>(ui_.Button2),
                            static_cast<QWidget*>(ui_.Button3)}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    for (QToolButton* button : ui_.SpeedButtons) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    // The grid reports moves by its own signal, so it has no event filter. The mode is read at
    // each move, so a change made through SetDoubleClickMode shows at the next one.
    connect(ui_.StrColGrid1, &TStrColGrid::MouseMove, this, [this] {
        SetStatusText(1, doubleClickMode_ != 0 ? QStringLiteral("ダブルクリックすると使用区分を変更します。")
                                               : QStringLiteral("ダブルクリックすると使用区分ダイアログが開きます。"));
    });
}

bool TMainform::eventFilter(QObject* watched, QEvent* event)
{
    // Layout hangs on the surface's resize, when its height is already the new one.
    // SettleOuterSize may resize the window again, which brings a further pass through here with
    // the corrected size.
    if (watched == ui_.Surface && event->type() == QEvent::Resize) {
        FormResize();
        SettleOuterSize();
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == ui_.Surface) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // A move that a child control ignores is passed on to the surface. Checking for a
            // child under the pointer keeps such a move from clearing the hint.
            if (!ui_.Surface->childAt(move->position().toPoint()))
                SetStatusText(1, {});
        } else if (watched == ui_.Button1) {
            SetStatusText(1, QStringLiteral("カレンダーの年月を変更します。"));
        } else if (watched == ui_.Button2) {
            SetStatusText(1, QStringLiteral("計算します。"));
        } else if (watched == ui_.Button3) {
            SetStatusText(1, QStringLiteral("定期利用区間を選択します。"));
        } else {
            const auto found = std::find(ui_.SpeedButtons.begin(), ui_.SpeedButtons.end(), watched);
            // The position in SpeedButtons picks the table row: the third button gives index 2,
            // the row for the current month. Other watched objects are not found and leave the
            // text alone.
            if (found != ui_.SpeedButtons.end())
                SetStatusText(1, QString::fromUtf8(NavigationButtons[found - ui_.SpeedButtons.begin()].hint));
        }
    }
    // The filter just observes: the event goes on to the base class and the control still handles
    // it.
    return QMainWindow::eventFilter(watched, event);
}

// The panel is 0 or 1 and is not checked; an empty text clears the panel.
void TMainform::SetStatusText(int panel, const QString& text)
{
    ui_.StatusPanels[panel]->setText(text);
}

// Settings ---------------------------------------------------------------------------------

void TMainform::ReadSettings()
{
    // The defaults are applied first, so a settings file that cannot be loaded leaves a usable
    // window at the top left corner, 640 by 460. The stored route is not read here but in
    // LoadCurrentRoute, at the first show.
    move(0, 0);
    ApplyOuterSize({DefaultWidth, DefaultHeight});
    RunReportingErrors(this, [&] {
        const auto settings = storage::SettingsFile::Load(dataDirectory_);
        const int top = settings.ReadInt("Location", "Top", 0);
        const int left = settings.ReadInt("Location", "Left", 0);
        const int width = settings.ReadInt("Location", "Width", DefaultWidth);
        const int height = settings.ReadInt("Location", "Height", DefaultHeight);
        move(left, top);
        ApplyOuterSize({width, height});
        doubleClickMode_ = settings.ReadInt("Setting", "DDC", 0);
    });
}

void TMainform::WriteSettings()
{
    // No parent: the window is being destroyed.
    RunReportingErrors(nullptr, [&] {
        // The file is loaded and then changed, not built from nothing, so this window sets its own
        // entries on top of what is there. If loading throws, Save is not reached.
        auto settings = storage::SettingsFile::Load(dataDirectory_);
        // The frame's rectangle matches what ReadSettings does with the values: move places the
        // frame's corner, and ApplyOuterSize expects an outer size.
        const QRect outer = frameGeometry();
        settings.WriteText("Version", "No", VersionText);
        settings.WriteInt("Location", "Top", outer.top());
        settings.WriteInt("Location", "Left", outer.left());
        settings.WriteInt("Location", "Width", outer.width());
        settings.WriteInt("Location", "Height", outer.height());
        // This is -1 when no route is in use; LoadCurrentRoute raises a negative value to 0 when
        // it reads it back.
        settings.WriteInt("Setting", "Kukan", currentRoute_);
        settings.WriteInt("Setting", "DDC", doubleClickMode_);
        settings.Save();
    });
}

// The stored size and the minimum size include the window manager's frame, which is known only
// once the window is on screen: the window is sized without it first and corrected when it
// appears (SettleOuterSize), so that it keeps its size from run to run. A size beyond the screen
// is cut to it.
void TMainform::ApplyOuterSize(QSize outer)
{
    const QSize screen = this->screen() ? this->screen()->availableVirtualSize() : QSize(DefaultWidth, DefaultHeight);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. On a 1920 by 1080 desktop, a stored 3000 by 300 becomes 1920 by 440.
    restoredOuterSize_ = QSize(std::clamp(outer.width(), MinimumWidth, std::max(MinimumWidth, screen.width())),
                               std::clamp(outer.height(), MinimumHeight, std::max(MinimumHeight, screen.height())));
    // Reopens the correction, so SettleOuterSize takes the frame off this new size as well.
    outerSizeSettled_ = false;
    resize(restoredOuterSize_);
}

void TMainform::SettleOuterSize()
{
    // Runs once per ApplyOuterSize and waits until the window is visible; before that there is no
    // frame to measure.
    if (outerSizeSettled_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    // A difference of zero both ways means the frame is not known yet. The flag stays clear, so
    // the next move or resize tries again.
    if (frame.isNull())
        return;
    // Set before the two calls below, because they can raise resize and move events that lead back
    // into this method.
    outerSizeSettled_ = true;
    setMinimumSize(QSize(MinimumWidth, MinimumHeight) - frame);
    // With a frame of 16 by 39, the minimum becomes 394 by 401 and a restored 640 by 460 becomes
    // an inner 624 by 421, so the outer size is as stored.
    resize(restoredOuterSize_ - frame);
}

void TMainform::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The frame may become known with a move and no resize, so the correction is tried here too.
    SettleOuterSize();
}

// Show and close ---------------------------------------------------------------------------

void TMainform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can be shown again after being hidden. The flag keeps a later show from clearing
    // the report and resetting the date and month.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainform::FormShow()
{
    ui_.Memo1->clear();
    ui_.DateTimePicker1->setDate(QDate::currentDate());
    RunReportingErrors(this, [&] { LoadCurrentRoute(); });
    // Also after a failed route read: the window is of no use without a month.
    MoveCalendar(CalendarStep::CurrentMonth);
    // The calendar takes the focus at the start; it is also first in the tab order.
    ui_.StrColGrid1->setFocus();
}

void TMainform::LoadCurrentRoute()
{
    // The state is reset first, so an early return or a failed read of the file leaves no route
    // and an empty field, not the previous ones.
    currentRoute_ = -1;
    ui_.Edit1->clear();
    // With an error code, exists does not throw; a path that cannot be checked counts as no route
    // file.
    std::error_code error;
    if (!std::filesystem::exists(dataDirectory_ / storage::RouteFileName, error))
        return;
    currentRoute_ = std::max(0, storage::ReadSettingInt(dataDirectory_, "Setting", "Kukan", 0));
    const int count = storage::RouteCount(dataDirectory_);
    if (count == 0) {
        currentRoute_ = -1;  // a file without a complete record holds no route
        return;
    }
    // The stored index may point past the end if the file now holds fewer routes. With three
    // routes 0 to 2 are valid, and a stored 5 falls back to 0.
    if (currentRoute_ >= count)
        currentRoute_ = 0;
    const auto route = storage::ReadRoute(dataDirectory_, currentRoute_);
    SetRouteText(QString::fromStdString(storage::RouteLabel(route.name, route.sectionStart, route.sectionEnd)));
}

void TMainform::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Emitted after the base class has handled the event. The exit menu entry calls close and so
    // ends up here too.
    emit Closed();
}

// Layout -----------------------------------------------------------------------------------

// W is the window's outer width, H the height below the menu bar (the status bar included).
void TMainform::FormResize()
{
    const int outerWidth = frameGeometry().width();
    const int clientHeight = ui_.Surface->height() + StatusBarHeight;
    auto& grid = *ui_.StrColGrid1;

    // The 25 covers the 19 of the status bar and a gap of 6 above it. The max stops a very small
    // window from giving a negative size.
    ui_.Memo1->resize(ui_.Memo1->width(), std::max(0, clientHeight - ui_.Memo1->y() - 25));
    grid.resize(std::max(0, outerWidth - 200), std::max(0, clientHeight - grid.y() - 25));
    ui_.Edit1->resize(std::max(0, outerWidth - 290), ui_.Edit1->height());

    // At an outer width of 640 the grid is 440 wide, and (440 - 15) / 7 gives columns of 60; the
    // remainder stays unused.
    const int columnWidth = std::max(0, (grid.width() - 15) / CalendarColumns);
    for (int column = 0; column < CalendarColumns; ++column)
        grid.setColumnWidth(column, columnWidth);
    // Each of the six weeks takes five units, three for its upper row and two for its mark row,
    // hence 30. A grid 324 high with a header of 24 gives a unit of 10 and rows of 29 and 19. A
    // unit of at least 1 keeps both heights positive.
    const int unit = std::max(1, (grid.height() - grid.rowHeight(0)) / 30);
    for (int week = 1; week <= CalendarWeeks; ++week) {
        grid.setRowHeight(2 * week - 1, 3 * unit - 1);
        grid.setRowHeight(2 * week, 2 * unit - 1);
    }
    // The font follows the upper row of a week, so it grows with the window: a row of 29 gives 15.
    grid.SetFontSize(grid.rowHeight(1) - 14);
}

// Commands ---------------------------------------------------------------------------------

void TMainform::Button2Click()
{
    // Declared outside the guarded call, so lines already written survive when the comparison
    // fails partway.
    planner::Report report;
    auto status = planner::ComparisonStatus::Done;
    const QDate start = ui_.DateTimePicker1->date();
    const bool ran = RunReportingErrors(this, [&] {
        status = planner::CompareCosts(dataDirectory_, currentRoute_, ToSysDays(start.year(), start.month(), start.day()),
                                       RouteText().toStdString(), report);
    });
    if (ran && status == planner::ComparisonStatus::NoRoute) {
        ShowWarning(this, QStringLiteral("定期利用区間を設定して下さい！"));
        // Leaves before the report field is touched, so an earlier result stays visible.
        return;
    }
    // After a failed file step the report shows the lines written before it.
    QStringList lines;
    for (const auto& line : report.Lines())
        lines << QString::fromStdString(line);
    ui_.Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// The dialogs arrive after the window is made (AttachDialogs); until then these do nothing.

void TMainform::OpenRouteSelection()
{
    if (dialogs_.velmoSetForm)
        dialogs_.velmoSetForm->OpenRouteSelection();
}

void TMainform::OpenRouteSettings()
{
    // Uses the same dialog as OpenRouteSelection, entered through a different method.
    if (dialogs_.velmoSetForm)
        dialogs_.velmoSetForm->OpenRouteMaintenance();
}

void TMainform::OpenUsageInputForToday()
{
    if (dialogs_.hInputForm)
        dialogs_.hInputForm->OpenForToday();
}

void TMainform::OpenHolidaySettings()
{
    if (dialogs_.setForm)
        dialogs_.setForm->Open();
}

void TMainform::OpenOptions()
{
    if (dialogs_.opForm)
        dialogs_.opForm->Open();
}

void TMainform::OpenAbout()
{
    if (dialogs_.aboutBox)
        dialogs_.aboutBox->Open();
}

void TMainform::Button1Click()
{
    if (dialogs_.nengetuForm)
        dialogs_.nengetuForm->Open();
}

void TMainform::OpenHelp()
{
    // Looked up at each call, so a path set later by SetHelpFile, or a file put in place while the
    // program runs, is picked up.
    if (!QFileInfo::exists(helpFile_)) {
        ShowWarning(this, QStringLiteral("velmo.chmファイルが見つかりません！"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile_));  // a viewer that fails says so itself
}

// Shared state -----------------------------------------------------------------------------

const std::filesystem::path& TMainform::DataDirectory() const { return dataDirectory_; }
// A value of -1 means that no route is in use, so callers must test for it before using it as an
// index.
int TMainform::CurrentRoute() const { return currentRoute_; }
// Stores the index unchecked and does not touch the route field. A caller that changes the route
// must also call SetRouteText, or the comparison gets the old text with the new index.
void TMainform::SetCurrentRoute(int route) { currentRoute_ = route; }
int TMainform::DoubleClickMode() const { return doubleClickMode_; }
// Takes effect at once in memory and reaches the settings file when the window is destroyed. The
// hint over the calendar tells only zero from non-zero.
void TMainform::SetDoubleClickMode(int mode) { doubleClickMode_ = mode; }
YearMonth TMainform::DisplayedMonth() const { return displayedMonth_; }
const velmo::ui::MonthLayout& TMainform::Layout() const { return layout_; }
void TMainform::SetRouteText(const QString& text) { ui_.Edit1->setText(text); }
QString TMainform::RouteText() const { return ui_.Edit1->text(); }
void TMainform::SetHelpFile(const QString& file) { helpFile_ = file; }
// Copies the whole set of pointers, so a later call replaces all of them, and one left null turns
// its command off.
void TMainform::AttachDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }
const Dialogs& TMainform::AllDialogs() const { return dialogs_; }

}  // namespace velmo::ui

#pragma once
// The main window: the comparison and its report, the route field, the month calendar and the
// menus. It keeps its place and size in the settings file, and reaches the dialogs only through
// the dialog set.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

#include "ui/common/help_launcher.h"
#include "ui/main/month_layout.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QUndoStack;
class QAction;

namespace velmo::ui {

class CalendarGrid;
class DialogSet;
class Session;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;  // writes the settings file

    // Changes the displayed month by `step` and redraws; a step beyond the years 1-9999 does nothing.
    void MoveCalendar(CalendarStep step);

    // The help: velmo.chm and the HTML pages beside the executable, on the real desktop, unless
    // set otherwise.
    void SetHelp(const HelpPlaces& places, const HelpDesktop& desktop);

    // The dialogs, created after the main window (see the program entry); until they are
    // attached, the commands that open them do nothing.
    void AttachDialogs(DialogSet& dialogs);

signals:
    // The window was closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpControls();
    void SetUpMenus();
    void ConnectSession();
    void SetTabOrder();
    void ConnectHints();
    void SeedFirstStartSettings();
    void ReadSettings();
    void WriteSettings();
    void ApplyOuterSize(QSize outer);
    void SettleOuterSize();
    void ShowFirstTime();
    void LoadCurrentRoute();
    void StoreCurrentRoute(int route);
    void LayOutControls();
    void PaintNavigationPictures();
    void SetStatusText(int panel, const QString& text);

    void ShowComparison();
    void RefreshReport();
    QStringList PaceLines();
    void PrintReport();
    void ShowUndoSteps();
    void StepCalendarChanges(void (QUndoStack::*step)());
    void OpenPurchasePlan();
    void OpenMonthsBehind();
    void OpenWeeklyPattern();
    void OpenIcHistoryImport();
    void OpenRouteSelection();
    void OpenRouteSettings();
    void OpenUsageInputFromMenu();
    void OpenUsageInputForDay(std::chrono::sys_days day);
    void OpenUsageInputForSelection();
    void OpenHolidaySettings();
    void OpenOptions();
    void OpenYearMonth();
    void OpenHelp();
    void OpenAbout();

    struct Controls {
        QWidget* surface = nullptr;  // the window's own surface below the menu bar
        QLabel* startLabel = nullptr;
        QDateEdit* start = nullptr;
        QPushButton* compare = nullptr;
        QPlainTextEdit* report = nullptr;
        QPushButton* chooseRoute = nullptr;
        QLineEdit* route = nullptr;
        QPushButton* yearMonth = nullptr;
        std::array<QToolButton*, 5> navigation{};  // left to right
        CalendarGrid* calendar = nullptr;
        std::array<QLabel*, 2> statusPanels{};
        QMenu* calendarMenu = nullptr;
        QAction* undo = nullptr;
        QAction* redo = nullptr;
    } ui_;

    Session& session_;
    DialogSet* dialogs_ = nullptr;
    HelpPlaces help_;
    HelpDesktop helpDesktop_;
    QSize restoredOuterSize_;
    std::vector<std::pair<QWidget*, int>> rightOfReport_;  // with their left edges at the design's width
    bool outerSizeSettled_ = false;
    bool shown_ = false;
    int storedRoute_ = -1;  // the route in use as Velmo.ini holds it
};

}  // namespace velmo::ui

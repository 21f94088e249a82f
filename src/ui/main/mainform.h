#pragma once
// The main window and the state that every window of the program shares.

#include <QMainWindow>
#include <QString>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velmo::ui {

class TStrColGrid;

class TAboutBox;        // dialogs/about.h
class TSetForm;         // dialogs/setf.h       holiday settings
class Tnengetuform;     // dialogs/nengf.h      year/month
class TVelmoSetForm;    // dialogs/velmo_set.h  route list
class TVelmoInputForm;  // dialogs/velmo_input.h route information
class THInputForm;      // dialogs/hif.h        usage input
class TOpForm;          // dialogs/opf.h        options
class TSetDayForm;      // dialogs/sdf.h        special day

// Every dialog, created once at start-up in this order, hidden.
struct Dialogs {
    TAboutBox* aboutBox = nullptr;
    TSetForm* setForm = nullptr;
    Tnengetuform* nengetuForm = nullptr;
    TVelmoSetForm* velmoSetForm = nullptr;
    TVelmoInputForm* velmoInputForm = nullptr;
    THInputForm* hInputForm = nullptr;
    TOpForm* opForm = nullptr;
    TSetDayForm* setDayForm = nullptr;
};

struct YearMonth {
    int year = 0;
    int month = 0;  // 1..12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The mapping between days and grid cells of the displayed month.
struct MonthLayout {
    std::array<std::array<int, 7>, 7> cellToDay{};  // [week 1..6][column 0..6]; 0 or > length: no day
    struct Cell { int column = 0; int row = 0; };     // row: the mark row 2k of the day's week
    std::array<Cell, 32> dayToCell{};                 // [day 1..31]
};

enum class CalendarStep { CurrentMonth, PreviousMonth, PreviousYear, NextMonth, NextYear };

class TMainform : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainform(const std::filesystem::path& dataDirectory, QWidget* parent = nullptr);
    ~TMainform() override;  // writes the settings file

    // Shared state.
    const std::filesystem::path& DataDirectory() const;
    int CurrentRoute() const;
    void SetCurrentRoute(int route);
    int DoubleClickMode() const;
    void SetDoubleClickMode(int mode);
    YearMonth DisplayedMonth() const;
    // Does not redraw. A month the calendar cannot show (CanDisplay) is ignored.
    void SetDisplayedMonth(YearMonth month);
    const velmo::ui::MonthLayout& Layout() const;
    // Returns: whether `month` lies in the years 1-9999 and the months 1-12.
    static bool CanDisplay(YearMonth month);

    // The route field Edit1.
    void SetRouteText(const QString& text);
    QString RouteText() const;

    // The calendar.
    void RedrawCalendar();
    // Changes DisplayedMonth by `step` and redraws; a step beyond the years 1-9999 does nothing.
    void MoveCalendar(CalendarStep step);
    // Sets (true) or empties (false) the mark cell of `day` of the displayed month.
    void SetUsageMark(int day, bool mark);

    // The help file: velmo.chm beside the executable unless set otherwise.
    void SetHelpFile(const QString& file);

    // The dialogs, created after the main window (see the program entry).
    void AttachDialogs(const Dialogs& dialogs);
    const Dialogs& AllDialogs() const;

signals:
    // The window was closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Controls {
        QWidget* Surface = nullptr;  // the window's own surface below the menu bar
        QLabel* Label1 = nullptr;
        QDateEdit* DateTimePicker1 = nullptr;
        QPushButton* Button1 = nullptr;
        QPushButton* Button2 = nullptr;
        QPushButton* Button3 = nullptr;
        QPlainTextEdit* Memo1 = nullptr;
        QLineEdit* Edit1 = nullptr;
        std::array<QToolButton*, 5> SpeedButtons{};  // SpeedButton1..5
        TStrColGrid* StrColGrid1 = nullptr;
        std::array<QLabel*, 2> StatusPanels{};      // the panels of StatusBar1
        QMenu* PopupMenu1 = nullptr;
    };

    void CreateControls();
    void CreateMenus();
    void WriteGridHeader();
    void SetTabOrder();
    void ConnectHints();
    void ReadSettings();
    void WriteSettings();
    void ApplyOuterSize(QSize outer);
    void SettleOuterSize();
    void FormShow();
    void LoadCurrentRoute();
    void FormResize();

    void Button1Click();
    void Button2Click();
    void OpenRouteSelection();
    void OpenRouteSettings();
    void OpenUsageInputForToday();
    void OpenHolidaySettings();
    void OpenOptions();
    void OpenHelp();
    void OpenAbout();

    void StrColGrid1Click();
    void StrColGrid1DblClick();
    void OpenUsageInputForSelection();
    std::optional<std::chrono::sys_days> SelectedDate() const;
    void FillMonth(const std::array<bool, 8>& restDays);
    void ApplyUsageRecords();
    void ApplySpecialDays();
    void SetStatusText(int panel, const QString& text);

    Controls ui_;
    Dialogs dialogs_;
    std::filesystem::path dataDirectory_;
    QString helpFile_;
    int currentRoute_ = -1;
    int doubleClickMode_ = 0;
    YearMonth displayedMonth_;
    velmo::ui::MonthLayout layout_;
    QSize restoredOuterSize_;
    bool outerSizeSettled_ = false;
    bool shown_ = false;
};

}  // namespace velmo::ui

#pragma once
// The main window and the state that every window of the program shares.
// (Draft of the public interface that the dialogs rely on; private parts follow with the window.)

#include <QMainWindow>
#include <QString>
#include <array>
#include <chrono>
#include <filesystem>

namespace velmo::ui {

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
};

// The mapping between days and grid cells of the displayed month.
struct MonthLayout {
    std::array<std::array<int, 7>, 7> cellToDay{};  // [week 1..6][column 0..6]; 0 or > length: no day
    struct Cell { int column = 0; int row = 0; };     // row: the mark row 2k of the day's week
    std::array<Cell, 32> dayToCell{};                 // [day 1..31]
};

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
    void SetDisplayedMonth(YearMonth month);  // does not redraw
    const velmo::ui::MonthLayout& Layout() const;

    // The route field Edit1.
    void SetRouteText(const QString& text);
    QString RouteText() const;

    // The calendar.
    void RedrawCalendar();
    // Sets (true) or empties (false) the mark cell of `day` of the displayed month.
    void SetUsageMark(int day, bool mark);

    // The dialogs, created after the main window (see the program entry).
    void AttachDialogs(const Dialogs& dialogs);
    const Dialogs& AllDialogs() const;
};

}  // namespace velmo::ui

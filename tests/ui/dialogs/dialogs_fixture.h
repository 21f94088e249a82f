#pragma once
// The dialogs over a fresh data directory and a session, without the main window: a plain window
// stands in for it as their parent, and a calendar grid over the session shows the marks that the
// dialogs set. Message boxes are recorded and answered, so no test blocks.

#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/record_bytes.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/dates.h"
#include "ui/common/save_file.h"
#include "ui/common/session.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/dialogs/holiday_settings_dialog.h"
#include "ui/dialogs/ic_history_import_dialog.h"
#include "ui/dialogs/months_behind_window.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/plan_window.h"
#include "ui/dialogs/radio_group.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/route_search_paste_dialog.h"
#include "ui/dialogs/special_day_dialog.h"
#include "ui/dialogs/usage_input_dialog.h"
#include "ui/dialogs/weekly_pattern_dialog.h"
#include "ui/dialogs/year_month_dialog.h"
#include "ui/main/calendar_grid.h"
#include "ui/main/month_layout.h"

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
}

namespace velmo::ui::test {

using namespace velmo::testing;

class DialogsTest : public TempDirTest {
protected:
    DialogsTest() { owner_.move(0, 0); }

    // Makes the dialogs, wired to each other, and shows the current month on the calendar, as
    // the program's start does.
    void Start()
    {
        dialogs_ = std::make_unique<DialogSet>(session, &owner_);
        session.SetDisplayedMonth(TodaysMonth());
        session.RedrawCalendar();
    }

    // Makes one dialog alone, over the session.
    template <class Dialog>
    Dialog& Make()
    {
        return *new Dialog(session, &owner_);
    }

    DialogSet& All() { return *dialogs_; }
    QWidget& Owner() { return owner_; }

    void ShowMonth(int year, int month)
    {
        session.SetDisplayedMonth(Month(year, month));
        session.RedrawCalendar();
    }

    // The one message shown since the last call, as text.
    QString TakeMessage()
    {
        const QStringList texts = recorder.Texts();
        recorder.Clear();
        if (texts.size() != 1) {
            ADD_FAILURE() << texts.size() << " messages";
            return {};
        }
        return texts.front();
    }

    // The text of the mark cell of `day` of the displayed month.
    QString MarkOf(int day)
    {
        const auto cell = calendar.Layout().dayToCell[day];
        return calendar.Cell(cell.column, cell.row);
    }

    std::vector<UsageEntry> UsageEntries() const { return velmo::testing::UsageEntries(Bytes("Day.dat")); }

    Session session{dir};
    CalendarGrid calendar{session};
    MessageRecorder recorder;

private:
    QWidget owner_;  // the main window's place; it owns the dialogs
    std::unique_ptr<DialogSet> dialogs_;
};

// Answers every file dialog with `typed`, as a user types a name, until destroyed; what the
// program does with the name (its suffix, the question before replacing) runs as it does for
// the user.
class TypedFileName {
public:
    explicit TypedFileName(const std::filesystem::path& typed)
        : previous_(SetSaveDialogHandler([this](QWidget*, const SaveFileRequest& request) {
              requests.push_back(request);
              return typed_;
          })),
          typed_(QString::fromStdString(typed.string()))
    {
    }
    ~TypedFileName() { SetSaveDialogHandler(std::move(previous_)); }
    TypedFileName(const TypedFileName&) = delete;
    TypedFileName& operator=(const TypedFileName&) = delete;

    std::vector<SaveFileRequest> requests;

private:
    SaveDialogHandler previous_;
    QString typed_;
};

// Returns: the day number of a date as Day.dat stores it.
inline int Serial(int year, int month, int day)
{
    return DayNumber(year, month, day);
}

// One way to open a dialog, as the program opens it.
struct Opening {
    const char* title;
    std::function<QWidget*(DialogSet&)> dialog;
    std::function<void(DialogSet&)> open;

    QWidget* Open(DialogSet& all) const
    {
        open(all);
        EXPECT_TRUE(dialog(all)->isVisible()) << title;
        return dialog(all);
    }
};

// Every dialog in every mode, as the program opens it.
inline const Opening Openings[] = {
    {"route selection",
     [](DialogSet& all) { return &all.RouteList(); },
     [](DialogSet& all) { all.OpenRouteSelection(); }},
    {"route settings",
     [](DialogSet& all) { return &all.RouteList(); },
     [](DialogSet& all) { all.OpenRouteSettings(); }},
    {"route add", [](DialogSet& all) { return &all.Route(); }, [](DialogSet& all) { all.Route().OpenForAdd(); }},
    {"route edit", [](DialogSet& all) { return &all.Route(); }, [](DialogSet& all) { all.Route().OpenForEdit(0); }},
    {"usage input",
     [](DialogSet& all) { return &all.UsageInput(); },
     [](DialogSet& all) { all.OpenUsageInputFromMenu(ToSysDays(QDate::currentDate())); }},
    {"holiday settings",
     [](DialogSet& all) { return &all.HolidaySettings(); },
     [](DialogSet& all) { all.OpenHolidaySettings(); }},
    {"special day add",
     [](DialogSet& all) { return &all.SpecialDay(); },
     [](DialogSet& all) { all.SpecialDay().OpenForAdd(); }},
    {"special day change",
     [](DialogSet& all) { return &all.SpecialDay(); },
     [](DialogSet& all) { all.SpecialDay().OpenForChange(0, 12, 31, QStringLiteral("大晦日")); }},
    {"year/month", [](DialogSet& all) { return &all.YearMonth(); }, [](DialogSet& all) { all.OpenYearMonth(); }},
    {"options", [](DialogSet& all) { return &all.Options(); }, [](DialogSet& all) { all.OpenOptions(); }},
    {"about", [](DialogSet& all) { return &all.About(); }, [](DialogSet& all) { all.OpenAbout(); }},
    {"purchase plan",
     [](DialogSet& all) { return &all.PurchasePlan(); },
     [](DialogSet& all) { all.OpenPurchasePlan(); }},
    {"months behind",
     [](DialogSet& all) { return &all.MonthsBehind(); },
     [](DialogSet& all) { all.OpenMonthsBehind(); }},
    {"weekly pattern",
     [](DialogSet& all) { return &all.WeeklyPattern(); },
     [](DialogSet& all) { all.OpenWeeklyPattern(); }},
    {"ic history import",
     [](DialogSet& all) { return &all.IcHistoryImport(); },
     [](DialogSet& all) { all.OpenIcHistoryImport(); }},
    {"route search paste",
     [](DialogSet& all) { return all.Route().findChild<RouteSearchPasteDialog*>(); },
     [](DialogSet& all) {
         all.Route().OpenForAdd();
         QTest::mouseClick(all.Route().findChild<QPushButton*>(QStringLiteral("SearchPasteButton")), Qt::LeftButton);
     }},
};

inline const Opening& OpeningOf(const char* title)
{
    return *std::find_if(
        std::begin(Openings), std::end(Openings), [&](const Opening& o) { return std::string(o.title) == title; });
}

}  // namespace velmo::ui::test

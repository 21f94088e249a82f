// Where every dialog appears, and whether its texts fit: captions in their title bars, labels
// beside their fields.

#include <QLabel>
#include <QListWidget>
#include <functional>

#include "dialogs_fixture.h"
#include "storage/routes.h"
#include "storage/special_days.h"
#include "ui/common/dates.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/holiday_settings_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/plan_window.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/special_day_dialog.h"
#include "ui/dialogs/usage_input_dialog.h"
#include "ui/dialogs/year_month_dialog.h"

namespace velmo::ui::test {
namespace {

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

// Every dialog in every mode.
const Opening Openings[] = {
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
};

const Opening& OpeningOf(const char* title)
{
    return *std::find_if(
        std::begin(Openings), std::end(Openings), [&](const Opening& o) { return std::string(o.title) == title; });
}

class DialogLayoutTest : public DialogsTest {
protected:
    DialogLayoutTest()
    {
        storage::RouteRecord route;
        route.name = "東西線";
        route.fare = 230;
        storage::AppendRoute(dir, route);
        storage::StoreSpecialDay(dir, 1, 5, "仕事始め");
        session.SetCurrentRoute(0);
    }
};

TEST_F(DialogLayoutTest, EveryCaptionFitsItsTitleBar)
{
    Start();
    for (const Opening& opening : Openings) {
        SCOPED_TRACE(opening.title);
        QWidget* dialog = opening.Open(All());
        EXPECT_GE(dialog->width(), TitleBarWidthFor(dialog->windowTitle())) << dialog->windowTitle().toStdString();
        dialog->hide();
    }
    // The special-day dialog keeps its designed width when the caption is short.
    EXPECT_GT(All().SpecialDay().width(), 234);
    EXPECT_EQ(All().YearMonth().width(), 194);
}

// A caption that runs into its field is cut where the field covers it.
TEST_F(DialogLayoutTest, NoLabelRunsIntoAField)
{
    Start();
    for (const Opening& opening : Openings) {
        SCOPED_TRACE(opening.title);
        QWidget* dialog = opening.Open(All());
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(dialog) || label->text().isEmpty())
                continue;
            const std::string text = label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << text;
            for (const QWidget* field : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (field != label && field->isVisibleTo(dialog) && field->focusPolicy() != Qt::NoFocus) {
                    EXPECT_FALSE(label->geometry().intersects(field->geometry()))
                        << text << " / " << field->objectName().toStdString();
                }
            }
        }
        dialog->hide();
    }
}

TEST_F(DialogLayoutTest, TheRemarksFieldStartsAfterItsCaptionAndEndsAsDesigned)
{
    Start();
    All().Route().OpenForAdd();
    const QRect remarks = Find<QLineEdit>(&All().Route(), "Edit8")->geometry();
    EXPECT_EQ(remarks.right(), 64 + 313 - 1);
    EXPECT_EQ(Find<QLineEdit>(&All().Route(), "Edit1")->geometry(), QRect(56, 8, 329, 20));
}

// Places are those of the frames: a window manager's title bar never covers the main menu.
TEST_F(DialogLayoutTest, EveryDialogShowsItsFrameInItsPlace)
{
    struct Case {
        const char* title;
        QPoint offset;  // from the main window's frame
    };
    const Case cases[] = {
        {"route selection", {50, 50}},
        {"route add", {50, 50}},
        {"usage input", {100, 100}},
        {"year/month", {100, 50}},
        {"options", {100, 50}},
        {"about", {100, 50}},
        {"purchase plan", {60, 40}},
    };
    Owner().move(30, 40);
    Owner().show();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Opening& opening = OpeningOf(c.title);
        QWidget* dialog = opening.Open(All());
        EXPECT_EQ(dialog->frameGeometry().topLeft(), Owner().frameGeometry().topLeft() + c.offset);
        dialog->hide();
    }
    QWidget* special = OpeningOf("special day add").Open(All());
    EXPECT_EQ(special->frameGeometry().topLeft(), QPoint(192, 107));
    QWidget* holiday = OpeningOf("holiday settings").Open(All());
    const QPoint off = holiday->frameGeometry().center() - Owner().frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << ", " << off.y();  // halves rounded
}

// The route form, unlike the others, follows the main window wherever it has moved.
TEST_F(DialogLayoutTest, TheRouteFormAppearsBesideTheMainWindowAtEveryShow)
{
    Owner().show();
    Start();
    for (const QPoint& main : {QPoint(200, 120), QPoint(0, 0)}) {
        Owner().move(main);
        All().Route().OpenForAdd();
        EXPECT_EQ(All().Route().frameGeometry().topLeft(), Owner().frameGeometry().topLeft() + QPoint(50, 50));
        All().Route().reject();
    }
}

}  // namespace
}  // namespace velmo::ui::test

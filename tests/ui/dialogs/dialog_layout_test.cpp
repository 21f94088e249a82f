// Where every dialog appears, and whether its texts fit: captions in their title bars, labels
// beside their fields.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "dialogs_fixture.h"
#include "storage/routes.h"
#include "storage/special_days.h"
#include "support/cut_texts.h"
#include "ui/common/dates.h"
#include "ui/common/language.h"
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
        EXPECT_EQ(CutLabels(dialog), QStringList());
        dialog->hide();
    }
}

// A desktop font half as large again as the design's grows the text and the designed bounds
// together; the default size keeps the design (the tests above).
TEST_F(DialogLayoutTest, ALargerDesktopFontGrowsTextAndBoundsTogether)
{
    const QFont desktop = QApplication::font();
    QFont larger = desktop;
    larger.setPixelSize(18);
    QApplication::setFont(larger);
    Start();
    for (const Opening& opening : Openings) {
        SCOPED_TRACE(opening.title);
        QWidget* dialog = opening.Open(All());
        EXPECT_EQ(QFontInfo(dialog->font()).pixelSize(), 18);
        EXPECT_EQ(CutLabels(dialog), QStringList());
        dialog->hide();
    }
    All().Route().OpenForAdd();
    EXPECT_EQ(Find<QLineEdit>(&All().Route(), "Edit1")->geometry(), QRect(84, 12, 494, 30));
    QApplication::setFont(desktop);
}

// In either language and at the design's size or a larger desktop font, every text shows whole
// and none lies under another.
TEST_F(DialogLayoutTest, EveryTextShowsWholeInEitherLanguage)
{
    testing::InEitherLanguageAndSize([&] {
        Start();
        for (const Opening& opening : Openings) {
            SCOPED_TRACE(opening.title);
            QWidget* dialog = opening.Open(All());
            EXPECT_EQ(CutLabels(dialog), QStringList());
            EXPECT_EQ(CutTexts(dialog), QStringList());
            EXPECT_EQ(OverlappingTexts(*dialog), QStringList());
            EXPECT_GE(dialog->width(), TitleBarWidthFor(dialog->windowTitle()));
            dialog->hide();
        }
    });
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
        {"months behind", {60, 40}},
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

// The dialogs are made when first asked for, yet each appears where it would have appeared had
// it been made at start-up: beside the main window as it stood then, not where it was moved to.
TEST_F(DialogLayoutTest, DialogsMadeLateArePlacedFromTheMainWindowAtStart)
{
    Owner().move(30, 40);
    Owner().show();
    const QRect startFrame = Owner().frameGeometry();
    Start();
    EXPECT_TRUE(Owner().findChildren<QDialog*>().isEmpty());
    Owner().move(300, 200);
    QWidget* about = OpeningOf("about").Open(All());
    EXPECT_EQ(Owner().findChildren<QDialog*>(), QList<QDialog*>{&All().About()});
    EXPECT_EQ(about->frameGeometry().topLeft(), startFrame.topLeft() + QPoint(100, 50));
    QWidget* holiday = OpeningOf("holiday settings").Open(All());
    const QPoint off = holiday->frameGeometry().center() - startFrame.center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << ", " << off.y();
    QWidget* usage = OpeningOf("usage input").Open(All());
    EXPECT_EQ(usage->frameGeometry().topLeft(), startFrame.topLeft() + QPoint(100, 100));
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

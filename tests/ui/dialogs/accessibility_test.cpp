// Every dialog for a screen reader and the keyboard alone: every control has a name a reader can
// say, each opening starts at the first field, and the route list answers Down and Enter.

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <utility>

#include "dialogs_fixture.h"
#include "storage/routes.h"
#include "storage/special_days.h"
#include "support/accessible_tree.h"
#include "ui/dialogs/radio_group.h"

namespace velmo::ui::test {
namespace {

class DialogAccessibilityTest : public DialogsTest {
protected:
    DialogAccessibilityTest()
    {
        for (const char* name : {"東西線", "南北線"}) {
            storage::RouteRecord route;
            route.name = name;
            route.fare = 230;
            route.passPrice[0] = 9000;
            storage::AppendRoute(dir, route);
        }
        storage::StoreSpecialDay(dir, 1, 5, "仕事始め");
        session.SetCurrentRoute(0);
        Start();
    }
};

TEST_F(DialogAccessibilityTest, EveryControlOfEveryDialogHasAUsableName)
{
    QSet<QWidget*> walked;
    for (const Opening& opening : Openings) {
        SCOPED_TRACE(opening.title);
        QWidget* dialog = opening.Open(All());
        EXPECT_GT(AccessibleControls(dialog).size(), 0);
        EXPECT_EQ(UnnamedControls(dialog), QStringList());
        walked.insert(dialog);
        dialog->hide();
    }
    // A window added later fails here until it is opened above.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window) && window->parentWidget() == &Owner()) {
            EXPECT_TRUE(walked.contains(window)) << window->objectName().toStdString();
        }
    }
}

// In range mode the second date field shows up, with a name of its own.
TEST_F(DialogAccessibilityTest, TheEndOfARangeHasANameOfItsOwn)
{
    QWidget* dialog = OpeningOf("usage input").Open(All());
    Choose(Find<RadioGroup>(dialog, "RadioGroup2"), 1);
    ASSERT_TRUE(Find<QWidget>(dialog, "DateTimePicker2")->isVisible());
    EXPECT_EQ(UnnamedControls(dialog), QStringList());
}

TEST_F(DialogAccessibilityTest, FieldsInAGroupAreNamedWithTheirGroup)
{
    All().Route().OpenForAdd();
    const auto nameOf = [&](const char* field) { return Find<QWidget>(&All().Route(), field)->accessibleName(); };
    EXPECT_EQ(nameOf("Edit5"), QStringLiteral("定期券 1ヶ月"));
    EXPECT_EQ(nameOf("Edit6"), QStringLiteral("定期券 3ヶ月"));
    EXPECT_EQ(nameOf("Edit7"), QStringLiteral("定期券 6ヶ月"));
    // Labels lead to their fields, for Alt keys and readers alike; a caption met in two groups
    // leads to the field of its own.
    for (const auto& [group, field] :
         {std::pair{"IcCardGroup", "IcFareEdit"}, {"RevisionGroup", "RevisedIcFareEdit"}}) {
        int found = 0;
        for (const QLabel* label : Find<QWidget>(&All().Route(), group)->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("IC運賃")) {
                EXPECT_EQ(label->buddy(), Find<QWidget>(&All().Route(), field)) << group;
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << group;
    }
}

TEST_F(DialogAccessibilityTest, EachOpeningStartsAtTheFirstField)
{
    struct Case {
        const char* opening;
        const char* first;  // the designed name, or the group of a radio button
        const char* elsewhere;
    } cases[] = {
        {"route selection", "ListBox1", "Button2"},
        {"route add", "Edit1", "Edit8"},
        {"usage input", "RadioGroup2", "Button2"},
        {"holiday settings", "CheckBox1", "Button2"},
        {"special day add", "Edit1", "Button2"},
        {"year/month", "Edit1", "Button2"},
        {"options", "RadioGroup1", "Button2"},
        {"purchase plan", "HorizonBox", "CloseButton"},
        {"months behind", "MonthsTable", "CloseButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        QWidget* dialog = OpeningOf(c.opening).Open(All());
        Find<QWidget>(dialog, c.elsewhere)->setFocus();
        dialog->hide();
        OpeningOf(c.opening).Open(All());
        EXPECT_EQ(FocusName(dialog), QString::fromLatin1(c.first));
        dialog->hide();
    }
}

TEST_F(DialogAccessibilityTest, DownChoosesTheFirstRouteAndEnterTakesIt)
{
    for (const int down : {1, 2}) {
        All().OpenRouteSelection();
        auto* list = Find<QListWidget>(&All().RouteList(), "ListBox1");
        for (int i = 0; i < down; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->selectedItems().size(), 1);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(All().RouteList().isVisible());
        EXPECT_EQ(session.CurrentRoute(), down - 1);
    }
}

TEST_F(DialogAccessibilityTest, EveryButtonOfTheRouteListAndTheRestDaysHasAMnemonicAndShowsItWhole)
{
    for (const char* title : {"route selection", "route settings", "holiday settings", "months behind"}) {
        QWidget* dialog = OpeningOf(title).Open(All());
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(dialog))
                continue;
            EXPECT_FALSE(QKeySequence::mnemonic(button->text()).isEmpty())
                << title << ": " << button->text().toStdString();
            // Inside the button's frame, the caption is not cut.
            const QString shown = QString(button->text()).remove(QLatin1Char('&'));
            EXPECT_LE(button->fontMetrics().horizontalAdvance(shown), button->width() - 4) << shown.toStdString();
        }
        dialog->hide();
    }
}

}  // namespace
}  // namespace velmo::ui::test

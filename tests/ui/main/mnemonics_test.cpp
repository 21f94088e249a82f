// Alt and a letter reach one control: no two visible controls of a window, and no two entries of
// a menu, share a mnemonic letter.

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <memory>

#include "storage/routes.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/common/dates.h"
#include "ui/common/language.h"
#include "ui/common/session.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/dialog_set.h"
#include "ui/dialogs/holiday_settings_dialog.h"
#include "ui/dialogs/ic_history_import_dialog.h"
#include "ui/dialogs/months_behind_window.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/plan_window.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/special_day_dialog.h"
#include "ui/dialogs/usage_input_dialog.h"
#include "ui/dialogs/year_month_dialog.h"
#include "ui/main/main_window.h"

namespace velmo::ui {
namespace {

using namespace velmo::testing;

// Returns: "Alt+O: &OK, 開く(&O)" for each letter that more than one of `texts` claims.
QStringList Clashes(const QStringList& texts)
{
    // Grouping by the key's text makes case irrelevant: "&ok" and "&Open" both land under "Alt+O".
    // The map keeps its keys sorted, and each list keeps the order of `texts`, so the result can
    // be compared word for word.
    QMap<QString, QStringList> byKey;
    for (const QString& text : texts) {
        // A text without a mnemonic gives an empty sequence, and "&&" is a literal ampersand, not
        // a mnemonic. Without the check below, such texts would share the empty key and be
        // reported as a clash.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            byKey[key.toString()] << text;
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return clashes;
}

// Returns: the texts of the controls that `window` shows, its menu bar's titles included.
QStringList ShownTexts(QWidget* window)
{
    QStringList texts;
    // findChildren also descends into windows parented to this one. Their widgets report another
    // window() and are skipped, because Alt and a letter act within one window. isVisibleTo leaves
    // out controls hidden inside `window`, which therefore claim no letter.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        // A label counts only with a buddy: without one, Qt shows the ampersand as it is and makes
        // no shortcut. Menu entries are not collected here; EntryTexts reads them menu by menu,
        // since a letter need only be unique within an open menu.
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            texts << label->text();
        else if (const auto* bar = qobject_cast<QMenuBar*>(widget))
            for (const QAction* action : bar->actions())
                texts << action->text();
    }
    return texts;
}

// Hidden entries and separators cannot be chosen by letter and are left out. Disabled entries stay
// in, and a submenu counts through the text of its own action.
QStringList EntryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    return texts;
}

// Holds one set of windows over a temporary data directory. StartIn must run before
// ExpectNoClashes, which uses window_ and dialogs_ without a null check.
class MnemonicsTest : public TempDirTest {
protected:
    MnemonicsTest()
    {
        // Opening the route dialog for edit at index 0 needs a stored route. This body runs after
        // session_ is constructed but before StartIn builds a window.
        storage::RouteRecord route;
        route.name = "東西線";
        route.fare = 230;
        storage::AppendRoute(dir, route);
    }
    // The language belongs to the application object, which outlives this fixture, and the test's
    // last round leaves it English. It is set back so that later tests in the process start in
    // Japanese.
    ~MnemonicsTest() override
    {
        window_.reset();
        UseLanguage(TestApplication(), Language::Japanese);
    }

    // Builds the windows anew in `language`.
    void StartIn(Language language)
    {
        // The window was handed *dialogs_, so it is destroyed while that set still exists. Both
        // are gone before the language changes, so no widget built under the earlier language is
        // measured.
        window_.reset();
        dialogs_.reset();
        UseLanguage(TestApplication(), language);
        window_ = std::make_unique<MainWindow>(session_);
        // The two refer to each other: the set is constructed with the window's pointer, then
        // attached to the window. Hence window first, set second, AttachDialogs last.
        dialogs_ = std::make_unique<DialogSet>(session_, window_.get());
        window_->AttachDialogs(*dialogs_);
        window_->show();
    }

    void ExpectNoClashes();

    // `where` names the window or menu in a failure; the language comes from the caller's
    // SCOPED_TRACE.
    void ExpectUnique(const QString& where, const QStringList& texts)
    {
        EXPECT_EQ(Clashes(texts), QStringList()) << where.toStdString();
    }

    // Members are destroyed in reverse order, so the session, declared first, outlives the window
    // and the dialogs built with it.
    Session session_{dir};
    MessageRecorder recorder_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogSet> dialogs_;
};

void MnemonicsTest::ExpectNoClashes()
{
    ExpectUnique(QStringLiteral("main window"), ShownTexts(window_.get()));

    DialogSet& all = *dialogs_;
    // Each function opens a dialog and returns it for measuring. The route list and the route
    // dialog appear twice because each has two openings, and each is checked in the state that its
    // opening leaves.
    const std::pair<const char*, std::function<QWidget*()>> openings[] = {
        {"route selection",
         [&] {
             all.OpenRouteSelection();
             return &all.RouteList();
         }},
        {"route settings",
         [&] {
             all.OpenRouteSettings();
             return &all.RouteList();
         }},
        {"route add",
         [&] {
             all.Route().OpenForAdd();
             return &all.Route();
         }},
        {"route edit",
         [&] {
             all.Route().OpenForEdit(0);
             return &all.Route();
         }},
        {"usage input",
         [&] {
             all.OpenUsageInputFromMenu(ToSysDays(QDate::currentDate()));
             return &all.UsageInput();
         }},
        {"holiday settings",
         [&] {
             all.OpenHolidaySettings();
             return &all.HolidaySettings();
         }},
        {"special day",
         [&] {
             all.SpecialDay().OpenForAdd();
             return &all.SpecialDay();
         }},
        {"year/month",
         [&] {
             all.OpenYearMonth();
             return &all.YearMonth();
         }},
        {"options",
         [&] {
             all.OpenOptions();
             return &all.Options();
         }},
        {"about",
         [&] {
             all.OpenAbout();
             return &all.About();
         }},
        {"purchase plan",
         [&] {
             all.OpenPurchasePlan();
             return &all.PurchasePlan();
         }},
        {"months behind",
         [&] {
             all.OpenMonthsBehind();
             return &all.MonthsBehind();
         }},
        {"card history import",
         [&] {
             all.OpenIcHistoryImport();
             return &all.IcHistoryImport();
         }},
    };
    int dialogs = 0;
    for (const auto& [name, open] : openings) {
        QWidget* dialog = open();
        // Texts are only worth comparing in the state a user sees, so a dialog that did not open
        // ends this function. The caller's loop still goes on to the next language.
        ASSERT_TRUE(dialog->isVisible()) << name;
        ExpectUnique(QString::fromUtf8(name), ShownTexts(dialog));
        // Hiding matters for the dialogs opened twice: left visible, they would pass the second
        // visibility check even if the second opening did nothing.
        dialog->hide();
        ++dialogs;
    }
    EXPECT_EQ(dialogs, 13);

    // Every menu: the main menu's, the calendar's and the special-day list's.
    int menus = 0;
    for (const QMenu* menu : window_->findChildren<QMenu*>()) {
        ExpectUnique(menu->title() + QLatin1Char(' ') + menu->objectName(), EntryTexts(menu));
        ++menus;
    }
    // A loop over no menus would pass silently; the lower bound rules that out.
    EXPECT_GE(menus, 5);
}

TEST_F(MnemonicsTest, NoWindowOrMenuSharesALetter)
{
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
        StartIn(language);
        ExpectNoClashes();
    }
}

TEST(MnemonicClashes, AreFoundByLetterWhateverTheCase)
{
    // CANCEL is the sole claimant of Alt+C and so is not reported.
    EXPECT_EQ(Clashes({QStringLiteral("開く(&O)"), QStringLiteral("&OK"), QStringLiteral("&CANCEL")}),
              QStringList{QStringLiteral("Alt+O: 開く(&O), &OK")});
    // The size counts contested letters, not texts: two texts on one letter give one entry.
    EXPECT_EQ(Clashes({QStringLiteral("&ok"), QStringLiteral("&Open")}).size(), 1);
    EXPECT_TRUE(Clashes({QStringLiteral("A && B"), QStringLiteral("&A")}).isEmpty());
}

}  // namespace
}  // namespace velmo::ui

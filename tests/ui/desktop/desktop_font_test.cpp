// The desktop's font as a desktop sets it: through the platform theme (qt6ct) on a real X display,
// never by the test itself. under_desktop.sh starts both, with a general font of 20 pt; every
// window then shows its text at that size, in bounds grown with it.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "storage/routes.h"
#include "storage/special_days.h"
#include "support/cut_texts.h"
#include "ui/common/design_font.h"
#include "ui/common/language.h"
#include "ui/dialogs/dialogs_fixture.h"
#include "ui/main/main_window.h"

namespace velmo::ui::test {
namespace {

bool ShowsText(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return !button->text().isEmpty();  // not the arrows of a spin control
    // An empty line of a layout grows with the text it is given; one placed by hand must not.
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->text().isEmpty()) {
        const QWidget* parent = label->parentWidget();
        return !(parent && parent->layout() && parent->layout()->indexOf(label) >= 0);
    }
    if (qobject_cast<const QLabel*>(&control))
        return true;
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control) ||
           qobject_cast<const QComboBox*>(&control) || qobject_cast<const QMenuBar*>(&control);
}

QString NameOf(const QWidget& control)
{
    if (!control.objectName().isEmpty())
        return control.objectName();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    return QString::fromLatin1(control.metaObject()->className());
}

// Returns: "name: fault" for each control of `window` whose text is below `least` pixels, whose
// height is below its text's, or whose caption is cut.
QStringList SmallOrCut(const QWidget& window, int least)
{
    QStringList faults;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || !ShowsText(*control))
            continue;
        const int pixels = QFontInfo(control->font()).pixelSize();
        if (pixels < least)
            faults << NameOf(*control) + QStringLiteral(": %1 px").arg(pixels);
        if (control->height() < QFontMetrics(control->font()).height())
            faults << NameOf(*control) + QStringLiteral(": %1 px high").arg(control->height());
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && !label->wordWrap() && label->width() < label->sizeHint().width())
            faults << NameOf(*control) + QStringLiteral(": cut");
    }
    return faults;
}

class DesktopFontTest : public TempDirTest {
protected:
    DesktopFontTest()
    {
        storage::RouteRecord route;
        route.name = "東西線";
        route.fare = 230;
        storage::AppendRoute(dir, route);
        storage::StoreSpecialDay(dir, 1, 5, "仕事始め");
        session.SetCurrentRoute(0);
    }

    Session session{dir};
    MessageRecorder recorder;
};

TEST_F(DesktopFontTest, TextAndBoundsGrowTogetherInEveryWindow)
{
    const int desktop = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).pixelSize();
    ASSERT_GE(desktop, 24) << "the platform theme did not give the desktop's font of 20 pt";
    const int least = desktop * 7 / 8;

    // As the program starts: the windows are made before the event loop runs, and so before the
    // platform theme sets its font on the application.
    UseDesignFontAtDesktopSize();
    MainWindow window(session);
    DialogSet dialogs(session, &window);
    window.AttachDialogs(dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    EXPECT_EQ(SmallOrCut(window, least), QStringList());
    EXPECT_GE(window.width(), 640 * least / 12);
    for (const QAction* action : window.menuBar()->actions()) {
        const QMenu* menu = action->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_GE(QFontInfo(menu->font()).pixelSize(), least) << menu->title().toStdString();
        EXPECT_GE(menu->sizeHint().height(), QFontMetrics(menu->font()).height() * menu->actions().size() / 2);
    }
    for (const Opening& opening : Openings) {
        SCOPED_TRACE(opening.title);
        QWidget* dialog = opening.Open(dialogs);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(SmallOrCut(*dialog, least), QStringList());
        dialog->hide();
    }
}

// What a person sees on a real X server, where a font's hinted advances are wider than offscreen:
// in either language, every text whole and none under another, in every window.
TEST_F(DesktopFontTest, NoTextLiesUnderAnotherInEitherLanguage)
{
    UseDesignFontAtDesktopSize();
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
        UseLanguage(TestApplication(), language);
        MainWindow window(session);
        DialogSet dialogs(session, &window);
        window.AttachDialogs(dialogs);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(OverlappingTexts(window), QStringList());
        for (const Opening& opening : Openings) {
            SCOPED_TRACE(opening.title);
            QWidget* dialog = opening.Open(dialogs);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            EXPECT_EQ(OverlappingTexts(*dialog), QStringList());
            EXPECT_EQ(CutLabels(dialog), QStringList());
            EXPECT_EQ(CutTexts(dialog), QStringList());
            dialog->hide();
        }
    }
    UseLanguage(TestApplication(), Language::Japanese);
}

}  // namespace
}  // namespace velmo::ui::test

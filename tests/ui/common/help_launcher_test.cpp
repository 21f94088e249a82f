/*
 * Feeds ShowHelp a set of help file paths and a desktop made of three callbacks, then checks which
 * program is asked to open which file, in what order, and whether the user gets a message box. A
 * test first creates the files it wants to exist, since the paths alone create nothing. In the
 * table and single-case tests the callbacks answer at once, so the whole chain of attempts is over
 * when ShowHelp returns. The last test uses the real desktop with small shell scripts as programs,
 * and so has to wait for their result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <vector>

#include "support/window_test.h"
#include "ui/common/help_launcher.h"

namespace velmo::ui {
namespace {

// Gives each test its own folder, deleted with its content when the fixture goes, and a message
// recorder that lives equally long.
class HelpLauncherTest : public testing::WindowTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test uses paths in a
        // folder that could not be made.
        ASSERT_TRUE(folder_.isValid());
        // The tests touch only the second HTML path, doc/index.html, so a correct result also
        // shows that the absent html/index.html was passed over.
        places_ = {
            folder_.filePath(QStringLiteral("velmo.chm")),
            {folder_.filePath(QStringLiteral("html/index.html")), folder_.filePath(QStringLiteral("doc/index.html"))}};
    }
    void Touch(const QString& file, const QByteArray& content = {})
    {
        // QFile::open creates no folders, so the parents must exist first.
        QDir().mkpath(QFileInfo(file).path());
        QFile touched(file);
        // A failure here leaves only Touch; the calling test goes on with the failure recorded.
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
        touched.write(content);
    }

    QTemporaryDir folder_;
    HelpPlaces places_;
    testing::MessageRecorder messages_;
};

// A desktop with the programs `installed`, of which those in `failing` fail; it records each
// program it is asked to run, with the file.
struct FakeDesktop {
    bool chmHandler = false;
    std::set<QString> installed;
    std::set<QString> failing;
    std::vector<QString> asked;

    // The callbacks hold a pointer to this object, so it must stay in place while the returned
    // HelpDesktop is in use.
    HelpDesktop Desktop()
    {
        return {[this] { return chmHandler; },
                [this](const QString& program) { return installed.count(program) > 0; },
                [this](const QString& program, const QString& file, std::function<void(bool)> done) {
                    // Only the last folder and the file name are kept, as in "xdg-open
                    // doc/index.html", which keeps the random part of the temporary path out of
                    // the expected HTML entries.
                    asked.push_back(program + QLatin1Char(' ') + QFileInfo(file).dir().dirName() + QLatin1Char('/') +
                                    QFileInfo(file).fileName());
                    // Reports the outcome before returning: true unless the program is in
                    // `failing`. ShowHelp's next attempt therefore runs inside this call.
                    done(failing.count(program) == 0);
                }};
    }
};

struct HelpCase {
    const char* title;
    bool chmHandler;
    std::set<QString> installed;
    std::set<QString> failing;
    std::vector<QString> asked;  // program and the file's folder/name
    bool box;                    // nothing opened
};

// The chain stops at the first success. If xdg-open and xchm both fail, the requests are xdg-open
// and xchm on the CHM file, then xdg-open and x-www-browser on doc/index.html. Without a CHM
// handler, xdg-open is not asked for the CHM file even when it is installed.
TEST_F(HelpLauncherTest, EachWayIsTriedOnlyWhenTheOneBeforeFailed)
{
    Touch(places_.chmFile);
    Touch(places_.htmlIndexFiles[1]);
    // The CHM file lies directly in the temporary folder, so its recorded folder name is the
    // random one and has to be worked out here.
    const QString chm = QFileInfo(folder_.path()).fileName() + QStringLiteral("/velmo.chm");
    const QString xdg = QStringLiteral("xdg-open"), xchm = QStringLiteral("xchm"),
                  www = QStringLiteral("x-www-browser");
    const HelpCase cases[] = {
        {"the opener knows a CHM viewer", true, {xdg, xchm, www}, {}, {xdg + ' ' + chm}, false},
        {"the opener fails: xchm directly", true, {xdg, xchm, www}, {xdg}, {xdg + ' ' + chm, xchm + ' ' + chm}, false},
        {"xchm without xdg-open", true, {xchm}, {}, {xchm + ' ' + chm}, false},
        {"no CHM viewer named: xchm first", false, {xdg, xchm}, {}, {xchm + ' ' + chm}, false},
        {"no CHM viewer: the HTML pages", false, {xdg, www}, {}, {xdg + QStringLiteral(" doc/index.html")}, false},
        {"the opener fails on the pages too: the browser",
         true,
         {xdg, xchm, www},
         {xdg, xchm},
         {xdg + ' ' + chm,
          xchm + ' ' + chm,
          xdg + QStringLiteral(" doc/index.html"),
          www + QStringLiteral(" doc/index.html")},
         false},
        {"nothing installed", false, {}, {}, {}, true},
        {"everything fails", true, {xdg, xchm, www}, {xdg, xchm, www}, {}, true},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.title);
        FakeDesktop desktop{c.chmHandler, c.installed, c.failing, {}};
        messages_.Clear();
        ShowHelp(nullptr, places_, desktop.Desktop());
        // An empty list leaves the requests unchecked: in "everything fails" programs are asked,
        // but only the box matters.
        if (!c.asked.empty()) {
            EXPECT_EQ(desktop.asked, c.asked);
        }
        EXPECT_EQ(messages_.Messages().size(), c.box ? 1u : 0u);
    }
}

TEST_F(HelpLauncherTest, NothingToOpenWithNamesTheHtmlPageAndWhatToInstall)
{
    Touch(places_.chmFile);
    Touch(places_.htmlIndexFiles[1]);
    // By default nothing is installed and no CHM handler is known, so every way of opening fails.
    FakeDesktop desktop;
    ShowHelp(nullptr, places_, desktop.Desktop());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_TRUE(messages_.Messages()[0].text.contains(QStringLiteral("apt-get install xchm")));
    EXPECT_TRUE(messages_.Messages()[0].text.contains(places_.htmlIndexFiles[1]));
    EXPECT_EQ(messages_.Messages()[0].icon, QMessageBox::Warning);
}

// Under English the English pages come first, and when nothing opens them the box points to the
// page and a browser: xchm could show only the Japanese help.
TEST_F(HelpLauncherTest, UnderEnglishTheBoxPointsToTheEnglishPageInABrowser)
{
    const HelpPlaces english = InstalledHelp(folder_.path(), Language::English);
    ASSERT_FALSE(english.preferredHtmlFiles.isEmpty());
    const QString page = english.preferredHtmlFiles.front();
    EXPECT_EQ(page, folder_.filePath(QStringLiteral("html/en/index.html")));
    Touch(page);
    Touch(english.chmFile);
    FakeDesktop desktop{false, {QStringLiteral("xdg-open"), QStringLiteral("x-www-browser")}, {}, {}};
    // Both programs are found and both fail, which drives the chain to its end and brings up the
    // box.
    desktop.failing = desktop.installed;
    ShowHelp(nullptr, english, desktop.Desktop());
    EXPECT_EQ(desktop.asked,
              (std::vector<QString>{QStringLiteral("xdg-open en/index.html"),
                                    QStringLiteral("x-www-browser en/index.html")}));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_TRUE(messages_.Messages()[0].text.contains(page));
    EXPECT_FALSE(messages_.Messages()[0].text.contains(QStringLiteral("xchm")));
}

// No file is created here. Although a handler and both programs are there, none may be asked to
// open a CHM file that does not exist.
TEST_F(HelpLauncherTest, MissingChmFileIsReportedAsBefore)
{
    FakeDesktop desktop{true, {QStringLiteral("xdg-open"), QStringLiteral("xchm")}, {}, {}};
    ShowHelp(nullptr, places_, desktop.Desktop());
    EXPECT_TRUE(desktop.asked.empty());
    EXPECT_EQ(messages_.Texts(), QStringList{QStringLiteral("velmo.chmファイルが見つかりません！")});
}

// The real desktop, with stand-ins on the PATH: an xdg-open that fails as it does with no
// handler, and an xchm that writes down what it was given.
TEST_F(HelpLauncherTest, AFailingXdgOpenIsFollowedByXchmOnTheRealDesktop)
{
    Touch(places_.chmFile);
    const QString bin = folder_.filePath(QStringLiteral("bin"));
    const QString shown = folder_.filePath(QStringLiteral("shown"));
    Touch(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\nexit 3\n");
    Touch(bin + QStringLiteral("/xchm"), QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(shown).toUtf8());
    // Touch writes ordinary files; without the execute permission the scripts could not be
    // started.
    for (const char* name : {"/xdg-open", "/xchm"})
        QFile::setPermissions(bin + QLatin1String(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Replaces the whole PATH, so a real xdg-open or xchm on the machine cannot be found. The
    // scripts still run, as they name /bin/sh by its full path and echo is built into the shell.
    qputenv("PATH", bin.toLocal8Bit());
    HelpDesktop desktop = RealDesktop();
    desktop.hasChmHandler = [] { return true; };  // as if xdg-mime named a viewer
    ShowHelp(nullptr, places_, desktop);
    // The programs run as separate processes, so the event loop must turn until xchm's file
    // appears.
    const bool opened = QTest::qWaitFor([&] { return QFile::exists(shown); }, 5000);
    // Restored before the first assertion that could leave the test, or later tests would inherit
    // the changed PATH.
    qputenv("PATH", path);
    ASSERT_TRUE(opened);
    // The shell creates the output file before echo writes to it, so the file may still be empty
    // when first seen.
    QTest::qWait(50);
    QFile written(shown);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), places_.chmFile.toLocal8Bit());
    EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
}  // namespace velmo::ui

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "support/window_test.h"
#include "ui/common/help_launcher.h"

namespace velmo::ui {
namespace {

class HelpLauncherTest : public testing::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        places_ = {
            folder_.filePath(QStringLiteral("velmo.chm")),
            {folder_.filePath(QStringLiteral("html/index.html")), folder_.filePath(QStringLiteral("doc/index.html"))}};
    }
    void Touch(const QString& file)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile touched(file);
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    }
    // A desktop that opens whatever `opens` accepts, and records what it was asked to open.
    HelpDesktop Desktop(bool chmViewer, std::function<bool(const QUrl&)> opens)
    {
        return {[chmViewer] { return chmViewer; },
                [this, opens](const QUrl& url) {
                    asked_.push_back(url.toLocalFile());
                    return opens(url);
                }};
    }

    QTemporaryDir folder_;
    HelpPlaces places_;
    std::vector<QString> asked_;
    testing::MessageRecorder messages_;
};

TEST_F(HelpLauncherTest, ChmViewerOpensTheChmFile)
{
    Touch(places_.chmFile);
    Touch(places_.htmlIndexFiles[0]);
    ShowHelp(nullptr, places_, Desktop(true, [](const QUrl&) { return true; }));
    EXPECT_EQ(asked_, std::vector<QString>{places_.chmFile});
    EXPECT_TRUE(messages_.Messages().empty());
}

// No CHM viewer, or one that cannot start: the same help as HTML pages, the first that opens.
TEST_F(HelpLauncherTest, WithoutChmViewerTheHtmlPagesOpen)
{
    Touch(places_.chmFile);
    Touch(places_.htmlIndexFiles[1]);
    ShowHelp(nullptr, places_, Desktop(false, [](const QUrl&) { return true; }));
    EXPECT_EQ(asked_, std::vector<QString>{places_.htmlIndexFiles[1]});

    asked_.clear();
    const QString chm = places_.chmFile;
    ShowHelp(nullptr, places_, Desktop(true, [chm](const QUrl& url) { return url.toLocalFile() != chm; }));
    EXPECT_EQ(asked_, (std::vector<QString>{places_.chmFile, places_.htmlIndexFiles[1]}));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(HelpLauncherTest, NothingToOpenWithSaysWhatToInstall)
{
    Touch(places_.chmFile);
    Touch(places_.htmlIndexFiles[0]);
    ShowHelp(nullptr, places_, Desktop(false, [](const QUrl&) { return false; }));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_TRUE(messages_.Messages()[0].text.contains(QStringLiteral("xchm")));
    EXPECT_EQ(messages_.Messages()[0].icon, QMessageBox::Warning);
}

TEST_F(HelpLauncherTest, MissingChmFileIsReportedAsBefore)
{
    ShowHelp(nullptr, places_, Desktop(true, [](const QUrl&) { return true; }));
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(messages_.Texts(), QStringList{QStringLiteral("velmo.chmファイルが見つかりません！")});
}

}  // namespace
}  // namespace velmo::ui

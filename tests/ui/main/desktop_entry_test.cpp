// The desktop's menu entry and the running program agree on the window class, so that task bars
// tie the window to the entry. On X11 Qt gives a window the class of the application's name.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ui/main/program.h"

namespace velmo::ui {
namespace {

TEST(DesktopEntryTest, StartupWMClassIsTheProgramsWindowClass)
{
    QFile entry(QStringLiteral(VELMO_DESKTOP_FILE));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const auto match = QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"), QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(entry.readAll()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1), ProgramName);
}

}  // namespace
}  // namespace velmo::ui

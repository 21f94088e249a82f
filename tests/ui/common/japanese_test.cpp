#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "support/window_test.h"
#include "ui/common/language.h"

namespace velmo::ui {
namespace {

class JapaneseTest : public testing::WindowTest {};

// Japanese chosen under any desktop language: the standard buttons and a text field's menu speak
// Japanese, and numbers and dates use the Japanese locale.
TEST_F(JapaneseTest, QtsOwnTextsAndTheLocaleAreJapanese)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(UseLanguage(testing::TestApplication(), Language::Japanese));

    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("いいえ(&N)"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("コピー")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("Copy")));

    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().firstDayOfWeek(), Qt::Sunday);
}

}  // namespace
}  // namespace velmo::ui

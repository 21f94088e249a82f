// The one message box of the program, as it would be shown.

#include <gtest/gtest.h>

#include <QLabel>

#include "support/window_test.h"
#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

class MessageBoxTest : public testing::WindowTest {};

// Messages quote file names, station names and lines of files: markup in them is shown as it
// stands, never followed (an <img> of /dev/zero would read without end).
TEST_F(MessageBoxTest, ShowsEveryTextAsPlainText)
{
    const QString text = QStringLiteral("2行目が読めません: <img src=\"missing.png\"><b>■中野</b>");
    const auto box =
        MakeMessageBox(nullptr, {text, QStringLiteral("警告"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
    ASSERT_TRUE(Qt::mightBeRichText(text));  // what a box of the default format would take as HTML
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), text);
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
}

}  // namespace
}  // namespace velmo::ui

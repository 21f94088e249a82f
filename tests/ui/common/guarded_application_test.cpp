// The application's last guard: an exception that leaves an event handler is shown in the
// general error box, and the program goes on.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "storage/io_error.h"
#include "ui/common/guarded_application.h"
#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

// Throws what it is told from a key press, as a handler that meets a damaged record would.
class ThrowingWidget : public QWidget {
public:
    std::function<void()> onKey;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        ++keys;
        onKey();
    }
};

TEST(GuardedApplicationTest, AnExceptionFromAHandlerBecomesTheErrorBox)
{
    int argc = 1;
    char name[] = "guarded_application_test";
    char* argv[] = {name, nullptr};
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Velmo");
    std::vector<MessageRequest> shown;
    SetMessageHandler([&](QWidget*, const MessageRequest& request) {
        shown.push_back(request);
        return QMessageBox::Ok;
    });

    ThrowingWidget widget;
    widget.show();
    const struct {
        std::function<void()> thrower;
        QString text;
    } cases[] = {
        {[] { throw std::invalid_argument("no special-day place for month 0, day 0"); },
         "内部エラーが発生しました。操作は中断されました。\nno special-day place for month 0, day 0"},
        {[] { throw storage::IoError("/data/Velmo.ini", storage::IoError::Reason::IsDirectory); },
         "ファイルではなくディレクトリです: /data/Velmo.ini"},
        {[] { throw 42; }, "内部エラーが発生しました。操作は中断されました。"},
    };
    for (const auto& c : cases) {
        shown.clear();
        widget.onKey = c.thrower;
        QTest::keyClick(&widget, Qt::Key_Delete);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].caption, "Velmo");
        EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    }

    // A queued call that throws, as from a signal, is guarded too; and the program goes on.
    shown.clear();
    QMetaObject::invokeMethod(
        &widget, [] { throw std::out_of_range("record 12"); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    widget.onKey = [] {};
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(widget.keys, 4);
    SetMessageHandler({});
}

}  // namespace
}  // namespace velmo::ui

// The program as a test starts it: every message box is written to stderr (caption, a tab, the
// text, one line each) and answered with its default button instead of waiting for a user, and
// the program ends with status 42 as soon as its first window is painted.

#include <QApplication>
#include <cstdio>

#include "support/first_paint.h"
#include "ui/common/message_box.h"
#include "ui/main/program.h"

namespace {

void Probe()
{
    velmo::testing::WatchForFirstPaint();
    velmo::ui::SetMessageHandler([](QWidget*, const velmo::ui::MessageRequest& request) {
        QString text = request.text;
        std::fprintf(
            stderr, "%s\t%s\n", request.caption.toUtf8().constData(), text.replace('\n', ' ').toUtf8().constData());
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Probe)

int main(int argc, char* argv[])
{
    return velmo::ui::RunVelmo(argc, argv);
}

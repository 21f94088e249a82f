// A program start that ends as soon as its first window is painted: the program itself
// (VELMO_PROGRAM), a bare Qt window of the main window's first size, or (TEXT_WINDOW) that window
// with a menu bar and one line of Japanese text in the program's font: what any window with text
// pays before its first paint (fontconfig, the font files, shaping), which the bare one never does.

#include <QApplication>
#include <QWidget>
#ifdef TEXT_WINDOW
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#endif

#include "support/first_paint.h"

#ifdef VELMO_PROGRAM
#include "ui/main/program.h"
#endif

namespace {

void WatchForFirstPaint()
{
    velmo::testing::WatchForFirstPaint();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)

int main(int argc, char* argv[])
{
#ifdef VELMO_PROGRAM
    return velmo::ui::RunVelmo(argc, argv);
#else
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 460);
#ifdef TEXT_WINDOW
    // The program's design font: a Windows family name, substituted as the program does.
    const QString family = QStringLiteral("ＭＳ Ｐゴシック");
    QFont::insertSubstitutions(family, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont font(family);
    font.setPixelSize(12);
    window.setFont(font);
    auto* layout = new QVBoxLayout(&window);
    auto* menus = new QMenuBar(&window);
    menus->addMenu(QStringLiteral("ファイル(&F)"));
    layout->setMenuBar(menus);
    layout->addWidget(new QLabel(QStringLiteral("使用区間: 東京～新宿　定期券 1ヶ月 6,290円"), &window));
#endif
    window.show();
    return QApplication::exec();
#endif
}

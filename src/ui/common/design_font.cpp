#include "ui/common/design_font.h"

#include <QStringList>

namespace velmo::ui {
namespace {

const QString Family = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int PixelSize = 12;

}  // namespace

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(Family, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

QFont DesignFont()
{
    static const bool installed = (InstallFontSubstitutions(), true);
    (void)installed;
    QFont font(Family);
    font.setPixelSize(PixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace velmo::ui

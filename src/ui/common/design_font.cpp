#include "ui/common/design_font.h"

#include <QStringList>

namespace velmo::ui {

QFont DesignFont()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(QString::fromUtf8(DesignFontFamily),
                                   {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(DesignFontFamily));
    font.setPixelSize(DesignFontPixels);
    return font;
}

}  // namespace velmo::ui

// Linux lacks "ＭＳ Ｐゴシック"; IPAPGothic shares its metrics, so the layouts fixed in pixels
// still fit, and Noto Sans CJK JP comes next.
#include "ui/common/design_font_family.h"

namespace velmo::ui {

QString DesignFontFamily()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

QStringList DesignFontStandIns()
{
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

}  // namespace velmo::ui

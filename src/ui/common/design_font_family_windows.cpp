// Windows: the system's Japanese UI font, Yu Gothic UI (Windows 8.1 and later), else Meiryo UI;
// the old "ＭＳ Ｐゴシック" after them. Under Wine, the Linux fonts that it finds stand in last.
// Nothing is bundled.
#include "ui/common/design_font_family.h"

namespace velmo::ui {

QString DesignFontFamily()
{
    return QStringLiteral("Yu Gothic UI");
}

QStringList DesignFontStandIns()
{
    return {QStringLiteral("Meiryo UI"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            QStringLiteral("MS UI Gothic"),
            QStringLiteral("IPAPGothic"),
            QStringLiteral("Noto Sans CJK JP")};
}

}  // namespace velmo::ui

#include "ui/common/design_font.h"

#include <QFont>
#include <QStringList>

namespace velmo::ui {

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

}  // namespace velmo::ui

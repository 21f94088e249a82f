#include "ui/common/design_font.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace velmo::ui {
namespace {

const QString Family = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int PixelSize = 12;
constexpr double ScaleStep = 0.25;

QRect ScaledRect(const QRect& bounds)
{
    return {Scaled(bounds.x()), Scaled(bounds.y()), Scaled(bounds.width()), Scaled(bounds.height())};
}

QSize ScaledSize(QSize size)
{
    return {Scaled(size.width()), Scaled(size.height())};
}

bool PlacedByLayout(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(&widget) >= 0;
}

// Composite controls place their own parts.
bool PlacesItsParts(const QWidget& widget)
{
    return qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget);
}

void ScaleChildBounds(QWidget& parent)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!PlacedByLayout(*child)) {
            QRect bounds = ScaledRect(child->geometry());
            // Text does not grow quite in proportion.
            if (const auto* label = qobject_cast<const QLabel*>(child); label && !label->wordWrap())
                bounds.setWidth(std::max(bounds.width(), label->sizeHint().width()));
            child->setGeometry(bounds);
        }
        if (!PlacesItsParts(*child))
            ScaleChildBounds(*child);
    }
}

}  // namespace

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(Family, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

double DesignScale()
{
    if (!qApp)
        return 1.0;
    const int desktop = QFontInfo(QApplication::font()).pixelSize();
    const double steps = std::floor(double(desktop) / PixelSize / ScaleStep);
    return std::max(1.0, steps * ScaleStep);
}

int Scaled(int designPixels)
{
    return int(std::lround(designPixels * DesignScale()));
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

void UseDesignFontAtDesktopSize()
{
    // Read before it is replaced: until now the application's font is the desktop's.
    QFont font = DesignFont();
    font.setPixelSize(Scaled(PixelSize));
    QApplication::setFont(font);
}

void ScaleDesignBounds(QWidget* window)
{
    if (DesignScale() == 1.0)
        return;
    QFont font = window->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(Scaled(font.pixelSize()));
    window->setFont(font);
    ScaleChildBounds(*window);
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(ScaledSize(window->size()));
        return;
    }
    window->setMinimumSize(ScaledSize(window->minimumSize()));
    // A main window keeps the size it was given: it is sized in its outer, scaled pixels.
    if (!qobject_cast<QMainWindow*>(window))
        window->resize(ScaledSize(window->size()));
}

}  // namespace velmo::ui

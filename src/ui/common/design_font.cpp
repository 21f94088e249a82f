#include "ui/common/design_font.h"

#include <QAbstractButton>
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

#include "ui/common/design_font_family.h"
#include "ui/common/language.h"

namespace velmo::ui {
namespace {

const QString Family = DesignFontFamily();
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

bool HoldsOneLineOfText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->wordWrap() && !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr;
}

// Widens each text control of `parent` that is narrower than its text, then `parent` itself when
// its controls reach past it. Returns: the width `parent` needs.
int FitChildTexts(QWidget& parent)
{
    int needed = 0;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || PlacedByLayout(*child))
            continue;
        if (HoldsOneLineOfText(*child) && child->sizeHint().width() > child->width())
            child->resize(child->sizeHint().width(), child->height());
        else if (!PlacesItsParts(*child) && !child->layout()) {
            const int inner = FitChildTexts(*child);
            if (inner > child->width())
                child->resize(inner, child->height());
        }
        if (!child->isHidden())
            needed = std::max(needed, child->geometry().right() + 1 + Scaled(4));
    }
    return needed;
}

}  // namespace

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(Family, DesignFontStandIns());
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

void FitTranslatedTexts(QWidget* window)
{
    if (InterfaceLanguage() == Language::Japanese)
        return;
    // A main window is sized and laid out by its own resize; only its controls are widened.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (main->centralWidget())
            FitChildTexts(*main->centralWidget());
        return;
    }
    const int needed = FitChildTexts(*window);
    const int grow = needed - window->width();
    if (grow <= 0)
        return;
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(window->width() + grow, window->height());
        return;
    }
    window->setMinimumWidth(std::max(window->minimumWidth(), window->minimumWidth() + grow));
    window->resize(window->width() + grow, window->height());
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
    if (DesignScale() == 1.0) {
        FitTranslatedTexts(window);
        return;
    }
    QFont font = window->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(Scaled(font.pixelSize()));
    window->setFont(font);
    ScaleChildBounds(*window);
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(ScaledSize(window->size()));
    } else {
        window->setMinimumSize(ScaledSize(window->minimumSize()));
        // A main window keeps the size it was given: it is sized in its outer, scaled pixels.
        if (!qobject_cast<QMainWindow*>(window))
            window->resize(ScaledSize(window->size()));
    }
    FitTranslatedTexts(window);
}

}  // namespace velmo::ui

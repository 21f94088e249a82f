#include "ui/common/design_font.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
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

}  // namespace

int WidthForText(const QWidget& control)
{
    // A push button's size hint keeps a least width of the style's, wider than many a caption.
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        const QStyle& style = *button->style();
        const int frame = style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + frame;
    }
    return control.sizeHint().width();
}

namespace {

// Whether `right` stands in the row of `left`, starting in its right half or beyond.
bool StandsRightOf(const QRect& right, const QRect& left)
{
    return right.left() > left.center().x() && right.top() <= left.bottom() && left.top() <= right.bottom();
}

// Returns: the width `widget` needs to show its text whole, after its own controls have been
// fitted; its width when it holds no text of one line.
int FittedWidth(QWidget& widget);

// Widens each text control of `parent` that is narrower than its text, and moves what stands to
// the right of a widened control in its row along with it, and what is aligned with that in its
// column, as a grid moves: texts grow without lying under their neighbours. Returns: the width
// `parent` needs.
int FitChildTexts(QWidget& parent)
{
    QList<QWidget*> placed;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !PlacedByLayout(*child))
            placed << child;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    QList<QRect> designed;
    for (const QWidget* child : placed)
        designed << child->geometry();
    QList<int> shift(placed.size(), 0);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        QWidget& child = *placed[i];
        child.move(child.x() + shift[i], child.y());
        const int width = FittedWidth(child);
        if (width > child.width())
            child.resize(width, child.height());
        if (child.geometry().right() > designed[i].right() && !child.isHidden()) {
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                if (!StandsRightOf(designed[j], designed[i]))
                    continue;
                // A designed gap stays; a designed overlap of a pixel or two goes.
                const int gap = std::max(designed[j].left() - designed[i].right() - 1, 0);
                const int by = child.geometry().right() + 1 + gap - designed[j].left();
                // What is aligned with it in its column moves with it.
                for (qsizetype k = i + 1; k < placed.size(); ++k) {
                    if (designed[k].left() == designed[j].left())
                        shift[k] = std::max(shift[k], by);
                }
            }
        }
    }
    // Groups that reached the designed right edge reach the new one.
    int designedRight = 0;
    int right = 0;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (placed[i]->isHidden())
            continue;
        designedRight = std::max(designedRight, designed[i].right());
        right = std::max(right, placed[i]->geometry().right());
    }
    int needed = 0;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        QWidget& child = *placed[i];
        if (child.isHidden())
            continue;
        if (qobject_cast<QGroupBox*>(&child) && designed[i].right() == designedRight)
            child.resize(right - child.x() + 1, child.height());
        needed = std::max(needed, child.geometry().right() + 1 + Scaled(4));
    }
    return needed;
}

int FittedWidth(QWidget& widget)
{
    if (HoldsOneLineOfText(widget))
        return WidthForText(widget);
    if (PlacesItsParts(widget) || widget.layout())
        return widget.width();
    return FitChildTexts(widget);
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

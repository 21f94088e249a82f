#include "ui/dialogs/velmo_dialog.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/common/design_font.h"

namespace velmo::ui {
namespace {

constexpr char StartUpFrame[] = "velmoStartUpFrame";

// A Wayland compositor places windows itself and ignores a client's wishes.
bool PlacesItsWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

PlacedAsAtStartUp::PlacedAsAtStartUp(QWidget* parent, const QRect& frame) : parent_(parent)
{
    if (parent_)
        parent_->setProperty(StartUpFrame, frame);
}

PlacedAsAtStartUp::~PlacedAsAtStartUp()
{
    if (parent_)
        parent_->setProperty(StartUpFrame, QVariant());
}

// The window manager draws the caption in its own title font, usually the desktop's font in bold,
// beside the window icon and up to three buttons, each about as wide as the bar is high. That
// font is not known here: the wider of the desktop's font and the design font, bold, stands in.
int TitleBarWidthFor(const QString& caption)
{
    int width = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::GeneralFont), DesignFont()}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        constexpr int IconAndButtons = 4;
        constexpr int Padding = 8;
        const int barHeight = metrics.height() + Padding;
        width = std::max(width, metrics.horizontalAdvance(caption) + IconAndButtons * barHeight + 2 * Padding);
    }
    return width;
}

VelmoDialog::VelmoDialog(Session& session, QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session)
{
    setWindowTitle(caption);
    setFont(DesignFont());
    setFixedSize(clientSize);
    setModal(false);
}

void VelmoDialog::ShowOrRaise()
{
    if (isVisible())
        raise();
    else if (place_ && !placeSettled_)
        move(FrameTopLeft());  // a centred frame is guessed better now that the parent is shown
    show();
    activateWindow();
}

QRect VelmoDialog::ParentFrame() const
{
    if (!parentWidget())
        return {};
    const QVariant startUpFrame = parentWidget()->property(StartUpFrame);
    return startUpFrame.isValid() ? startUpFrame.toRect() : parentWidget()->frameGeometry();
}

void VelmoDialog::PlaceFromParent(QPoint offset)
{
    PlaceAt(ParentFrame().topLeft() + offset);
}

void VelmoDialog::PlaceAt(QPoint topLeft)
{
    if (!PlacesItsWindows())
        return;
    place_ = FramePlace{topLeft, false};
    placeSettled_ = false;
    // Before the first show this already places the frame, as far as the platform can.
    move(FrameTopLeft());
    SettlePlace();
}

void VelmoDialog::CentreOverParent()
{
    if (!PlacesItsWindows())
        return;
    const QRect parent = ParentFrame();
    place_ = FramePlace{parent.topLeft() + QPoint(parent.width() / 2, parent.height() / 2), true};
    placeSettled_ = false;
    move(FrameTopLeft());
    SettlePlace();
}

QPoint VelmoDialog::FrameTopLeft() const
{
    if (!place_->centred)
        return place_->point;
    QSize frame = frameGeometry().size();
    // Before the first show the frame is unknown: the parent's is the best guess.
    if (frame == size() && parentWidget())
        frame += parentWidget()->frameGeometry().size() - parentWidget()->size();
    return place_->point - QPoint(frame.width() / 2, frame.height() / 2);
}

// The window manager's frame is known only once the window is on the screen, and a platform
// may place the window by its inside until then: once the frame is known, the frame is put
// where it belongs, once, so that a window manager that insists is not fought.
void VelmoDialog::SettlePlace()
{
    if (!place_ || placeSettled_ || !isVisible())
        return;
    if (frameGeometry() == geometry())
        return;
    placeSettled_ = true;
    if (frameGeometry().topLeft() != FrameTopLeft())
        move(FrameTopLeft());
}

void VelmoDialog::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    SettlePlace();
}

void VelmoDialog::showEvent(QShowEvent* event)
{
    if (!designScaled_) {
        designScaled_ = true;
        ScaleDesignBounds(this);
    }
    QDialog::showEvent(event);
    SettlePlace();
    FocusFirstField();
}

namespace {

// Tab reaches a radio button of a chosen group only when it is the chosen one.
bool TakesTab(const QWidget& widget, const QWidget& window)
{
    if (widget.window() != &window || !(widget.focusPolicy() & Qt::TabFocus) || !widget.isVisibleTo(&window) ||
        !widget.isEnabled())
        return false;
    const auto* radio = qobject_cast<const QRadioButton*>(&widget);
    const QButtonGroup* group = radio ? radio->group() : nullptr;
    return !group || !group->checkedButton() || radio->isChecked();
}

}  // namespace

void VelmoDialog::FocusFirstField()
{
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (TakesTab(*widget, *this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void VelmoDialog::FitCaptions(const QStringList& captions)
{
    int widest = width();
    for (const QString& caption : captions)
        widest = std::max(widest, TitleBarWidthFor(caption));
    setFixedWidth(widest);
}

// A field ignores Enter, which then reaches the dialog, and the dialog presses its default
// button; a focused push button takes Enter itself.
void VelmoDialog::UseEnterToConfirm(QPushButton* ok)
{
    ok->setDefault(true);
}

void VelmoDialog::MoveOnWithEnter(QWidget* field)
{
    field->installEventFilter(this);
}

bool VelmoDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velmo::ui

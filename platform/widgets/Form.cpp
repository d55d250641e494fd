/*
 * Runs a frameless top-level window that draws its own bevel and title bar and handles the mouse
 * on that bar. The constructor lays out the client widget, the close box and the system menu; the
 * box, the menu entry and Alt+F4 go through close() and so reach closeEvent. ShowModal blocks in a
 * local event loop that SetModalResult ends through FModalLoop, and closeEvent feeds a cancel into
 * the same path. A press on the bar opens the menu or starts a move, left to the window system or
 * followed here with FDragging and FDragOffset.
 */
#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/SystemColours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

using namespace SystemColours;

namespace {

// Draws a classic raised (or, pressed, sunken) two-line bevel inside Rect.
void DrawBevel(QPainter& Painter, QRect Rect, bool Sunken)
{
    const QColor OuterLight = Sunken ? QColor(cl3DDkShadow) : QColor(clBtnFace);
    const QColor InnerLight = Sunken ? QColor(clBtnShadow) : QColor(clBtnHighlight);
    const QColor OuterDark = Sunken ? QColor(clBtnHighlight) : QColor(cl3DDkShadow);
    const QColor InnerDark = Sunken ? QColor(clBtnFace) : QColor(clBtnShadow);
    // The first pass draws the outer line and the second the inner one, after Rect, a copy of the
    // caller's, has shrunk by a pixel on each side.
    for (const auto& [Light, Dark] : {std::pair{OuterLight, OuterDark}, std::pair{InnerLight, InnerDark}}) {
        Painter.setPen(Light);
        // The light lines stop a pixel short, leaving the top right and bottom left corners to the
        // dark ones.
        Painter.drawLine(Rect.topLeft(), Rect.topRight() - QPoint(1, 0));
        Painter.drawLine(Rect.topLeft(), Rect.bottomLeft() - QPoint(0, 1));
        Painter.setPen(Dark);
        Painter.drawLine(Rect.bottomLeft(), Rect.bottomRight());
        Painter.drawLine(Rect.topRight(), Rect.bottomRight());
        Rect.adjust(1, 1, -1, -1);
    }
}

// The close box at the right end of the title bar.
class TCloseBox : public QAbstractButton {
public:
    explicit TCloseBox(QWidget* Parent) : QAbstractButton(Parent)
    {
        // Without a focus policy the box cannot take the focus from the form's controls, nor be
        // the one ShowModal's focusNextChild() lands on.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        Painter.fillRect(rect(), QColor(clBtnFace));
        DrawBevel(Painter, rect(), isDown());
        // The cross, two pixels thick, nudged down and right while pressed.
        const QPoint Shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
        const QRect Glyph = QRect(4, 3, 8, 7).translated(Shift);
        Painter.setPen(QColor(clBtnText));
        // Two strokes side by side make the thickness. Unpressed, the falling one runs from (4,3)
        // to (10,9), then from (5,3) to (11,9): six across and six down, so the slope is exactly
        // diagonal.
        for (int Dx : {0, 1}) {
            Painter.drawLine(Glyph.topLeft() + QPoint(Dx, 0), Glyph.bottomRight() - QPoint(1 - Dx, 0));
            Painter.drawLine(Glyph.bottomLeft() + QPoint(Dx, 0), Glyph.topRight() - QPoint(1 - Dx, 0));
        }
    }
};

} // namespace

TForm::TForm(const QString& Caption, QSize ClientSize, TPosition Position)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , FPosition(Position)
{
    setWindowTitle(Caption);
    QPalette Colours = palette();
    Colours.setColor(QPalette::Window, QColor(clBtnFace));
    Colours.setColor(QPalette::Button, QColor(clBtnFace));
    Colours.setColor(QPalette::WindowText, QColor(clBtnText));
    Colours.setColor(QPalette::ButtonText, QColor(clBtnText));
    // Setting a role without a group, as above, fills every group, so the disabled colours have to
    // come after.
    Colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(clBtnShadow));
    Colours.setColor(QPalette::Disabled, QPalette::Text, QColor(clBtnShadow));
    Colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(clBtnShadow));
    setPalette(Colours);
    setAutoFillBackground(true);

    // The size must be set before CaptionRect() is used below, because the bar's width is taken
    // from width().
    setFixedSize(ClientSize.width() + 2 * FrameWidth,
                 ClientSize.height() + 2 * FrameWidth + CaptionHeight + CaptionGap);
    FClient = new QWidget(this);
    FClient->setGeometry(QRect(QPoint(FrameWidth, FrameWidth + CaptionHeight + CaptionGap), ClientSize));

    FCloseBox = new TCloseBox(this);
    const QRect Bar = CaptionRect();
    // QRect::right() is the last column inside the bar, hence the + 1 to get its true edge before
    // stepping back by the margin and the box.
    FCloseBox->setGeometry(QRect(QPoint(Bar.right() + 1 - CloseBoxMargin - CloseBoxSize.width(),
                                        Bar.top() + (CaptionHeight - CloseBoxSize.height()) / 2),
                                 CloseBoxSize));
    connect(FCloseBox, &QAbstractButton::clicked, this, &QWidget::close);

    FSystemMenu = new QMenu(this);
    // The text after the tab only shows the key in the menu; the shortcut below is what makes it
    // work.
    FSystemMenu->addAction(QStringLiteral("&Close\tAlt+F4"), this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this, this, [this] { PopupSystemMenu(); });
}

TForm::~TForm() = default;

QRect TForm::CaptionRect() const
{
    return QRect(FrameWidth, FrameWidth, width() - 2 * FrameWidth, CaptionHeight);
}

QRect TForm::IconRect() const
{
    const QRect Bar = CaptionRect();
    return QRect(Bar.left() + 2, Bar.top() + (Bar.height() - 16) / 2, 16, 16);
}

void TForm::ConnectClick(QAbstractButton* Button, std::function<void()> Handler)
{
    // The form is the connection's context, so the handler is dropped with the form. Application
    // is read at the click, not when connecting.
    connect(Button, &QAbstractButton::clicked, this, [Handler = std::move(Handler)] { Application->Guard(Handler); });
}

int TForm::ShowModal()
{
    // Clears the result of an earlier showing, which would otherwise end this one at once.
    FModalResult = mrNone;
    // QPointer turns null if that window is destroyed while the loop runs, so the check at the end
    // stays valid.
    QPointer<QWidget> Previous = QApplication::activeWindow();
    // Qt applies a change of modality only to a hidden window, so it is set before show() and
    // reset after hide().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Every showing starts on the first control that takes the focus.
    if (!focusWidget())
        focusNextChild();
    QEventLoop Loop;
    FModalLoop = &Loop;
    // A result set while the form was coming up found no loop to quit; entering the loop then
    // would block with the answer already given.
    if (FModalResult == mrNone)
        Loop.exec(QEventLoop::DialogExec);
    // Loop lives on this stack frame, so the pointer must not outlast it.
    FModalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // The window that was active before takes the activation back.
    if (Previous)
        Previous->activateWindow();
    return FModalResult;
}

void TForm::SetModalResult(int Result)
{
    // Stored before quitting, since ShowModal returns this field once the loop ends. mrNone leaves
    // the loop running.
    FModalResult = Result;
    if (FModalLoop && Result != mrNone)
        FModalLoop->quit();
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    DrawBevel(Painter, rect(), false);
    // Forms with a caption component have it paint over this plain bar.
    Painter.fillRect(CaptionRect(), QColor(isActiveWindow() ? clActiveCaption : clInactiveCaption));
}

void TForm::PopupSystemMenu()
{
    PopupSystemMenu(mapToGlobal(CaptionRect().bottomLeft() + QPoint(0, 1)));
}

void TForm::PopupSystemMenu(QPoint GlobalPos)
{
    FSystemMenu->popup(GlobalPos);
}

void TForm::mousePressEvent(QMouseEvent* Event)
{
    const QPoint Pos = Event->position().toPoint();
    if (!CaptionRect().contains(Pos)) {
        QWidget::mousePressEvent(Event);
        return;
    }
    if (Event->button() == Qt::RightButton) {
        PopupSystemMenu(Event->globalPosition().toPoint());
    } else if (Event->button() == Qt::LeftButton && IconRect().contains(Pos)) {
        PopupSystemMenu();
    } else if (Event->button() == Qt::LeftButton) {
        // Let the window system move the window where it can; else follow the pointer.
        if (!windowHandle() || !windowHandle()->startSystemMove()) {
            FDragging = true;
            // The offset holds the pointer's place within the window: pressed at (130,60) with the
            // window at (100,50) it is (30,10), so a pointer at (200,100) moves the window to
            // (170,90).
            FDragOffset = Event->globalPosition().toPoint() - pos();
        }
    }
    Event->accept();
}

void TForm::mouseMoveEvent(QMouseEvent* Event)
{
    if (FDragging)
        move(Event->globalPosition().toPoint() - FDragOffset);
    else
        QWidget::mouseMoveEvent(Event);
}

void TForm::mouseReleaseEvent(QMouseEvent* Event)
{
    if (FDragging && Event->button() == Qt::LeftButton)
        FDragging = false;
    else
        QWidget::mouseReleaseEvent(Event);
}

void TForm::showEvent(QShowEvent* Event)
{
    PlaceOnFirstShow();
    QWidget::showEvent(Event);
}

void TForm::PlaceOnFirstShow()
{
    // Only the first showing places the form; later ones leave it where the user moved it.
    if (FPlaced)
        return;
    FPlaced = true;
    const TForm* Main = Application ? Application->MainForm() : nullptr;
    QRect Around;
    if (FPosition == TPosition::MainFormCenter && Main && Main != this)
        Around = Main->geometry();
    else
        Around = QRect(QPoint(0, 0), screen()->virtualSize());
    // Centres on the area but never goes left of or above 0: a form 1200 wide on a desktop 1000
    // wide would start at -100 and is put at 0.
    move(std::max(0, Around.left() + (Around.width() - width()) / 2),
         std::max(0, Around.top() + (Around.height() - height()) / 2));
}

void TForm::closeEvent(QCloseEvent* Event)
{
    // Closing without an answer counts as cancel, while a result already chosen is kept.
    if (FModalLoop && FModalResult == mrNone)
        SetModalResult(mrCancel);
    QWidget::closeEvent(Event);
    emit Closed();
}

void TForm::changeEvent(QEvent* Event)
{
    // The title bar changes colour with the window's activation.
    if (Event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(Event);
}

#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/common/FormBackEnd.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/ClassicPalette.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/CloseBox.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtForm.h"
#include "platform/widgets/qt/SystemMove.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

QPoint ToQPoint(TPoint Point)
{
    return QPoint(Point.X, Point.Y);
}

QSize ToQSize(TSize Size)
{
    return QSize(Size.Width, Size.Height);
}

// Screen readers announce a main window as a frame and the others as
// dialogs, modal while shown modally.
class TAccessibleForm : public QAccessibleWidget {
public:
    explicit TAccessibleForm(TQtForm* Window)
        : QAccessibleWidget(Window, Window->Form().Kind() == TForm::TKind::Dialog ? QAccessible::Dialog
                                                                                   : QAccessible::Window)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        State.modal = widget()->windowModality() != Qt::NonModal;
        return State;
    }

    QString text(QAccessible::Text Kind) const override
    {
        const std::string& Name = static_cast<const TQtForm*>(widget())->Form().AccessibleName();
        if (Kind == QAccessible::Name && !Name.empty())
            return QString::fromStdString(Name);
        return QAccessibleWidget::text(Kind);
    }
};

QAccessibleInterface* AccessibleForm(const QString&, QObject* Object)
{
    return GuardEntry([&]() -> QAccessibleInterface* {
        if (auto* Window = qobject_cast<TQtForm*>(Object))
            return new TAccessibleForm(Window);
        return nullptr;
    });
}

// The main form, whose window owns the others.
QWidget* OwnerWindow()
{
    const TForm* Main = Application ? Application->MainForm() : nullptr;
    return Main ? QtForm(*Main) : nullptr;
}

} // namespace

TQtForm* QtForm(const TForm& Form)
{
    return static_cast<TQtForm*>(Form.Handle());
}

// ---- The Qt window ------------------------------------------------------------

TQtForm::TQtForm(TForm& Form)
    // A dialog's type, not only its owner, makes X11 window managers and
    // taskbars treat it as the main window's: Qt writes WM_TRANSIENT_FOR
    // for dialogs alone.
    : TGuarded(nullptr, (Form.Kind() == TForm::TKind::Dialog ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint)
    , FForm(Form)
{
    static const bool Installed = [] {
        QAccessible::installFactory(AccessibleForm);
        return true;
    }();
    (void)Installed;
    setWindowTitle(QString::fromStdString(Form.Caption()));
    setPalette(ClassicPalette());

    const TSize Size = Form.Size();
    setFixedSize(ToQSize(Size));
    FClient = new QWidget(this);
    FClient->setGeometry(ToQRect(ClientRect(Size)));

    FCloseBox = new TQtCloseBox(this);
    FCloseBox->setGeometry(ToQRect(CloseBoxRect(Size)));
    connect(FCloseBox, &QAbstractButton::clicked, this, &QWidget::close);

    // A window of fixed size with neither minimise nor maximise box: Move
    // (the window system's own move, where it offers one) and Close.
    FSystemMenu = new QMenu(this);
    for (const TSystemMenuEntry& Entry : SystemMenuEntries) {
        if (!Entry.Caption) {
            FSystemMenu->addSeparator();
            continue;
        }
        QAction* Action = FSystemMenu->addAction(QString::fromUtf8(Entry.Caption), this, Guarded([this, Entry] {
                                                     if (Entry.Command == TSystemCommand::Move)
                                                         (void)StartSystemMove(TMoveBy::Keyboard);
                                                     else
                                                         close();
                                                 }));
        if (Entry.Command == TSystemCommand::Move)
            FMoveAction = Action;
    }
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this, this,
                  Guarded([this] { PopupSystemMenu(mapToGlobal(ToQPoint(SystemMenuPoint(FForm.Size())))); }));
}

QRect TQtForm::CaptionRect() const
{
    return ToQRect(::CaptionRect(FForm.Size()));
}

void TQtForm::RunModalLoop()
{
    QEventLoop Loop;
    FModalLoop = &Loop;
    Loop.exec(QEventLoop::DialogExec);
    FModalLoop = nullptr;
}

void TQtForm::QuitModalLoop()
{
    if (FModalLoop)
        FModalLoop->quit();
}

void TQtForm::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    TQtCanvas Canvas(Painter);
    TFormBackEnd::PaintFrame(FForm, Canvas, isActiveWindow());
}

void TQtForm::PopupSystemMenu(QPoint GlobalPos)
{
    // Move is offered only where the window system can move the window by the keys.
    FMoveAction->setEnabled(SystemMovesByKeyboard());
    FSystemMenu->popup(GlobalPos);
}

void TQtForm::mousePressEvent(QMouseEvent* Event)
{
    const QPoint Pos = Event->position().toPoint();
    if (!CaptionRect().contains(Pos)) {
        QWidget::mousePressEvent(Event);
        return;
    }
    if (Event->button() == Qt::RightButton) {
        PopupSystemMenu(Event->globalPosition().toPoint());
    } else if (Event->button() == Qt::LeftButton && CaptionIconRect(FForm.Size()).Contains({Pos.x(), Pos.y()})) {
        PopupSystemMenu(mapToGlobal(ToQPoint(SystemMenuPoint(FForm.Size()))));
    } else if (Event->button() == Qt::LeftButton && !StartSystemMove()) {
        // No move of the window system's: follow the pointer.
        FDragging = true;
        FDragOffset = Event->globalPosition().toPoint() - pos();
    }
    Event->accept();
}

bool TQtForm::StartSystemMove(TMoveBy By)
{
    return windowHandle() && ::StartSystemMove(*windowHandle(), By);
}

void TQtForm::mouseMoveEvent(QMouseEvent* Event)
{
    if (FDragging)
        move(Event->globalPosition().toPoint() - FDragOffset);
    else
        QWidget::mouseMoveEvent(Event);
}

void TQtForm::mouseReleaseEvent(QMouseEvent* Event)
{
    if (FDragging && Event->button() == Qt::LeftButton)
        FDragging = false;
    else
        QWidget::mouseReleaseEvent(Event);
}

void TQtForm::showEvent(QShowEvent* Event)
{
    // The forms after the first belong to the main form: the window system
    // keeps them above it (a transient window on X11, a child toplevel on
    // Wayland). Said before the window is mapped, where it counts.
    if (QWidget* Owner = OwnerWindow(); Owner && Owner != this && windowHandle() && Owner->windowHandle())
        windowHandle()->setTransientParent(Owner->windowHandle());
    if (!FPlaced) {
        FPlaced = true;
        move(ToQPoint(TFormBackEnd::FirstPlace(FForm)));
    }
    if (!FForm.Icon().empty())
        setWindowIcon(ResourceIcon(FForm.Icon()));
    QWidget::showEvent(Event);
}

void TQtForm::closeEvent(QCloseEvent* Event)
{
    if (FModalLoop && FForm.ModalResult() == TForm::mrNone)
        FForm.SetModalResult(TForm::mrCancel);
    QWidget::closeEvent(Event);
    if (FForm.OnClose)
        FForm.OnClose();
}

void TQtForm::changeEvent(QEvent* Event)
{
    // The title bar changes colour with the window's activation.
    if (Event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(Event);
}

bool TQtForm::Event(QEvent* Event)
{
    if (Event->type() == QEvent::ScreenChangeInternal || Event->type() == QEvent::Show)
        FollowRatio();
    // Closing a modal window can leave Qt with no active window where
    // the window system has meanwhile given this one the keyboard, and
    // tells of no change again (seen under GNOME with Orca running, as
    // the file dialog closed): the title bar would stay grey, and screen
    // readers, told of no active window, would stay silent. Looked at
    // once the modal window's closing is over.
    if (Event->type() == QEvent::WindowUnblocked)
        QTimer::singleShot(0, this, Guarded([this] {
            if (QGuiApplication::focusWindow() == windowHandle() && !isActiveWindow())
                QApplication::setActiveWindow(this);
        }));
    return QWidget::event(Event);
}

void TQtForm::FollowRatio()
{
    setFont(DesktopFont(FForm.Font(), devicePixelRatioF()));
    for (TControl* Control : TFormBackEnd::Controls(FForm))
        Control->SetFont(Control->Font());
}

// ---- TForm's window-system half ---------------------------------------------

TForm::TForm(const std::string& Caption, TSize ClientSize, TPosition Position, TKind Kind)
    : FCaption(Caption)
    , FClientSize(ClientSize)
    , FPosition(Position)
    , FKind(Kind)
{
    auto* Window = new TQtForm(*this);
    FHandle = Window;
    FClientHandle = Window->Client();
    Window->setFont(DesktopFont(FFont, Window->devicePixelRatioF()));
}

TForm::~TForm()
{
    // Controls first: their widgets are children of the window.
    while (!FComponents.empty())
        FComponents.pop_back();
    delete QtForm(*this);
}

TRect TForm::BoundsRect() const
{
    return FromQRect(QtForm(*this)->geometry());
}

void TForm::SetPosition(TPoint Position)
{
    QtForm(*this)->move(ToQPoint(Position));
}

void TForm::SetFont(const TFont& Font)
{
    FFont = Font;
    QtForm(*this)->setFont(DesktopFont(Font, QtForm(*this)->devicePixelRatioF()));
}

void TForm::SetIcon(const std::string& Resource)
{
    FIcon = Resource;
    // The window system learns it as the window is shown (and reads its
    // pictures only then); the title bar draws it as it paints.
    if (QtForm(*this)->isVisible())
        QtForm(*this)->setWindowIcon(ResourceIcon(Resource));
    Repaint();
}

void TForm::Repaint()
{
    QtForm(*this)->update();
}

void TForm::Show()
{
    QtForm(*this)->show();
}

void TForm::Hide()
{
    QtForm(*this)->hide();
}

bool TForm::Visible() const
{
    return QtForm(*this)->isVisible();
}

bool TForm::Active() const
{
    return QtForm(*this)->isActiveWindow();
}

void TForm::Close()
{
    QtForm(*this)->close();
}

int TForm::ShowModal()
{
    TQtForm* Window = QtForm(*this);
    FModalResult = mrNone;
    QPointer<QWidget> Previous = QApplication::activeWindow();
    Window->setWindowModality(Qt::ApplicationModal);
    Window->show();
    Window->raise();
    Window->activateWindow();
    // Every showing starts on the active control, or the first that takes the focus.
    if (TControl* First = FirstFocus())
        First->SetFocus();
    if (FModalResult == mrNone)
        Window->RunModalLoop();
    // Let go of the owner first: hiding a transient window would hand the
    // activation to it before the window that was active takes it back.
    if (QWindow* Handle = Window->windowHandle())
        Handle->setTransientParent(nullptr);
    Window->hide();
    Window->setWindowModality(Qt::NonModal);
    // The window that was active before takes the activation back.
    if (Previous)
        Previous->activateWindow();
    return FModalResult;
}

void TForm::SetModalResult(int Result)
{
    FModalResult = Result;
    if (Result != mrNone)
        QtForm(*this)->QuitModalLoop();
}

void TForm::AddShortCut(const TShortCut& Key, std::function<void()> Handler)
{
    FShortCuts.emplace_back(Key, std::move(Handler));
    const QKeySequence Sequence(QString::fromStdString(Key.Text()));
    new QShortcut(Sequence, QtForm(*this), QtForm(*this), Guarded([this, Key] { (void)RunShortCut(Key); }));
}

#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QEventLoop;
class QMenu;

// The base of the program's windows: a top-level window with a single, fixed
// frame and a title bar of its own drawing (a close box and a system menu,
// nothing else), a client area of an exact size, fixed placement rules, and
// modal showing with a modal result.
class TForm : public QWidget {
    Q_OBJECT

public:
    enum class TPosition {
        DesktopCenter,  // centred on the whole desktop, all monitors together
        MainFormCenter, // centred over the application's main form
    };

    // Modal results.
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // The frame around the client area, in pixels.
    static constexpr int FrameWidth = 3;
    static constexpr int CaptionHeight = 18;
    // The line of face colour between the title bar and the client area.
    static constexpr int CaptionGap = 1;
    static constexpr QSize CloseBoxSize{16, 14};
    static constexpr int CloseBoxMargin = 2;

    TForm(const QString& Caption, QSize ClientSize, TPosition Position);
    ~TForm() override;

    // The parent of the form's controls; control geometry counts from its corner.
    [[nodiscard]] QWidget* Client() const { return FClient; }
    // The title bar's area, in the form's coordinates.
    [[nodiscard]] QRect CaptionRect() const;
    [[nodiscard]] QAbstractButton* CloseBox() const { return FCloseBox; }
    [[nodiscard]] QMenu* SystemMenu() const { return FSystemMenu; }

    // Shows the form and blocks until ModalResult becomes non-zero or the form
    // is closed (mrCancel); hides it again and returns the result.
    int ShowModal();
    [[nodiscard]] int ModalResult() const { return FModalResult; }
    void SetModalResult(int Result);

signals:
    // The form was closed, by its close box, its system menu, Alt+F4 or code.
    void Closed();

protected:
    // Connects a button's click to a handler run through the application's guard.
    template <typename Form>
    void OnClick(QAbstractButton* Button, void (Form::*Handler)(QObject*))
    {
        ConnectClick(Button, [this, Button, Handler] { (static_cast<Form*>(this)->*Handler)(Button); });
    }

    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ConnectClick(QAbstractButton* Button, std::function<void()> Handler);
    void PlaceOnFirstShow();
    // Below the title bar's left end, as the icon and Alt+Space open it.
    void PopupSystemMenu();
    void PopupSystemMenu(QPoint GlobalPos);
    [[nodiscard]] QRect IconRect() const;

    TPosition FPosition;
    bool FPlaced = false;
    QWidget* FClient;
    QAbstractButton* FCloseBox;
    QMenu* FSystemMenu;
    int FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    // Where the title bar was grabbed, when the window system cannot move it.
    QPoint FDragOffset;
    bool FDragging = false;
};

#pragma once

#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/SystemMove.h"

#include <QWidget>

class QAbstractButton;
class QEventLoop;
class QAction;
class QMenu;
class TForm;

// The Qt window behind a TForm: frameless, painted by the shared frame and
// title bar code, with its close box, system menu, Alt+F4 and dragging.
class TQtForm : public TGuarded<QWidget> {
    Q_OBJECT

public:
    explicit TQtForm(TForm& Form);

    [[nodiscard]] TForm& Form() const { return FForm; }
    [[nodiscard]] QWidget* Client() const { return FClient; }
    [[nodiscard]] QAbstractButton* CloseBox() const { return FCloseBox; }
    [[nodiscard]] QMenu* SystemMenu() const { return FSystemMenu; }
    // The title bar's area, in the window's coordinates.
    [[nodiscard]] QRect CaptionRect() const;

    // Runs a nested loop until Quit; used by modal showing.
    void RunModalLoop();
    void QuitModalLoop();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool Event(QEvent* Event) override;

private:
    void PopupSystemMenu(QPoint GlobalPos);
    // Fonts for the window's own device pixels per pixel, which change as it
    // moves to a screen of another ratio.
    void FollowRatio();
    // Hands a move of the window to the window system; false where it has none.
    bool StartSystemMove(TMoveBy By = TMoveBy::Pointer);

    TForm& FForm;
    bool FPlaced = false;
    QWidget* FClient;
    QAbstractButton* FCloseBox;
    QMenu* FSystemMenu;
    QAction* FMoveAction = nullptr;
    QEventLoop* FModalLoop = nullptr;
    // Where the title bar was grabbed, when the window system cannot move it.
    QPoint FDragOffset;
    bool FDragging = false;
};

// The Qt window of a form, and the Qt widget of a control.
[[nodiscard]] TQtForm* QtForm(const TForm& Form);

#pragma once

class QPoint;
class QWindow;

// Hands a move of a window to the window manager, from where the pointer is
// (global, in the layout's pixels), as a press on a title bar does; or, from
// the system menu, a move by the arrow keys where the window manager has one.
// False where the window system offers no such move.
//
// On X11 the message is sent here rather than through QWindow's
// startSystemMove: Qt 6.4 maps the pointer's global position to global once
// more, and the window manager then moves the window by its own position.
enum class TMoveBy { Pointer, Keyboard };
bool StartSystemMove(QWindow& Window, const QPoint& GlobalPointer, TMoveBy By = TMoveBy::Pointer);

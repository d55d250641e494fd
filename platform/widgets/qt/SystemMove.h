#pragma once

class QWindow;

// Hands a move of a window to the window manager, from where the pointer is,
// as a press on a title bar does; or, from the system menu, a move by the
// arrow keys where the window manager has one. False where the window system
// offers no such move.
//
// On X11 the message is sent here, with the pointer's real position, rather
// than through QWindow's startSystemMove: with Qt 6.4 the first such move made
// the window jump by its own position (at 350,305, a drag of (100,50) ended at
// 800,660), as if the window manager had been told a pointer position off by
// that much.
enum class TMoveBy { Pointer, Keyboard };
bool StartSystemMove(QWindow& Window, TMoveBy By = TMoveBy::Pointer);

// Whether a move by the arrow keys can be handed over: only to an X11 window
// manager that offers it. Wayland has none that a program may ask for.
[[nodiscard]] bool SystemMovesByKeyboard();

#pragma once

class QWindow;

// Centres a window by its frame, the window manager's part included, over
// its owner's frame, as the X server has them now rather than as Qt last
// heard of them: while a window is being mapped Qt may keep the frame it
// found before the manager framed the window, and place by that for good.
//
// Asked again until it answers Centred: Moved where it has just moved the
// window, NotYet where the manager has not framed the window yet, and
// NoFrames where no X11 window manager frames windows at all.
enum class TFrameCentring { Centred, Moved, NotYet, NoFrames };
[[nodiscard]] TFrameCentring CentreByFrames(const QWindow& Window, const QWindow& Owner);

#pragma once

class QWindow;

// Wayland's compositors give the keyboard only to a window that asks with a
// token, made for the window that holds the keyboard at that moment and for
// the input that gave it the keyboard. Qt 6.4 asks with the last input's
// number, which GNOME's compositor refuses after a click (it wants the
// click's press, or the keyboard's arrival).

// Asks the compositor to give Window the keyboard, in the name of Holder,
// which holds it now. False where the program does not run on Wayland, the
// compositor offers no activation, or Holder does not hold the keyboard.
bool ActivateOnWayland(QWindow& Holder, QWindow& Window);

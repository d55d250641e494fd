#pragma once

class QString;
class QWidget;

// Shows the error box modally: Qt's message box with the stop icon, a plain
// OK button and the title, centred over Owner; Ctrl+C copies it as text, and
// screen readers hear an alert with the message as written. Where Qt would
// draw the title bar itself (Wayland), the box draws its own, with a close
// box only.
void ShowQtErrorBox(const QString& Title, const QString& Text, QWidget* Owner);

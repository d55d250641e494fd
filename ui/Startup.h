#pragma once

// The program's start-up before its message loop: the identity it shows the
// desktop, the application title, then the main window and the About window,
// both hidden.
void StartUp();

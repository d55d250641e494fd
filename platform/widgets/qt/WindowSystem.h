#pragma once

#include <memory>

class QApplication;

// Makes Qt's application object, reaching the window system. Where no
// display answers, or Qt cannot start its windows, the user gets one plain
// message and the program ends, instead of Qt's abort.
[[nodiscard]] std::unique_ptr<QApplication> ReachWindowSystem(int& Argc, char** Argv);

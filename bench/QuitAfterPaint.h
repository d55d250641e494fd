#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

// Ends the process once the watched window has been painted, so that a
// start-up can be timed as a whole process. It ends at once, with _Exit:
// neither side of a comparison pays for tearing its windows down (Qt's font
// database alone reads the whole font configuration as it goes, which the
// window with no text would otherwise pay only there).
class TQuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        return QObject::eventFilter(Watched, Event);
    }
};

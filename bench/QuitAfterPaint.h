#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Ends the message loop once the watched window has been painted, so that a
// start-up can be timed as a whole process.
class TQuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return QObject::eventFilter(Watched, Event);
    }
};

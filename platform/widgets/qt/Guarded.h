#pragma once

#include "platform/widgets/common/Guard.h"

#include <QEvent>
#include <QObject>

// A Qt class of ours of TBase's kind (a widget, a message box, an event
// filter), whose every entry from Qt's event loop runs through the guard
// (see Guard.h): Qt hands each event to event(), which calls the handlers
// (paintEvent, keyPressEvent, showEvent, timerEvent, ...), and each watched
// object's events to eventFilter(). Both are sealed here: a class of ours
// overrides the handlers as Qt has them, and Event and Filter in place of
// event and eventFilter. Slots go through Guarded, and accessible interfaces
// guard what they run of ours themselves.
template <typename TBase>
class TGuarded : public TBase {
public:
    using TBase::TBase;

protected:
    bool event(QEvent* Event) final
    {
        return GuardEntry([&] { return this->Event(Event); });
    }
    bool eventFilter(QObject* Watched, QEvent* Event) final
    {
        return GuardEntry([&] { return Filter(Watched, Event); });
    }

    // Qt's own handling unless overridden.
    virtual bool Event(QEvent* Event) { return TBase::event(Event); }
    virtual bool Filter(QObject* Watched, QEvent* Event) { return TBase::eventFilter(Watched, Event); }
};

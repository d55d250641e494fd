#pragma once

#include "platform/widgets/Control.h"

#include <QWidget>

// The Qt widget behind a control.
[[nodiscard]] inline QWidget* QtWidget(const TControl& Control)
{
    return static_cast<QWidget*>(Control.Handle());
}

// The widget's parent for a control of Owner: the form's client area.
[[nodiscard]] QWidget* QtClient(const TForm& Owner);

/*
 * Carries out the general control operations on the Qt widget behind each control. Bounds,
 * enabling, focus, hint and accessible name are read back from that widget, so no second copy can
 * drift from it. The font alone is also kept here, in FFont, because TextExtent builds its
 * measuring face from it.
 */
#include "platform/widgets/Control.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/FormBackEnd.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QFontMetrics>

QWidget* QtClient(const TForm& Owner)
{
    return static_cast<QWidget*>(TFormBackEnd::ClientHandle(Owner));
}

// The control owns its widget; deleting it also takes it out of its Qt parent, which therefore
// won't delete it again.
TControl::~TControl()
{
    delete QtWidget(*this);
}

TRect TControl::BoundsRect() const
{
    return FromQRect(QtWidget(*this)->geometry());
}

void TControl::SetBounds(const TRect& Bounds)
{
    QtWidget(*this)->setGeometry(ToQRect(Bounds));
}

bool TControl::Enabled() const
{
    return QtWidget(*this)->isEnabled();
}

void TControl::SetEnabled(bool Enabled)
{
    QtWidget(*this)->setEnabled(Enabled);
}

bool TControl::Focused() const
{
    return QtWidget(*this)->hasFocus();
}

bool TControl::TabStop() const
{
    // Focus policies combine bits: StrongFocus holds TabFocus and ClickFocus, so the bit is
    // tested, not the whole value.
    return (QtWidget(*this)->focusPolicy() & Qt::TabFocus) != 0;
}

void TControl::SetFocus()
{
    QtWidget(*this)->setFocus(Qt::OtherFocusReason);
}

void TControl::SetFont(const TFont& Font)
{
    FFont = Font;
    QtWidget(*this)->setFont(DesktopFont(Font, QtWidget(*this)->devicePixelRatioF()));
}

std::string TControl::AccessibleName() const
{
    return QtWidget(*this)->accessibleName().toStdString();
}

void TControl::SetAccessibleName(const std::string& Name)
{
    QtWidget(*this)->setAccessibleName(QString::fromStdString(Name));
}

std::string TControl::Hint() const
{
    return QtWidget(*this)->toolTip().toStdString();
}

void TControl::SetHint(const std::string& Hint)
{
    QtWidget(*this)->setToolTip(QString::fromStdString(Hint));
}

TSize TControl::TextExtent(const std::string& Text) const
{
    // Built by the same call as in SetFont, at the widget's present pixel ratio. The height comes
    // from the face alone, so an empty text measures 0 wide but keeps its height.
    const QFont Face = DesktopFont(FFont, QtWidget(*this)->devicePixelRatioF());
    return {QFontMetrics(Face).horizontalAdvance(QString::fromStdString(Text)), TextCellHeight(Face)};
}

/*
 * Carries out a control's operations on its window. Enabled state, focus and tab stop are asked of
 * Windows at each call, while place and accessible name live in the window's record. Callers give
 * bounds relative to the client area but the record keeps them relative to the form, so the two
 * bounds methods shift in opposite directions.
 */
#include "platform/widgets/Control.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Win32.h"

TControl::~TControl()
{
    // The hint goes first, while the handle still names a live window.
    RemoveWindowHint(AsHwnd(FHandle));
    ::DestroyWindow(AsHwnd(FHandle)); // and its record with it
}

TRect TControl::BoundsRect() const
{
    const HWND Window = AsHwnd(FHandle);
    const TWindowRecord* Record = RecordIfOurs(Window);
    const TRect Client = ClientRect(FOwner.Size());
    // If the client area began at (4, 20), a recorded place of (14, 50) would come back as (10,
    // 30). The height can differ from the one set, since a flat edit's LayoutPlace works out its
    // own.
    return Record ? Record->LayoutPlace(FormScale(Window)).Moved(-Client.Left, -Client.Top) : TRect{};
}

void TControl::SetBounds(const TRect& Bounds)
{
    const TRect Client = ClientRect(FOwner.Size());
    PlaceChild(AsHwnd(FHandle), Bounds.Moved(Client.Left, Client.Top));
}

bool TControl::Enabled() const
{
    // This is the control's own flag: it stays true while ShowModal has disabled the form around
    // it.
    return ::IsWindowEnabled(AsHwnd(FHandle)) != FALSE;
}

void TControl::SetEnabled(bool Enabled)
{
    ::EnableWindow(AsHwnd(FHandle), Enabled ? TRUE : FALSE);
    ::InvalidateRect(AsHwnd(FHandle), nullptr, TRUE);
}

bool TControl::Focused() const
{
    return ::GetFocus() == AsHwnd(FHandle);
}

bool TControl::TabStop() const
{
    return (::GetWindowLongW(AsHwnd(FHandle), GWL_STYLE) & WS_TABSTOP) != 0;
}

void TControl::SetFocus()
{
    ::SetFocus(AsHwnd(FHandle));
}

void TControl::SetFont(const TFont& Font)
{
    FFont = Font;
    SetChildFont(AsHwnd(FHandle), Font);
}

std::string TControl::AccessibleName() const
{
    const TWindowRecord* Record = RecordIfOurs(AsHwnd(FHandle));
    return Record ? Record->AccessibleName : std::string();
}

void TControl::SetAccessibleName(const std::string& Name)
{
    if (TWindowRecord* Record = RecordIfOurs(AsHwnd(FHandle)))
        Record->AccessibleName = Name;
}

std::string TControl::Hint() const
{
    return WindowHint(AsHwnd(FHandle));
}

void TControl::SetHint(const std::string& Hint)
{
    SetWindowHint(AsHwnd(FHandle), Hint);
}

TSize TControl::TextExtent(const std::string& Text) const
{
    // Measured with the font as drawn at the form's scale, yet returned in layout pixels, the unit
    // SetBounds takes.
    const TDpiScale Scale = FormScale(AsHwnd(FHandle));
    return {TextWidth(FFont, Text, Scale), TextCellHeight(FFont, Scale)};
}

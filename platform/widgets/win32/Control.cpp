#include "platform/widgets/Control.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Win32.h"

#include <map>

namespace {

// The names screen readers read, by window.
std::map<HWND, std::string>& AccessibleNames()
{
    static std::map<HWND, std::string> Names;
    return Names;
}

// A flat edit field is as high as its font asks, whatever its bounds say.
bool IsFlatEdit(HWND Window)
{
    return ::GetPropW(Window, L"QuorvelZaraduFlatEdit") != nullptr;
}

} // namespace

TControl::~TControl()
{
    AccessibleNames().erase(AsHwnd(FHandle));
    RemoveWindowHint(AsHwnd(FHandle));
    ForgetChild(AsHwnd(FHandle));
    ::DestroyWindow(AsHwnd(FHandle));
}

TRect TControl::BoundsRect() const
{
    const TRect Client = ClientRect(FOwner.Size());
    return ChildPlace(AsHwnd(FHandle)).Moved(-Client.Left, -Client.Top);
}

void TControl::SetBounds(const TRect& Bounds)
{
    const HWND Window = AsHwnd(FHandle);
    const TRect Client = ClientRect(FOwner.Size());
    int Height = Bounds.Height;
    if (IsFlatEdit(Window)) {
        // A line of the scaled font: whole device pixels of a font rounded
        // to whole pixels need one more of the layout's at a fractional scale.
        const TDpiScale Scale = FormScale(Window);
        Height = FlatEditHeight(TextCellHeight(FFont, Scale)) + (Scale.Dpi % TDpiScale::Base != 0 ? 1 : 0);
    }
    PlaceChild(Window, {Client.Left + Bounds.Left, Client.Top + Bounds.Top, Bounds.Width, Height});
}

bool TControl::Enabled() const
{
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
    const auto Found = AccessibleNames().find(AsHwnd(FHandle));
    return Found == AccessibleNames().end() ? std::string() : Found->second;
}

void TControl::SetAccessibleName(const std::string& Name)
{
    AccessibleNames()[AsHwnd(FHandle)] = Name;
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
    const TDpiScale Scale = FormScale(AsHwnd(FHandle));
    return {TextWidth(FFont, Text, Scale), TextCellHeight(FFont, Scale)};
}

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

// The hints, by window.
std::map<HWND, std::string>& Hints()
{
    static std::map<HWND, std::string> Texts;
    return Texts;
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
    Hints().erase(AsHwnd(FHandle));
    ::DestroyWindow(AsHwnd(FHandle));
}

TRect TControl::BoundsRect() const
{
    const HWND Window = AsHwnd(FHandle);
    RECT Area;
    ::GetWindowRect(Window, &Area);
    ::MapWindowPoints(nullptr, ::GetParent(Window), reinterpret_cast<POINT*>(&Area), 2);
    const TRect Client = ClientRect(FOwner.Size());
    return {Area.left - Client.Left, Area.top - Client.Top, Area.right - Area.left, Area.bottom - Area.top};
}

void TControl::SetBounds(const TRect& Bounds)
{
    const HWND Window = AsHwnd(FHandle);
    const TRect Client = ClientRect(FOwner.Size());
    const int Height = IsFlatEdit(Window) ? FlatEditHeight(TextCellHeight(FFont)) : Bounds.Height;
    ::MoveWindow(Window, Client.Left + Bounds.Left, Client.Top + Bounds.Top, Bounds.Width, Height, TRUE);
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
    ::SendMessageW(AsHwnd(FHandle), WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(Font)), TRUE);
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
    const auto Found = Hints().find(AsHwnd(FHandle));
    return Found == Hints().end() ? std::string() : Found->second;
}

void TControl::SetHint(const std::string& Hint)
{
    Hints()[AsHwnd(FHandle)] = Hint;
    (void)AttachHint(AsHwnd(FHandle), Hint);
}

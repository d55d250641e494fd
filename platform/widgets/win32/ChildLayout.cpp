#include "platform/widgets/win32/Win32.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Handles.h"

TDpiScale SystemScale()
{
    static const int Dpi = [] {
        const TWindowDc Screen(nullptr);
        const int Found = ::GetDeviceCaps(Screen.Get(), LOGPIXELSY);
        return Found > 0 ? Found : TDpiScale::Base;
    }();
    return {Dpi};
}

TDpiScale MonitorScale(HWND Window)
{
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto GetDpiForWindow = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (GetDpiForWindow && Window)
        if (const UINT Dpi = GetDpiForWindow(Window))
            return {static_cast<int>(Dpi)};
    return SystemScale();
}

namespace {

// Moves the window to where its record says, at its form's scale, and sets
// its font at that scale.
void Rescale(HWND Child, const TWindowRecord& Record)
{
    const TDpiScale Scale = FormScale(Child);
    const TRect Device = Scale.Px(Record.LayoutPlace(Scale));
    ::MoveWindow(Child, Device.Left, Device.Top, Device.Width, Device.Height, TRUE);
    ::SendMessageW(Child, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(DeviceFont(Record.Font, Scale))), TRUE);
    // Made smaller, a window keeps what it showed, and Windows asks no
    // paint of it: drawn again whole, at its new scale.
    ::InvalidateRect(Child, nullptr, TRUE);
}

BOOL CALLBACK RescaleChild(HWND Child, LPARAM Form)
{
    if (const TWindowRecord* Record = RecordIfOurs(Child); Record && ::GetParent(Child) == reinterpret_cast<HWND>(Form))
        Rescale(Child, *Record);
    return TRUE;
}

} // namespace

void PlaceChild(HWND Child, const TRect& InForm)
{
    if (TWindowRecord* Record = RecordIfOurs(Child)) {
        Record->Place = InForm;
        Rescale(Child, *Record);
    }
}

void SetChildFont(HWND Child, const TFont& Font)
{
    if (TWindowRecord* Record = RecordIfOurs(Child)) {
        Record->Font = Font;
        Rescale(Child, *Record);
    }
}

void RescaleChildren(HWND Form)
{
    ::EnumChildWindows(Form, GuardedHook<RescaleChild>, reinterpret_cast<LPARAM>(Form));
}

TLayout LayoutOf(HWND Window)
{
    if (const TForm* Form = FormOf(Window))
        return {FormScale(Window), {}, Form->Size()};
    if (const TWindowRecord* Record = RecordIfOurs(Window)) {
        const TDpiScale Scale = FormScale(Window);
        const TRect Place = Record->LayoutPlace(Scale);
        return {Scale, Place.TopLeft(), Place.Size()};
    }
    // A window of no form of ours: its own pixels at the system's scale.
    const TDpiScale Scale = SystemScale();
    RECT Area{};
    ::GetClientRect(Window, &Area);
    return {Scale, {}, {Scale.LogicalNearest(Area.right), Scale.LogicalNearest(Area.bottom)}};
}

HWND CreateChild(const TForm& Owner, const wchar_t* Class, DWORD Style, const std::string& Text,
                 std::unique_ptr<TWindowRecord> Record, const TFont& Font)
{
    // Our classes take the record at WM_NCCREATE; the system's, whose
    // creation is theirs alone, right after.
    TWindowRecord* const Bound = Record.release();
    const HWND Window = MadeOrEnd(::CreateWindowExW(0, Class, Utf16(Text).c_str(), WS_CHILD | WS_VISIBLE | Style, 0, 0,
                                                    0, 0, AsHwnd(Owner.Handle()), nullptr, ::GetModuleHandleW(nullptr),
                                                    Bound),
                                  Class);
    BindRecord(Window, Bound);
    const TPoint Corner = ClientRect(Owner.Size()).TopLeft();
    Bound->Font = Font;
    PlaceChild(Window, {Corner.X, Corner.Y, 0, 0});
    return Window;
}

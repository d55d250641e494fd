#include "platform/widgets/win32/Win32.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Handles.h"

#include <commctrl.h>
#include <objbase.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

HFONT FontHandle(const TFont& Font, bool Aliased)
{
    static std::map<std::tuple<std::string, int, bool, bool>, TGdiObject<HFONT>> Made;
    const auto Key = std::make_tuple(Font.Name, Font.Height, Font.Bold, Aliased);
    if (const auto Found = Made.find(Key); Found != Made.end())
        return Found->second.Get();
    // A negative height asks for the character height, as the windows give it.
    const HFONT Handle = ::CreateFontW(-Font.Height, 0, 0, 0, Font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                      ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      Aliased ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                      Utf16(Font.Name).c_str());
    // Refused: the system's font draws the text instead (see the rule in Win32.h).
    if (!Handle)
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    Made.emplace(Key, TGdiObject<HFONT>(Handle));
    return Handle;
}

namespace {

// A screen-compatible device context for measuring text.
class TMeasuringDc {
public:
    explicit TMeasuringDc(const TFont& Font) : FFont(FDc.Get(), FontHandle(Font)) {}
    [[nodiscard]] HDC Dc() const { return FDc.Get(); }

private:
    TMemoryDc FDc;
    TSelected FFont;
};

} // namespace

namespace {

// The room a text takes in a font: its width and the height of its line.
SIZE Extent(const TFont& Font, const std::wstring& Text)
{
    const TMeasuringDc Measuring(Font);
    SIZE Size{};
    ::GetTextExtentPoint32W(Measuring.Dc(), Text.c_str(), static_cast<int>(Text.size()), &Size);
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Measuring.Dc(), &Metrics);
    Size.cy = Metrics.tmHeight;
    return Size;
}

bool HasOutlines(const TFont& Font)
{
    // A face with outlines has a glyph table; a bitmap-only one has none.
    constexpr DWORD GlyphTable = 'g' | 'l' << 8 | 'y' << 16 | 'f' << 24;
    const TMeasuringDc Measuring(Font);
    return ::GetFontData(Measuring.Dc(), GlyphTable, 0, nullptr, 0) != GDI_ERROR;
}

} // namespace

TFont DeviceFont(const TFont& Font, TDpiScale Scale)
{
    TFont Device = Scale.Px(Font);
    if (Scale.Dpi == TDpiScale::Base)
        return Device;
    static std::map<std::tuple<std::string, int, bool, int>, TFont> Chosen;
    const auto Key = std::make_tuple(Font.Name, Font.Height, Font.Bold, Scale.Dpi);
    if (const auto Found = Chosen.find(Key); Found != Chosen.end())
        return Found->second;
    if (!HasOutlines(Font)) {
        // The bitmap face's own room cannot be measured here: at other dots
        // per inch Windows maps its name to larger bitmaps. At 96 dots per
        // inch its 8-point text is about a tenth narrower than Tahoma's of
        // the same height (measured: 180 against 201 pixels for the link's
        // first line), so Tahoma's text at that height, a tenth off, is it.
        const std::wstring Samples[] = {L"visit my site for more save state editors",
                                        L"the quick brown fox jumps over the lazy dog",
                                        L"0123456789 https://www.example.org/ (:.,-)"};
        Device.Name = "Tahoma";
        const TFont Base{Device.Name, Font.Height, Font.Bold};
        const auto Fits = [&](const TFont& Candidate) {
            for (const std::wstring& Sample : Samples) {
                const SIZE Room = Extent(Base, Sample), Taken = Extent(Candidate, Sample);
                if (Taken.cx * 10 > Scale.Px(Room.cx) * 9 || Taken.cy > Scale.Px(Room.cy))
                    return false;
            }
            return true;
        };
        while (Device.Height > Font.Height && !Fits(Device))
            --Device.Height;
    }
    return Chosen.emplace(Key, Device).first->second;
}

int TextCellHeight(const TFont& Font, TDpiScale Scale)
{
    return Scale.LogicalCover(Extent(DeviceFont(Font, Scale), L"").cy);
}

int TextWidth(const TFont& Font, const std::string& Text, TDpiScale Scale)
{
    return Scale.LogicalCover(Extent(DeviceFont(Font, Scale), Utf16(Text)).cx);
}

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
}

BOOL CALLBACK RescaleChild(HWND Child, LPARAM Form)
{
    if (const TWindowRecord* Record = RecordOf(Child); Record && ::GetParent(Child) == reinterpret_cast<HWND>(Form))
        Rescale(Child, *Record);
    return TRUE;
}

} // namespace

void PlaceChild(HWND Child, const TRect& InForm)
{
    if (TWindowRecord* Record = RecordOf(Child)) {
        Record->Place = InForm;
        Rescale(Child, *Record);
    }
}

void SetChildFont(HWND Child, const TFont& Font)
{
    if (TWindowRecord* Record = RecordOf(Child)) {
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
    if (const TWindowRecord* Record = RecordOf(Window)) {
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

HBRUSH SolidBrush(TColor Colour)
{
    static std::map<COLORREF, TGdiObject<HBRUSH>> Made;
    const COLORREF Key = ToColorRef(Colour);
    if (const auto Found = Made.find(Key); Found != Made.end())
        return Found->second.Get();
    const HBRUSH Brush = ::CreateSolidBrush(Key);
    if (!Brush)
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    return Made.emplace(Key, TGdiObject<HBRUSH>(Brush)).first->second.Get();
}

namespace {

// The number of the icon that stands for a picture: the program's resources
// name each icon's pictures in the string of the same number.
WORD IconNumber(const std::string& Resource)
{
    for (WORD Number = 1; Number < 64; ++Number) {
        const wchar_t* Names = nullptr;
        const int Length = ::LoadStringW(::GetModuleHandleW(nullptr), Number, reinterpret_cast<LPWSTR>(&Names), 0);
        if (Length <= 0)
            continue;
        std::istringstream Words(Utf8({Names, static_cast<std::size_t>(Length)}));
        for (std::string Name; Words >> Name;)
            if (Name == Resource)
                return Number;
    }
    return 0;
}

} // namespace

HICON PictureIcon(const std::string& Resource, TSize Size)
{
    static std::map<std::tuple<std::string, int, int>, TIcon> Loaded;
    const auto Key = std::make_tuple(Resource, Size.Width, Size.Height);
    if (const auto Found = Loaded.find(Key); Found != Loaded.end())
        return Found->second.Get();
    HICON Icon = nullptr;
    if (const WORD Number = IconNumber(Resource))
        Icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Number), IMAGE_ICON,
                                               Size.Width, Size.Height, LR_DEFAULTCOLOR));
    Loaded.emplace(Key, TIcon(Icon));
    return Icon;
}

TSize PictureSize(const std::string& Resource)
{
    // The pictures' names end in their size: "savestate-32.png".
    const std::size_t Dash = Resource.rfind('-');
    const int Side = Dash == std::string::npos ? 32 : std::atoi(Resource.c_str() + Dash + 1);
    return {Side, Side};
}

void BindRecord(HWND Window, TWindowRecord* Record)
{
    if (Record && !WindowData<TWindowRecord>(Window))
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Record));
}

void FreeWindowData(HWND Window)
{
    const std::unique_ptr<TWindowRecord> Kept(WindowData<TWindowRecord>(Window));
    ::SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
}

namespace {

// The atoms of our window classes, as registered.
std::vector<ATOM>& OurClasses()
{
    static std::vector<ATOM> Atoms;
    return Atoms;
}

bool OfOurClasses(HWND Window)
{
    const auto Atom = static_cast<ATOM>(::GetClassLongPtrW(Window, GCW_ATOM));
    return Atom != 0 && std::find(OurClasses().begin(), OurClasses().end(), Atom) != OurClasses().end();
}

} // namespace

TWindowRecord* RecordOf(HWND Window)
{
    // A window of one of our classes, or one of the system's made as a
    // control of one of our forms (nothing else is a child of a form): its
    // user data is its record. Any other window's user data is not ours to read.
    if (!Window)
        return nullptr;
    if (OfOurClasses(Window))
        return WindowData<TWindowRecord>(Window);
    const HWND Parent = ::GetAncestor(Window, GA_PARENT);
    const TWindowRecord* Form = Parent && OfOurClasses(Parent) ? WindowData<TWindowRecord>(Parent) : nullptr;
    return Form && Form->Kind == TWindowKind::Form ? WindowData<TWindowRecord>(Window) : nullptr;
}

HWND CreateChild(const TForm& Owner, const wchar_t* Class, DWORD Style, const std::string& Text,
                 std::unique_ptr<TWindowRecord> Record, const TFont& Font)
{
    // Our classes take the record at WM_NCCREATE; the system's, whose
    // creation is theirs alone, right after.
    TWindowRecord* const Bound = Record.release();
    const HWND Window = Made(::CreateWindowExW(0, Class, Utf16(Text).c_str(), WS_CHILD | WS_VISIBLE | Style, 0, 0, 0,
                                               0, AsHwnd(Owner.Handle()), nullptr, ::GetModuleHandleW(nullptr), Bound),
                             Class);
    BindRecord(Window, Bound);
    const TPoint Corner = ClientRect(Owner.Size()).TopLeft();
    Bound->Font = Font;
    PlaceChild(Window, {Corner.X, Corner.Y, 0, 0});
    return Window;
}

void PaintBufferedWith(HWND Window, void (*Paint)(TGdiCanvas&, void*), void* Context)
{
    const TPaintDc Screen(Window);
    RECT Area;
    ::GetClientRect(Window, &Area);
    const TLayout Layout = LayoutOf(Window);
    // Painted off screen first, so that nothing flickers; without a buffer,
    // straight on the screen.
    const TMemoryDc Buffer(Screen.Get());
    const TGdiObject<HBITMAP> Bitmap(
        ::CreateCompatibleBitmap(Screen.Get(), std::max(1L, Area.right), std::max(1L, Area.bottom)));
    if (!Buffer.Get() || !Bitmap.Get()) {
        TGdiCanvas Canvas(Screen.Get(), Layout);
        Paint(Canvas, Context);
        return;
    }
    const TSelected Selected(Buffer.Get(), Bitmap.Get());
    {
        TGdiCanvas Canvas(Buffer.Get(), Layout);
        Paint(Canvas, Context);
    }
    ::BitBlt(Screen.Get(), 0, 0, Area.right, Area.bottom, Buffer.Get(), 0, 0, SRCCOPY);
}

FARPROC LibraryFunction(const wchar_t* Library, const char* Name)
{
    // Loaded once and kept for the program's life, from the system's folder
    // by its full path: never a file of that name beside the program.
    HMODULE Module = ::GetModuleHandleW(Library);
    if (!Module) {
        wchar_t System[MAX_PATH] = {};
        const UINT Length = ::GetSystemDirectoryW(System, MAX_PATH);
        if (Length == 0 || Length >= MAX_PATH)
            return nullptr;
        Module = ::LoadLibraryW((std::wstring(System) + L"\\" + Library).c_str());
    }
    return Module ? ::GetProcAddress(Module, Name) : nullptr;
}

namespace {

// Whether COM began with our call, and so is ours to end.
bool ComStarted = false;

} // namespace

bool StartCom()
{
    static const bool Running = [] {
        using TCoInitializeEx = HRESULT WINAPI(LPVOID, DWORD);
        const auto Begin = LibraryFunction<TCoInitializeEx>(L"ole32.dll", "CoInitializeEx");
        const HRESULT Result = Begin ? Begin(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
        ComStarted = SUCCEEDED(Result);
        // Begun elsewhere in another model, it runs all the same.
        return ComStarted || Result == RPC_E_CHANGED_MODE;
    }();
    return Running;
}

void EndCom()
{
    using TCoUninitialize = void WINAPI();
    if (ComStarted)
        if (const auto End = LibraryFunction<TCoUninitialize>(L"ole32.dll", "CoUninitialize"))
            End();
    ComStarted = false;
}

void EndOnUnshownFailure() noexcept
{
    ::FatalAppExitW(0, L"Quorvel Zaradu met a failure it could not show, and ends.");
    ::ExitProcess(1);
}

void WindowSystemFailed(const wchar_t* What)
{
    const DWORD Error = ::GetLastError();
    const std::wstring Text = std::wstring(L"Quorvel Zaradu cannot start: Windows refused to make ") + What +
                              L" (error " + std::to_wstring(Error) + L").";
    ::MessageBoxW(nullptr, Text.c_str(), L"Quorvel Zaradu", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    ::ExitProcess(1);
}

HWND Made(HWND Window, const wchar_t* What)
{
    if (!Window)
        WindowSystemFailed(What);
    return Window;
}

void Subclass(HWND Window, SUBCLASSPROC Proc)
{
    if (!::SetWindowSubclass(Window, Proc, 0, 0))
        WindowSystemFailed(L"a control's window procedure");
}

void WindowClasses::RegisterAll()
{
    const HINSTANCE Instance = ::GetModuleHandleW(nullptr);
    const auto Register = [&](const wchar_t* Name, WNDPROC Proc, HCURSOR Cursor) {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof(Class);
        Class.style = CS_DBLCLKS;
        Class.lpfnWndProc = Proc;
        Class.hInstance = Instance;
        Class.hCursor = Cursor;
        // The program's icon for the task bar and the window switcher.
        static const TIcon Large(static_cast<HICON>(::LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0)));
        static const TIcon Small(static_cast<HICON>(::LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0)));
        Class.hIcon = Large.Get();
        Class.hIconSm = Small.Get();
        Class.lpszClassName = Name;
        ATOM Atom = ::RegisterClassExW(&Class);
        if (!Atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
            WNDCLASSEXW Registered{};
            Registered.cbSize = sizeof(Registered);
            Atom = static_cast<ATOM>(::GetClassInfoExW(Instance, Name, &Registered));
        }
        if (!Atom)
            WindowSystemFailed(Name);
        OurClasses().push_back(Atom);
    };
    const HCURSOR Arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    Register(Form, WindowProcedure<FormProc>, Arrow);
    Register(CloseBox, WindowProcedure<CloseBoxProc>, Arrow);
    Register(FlatButton, WindowProcedure<FlatButtonProc>, Arrow);
    Register(Label, WindowProcedure<LabelProc>, Arrow);
    Register(WebLabel, WindowProcedure<WebLabelProc>, ::LoadCursorW(nullptr, IDC_HAND));
    Register(Image, WindowProcedure<ImageProc>, Arrow);
}

bool PointerEntered(HWND Window, bool& UnderPointer)
{
    if (UnderPointer)
        return false;
    UnderPointer = true;
    TRACKMOUSEEVENT Track{sizeof(Track), TME_LEAVE, Window, 0};
    ::TrackMouseEvent(&Track);
    return true;
}

namespace {

std::optional<TPressInput> PressInput(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    // Whether a pointer message's point lies on the window.
    const auto Inside = [&] {
        RECT Area;
        ::GetClientRect(Window, &Area);
        return ::PtInRect(&Area, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}) != FALSE;
    };
    switch (Message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return TPressInput::PointerDown;
    case WM_MOUSEMOVE:
        return Inside() ? TPressInput::PointerInside : TPressInput::PointerOutside;
    case WM_LBUTTONUP:
        return Inside() ? TPressInput::PointerUpInside : TPressInput::PointerUpOutside;
    case WM_CAPTURECHANGED:
        return TPressInput::CaptureLost;
    case WM_KEYDOWN:
        if (WParam == VK_SPACE)
            return TPressInput::SpaceDown;
        if (WParam == VK_RETURN)
            return TPressInput::EnterDown;
        return std::nullopt;
    case WM_KEYUP:
        return WParam == VK_SPACE ? std::optional(TPressInput::SpaceUp) : std::nullopt;
    case WM_KILLFOCUS:
        return TPressInput::FocusLost;
    default:
        return std::nullopt;
    }
}

} // namespace

void FeedPress(HWND Window, TPressRule& Rule, UINT Message, WPARAM WParam, LPARAM LParam,
               const std::function<void()>& Fire)
{
    const std::optional<TPressInput> Input = PressInput(Window, Message, WParam, LParam);
    if (!Input)
        return;
    const TPressAnswer Answer = Rule.Feed(*Input);
    if (Answer.TakeFocus)
        ::SetFocus(Window);
    if (Answer.Capture)
        ::SetCapture(Window);
    // Letting go sends WM_CAPTURECHANGED, which finds the press already over.
    if (Answer.Release)
        ::ReleaseCapture();
    if (Answer.Redraw)
        ::InvalidateRect(Window, nullptr, FALSE);
    if (Answer.Fire)
        Fire();
}

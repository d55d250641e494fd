#include "platform/widgets/Application.h"

#include "platform/core/ExclusiveFile.h"
#include "platform/core/Utf8.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/FormBackEnd.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/common/TextLimit.h"
#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>

#include <optional>
#include <string>

// Nothing of Windows' to keep: COM, where begun, is Win32.cpp's.
struct TApplication::TNative {
};

namespace {

// The window-wide key that a key press is, if it is one.
std::optional<TShortCut> ShortCutOf(const MSG& Message)
{
    if (Message.message != WM_KEYDOWN && Message.message != WM_SYSKEYDOWN)
        return std::nullopt;
    // No window-wide key has Alt. Windows hands AltGr over as Ctrl+Alt, so
    // AltGr+S, a letter on Polish and other keyboards, must stay typing.
    if ((::GetKeyState(VK_MENU) & 0x8000) != 0)
        return std::nullopt;
    const bool Ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (Message.wParam >= 'A' && Message.wParam <= 'Z' && Ctrl)
        return TShortCut{static_cast<char>(Message.wParam), 0, true};
    if (Message.wParam >= VK_F1 && Message.wParam <= VK_F12)
        return TShortCut{0, static_cast<int>(Message.wParam - VK_F1 + 1), Ctrl};
    return std::nullopt;
}

// Text with each run of characters between blanks that is wider than Width
// broken by line breaks, a whole character (a surrogate pair too) at a time.
// Wine's box grows as wide as its longest word, past the monitor for a long
// path with no blank in it; breaking it here keeps the box within the screen
// on every system, wherever the system itself would break it or not.
std::wstring LongWordsBroken(const std::wstring& Text, HDC Dc, int Width)
{
    std::wstring Shown;
    int Run = 0;
    for (std::size_t I = 0; I < Text.size();) {
        if (Text[I] == L' ' || Text[I] == L'\t' || Text[I] == L'\r' || Text[I] == L'\n') {
            Shown += Text[I++];
            Run = 0;
            continue;
        }
        const std::size_t Units =
            IS_HIGH_SURROGATE(Text[I]) && I + 1 < Text.size() && IS_LOW_SURROGATE(Text[I + 1]) ? 2 : 1;
        SIZE Extent{};
        ::GetTextExtentPoint32W(Dc, &Text[I], static_cast<int>(Units), &Extent);
        if (Run > 0 && Run + Extent.cx > Width) {
            Shown += L"\r\n";
            Run = 0;
        }
        Shown.append(Text, I, Units);
        Run += Extent.cx;
        I += Units;
    }
    return Shown;
}

// The message as the error box shows it: its long words broken, and
// shortened in the middle where, wrapped, it would be taller than the work
// area of the owner's monitor, so that the box and its OK button stay on the
// screen. The box wraps its text at a width of its own choosing (Wine's,
// about 260 pixels at 96 dots per inch): the text is measured at a narrower
// 200, which gives it more lines than the box will. Its title bar, margins
// and button row take less than 200 pixels.
std::wstring ShownMessage(const std::string& Text, HWND Owner)
{
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(Owner, MONITOR_DEFAULTTOPRIMARY), &Monitor))
        return Utf16(Text);
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof(Metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0))
        return Utf16(Text);
    const TDpiScale Scale = SystemScale();
    const int WrapWidth = Scale.Px(200);
    const int Height = Monitor.rcWork.bottom - Monitor.rcWork.top - Scale.Px(200);
    const TGdiObject<HFONT> Font(::CreateFontIndirectW(&Metrics.lfMessageFont));
    const TWindowDc Screen(nullptr);
    const TSelected Selected(Screen.Get(), Font.Get());
    TEXTMETRICW Cell{};
    ::GetTextMetricsW(Screen.Get(), &Cell);
    const std::size_t Most = MostCharactersIn(WrapWidth, Height, Cell.tmHeight);
    const auto Fits = [&](const std::string& Candidate) {
        if (CharacterCount(Candidate) > Most)
            return false;
        const std::wstring Wide = LongWordsBroken(Utf16(Candidate), Screen.Get(), WrapWidth);
        RECT Area{0, 0, WrapWidth, 0};
        ::DrawTextW(Screen.Get(), Wide.c_str(), static_cast<int>(Wide.size()), &Area,
                    DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
        return Area.bottom <= Height;
    };
    return LongWordsBroken(Utf16(ShortenedToFit(Text, Fits)), Screen.Get(), WrapWidth);
}

} // namespace

void Dispatch(MSG& Message)
{
    const HWND Root = Message.hwnd ? ::GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    // The shortcuts run from here, the message loop, not from a window
    // procedure: an entry of their own, guarded as those are.
    if (const std::optional<TShortCut> Key = ShortCutOf(Message); Key && Root)
        if (const TForm* Form = FormOf(Root);
            Form && GuardEntry([&] { return TFormBackEnd::RunShortCut(*Form, *Key); }))
            return;
    if (Root && ::IsDialogMessageW(Root, &Message))
        return;
    ::TranslateMessage(&Message);
    ::DispatchMessageW(&Message);
}

TApplication::TApplication(const char*)
    : FNative(std::make_unique<TNative>())
{
    TExclusiveFile::ReportSizeLimitAsWriteError();
    const INITCOMMONCONTROLSEX Controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&Controls);
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    EndCom();
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& Title)
{
    FTitle = Title;
}

void TApplication::SetIdentity(const TIdentity&)
{
    // Windows learns the program's name, version and icon from its resources.
}

void TApplication::SetDefaultFont(const TFont&)
{
    // Every form sets its own font; Windows has no program-wide one to set.
}

int TApplication::Run()
{
    if (FMainForm) {
        FMainForm->OnClose = [] { ::PostQuitMessage(0); };
        FMainForm->Show();
        ::SetForegroundWindow(AsHwnd(FMainForm->Handle()));
        MSG Message;
        while (::GetMessageW(&Message, nullptr, 0, 0) > 0)
            Dispatch(Message);
    }
    DestroyForms();
    return 0;
}

TRect TApplication::DesktopRect() const
{
    return {0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void TApplication::ShowErrorBox(const std::string& Text)
{
    // Owned by the window it speaks for, so that it stays above it and that
    // window waits for it and takes the activation back when it closes. With
    // no form to own it, task-modal: every window of the program waits.
    HWND Owner = ::GetActiveWindow();
    if (!Owner || !FormOf(Owner))
        Owner = FMainForm ? AsHwnd(FMainForm->Handle()) : nullptr;
    ::MessageBoxW(Owner, ShownMessage(Text, Owner).c_str(), Utf16(FTitle).c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

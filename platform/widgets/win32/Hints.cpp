#include "platform/widgets/win32/Hints.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/win32/FormWindow.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>

namespace {

// The tool that stands for Window in its form's hint window.
TOOLINFOW HintTool(HWND Window)
{
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof(Tool);
    Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Tool.hwnd = Window;
    Tool.uId = reinterpret_cast<UINT_PTR>(Window);
    return Tool;
}

// The hint window keeps its own copy of the text.
void AddHintTool(HWND Hints, HWND Window, const std::string& Text)
{
    // Hint windows break lines at "\r\n": a line break of either kind becomes one.
    std::wstring Lines = Utf16(Text);
    for (std::size_t At = Lines.find(L'\n'); At != std::wstring::npos; At = Lines.find(L'\n', At + 1))
        if (At == 0 || Lines[At - 1] != L'\r')
            Lines.insert(At++, 1, L'\r');
    TOOLINFOW Tool = HintTool(Window);
    Tool.lpszText = Lines.data();
    ::SendMessageW(Hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
}

TFormWindow* FormWindowOf(HWND Control)
{
    const HWND Root = ::GetAncestor(Control, GA_ROOT);
    return Root && FormOf(Root) ? OurRecord<TFormWindow>(Root) : nullptr;
}

} // namespace

void MakeHintWindow(HWND Form, TFormWindow& Data)
{
    // Owned by the form, and so destroyed with it.
    Data.Hints = MadeOrEnd(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Form, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr),
                      TOOLTIPS_CLASSW);
    // With a width, the hint breaks at its line breaks.
    ::SendMessageW(Data.Hints, TTM_SETMAXTIPWIDTH, 0, 600);
    for (const auto& [Window, Text] : Data.HintTexts)
        AddHintTool(Data.Hints, Window, Text);
}

void SetWindowHint(HWND Window, const std::string& Text)
{
    TFormWindow* Data = FormWindowOf(Window);
    if (!Data)
        return;
    RemoveWindowHint(Window);
    if (Text.empty())
        return;
    Data->HintTexts[Window] = Text;
    if (Data->Hints)
        AddHintTool(Data->Hints, Window, Text);
}

std::string WindowHint(HWND Window)
{
    const TFormWindow* Data = FormWindowOf(Window);
    if (!Data)
        return {};
    const auto Found = Data->HintTexts.find(Window);
    return Found == Data->HintTexts.end() ? std::string() : Found->second;
}

void RemoveWindowHint(HWND Window)
{
    TFormWindow* Data = FormWindowOf(Window);
    if (!Data)
        return;
    Data->HintTexts.erase(Window);
    if (Data->Hints) {
        TOOLINFOW Tool = HintTool(Window);
        ::SendMessageW(Data->Hints, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    }
}

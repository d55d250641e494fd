// The Win32 back end under Wine: what the canvas paints, the flat field's
// limit, the keys of the buttons, and the .exe's version information.
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/WebLabel.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"
#include "ui/AboutNESticle.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr TColor Face{212, 208, 200};
constexpr TColor Frame{160, 150, 131};
constexpr TColor Focused{143, 183, 207};
constexpr TColor White{255, 255, 255};

std::string Name(TColor Colour)
{
    return std::to_string(Colour.Red) + "," + std::to_string(Colour.Green) + "," + std::to_string(Colour.Blue);
}

// A 32-bit bitmap in memory, painted through the GDI canvas and read back.
class TBitmap {
public:
    TBitmap(int Width, int Height) : FWidth(Width), FDc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height; // top row first
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        FBitmap = ::CreateDIBSection(FDc, &Info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FOld = ::SelectObject(FDc, FBitmap);
    }
    ~TBitmap()
    {
        ::SelectObject(FDc, FOld);
        ::DeleteObject(FBitmap);
        ::DeleteDC(FDc);
    }
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    [[nodiscard]] HDC Dc() const { return FDc; }
    [[nodiscard]] TColor At(int X, int Y) const
    {
        ::GdiFlush();
        const std::uint32_t Pixel = FBits[Y * FWidth + X];
        return {static_cast<std::uint8_t>(Pixel >> 16), static_cast<std::uint8_t>(Pixel >> 8),
                static_cast<std::uint8_t>(Pixel)};
    }
    [[nodiscard]] bool Has(TColor Colour, int Width, int Height) const
    {
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                if (At(X, Y) == Colour)
                    return true;
        return false;
    }

private:
    int FWidth;
    HDC FDc;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    std::uint32_t* FBits = nullptr;
};

TEST(GdiCanvas, FlatButtonFacesAndFrame)
{
    const TFlatButtonColours Colours{Focused, {217, 214, 197}, Frame, Frame};
    for (const auto& [State, Expected] : std::vector<std::pair<TFlatButtonState, TColor>>{
             {TFlatButtonState::Idle, Face}, {TFlatButtonState::Focused, Focused},
             {TFlatButtonState::Down, {217, 214, 197}}, {TFlatButtonState::Disabled, Face}}) {
        SCOPED_TRACE(static_cast<int>(State));
        TBitmap Bitmap(105, 25);
        TGdiCanvas Canvas(Bitmap.Dc());
        PaintFlatButton(Canvas, {105, 25}, State, Colours, Face, "Load", {"Tahoma", 11, false});
        EXPECT_EQ(Name(Bitmap.At(3, 3)), Name(Expected));
        for (const auto& [X, Y] : std::vector<std::pair<int, int>>{{0, 0}, {104, 0}, {0, 24}, {104, 24}, {50, 24}})
            EXPECT_EQ(Name(Bitmap.At(X, Y)), Name(Frame)) << X << "," << Y;
        // Only a disabled caption is engraved: white highlight under grey text.
        EXPECT_EQ(Bitmap.Has(White, 105, 25), State == TFlatButtonState::Disabled);
    }
}

TEST(GdiCanvas, CloseBoxCrossMovesWhenPressed)
{
    for (const bool Down : {false, true}) {
        TBitmap Bitmap(16, 14);
        TGdiCanvas Canvas(Bitmap.Dc());
        PaintCloseBox(Canvas, {16, 14}, Down);
        const int Shift = Down ? 1 : 0;
        // The cross's top-left pixel, and the bevel's outer corner.
        EXPECT_EQ(Name(Bitmap.At(4 + Shift, 3 + Shift)), Name({0, 0, 0}));
        EXPECT_EQ(Name(Bitmap.At(15, 13)), Name(Down ? White : TColor{64, 64, 64}));
    }
}

TEST(GdiCanvas, FlatEditFrameIsOneLineAndTwoOfBackground)
{
    TBitmap Bitmap(50, 19);
    TGdiCanvas Canvas(Bitmap.Dc());
    PaintFlatEditFrame(Canvas, {50, 19}, true, {Face, White, Frame});
    EXPECT_EQ(Name(Bitmap.At(0, 0)), Name(Frame));
    EXPECT_EQ(Name(Bitmap.At(49, 18)), Name(Frame));
    EXPECT_EQ(Name(Bitmap.At(1, 1)), Name(White));
    EXPECT_EQ(Name(Bitmap.At(2, 9)), Name(White));
}

// A form of the main window's size with a gradient title bar, a flat field,
// a flat button and a push button.
class TSampleForm : public TForm {
public:
    TSampleForm() : TForm("Sample", {317, 132}, TPosition::DesktopCenter)
    {
        SetFont({"Tahoma", 11, false});
        Add<TRxGradientCaption>();
        Field = Add<TFlatEdit>();
        Field->SetBounds({40, 8, 50, 17});
        Field->SetMaxLength(2);
        Flat = Add<TFlatButton>("Load");
        Flat->SetBounds({208, 40, 105, 25});
        Push = Add<TButton>("OK");
        Push->SetBounds({32, 80, 153, 33});
    }

    TFlatEdit* Field;
    TFlatButton* Flat;
    TButton* Push;
};

class Win32Form : public ::testing::Test {
protected:
    void SetUp() override { Form = std::make_unique<TSampleForm>(); }
    void TearDown() override { Form.reset(); }

    static HWND Hwnd(const TControl* Control) { return AsHwnd(Control->Handle()); }

    std::unique_ptr<TSampleForm> Form;
};

TEST_F(Win32Form, TitleBarIsTheGradientWhileActiveAndPlainWhileNot)
{
    const TSize Size = Form->Size();
    for (const bool Active : {true, false}) {
        TBitmap Bitmap(Size.Width, Size.Height);
        TGdiCanvas Canvas(Bitmap.Dc());
        Form->PaintFrame(Canvas, Active);
        const int Width = TRxGradientCaption::GradientWidth(317);
        for (int X = 0; X < Width; X += 7)
            EXPECT_EQ(Name(Bitmap.At(3 + X, 4)),
                      Name(Active ? GradientColourAt(X, Width, 128, {255, 0, 0}, GradientEndColour())
                                  : TColor{128, 128, 128}))
                << X;
    }
}

TEST_F(Win32Form, FlatEditIsAsHighAsItsFontAsks)
{
    EXPECT_EQ(Form->Field->BoundsRect(), (TRect{40, 8, 50, FlatEditHeight(TextCellHeight({"Tahoma", 11, false}))}));
}

// Runs the thread's messages until Done says so, for at most two seconds.
bool PumpUntil(const std::function<bool()>& Done)
{
    for (const DWORD Start = ::GetTickCount(); ::GetTickCount() - Start < 2000;) {
        MSG Message;
        while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
            Dispatch(Message);
        if (Done())
            return true;
        ::Sleep(10);
    }
    return Done();
}

TEST_F(Win32Form, FlatEditLightsWithThePointerAnywhereOnItAfterAButtonClick)
{
    ::SetCursorPos(0, 0);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    // A click on a flat button gives it the focus, and its focused face on
    // the screen; the field then lights for the pointer alone.
    const HWND Flat = Hwnd(Form->Flat);
    ::SendMessageW(Flat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(Flat, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(Form->Flat->Focused());
    const auto FaceOnScreen = [Flat] {
        const HDC Dc = ::GetDC(Flat);
        const COLORREF Pixel = ::GetPixel(Dc, 3, 3);
        ::ReleaseDC(Flat, Dc);
        return TColor{GetRValue(Pixel), GetGValue(Pixel), GetBValue(Pixel)};
    };
    EXPECT_TRUE(PumpUntil([&] { return FaceOnScreen() == Form->Flat->Colours().Focused; }))
        << "the focused flat button's face is " << Name(FaceOnScreen());
    ASSERT_TRUE(PumpUntil([&] { return !Form->Field->Lit(); }));
    RECT Field;
    ::GetWindowRect(Hwnd(Form->Field), &Field);
    // On the outer line of its frame, then beside it, then inside.
    ::SetCursorPos(Field.left + 1, Field.top + 1);
    EXPECT_TRUE(PumpUntil([&] { return Form->Field->Lit(); })) << "the pointer on the frame";
    ::SetCursorPos(Field.left - 20, Field.top + 1);
    EXPECT_TRUE(PumpUntil([&] { return !Form->Field->Lit(); })) << "the pointer beside the field";
    ::SetCursorPos(Field.left + 10, Field.top + 8);
    EXPECT_TRUE(PumpUntil([&] { return Form->Field->Lit(); })) << "the pointer inside";
    ::SetCursorPos(0, 0);
}

// The entries of the menu that the form's window opens while Open runs.
std::vector<std::wstring> MenuEntries(HWND Window, const std::function<void()>& Open)
{
    static std::vector<std::wstring>* Entries = nullptr;
    std::vector<std::wstring> Found;
    Entries = &Found;
    const auto Watch = [](HWND Hwnd, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR) -> LRESULT {
        if (Message == WM_INITMENUPOPUP) {
            const auto Menu = reinterpret_cast<HMENU>(WParam);
            for (int Item = 0; Item < ::GetMenuItemCount(Menu); ++Item) {
                wchar_t Text[64] = {};
                if (::GetMenuStringW(Menu, static_cast<UINT>(Item), Text, 64, MF_BYPOSITION) > 0)
                    Entries->push_back(Text);
            }
            ::PostMessageW(Hwnd, WM_CANCELMODE, 0, 0);
        }
        return ::DefSubclassProc(Hwnd, Message, WParam, LParam);
    };
    ::SetWindowSubclass(Window, Watch, 1, 0);
    Open();
    ::RemoveWindowSubclass(Window, Watch, 1);
    return Found;
}

// A window of fixed size without minimise or maximise box: Move and Close,
// from the keyboard and from a right-click on the title bar.
TEST_F(Win32Form, SystemMenuOffersMoveAndClose)
{
    Form->Show();
    const HWND Window = AsHwnd(Form->Handle());
    const std::vector<std::wstring> Expected{L"&Move", L"&Close\tAlt+F4"};
    EXPECT_EQ(MenuEntries(Window, [&] { ::SendMessageW(Window, WM_SYSCOMMAND, SC_KEYMENU, L' '); }), Expected);
    RECT Bar;
    ::GetWindowRect(Window, &Bar);
    EXPECT_EQ(MenuEntries(Window,
                          [&] {
                              ::SendMessageW(Window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window),
                                             MAKELPARAM(Bar.left + 150, Bar.top + 10));
                          }),
              Expected);
    // The bar moves the window; its icon does not.
    EXPECT_EQ(::SendMessageW(Window, WM_NCHITTEST, 0, MAKELPARAM(Bar.left + 150, Bar.top + 10)), HTCAPTION);
    EXPECT_EQ(::SendMessageW(Window, WM_NCHITTEST, 0, MAKELPARAM(Bar.left + 10, Bar.top + 10)), HTCLIENT);
}

// A click on the close box (pressed and released on it) closes the form; a
// press released beside it does not.
TEST_F(Win32Form, CloseBoxClickClosesTheForm)
{
    int Closed = 0;
    Form->OnClose = [&] { ++Closed; };
    Form->Show();
    const HWND Box = ::FindWindowExW(AsHwnd(Form->Handle()), nullptr, WindowClasses::CloseBox, nullptr);
    ASSERT_TRUE(Box);
    ::SendMessageW(Box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 7));
    ::SendMessageW(Box, WM_LBUTTONUP, 0, MAKELPARAM(40, 7));
    MSG Message;
    while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
        Dispatch(Message);
    EXPECT_EQ(Closed, 0);
    EXPECT_TRUE(Form->Visible());
    ::SendMessageW(Box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 7));
    ::SendMessageW(Box, WM_LBUTTONUP, 0, MAKELPARAM(8, 7));
    EXPECT_TRUE(PumpUntil([&] { return Closed == 1; }));
    EXPECT_FALSE(Form->Visible());
}

// Placed when first shown only: later showings keep where the user left it.
TEST_F(Win32Form, PlacedAtTheFirstShowingOnly)
{
    Form->Show();
    const TRect First = Form->BoundsRect();
    Form->SetPosition({First.Left + 37, First.Top + 21});
    Form->Hide();
    Form->Show();
    EXPECT_EQ(Form->BoundsRect().TopLeft(), (TPoint{First.Left + 37, First.Top + 21}));
}

// The error box: owned by the window it speaks for, with the stop icon.
TEST_F(Win32Form, ErrorBoxIsOwnedByTheActiveFormAndShowsTheStopIcon)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    static HWND Owner = nullptr;
    static HICON Icon = nullptr;
    static HHOOK Hook = nullptr;
    Owner = nullptr;
    Icon = nullptr;
    Hook = ::SetWindowsHookExW(
        WH_CBT,
        [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Code == HCBT_ACTIVATE) {
                const auto Box = reinterpret_cast<HWND>(WParam);
                wchar_t Class[16] = {};
                ::GetClassNameW(Box, Class, 16);
                if (std::wstring(Class) == L"#32770") {
                    Owner = ::GetWindow(Box, GW_OWNER);
                    for (HWND Child = ::GetWindow(Box, GW_CHILD); Child; Child = ::GetWindow(Child, GW_HWNDNEXT))
                        if (const auto Shown = reinterpret_cast<HICON>(::SendMessageW(Child, STM_GETICON, 0, 0)))
                            Icon = Shown;
                    ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
                }
            }
            return ::CallNextHookEx(Hook, Code, WParam, LParam);
        },
        nullptr, ::GetCurrentThreadId());
    const auto Previous = Application->OnException;
    Application->OnException = nullptr;
    Application->HandleException(std::runtime_error("Cannot open file Z:\\nowhere.st0"));
    Application->OnException = Previous;
    ::UnhookWindowsHookEx(Hook);
    EXPECT_EQ(Owner, AsHwnd(Form->Handle()));
    EXPECT_EQ(Icon, ::LoadIconW(nullptr, IDI_HAND));
}

// A failure in a handler that Windows called (here a flat button's click,
// run straight from its window procedure) reaches the error display; it
// never crosses back into Windows' frames.
TEST_F(Win32Form, FailureInAWindowProcedureReachesTheErrorDisplay)
{
    std::string Shown;
    const auto Previous = Application->OnException;
    Application->OnException = [&](const std::exception& Error) { Shown = Error.what(); };
    Form->Flat->OnClick = [] { throw std::runtime_error("Stream write error"); };
    const HWND Flat = Hwnd(Form->Flat);
    ::SendMessageW(Flat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(Flat, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Application->OnException = Previous;
    EXPECT_EQ(Shown, "Stream write error");
}

// Clipboard text, as another program would leave it.
void SetClipboard(const std::wstring& Text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const HGLOBAL Memory = ::GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(Memory), Text.c_str(), (Text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(Memory);
    ::SetClipboardData(CF_UNICODETEXT, Memory);
    ::CloseClipboard();
}

TEST_F(Win32Form, FlatEditTakesTwoCharactersFromTheUser)
{
    const std::wstring Smiley = L"\xD83D\xDE00";
    struct TCase {
        const char* Name;
        std::string Set;
        int From, To;       // the selection before the user acts
        std::wstring Typed;  // characters typed, or
        std::wstring Pasted; // a paste, or
        bool Backspace;      // one Backspace
        std::string Result;
    };
    const std::vector<TCase> Table{
        {"a third typed character is refused", "", 0, 0, L"123", L"", false, "12"},
        {"a digit of 255 replaced is refused", "255", 1, 2, L"9", L"", false, "255"},
        {"backspace on 255", "255", 3, 3, L"", L"", true, "25"},
        {"typing over a whole selection", "255", 0, 3, L"7", L"", false, "7"},
        {"a paste is cut to fit", "1", 1, 1, L"", L"345", false, "13"},
        {"a paste keeps its first line", "", 0, 0, L"", L"1\r\n2", false, "1"},
        {"a paste keeps whole characters", "", 0, 0, L"", L"1" + Smiley + L"2", false, "1\xF0\x9F\x98\x80"},
        {"a typed character in two halves goes in whole", "1", 1, 1, Smiley, L"", false, "1\xF0\x9F\x98\x80"},
    };
    const HWND Field = Hwnd(Form->Field);
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        Form->Field->SetText(Case.Set);
        ASSERT_EQ(Form->Field->Text(), Case.Set);
        ::SendMessageW(Field, EM_SETSEL, Case.From, Case.To);
        for (const wchar_t Character : Case.Typed)
            ::SendMessageW(Field, WM_CHAR, Character, 1);
        if (!Case.Pasted.empty()) {
            SetClipboard(Case.Pasted);
            ::SendMessageW(Field, WM_PASTE, 0, 0);
        }
        if (Case.Backspace)
            ::SendMessageW(Field, WM_CHAR, VK_BACK, 1);
        EXPECT_EQ(Form->Field->Text(), Case.Result);
    }
}

TEST_F(Win32Form, FlatButtonFiresOnReleaseOfSpaceOrTheLeftButtonOnly)
{
    int Clicks = 0;
    Form->Flat->OnClick = [&] { ++Clicks; };
    const HWND Button = Hwnd(Form->Flat);
    ::SendMessageW(Button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Form->Flat->State(), TFlatButtonState::Down);
    ::SendMessageW(Button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(Clicks, 1);
    for (const WPARAM Key : {VK_RETURN, VK_ESCAPE}) {
        ::SendMessageW(Button, WM_KEYDOWN, Key, 0);
        ::SendMessageW(Button, WM_KEYUP, Key, 0);
    }
    EXPECT_EQ(Clicks, 1);
    // Enter and Escape come to the button, not to the window, to do nothing.
    MSG Enter{Button, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_NE(::SendMessageW(Button, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&Enter)) & DLGC_WANTMESSAGE,
              0);

    ::SendMessageW(Button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 12));
    EXPECT_EQ(Clicks, 1);
    ::SendMessageW(Button, WM_LBUTTONUP, 0, MAKELPARAM(50, 12));
    EXPECT_EQ(Clicks, 2);
    // Released elsewhere: no click.
    ::SendMessageW(Button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 12));
    ::SendMessageW(Button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 90));
    ::SendMessageW(Button, WM_LBUTTONUP, 0, MAKELPARAM(200, 90));
    EXPECT_EQ(Clicks, 2);
    // No tab stop.
    EXPECT_EQ(::GetWindowLongW(Button, GWL_STYLE) & WS_TABSTOP, 0);
}

// Window-wide keys: bound through the form, found by the message loop.
class TKeyedForm : public TSampleForm {
public:
    TKeyedForm()
    {
        OnShortCut({'O', 0, true}, Flat, &TKeyedForm::Count);
        OnShortCut({0, 1, false}, Push, &TKeyedForm::Count);
    }
    void Count(TObject* Sender) { Pressed.push_back(Sender); }
    std::vector<TObject*> Pressed;
};

void PressKey(HWND Window, WPARAM Key, bool Ctrl)
{
    BYTE Keys[256] = {};
    ::GetKeyboardState(Keys);
    Keys[VK_CONTROL] = Ctrl ? 0x80 : 0;
    ::SetKeyboardState(Keys);
    MSG Message{Window, WM_KEYDOWN, Key, 1, 0, {}};
    Dispatch(Message);
    Keys[VK_CONTROL] = 0;
    ::SetKeyboardState(Keys);
}

TEST(Win32Keys, ShortCutsWorkFromAnyControlAndOnlyWhileTheirControlIsEnabled)
{
    TKeyedForm Form;
    const HWND Field = AsHwnd(Form.Field->Handle());
    struct TCase {
        const char* Name;
        WPARAM Key;
        bool Ctrl;
        bool FlatEnabled;
        std::vector<TObject*> Pressed;
    };
    const std::vector<TCase> Table{
        {"Ctrl+O", 'O', true, true, {Form.Flat}},
        {"O alone is typing", 'O', false, true, {}},
        {"Ctrl+O while its button is disabled", 'O', true, false, {}},
        {"F1", VK_F1, false, true, {Form.Push}},
        {"Ctrl+S is bound to nothing here", 'S', true, true, {}},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        Form.Pressed.clear();
        Form.Flat->SetEnabled(Case.FlatEnabled);
        PressKey(Field, Case.Key, Case.Ctrl);
        EXPECT_EQ(Form.Pressed, Case.Pressed);
    }
}

TEST_F(Win32Form, PushButtonTakesEnterWhileFocused)
{
    int Clicks = 0;
    Form->Push->OnClick = [&] { ++Clicks; };
    const HWND Button = Hwnd(Form->Push);
    ::SendMessageW(Button, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Clicks, 1);
    ::SendMessageW(Button, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Clicks, 1);
}

// What a screen reader reads of a window: its client's accessible object.
struct TRead {
    LONG Role = 0;
    std::wstring Name, Value, Action;
};

TRead ReadAccessible(HWND Window, bool DoAction = false)
{
    TRead Read;
    IAccessible* Object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(Window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&Object))))
        return Read;
    VARIANT Self;
    ::VariantInit(&Self);
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    VARIANT Role;
    ::VariantInit(&Role);
    if (SUCCEEDED(Object->get_accRole(Self, &Role)) && Role.vt == VT_I4)
        Read.Role = Role.lVal;
    const auto Take = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*Get)(VARIANT, BSTR*)) {
        BSTR Text = nullptr;
        const HRESULT Result = (Object->*Get)(Self, &Text);
        std::wstring Taken = SUCCEEDED(Result) && Text ? std::wstring(Text) : std::wstring();
        ::SysFreeString(Text);
        return Taken;
    };
    Read.Name = Take(&IAccessible::get_accName);
    Read.Value = Take(&IAccessible::get_accValue);
    Read.Action = Take(&IAccessible::get_accDefaultAction);
    if (DoAction)
        Object->accDoDefaultAction(Self);
    Object->Release();
    return Read;
}

class TDialogForm : public TForm {
public:
    TDialogForm() : TForm("About", {205, 231}, TPosition::MainFormCenter, TKind::Dialog)
    {
        Link = Add<TWebLabel>("Visit", "https://quorvel-zaradu.example.org/");
        Link->SetBounds({8, 160, 184, 26});
    }
    TWebLabel* Link;
};

TEST_F(Win32Form, ScreenReadersReadRolesNamesAndActions)
{
    Form->Field->SetAccessibleName("Lives");
    Form->Field->SetText("3");
    const TRead Field = ReadAccessible(Hwnd(Form->Field));
    EXPECT_EQ(Field.Role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(Field.Name, L"Lives");

    int Clicks = 0;
    Form->Flat->OnClick = [&] { ++Clicks; };
    const TRead Button = ReadAccessible(Hwnd(Form->Flat), true);
    EXPECT_EQ(Button.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Button.Name, L"Load");
    EXPECT_EQ(Button.Action, L"Press");
    EXPECT_EQ(Clicks, 1);

    const HWND CloseBox = ::FindWindowExW(AsHwnd(Form->Handle()), nullptr, WindowClasses::CloseBox, nullptr);
    const TRead Close = ReadAccessible(CloseBox);
    EXPECT_EQ(Close.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Close.Name, L"Close window");

    TDialogForm Dialog;
    EXPECT_EQ(ReadAccessible(AsHwnd(Dialog.Handle())).Role, ROLE_SYSTEM_DIALOG);
    EXPECT_NE(ReadAccessible(AsHwnd(Form->Handle())).Role, ROLE_SYSTEM_DIALOG);
    const TRead Link = ReadAccessible(AsHwnd(Dialog.Link->Handle()));
    EXPECT_EQ(Link.Role, ROLE_SYSTEM_LINK);
    EXPECT_EQ(Link.Name, L"Visit");
    EXPECT_EQ(Link.Value, L"https://quorvel-zaradu.example.org/");
    EXPECT_FALSE(Link.Action.empty());
    // A tab stop: the keyboard reaches it.
    EXPECT_NE(::GetWindowLongW(AsHwnd(Dialog.Link->Handle()), GWL_STYLE) & WS_TABSTOP, 0);
}

// The version information as Windows' file properties read it.
std::wstring VersionValue(const std::vector<char>& Block, const wchar_t* Path)
{
    wchar_t* Value = nullptr;
    UINT Length = 0;
    if (!::VerQueryValueW(Block.data(), Path, reinterpret_cast<void**>(&Value), &Length) || !Value)
        return L"<none>";
    return std::wstring(Value, Length > 0 ? Length - 1 : 0);
}

// The room a text takes in a window's device pixels, drawn as the canvas
// draws it: the scaled font, breaking at line breaks and, if asked, words.
SIZE DrawnExtent(const std::string& Text, const TFont& Font, TDpiScale Scale, int Width, bool WordWrap)
{
    const HDC Dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ Old = ::SelectObject(Dc, FontHandle(DeviceFont(Font, Scale)));
    const std::wstring Wide = Utf16(Text);
    RECT Area{0, 0, Width, 0};
    ::DrawTextW(Dc, Wide.c_str(), static_cast<int>(Wide.size()), &Area,
                DT_CALCRECT | DT_NOPREFIX | (WordWrap ? DT_WORDBREAK : 0));
    ::SelectObject(Dc, Old);
    ::DeleteDC(Dc);
    return {Area.right, Area.bottom};
}

SIZE ClientSize(const TControl* Control)
{
    RECT Area;
    ::GetClientRect(AsHwnd(Control->Handle()), &Area);
    return {Area.right, Area.bottom};
}

// Moved to a monitor of other dots per inch, the About window takes the
// place Windows suggests, scales every size, and every line of its texts
// stays whole in its scaled font.
TEST(Win32Scaling, AboutWindowScalesWithItsMonitorAndKeepsItsTextsWhole)
{
    TfrmAboutNESticle About;
    const HWND Window = AsHwnd(About.Handle());
    for (const int Dpi : {144, 192, 120, 96}) {
        SCOPED_TRACE(Dpi);
        const TDpiScale Scale{Dpi};
        const TSize Outer = Scale.Px(About.Size());
        RECT Suggested{40, 30, 40 + Outer.Width, 30 + Outer.Height};
        ::SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
        EXPECT_EQ(About.BoundsRect(), (TRect{40, 30, Outer.Width, Outer.Height}));
        EXPECT_EQ(About.Button1->BoundsRect(), (TRect{32, 192, 153, 33}));
        const SIZE Button = ClientSize(About.Button1);
        // Its edges where the form's layout puts them: 3 pixels of frame, then 32.
        EXPECT_EQ(Button.cx, Scale.Px(3 + 32 + 153) - Scale.Px(3 + 32));

        const SIZE Lines = ClientSize(About.Label1);
        const SIZE LinesTake = DrawnExtent(About.Label1->Caption(), About.Label1->Font(), Scale, Lines.cx, false);
        EXPECT_LE(LinesTake.cx, Lines.cx);
        EXPECT_LE(LinesTake.cy, Lines.cy);
        const SIZE Link = ClientSize(About.WebLabel1);
        const SIZE LinkTakes = DrawnExtent(About.WebLabel1->Caption(), About.WebLabel1->Font(), Scale, Link.cx, true);
        EXPECT_LE(LinkTakes.cy, Link.cy) << "the link's text breaks into more lines than it has room for";
    }
}

TEST(VersionInformation, ReadBackThroughTheWindowsApi)
{
    // The test command names the .exe it built.
    const char* Program = std::getenv("QZ_PROGRAM");
    ASSERT_NE(Program, nullptr) << "QZ_PROGRAM names no program";
    const std::wstring Path = Utf16(Program);
    DWORD Ignored = 0;
    const DWORD Size = ::GetFileVersionInfoSizeW(Path.c_str(), &Ignored);
    ASSERT_GT(Size, 0u);
    std::vector<char> Block(Size);
    ASSERT_TRUE(::GetFileVersionInfoW(Path.c_str(), 0, Size, Block.data()));

    VS_FIXEDFILEINFO* Fixed = nullptr;
    UINT Length = 0;
    ASSERT_TRUE(::VerQueryValueW(Block.data(), L"\\", reinterpret_cast<void**>(&Fixed), &Length));
    EXPECT_EQ(Fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(Fixed->dwFileVersionLS, 0x00000000u);
    EXPECT_EQ(Fixed->dwProductVersionMS, 0x00010000u);

    WORD* Translation = nullptr;
    ASSERT_TRUE(::VerQueryValueW(Block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&Translation),
                                 &Length));
    EXPECT_EQ(Translation[0], 0x0809); // English (United Kingdom)
    EXPECT_EQ(Translation[1], 1200);   // Unicode
    const std::wstring Strings = L"\\StringFileInfo\\080904B0\\";
    EXPECT_EQ(VersionValue(Block, (Strings + L"ProductName").c_str()), L"Quorvel Zaradu");
    EXPECT_EQ(VersionValue(Block, (Strings + L"CompanyName").c_str()), L"the Quorvel Zaradu team");
    EXPECT_EQ(VersionValue(Block, (Strings + L"FileVersion").c_str()), L"1.0.0.0");
    EXPECT_EQ(VersionValue(Block, (Strings + L"FileDescription").c_str()), L"");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TApplication Program("qz_win32_tests");
    return RUN_ALL_TESTS();
}

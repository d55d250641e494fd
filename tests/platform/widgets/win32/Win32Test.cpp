// The Win32 back end under Wine: what the canvas paints, the flat field's
// limit, the keys of the buttons, and the .exe's version information.
#include "platform/core/ExclusiveFile.h"
#include "platform/core/Utf16.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/WebLabel.h"
#include "platform/widgets/common/FormBackEnd.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/CloseBox.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/Win32.h"
#include "support/ColourNames.h"
#include "support/FirstDifference.h"
#include "ui/AboutNESticle.h"
#include "ui/Quorvel.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {


// A 32-bit bitmap in memory, painted through the GDI canvas and read back.
class TBitmap {
public:
    TBitmap(int Width, int Height)
        : FWidth(Width)
        , FBitmap(MakeSection(Width, Height, FBits))
        , FSelected(FDc.Get(), FBitmap.Get())
    {
    }

    [[nodiscard]] HDC Dc() const { return FDc.Get(); }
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
    static HBITMAP MakeSection(int Width, int Height, std::uint32_t*& Bits)
    {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height; // top row first
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        return ::CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, reinterpret_cast<void**>(&Bits), nullptr, 0);
    }

    int FWidth;
    std::uint32_t* FBits = nullptr;
    TMemoryDc FDc;
    TGdiObject<HBITMAP> FBitmap;
    TSelected FSelected;
};

TEST(GdiCanvas, FlatButtonFacesAndFrame)
{
    const TFlatButtonColours Colours{Focused, {217, 214, 197}, Frame, Frame};
    for (const auto& [State, Expected] : std::vector<std::pair<TFlatButtonState, TColor>>{
             {TFlatButtonState::Idle, Face}, {TFlatButtonState::Lit, Focused},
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

// Above 96 dots per inch the canvas breaks lines itself: a line exactly as
// wide as its room stays whole.
TEST(GdiCanvas, AWrappedLineThatJustFitsStaysWhole)
{
    const TDpiScale Scale{192};
    const TFont Font{"Tahoma", 11, false};
    TBitmap Bitmap(400, 120);
    // A text whose width in device pixels is even, so that a room of whole
    // layout pixels holds it exactly.
    std::wstring Text;
    SIZE Extent{};
    {
        const TSelected UseFont(Bitmap.Dc(), FontHandle(DeviceFont(Font, Scale)));
        for (const wchar_t* Candidate : {L"ab cd", L"abc de", L"ab cde", L"abcd ef", L"a bc", L"ab c"}) {
            ::GetTextExtentPoint32W(Bitmap.Dc(), Candidate, static_cast<int>(std::wcslen(Candidate)), &Extent);
            if (Extent.cx % 2 == 0) {
                Text = Candidate;
                break;
            }
        }
    }
    ASSERT_FALSE(Text.empty()) << "no sample of an even width";
    TGdiCanvas Canvas(Bitmap.Dc(), TLayout{Scale, {}, {200, 60}});
    Canvas.FillRect({0, 0, 200, 60}, White);
    TTextFormat Format;
    Format.WordWrap = true;
    Canvas.Text({0, 0, Extent.cx / 2, 60}, Utf8(Text), Font, {0, 0, 0}, Format);
    // One line: ink in the first line's cell and none below it.
    const int Pitch = Scale.Px(TextCellHeight({DeviceFont(Font, Scale).Font.Name, Font.Height, Font.Bold}));
    const auto InkIn = [&](int Top, int Bottom) {
        int Ink = 0;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = 0; X < 400; ++X)
                Ink += Bitmap.At(X, Y).Red < 128;
        return Ink;
    };
    EXPECT_GT(InkIn(0, Pitch), 0) << "nothing drawn";
    EXPECT_EQ(InkIn(Pitch, 120), 0) << "the line broke";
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
    [[nodiscard]] HWND CloseBox() const
    {
        return ::FindWindowExW(AsHwnd(Form->Handle()), nullptr, CloseBoxClassName, nullptr);
    }

    std::unique_ptr<TSampleForm> Form;
};

TEST_F(Win32Form, TitleBarIsTheGradientWhileActiveAndPlainWhileNot)
{
    const TSize Size = Form->Size();
    for (const bool Active : {true, false}) {
        TBitmap Bitmap(Size.Width, Size.Height);
        TGdiCanvas Canvas(Bitmap.Dc());
        TFormBackEnd::PaintFrame(*Form, Canvas, Active);
        const int Width = TRxGradientCaption::GradientWidth(317);
        for (int X = 0; X < Width; X += 7)
            EXPECT_EQ(Name(Bitmap.At(3 + X, 4)),
                      Name(Active ? GradientColourAt(X, Width, 128, {255, 0, 0}, GradientEndColour())
                                  : TColor{128, 128, 128}))
                << X;
    }
}

// Where the focus goes when the form comes up with none: the active
// control, or else the first enabled control Tab stops at (the flat button
// is none), and nowhere when no control can take it.
TEST_F(Win32Form, FirstFocusIsTheActiveControlOrTheFirstEnabledTabStop)
{
    EXPECT_EQ(Form->FirstFocus(), Form->Field);
    Form->Field->SetEnabled(false);
    EXPECT_EQ(Form->FirstFocus(), Form->Push);
    Form->SetActiveControl(Form->Flat);
    EXPECT_EQ(Form->FirstFocus(), Form->Flat);
    Form->Flat->SetEnabled(false);
    EXPECT_EQ(Form->FirstFocus(), Form->Push);
    Form->Push->SetEnabled(false);
    EXPECT_EQ(Form->FirstFocus(), nullptr);
}

TEST_F(Win32Form, FlatEditIsAsHighAsItsFontAsks)
{
    EXPECT_EQ(Form->Field->BoundsRect(), (TRect{40, 8, 50, FlatEditHeight(TextCellHeight({"Tahoma", 11, false}))}));
}

// Runs the thread's messages until Done says so, for at most Limit milliseconds.
bool PumpUntil(const std::function<bool()>& Done, DWORD Limit = 2000)
{
    for (const DWORD Start = ::GetTickCount(); ::GetTickCount() - Start < Limit;) {
        MSG Message;
        while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
            Dispatch(Message);
        if (Done())
            return true;
        ::Sleep(10);
    }
    return Done();
}

// A form activated again gives the focus back to the control that had it, so
// that typing goes on where the user left it.
TEST_F(Win32Form, ActivatedAgainTheFormGivesTheFocusBackToItsControl)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    Form->Field->SetFocus();
    ASSERT_TRUE(Form->Field->Focused());
    const HWND Other = ::CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                         100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Other, nullptr);
    ::SetForegroundWindow(Other);
    ASSERT_TRUE(PumpUntil([&] { return !Form->Active(); }));
    ::SetForegroundWindow(AsHwnd(Form->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Form->Field->Focused()) << "the focus went to " << ::GetFocus();
    ::DestroyWindow(Other);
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
        const COLORREF Pixel = ::GetPixel(TWindowDc(Flat).Get(), 3, 3);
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

// On the screen, an idle field is the window's face in its frame's inner
// band and behind its text, and white there while the pointer is over it.
TEST_F(Win32Form, FlatEditIsTheFaceWhenIdleAndWhiteWhenLit)
{
    ::SetCursorPos(0, 0);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    ::SetFocus(nullptr);
    const HWND Field = Hwnd(Form->Field);
    RECT Outer;
    ::GetWindowRect(Field, &Outer);
    const int Width = Outer.right - Outer.left, Height = Outer.bottom - Outer.top;
    // In the frame's band of background, and in the text's room, right of any text.
    const auto Seen = [&] {
        const TWindowDc Dc(Field), Whole(Field, true);
        const COLORREF Band = ::GetPixel(Whole.Get(), 2, Height / 2);
        POINT Inside{Outer.left + Width - 6, Outer.top + Height / 2};
        ::ScreenToClient(Field, &Inside);
        const COLORREF Text = ::GetPixel(Dc.Get(), Inside.x, Inside.y);
        return std::pair{TColor{GetRValue(Band), GetGValue(Band), GetBValue(Band)},
                         TColor{GetRValue(Text), GetGValue(Text), GetBValue(Text)}};
    };
    const TColor Face{212, 208, 200}, White{255, 255, 255};
    EXPECT_TRUE(PumpUntil([&] { return Seen() == std::pair{Face, Face}; }))
        << "idle: " << Name(Seen().first) << " and " << Name(Seen().second);
    ::SetCursorPos(Outer.left + Width / 2, Outer.top + Height / 2);
    EXPECT_TRUE(PumpUntil([&] { return Seen() == std::pair{White, White}; }))
        << "under the pointer: " << Name(Seen().first) << " and " << Name(Seen().second);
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

// ---- The window menu, as the user reaches it --------------------------------

// A key as the keyboard sends it, pressed or released.
INPUT KeyInput(WORD Key, bool Up)
{
    INPUT Input = {};
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = Key;
    Input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
    return Input;
}

// Presses the keys in turn and lets them go in the reverse order: {VK_MENU,
// VK_SPACE} is Alt+Space.
void PressKeys(std::initializer_list<WORD> Keys)
{
    std::vector<INPUT> Inputs;
    for (const WORD Key : Keys)
        Inputs.push_back(KeyInput(Key, false));
    for (auto Key = std::rbegin(Keys); Key != std::rend(Keys); ++Key)
        Inputs.push_back(KeyInput(*Key, true));
    ::SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
}

// The left button pressed or released at the pointer, as the mouse sends it,
// in the order given.
void MouseButtons(std::initializer_list<DWORD> Events)
{
    std::vector<INPUT> Inputs;
    for (const DWORD Event : Events) {
        INPUT Input = {};
        Input.type = INPUT_MOUSE;
        Input.mi.dwFlags = Event;
        Inputs.push_back(Input);
    }
    ::SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
}

// What a form's window goes through while the user acts on it: the menus it
// opens, each answered with the key Answer, and the system's move loop,
// which Escape then ends.
class TMenuWatch {
public:
    TMenuWatch(HWND Window, WORD Answer) : FWindow(Window), FAnswer(Answer)
    {
        ::SetWindowSubclass(FWindow, &TMenuWatch::Watch, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~TMenuWatch() { ::RemoveWindowSubclass(FWindow, &TMenuWatch::Watch, 1); }
    TMenuWatch(const TMenuWatch&) = delete;
    TMenuWatch& operator=(const TMenuWatch&) = delete;

    std::vector<std::wstring> Menus; // the first entry of each menu opened
    bool Moved = false;

private:
    static LRESULT CALLBACK Watch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR Data)
    {
        auto& Self = *reinterpret_cast<TMenuWatch*>(Data);
        if (Message == WM_INITMENUPOPUP) {
            wchar_t Text[64] = {};
            ::GetMenuStringW(reinterpret_cast<HMENU>(WParam), 0, Text, 64, MF_BYPOSITION);
            Self.Menus.push_back(Text);
            PressKeys({Self.FAnswer});
        } else if (Message == WM_ENTERSIZEMOVE) {
            Self.Moved = true;
            PressKeys({VK_ESCAPE});
        }
        return ::DefSubclassProc(Window, Message, WParam, LParam);
    }

    HWND FWindow;
    WORD FAnswer;
};

// The window menu from Alt+Space and from a click on the bar's icon: Move
// enters the system's move loop, Close closes. Alt alone, or with a letter
// that names nothing, opens no menu and leaves the typing where it was.
TEST_F(Win32Form, WindowMenuFromTheKeyboardAndTheIconMovesAndCloses)
{
    int Closed = 0;
    Form->OnClose = [&] { ++Closed; };
    ::SetCursorPos(0, 0);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    const HWND Window = AsHwnd(Form->Handle());
    const std::vector<std::wstring> OurMenu{L"&Move"};
    {
        SCOPED_TRACE("Alt+Space, then M");
        TMenuWatch Watch(Window, 'M');
        PressKeys({VK_MENU, VK_SPACE});
        EXPECT_TRUE(PumpUntil([&] { return Watch.Moved; })) << "no move loop";
        EXPECT_EQ(Watch.Menus, OurMenu);
    }
    {
        SCOPED_TRACE("Alt alone, then Alt+Q, then typing");
        Form->Field->SetFocus();
        TMenuWatch Watch(Window, VK_ESCAPE);
        PressKeys({VK_MENU});
        PressKeys({VK_MENU, 'Q'});
        PressKeys({'7'});
        EXPECT_TRUE(PumpUntil([&] { return Form->Field->Text() == "7"; })) << "the field holds " << Form->Field->Text();
        EXPECT_TRUE(Watch.Menus.empty());
        EXPECT_FALSE(Watch.Moved);
    }
    {
        SCOPED_TRACE("a click on the icon, then C");
        const TRect Icon = CaptionIconRect(Form->Size());
        POINT At{Icon.Left + Icon.Width / 2, Icon.Top + Icon.Height / 2};
        ::ClientToScreen(Window, &At);
        ::SetCursorPos(At.x, At.y);
        TMenuWatch Watch(Window, 'C');
        INPUT Click[2] = {};
        Click[0].type = Click[1].type = INPUT_MOUSE;
        Click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        Click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, Click, sizeof(INPUT));
        EXPECT_TRUE(PumpUntil([&] { return Closed == 1; })) << "not closed";
        EXPECT_EQ(Watch.Menus, OurMenu);
        EXPECT_FALSE(Watch.Moved);
        EXPECT_FALSE(Form->Visible());
    }
    ::SetCursorPos(0, 0);
}

// A click on the close box (pressed and released on it) closes the form; a
// press released beside it does not.
TEST_F(Win32Form, CloseBoxClickClosesTheForm)
{
    int Closed = 0;
    Form->OnClose = [&] { ++Closed; };
    Form->Show();
    const HWND Box = CloseBox();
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

// The close box takes WM_LBUTTONDBLCLK as a press: its class asks for double
// clicks, so that is what Windows sends for the second press of one. Sent
// alone, with its release, it closes the form.
TEST_F(Win32Form, CloseBoxClosesOnTheSecondPressOfADoubleClick)
{
    int Closed = 0;
    Form->OnClose = [&] { ++Closed; };
    Form->Show();
    const HWND Box = CloseBox();
    ASSERT_TRUE(Box);
    ::SendMessageW(Box, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(8, 7));
    ::SendMessageW(Box, WM_LBUTTONUP, 0, MAKELPARAM(8, 7));
    EXPECT_TRUE(PumpUntil([&] { return Closed == 1; }));
    EXPECT_FALSE(Form->Visible());
}

// A press on the close box, dragged off it and let go over the field, as the
// mouse makes it: the form stays, and the keyboard stays in the field
// throughout, so that typing goes on where it was.
TEST_F(Win32Form, CloseBoxPressDraggedOffLeavesTheFormAndTheFocus)
{
    int Closed = 0;
    Form->OnClose = [&] { ++Closed; };
    ::SetCursorPos(0, 0);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    Form->Field->SetFocus();
    ASSERT_TRUE(Form->Field->Focused());
    const HWND Box = CloseBox();
    RECT Place, Field;
    ::GetWindowRect(Box, &Place);
    ::GetWindowRect(Hwnd(Form->Field), &Field);
    ::SetCursorPos((Place.left + Place.right) / 2, (Place.top + Place.bottom) / 2);
    MouseButtons({MOUSEEVENTF_LEFTDOWN});
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == Box; })) << "the close box was not pressed";
    EXPECT_TRUE(Form->Field->Focused()) << "the press gave the focus to " << ::GetFocus();
    ::SetCursorPos((Field.left + Field.right) / 2, (Field.top + Field.bottom) / 2);
    PumpUntil([] { return false; }, 100);
    MouseButtons({MOUSEEVENTF_LEFTUP});
    EXPECT_TRUE(PumpUntil([] { return ::GetCapture() == nullptr; })) << "the close box kept the pointer";
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Closed, 0);
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(Form->Field->Focused()) << "the focus went to " << ::GetFocus();
    ::SetCursorPos(0, 0);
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

TEST_F(Win32Form, IconIsHandedOverWhenTheFormIsShown)
{
    // Counts the icons handed to the form (this test program has no icon
    // resources, so the icons themselves are empty).
    static HWND Window = nullptr;
    static int Handed = 0;
    static HHOOK Hook = nullptr;
    Window = AsHwnd(Form->Handle());
    Handed = 0;
    Hook = ::SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            const auto* Sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
            if (Code == HC_ACTION && Sent->hwnd == Window && Sent->message == WM_SETICON)
                ++Handed;
            return ::CallNextHookEx(Hook, Code, WParam, LParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(Hook, nullptr);
    Form->SetIcon("about-16.png");
    EXPECT_EQ(Handed, 0) << "handed over while hidden";
    Form->Show();
    EXPECT_EQ(Handed, 1);
    // A shown form takes a new icon at once.
    Form->SetIcon("quorvel-16.png");
    EXPECT_EQ(Handed, 2);
    ::UnhookWindowsHookEx(Hook);
}

// What the error box showed as it came up: its owner, its icon, and whether
// a window of the program it does not belong to still took input.
struct TErrorBoxSeen {
    HWND Owner = nullptr;
    HICON Icon = nullptr;
    bool OtherEnabled = true;
    RECT Place{};
    std::wstring Text; // the longest text of its children
};

TErrorBoxSeen ShowErrorBoxBeside(HWND Other, const std::string& Message = "Cannot open file Z:\\nowhere.st0")
{
    static TErrorBoxSeen Seen;
    static HWND OtherWindow = nullptr;
    static HHOOK Hook = nullptr;
    Seen = {};
    OtherWindow = Other;
    Hook = ::SetWindowsHookExW(
        WH_CBT,
        [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Code == HCBT_ACTIVATE) {
                const auto Box = reinterpret_cast<HWND>(WParam);
                wchar_t Class[16] = {};
                ::GetClassNameW(Box, Class, 16);
                if (std::wstring(Class) == L"#32770") {
                    Seen.Owner = ::GetWindow(Box, GW_OWNER);
                    Seen.OtherEnabled = ::IsWindowEnabled(OtherWindow) != FALSE;
                    ::GetWindowRect(Box, &Seen.Place);
                    for (HWND Child = ::GetWindow(Box, GW_CHILD); Child; Child = ::GetWindow(Child, GW_HWNDNEXT)) {
                        if (const auto Shown = reinterpret_cast<HICON>(::SendMessageW(Child, STM_GETICON, 0, 0)))
                            Seen.Icon = Shown;
                        std::wstring Text(static_cast<std::size_t>(::GetWindowTextLengthW(Child)) + 1, L'\0');
                        Text.resize(static_cast<std::size_t>(
                            ::GetWindowTextW(Child, Text.data(), static_cast<int>(Text.size()))));
                        if (Text.size() > Seen.Text.size())
                            Seen.Text = Text;
                    }
                    ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
                }
            }
            return ::CallNextHookEx(Hook, Code, WParam, LParam);
        },
        nullptr, ::GetCurrentThreadId());
    const auto Previous = Application->OnException;
    Application->OnException = nullptr;
    Application->HandleException(std::runtime_error(Message));
    Application->OnException = Previous;
    ::UnhookWindowsHookEx(Hook);
    return Seen;
}

// The error box: owned by the window it speaks for, with the stop icon.
TEST_F(Win32Form, ErrorBoxIsOwnedByTheActiveFormAndShowsTheStopIcon)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    const TErrorBoxSeen Seen = ShowErrorBoxBeside(nullptr);
    EXPECT_EQ(Seen.Owner, AsHwnd(Form->Handle()));
    EXPECT_EQ(Seen.Icon, ::LoadIconW(nullptr, IDI_HAND));
}

// With no form of the program to own it (none active, no main form yet), the
// box holds every window of the program: it is task-modal.
TEST_F(Win32Form, ErrorBoxWithNoFormToOwnItHoldsEveryWindow)
{
    Form->Show();
    const HWND Stranger = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                                            ::GetModuleHandleW(nullptr), nullptr);
    ::SetActiveWindow(Stranger);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == Stranger; }));
    const TErrorBoxSeen Seen = ShowErrorBoxBeside(AsHwnd(Form->Handle()));
    ::DestroyWindow(Stranger);
    EXPECT_EQ(Seen.Owner, nullptr);
    EXPECT_FALSE(Seen.OtherEnabled) << "the box leaves the program's window working";
    EXPECT_TRUE(::IsWindowEnabled(AsHwnd(Form->Handle())));
}

// A message taller than the screen is shortened in the middle, so that the
// box and its OK button stay within the monitor's work area; its beginning
// and its file's name stay.
TEST_F(Win32Form, ErrorBoxFitsTheWorkAreaOfItsMonitor)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    std::string Path = "Z:\\home\\player";
    for (int I = 0; I < 3000; ++I)
        Path += "\\a-folder-with-a-long-name-" + std::to_string(I);
    const TErrorBoxSeen Seen = ShowErrorBoxBeside(nullptr, "Cannot open file " + Path + "\\game.st0");
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(AsHwnd(Form->Handle()), MONITOR_DEFAULTTONEAREST), &Monitor);
    const RECT& Work = Monitor.rcWork;
    EXPECT_TRUE(Seen.Place.left >= Work.left && Seen.Place.top >= Work.top && Seen.Place.right <= Work.right &&
                Seen.Place.bottom <= Work.bottom)
        << "the box is at " << Seen.Place.left << "," << Seen.Place.top << " to " << Seen.Place.right << ","
        << Seen.Place.bottom;
    EXPECT_EQ(Seen.Text.rfind(L"Cannot open file Z:\\home\\player\\", 0), 0u);
    EXPECT_NE(Seen.Text.find(L'\u2026'), std::wstring::npos);
    const std::wstring End = L"\\game.st0.";
    EXPECT_TRUE(Seen.Text.size() > End.size() && Seen.Text.compare(Seen.Text.size() - End.size(), End.size(), End) == 0);
}

// A file's name too long for a line and without a blank to break at: the box
// breaks it within the name rather than grow past the monitor.
TEST_F(Win32Form, ErrorBoxBreaksANameLongerThanALine)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    const std::string Smiley = "\xF0\x9F\x98\x80"; // two UTF-16 units
    std::string Smileys;
    for (int I = 0; I < 150; ++I)
        Smileys += Smiley;
    for (const std::string& Word : {std::string(120, 'x'), std::string(230, 'x'), std::string(600, 'x'), Smileys}) {
        SCOPED_TRACE(Word.size());
        const std::string Name = "Z:\\" + Word + ".st0";
        const TErrorBoxSeen Seen = ShowErrorBoxBeside(nullptr, "Cannot open file " + Name);
        MONITORINFO Monitor{};
        Monitor.cbSize = sizeof(Monitor);
        ::GetMonitorInfoW(::MonitorFromWindow(AsHwnd(Form->Handle()), MONITOR_DEFAULTTONEAREST), &Monitor);
        const RECT& Work = Monitor.rcWork;
        EXPECT_TRUE(Seen.Place.left >= Work.left && Seen.Place.right <= Work.right)
            << "the box is " << Seen.Place.right - Seen.Place.left << " pixels wide, at " << Seen.Place.left;
        // Every character of the name is there, in its order.
        std::wstring Letters;
        for (const wchar_t Shown : Seen.Text)
            if (Shown != L'\r' && Shown != L'\n')
                Letters += Shown;
        EXPECT_EQ(Letters, Utf16("Cannot open file " + Name + "."));
        for (std::size_t I = 0; I < Seen.Text.size(); ++I)
            if (IS_HIGH_SURROGATE(Seen.Text[I])) {
                EXPECT_TRUE(I + 1 < Seen.Text.size() && IS_LOW_SURROGATE(Seen.Text[I + 1]))
                    << "a break between the two halves of a character at " << I;
            }
    }
    // Words that each fit a line are left to the box to wrap: none is broken.
    const TErrorBoxSeen Words = ShowErrorBoxBeside(
        nullptr, "Stream write error. The file Z:\\saves\\game.st0 may now be partly changed: its old bytes were "
                 "written back, but the disk did not confirm them");
    EXPECT_EQ(Words.Text.find(L'\n'), std::wstring::npos) << "a word that fits a line was broken";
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
        {"a blank is a character too", "12", 2, 2, L" ", L"", false, "12"},
        {"a digit of 255 replaced is refused", "255", 1, 2, L"9", L"", false, "255"},
        {"backspace on 255", "255", 3, 3, L"", L"", true, "25"},
        {"typing over a whole selection", "255", 0, 3, L"7", L"", false, "7"},
        {"a paste is cut to fit", "1", 1, 1, L"", L"345", false, "13"},
        {"a paste keeps its first line", "", 0, 0, L"", L"1\r\n2", false, "1"},
        {"a paste keeps whole characters", "", 0, 0, L"", L"1" + Smiley + L"2", false, "1\xF0\x9F\x98\x80"},
        {"a typed character in two halves goes in whole", "1", 1, 1, Smiley, L"", false, "1\xF0\x9F\x98\x80"},
        // A first half followed by a character of its own is given up: a
        // stray second half later pairs with nothing, and stands alone.
        {"a first half is forgotten", "", 0, 0, std::wstring(L"\xD83D") + L"7" + L"\xDE00", L"", false,
         "7\xEF\xBF\xBD"},
        // Ctrl+Backspace comes as the character 0x7F: no box goes in.
        {"Ctrl+Backspace puts in no character", "1", 1, 1, L"\x7F", L"", false, "1"},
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

// A paste with no text on the clipboard (a picture, or nothing) changes
// nothing, as in the system's own edit control: the selected value stays.
TEST_F(Win32Form, FlatEditPasteWithNoTextOnTheClipboardKeepsTheValue)
{
    Form->Field->SetText("12");
    const HWND Field = Hwnd(Form->Field);
    ::SendMessageW(Field, EM_SETSEL, 0, -1);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    ::SendMessageW(Field, WM_PASTE, 0, 0);
    EXPECT_EQ(Form->Field->Text(), "12");
}

// Text that comes by message from outside the program (another program, a
// screen reader's set-value) is held to the field's two characters, cut as a
// paste is cut; the program's own text is not.
TEST_F(Win32Form, FlatEditHoldsTextFromOutsideToItsLimit)
{
    const HWND Field = Hwnd(Form->Field);
    const std::wstring Long(65536, L'7');
    struct TCase {
        const char* Name;
        const char* Before;
        UINT Message;
        const wchar_t* Sent;
        const char* After;
    };
    const std::vector<TCase> Table{
        {"64K characters set", "", WM_SETTEXT, Long.c_str(), "77"},
        {"the first line only", "", WM_SETTEXT, L"4\r\n5", "4"},
        {"nothing at all", "12", WM_SETTEXT, nullptr, ""},
        {"64K characters after one", "1", EM_REPLACESEL, Long.c_str(), "17"},
        {"into a full field", "12", EM_REPLACESEL, L"3", "12"},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        Form->Field->SetText(Case.Before);
        ::SendMessageW(Field, EM_SETSEL, 9, 9); // the caret after the text
        ::SendMessageW(Field, Case.Message, TRUE, reinterpret_cast<LPARAM>(Case.Sent));
        const std::string Held = Form->Field->Text();
        EXPECT_TRUE(Held == Case.After) << "the field holds " << Held.size() << " bytes: " << Held.substr(0, 8);
    }
    Form->Field->SetText("255");
    EXPECT_EQ(Form->Field->Text(), "255");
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
    for (const WPARAM Key : {VK_RETURN, VK_ESCAPE}) {
        MSG Pressed{Button, WM_KEYDOWN, Key, 0, 0, {}};
        EXPECT_NE(::SendMessageW(Button, WM_GETDLGCODE, Key, reinterpret_cast<LPARAM>(&Pressed)) & DLGC_WANTMESSAGE, 0)
            << Key;
    }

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

// A quick double click, as the mouse makes it, is two clicks: the second
// press comes as WM_LBUTTONDBLCLK, the class asking for double clicks.
TEST_F(Win32Form, FlatButtonDoubleClickedClicksTwice)
{
    int Clicks = 0;
    Form->Flat->OnClick = [&] { ++Clicks; };
    ::SetCursorPos(0, 0);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    RECT Place;
    ::GetWindowRect(Hwnd(Form->Flat), &Place);
    ::SetCursorPos(Place.left + 50, Place.top + 12);
    MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    PumpUntil([&] { return Clicks >= 2; });
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Clicks, 2);
    ::SetCursorPos(0, 0);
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

// Key pressed with Ctrl, or with AltGr, which Windows hands over as Ctrl and
// the right Alt together.
void PressKey(HWND Window, WPARAM Key, bool Ctrl, bool AltGr = false)
{
    BYTE Keys[256] = {};
    ::GetKeyboardState(Keys);
    Keys[VK_CONTROL] = Keys[VK_LCONTROL] = Ctrl || AltGr ? 0x80 : 0;
    Keys[VK_MENU] = Keys[VK_RMENU] = AltGr ? 0x80 : 0;
    ::SetKeyboardState(Keys);
    MSG Message{Window, WM_KEYDOWN, Key, 1, 0, {}};
    Dispatch(Message);
    Keys[VK_CONTROL] = Keys[VK_LCONTROL] = Keys[VK_MENU] = Keys[VK_RMENU] = 0;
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
        bool AltGr = false;
    };
    const std::vector<TCase> Table{
        {"Ctrl+O", 'O', true, true, {Form.Flat}},
        {"O alone is typing", 'O', false, true, {}},
        {"Ctrl+O while its button is disabled", 'O', true, false, {}},
        {"F1", VK_F1, false, true, {Form.Push}},
        {"Ctrl+S is bound to nothing here", 'S', true, true, {}},
        // On a Polish keyboard AltGr+O is "ó": typing, never Load.
        {"AltGr+O is typing", 'O', false, true, {}, true},
        {"AltGr+F1 is no F1", VK_F1, false, true, {}, true},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        Form.Pressed.clear();
        Form.Flat->SetEnabled(Case.FlatEnabled);
        PressKey(Field, Case.Key, Case.Ctrl, Case.AltGr);
        EXPECT_EQ(Form.Pressed, Case.Pressed);
    }
}

// A failure in a shortcut's handler, which runs from the message loop rather
// than from a window procedure, reaches the error display all the same.
class TFailingForm : public TSampleForm {
public:
    TFailingForm() { OnShortCut({0, 2, false}, Push, &TFailingForm::Fail); }
    void Fail(TObject*) { throw std::runtime_error("Stream read error"); }
};

TEST(Win32Keys, FailureInAShortCutReachesTheErrorDisplay)
{
    TFailingForm Form;
    std::string Shown;
    const auto Previous = Application->OnException;
    Application->OnException = [&](const std::exception& Error) { Shown = Error.what(); };
    PressKey(AsHwnd(Form.Field->Handle()), VK_F2, false);
    Application->OnException = Previous;
    EXPECT_EQ(Shown, "Stream read error");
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
    LONG State = -1;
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
    VARIANT State;
    ::VariantInit(&State);
    if (SUCCEEDED(Object->get_accState(Self, &State)) && State.vt == VT_I4)
        Read.State = State.lVal;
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
    explicit TDialogForm(const std::string& Url = "https://quorvel-zaradu.example.org/")
        : TForm("About", {205, 231}, TPosition::MainFormCenter, TKind::Dialog)
    {
        SetFont({"Tahoma", 11, false});
        Text = Add<TLabel>("Version 1.0");
        Text->SetBounds({8, 20, 184, 14});
        Link = Add<TWebLabel>("visit my site for more", Url);
        Link->SetBounds({8, 160, 184, 26});
    }
    TLabel* Text;
    TWebLabel* Link;
};

// How many GDI objects the process holds. Windows counts them; Wine answers
// 0. There the handles' slots tell: Wine hands out freed slots before new
// ones, so a thousand new objects take the free slots and then a thousand
// less the free ones beyond the last slot in use, and the highest slot they
// reach is what is held, plus a thousand.
unsigned GdiObjectsHeld()
{
    if (const DWORD Counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return Counted;
    constexpr unsigned Probes = 1000;
    std::vector<TGdiObject<HBITMAP>> Made;
    unsigned Highest = 0;
    for (unsigned I = 0; I < Probes; ++I) {
        Made.emplace_back(::CreateBitmap(1, 1, 1, 32, nullptr));
        Highest = std::max(Highest, static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(Made.back().Get()) & 0xFFFF));
    }
    return Highest > Probes ? Highest - Probes : 0;
}

// The windows of this thread, children included (Wine counts no USER objects either).
unsigned WindowsHeld()
{
    unsigned Count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND Window, LPARAM Counter) -> BOOL {
            auto& Held = *reinterpret_cast<unsigned*>(Counter);
            ++Held;
            ::EnumChildWindows(Window, [](HWND, LPARAM Inner) -> BOOL { ++*reinterpret_cast<unsigned*>(Inner); return TRUE; },
                               Counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Count));
    return Count;
}

// Paints, hovers and a dialog's showings give back every GDI object and
// window they take: a hundred of them later the process holds what it held
// before. (Windows refuses to draw past 10,000 GDI objects a process.)
TEST_F(Win32Form, PaintsHoversAndShowingsGiveBackTheirObjects)
{
    ::SetCursorPos(0, 0);
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    const HWND Window = AsHwnd(Form->Handle());
    RECT Button;
    ::GetWindowRect(Hwnd(Form->Flat), &Button);
    const auto Round = [&] {
        ::RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ::SetCursorPos(Button.left + 5, Button.top + 5);
        PumpUntil([] { return false; }, 10);
        ::SetCursorPos(0, 0);
        PumpUntil([] { return false; }, 10);
    };
    const auto Showing = [] {
        TDialogForm Dialog;
        Dialog.Show();
        PumpUntil([&] { return Dialog.Visible(); }, 500);
        ::RedrawWindow(AsHwnd(Dialog.Handle()), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    // The first rounds make what is made once (fonts, brushes, the hint window).
    for (int I = 0; I < 3; ++I) {
        Round();
        Showing();
    }
    const unsigned GdiBefore = GdiObjectsHeld(), WindowsBefore = WindowsHeld();
    ASSERT_GT(GdiBefore, 0u) << "no GDI objects counted";
    for (int I = 0; I < 100; ++I)
        Round();
    for (int I = 0; I < 3; ++I)
        Showing();
    PumpUntil([] { return false; }, 100);
    EXPECT_LE(GdiObjectsHeld(), GdiBefore + 8) << "GDI objects";
    EXPECT_EQ(WindowsHeld(), WindowsBefore) << "windows";
}

// A holder gives its object back: once it is gone, GDI knows no such object.
TEST(Win32Handles, AnObjectGoesWithItsHolder)
{
    HBITMAP Held = nullptr;
    {
        const TGdiObject<HBITMAP> Bitmap(::CreateBitmap(4, 4, 1, 32, nullptr));
        Held = Bitmap.Get();
        ASSERT_EQ(::GetObjectType(Held), static_cast<DWORD>(OBJ_BITMAP));
    }
    EXPECT_EQ(::GetObjectType(Held), 0u);
}

TEST_F(Win32Form, ScreenReadersReadRolesNamesAndActions)
{
    Form->Show(); // a screen reader's action clicks only what a user could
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

    const HWND CloseBox = ::FindWindowExW(AsHwnd(Form->Handle()), nullptr, CloseBoxClassName, nullptr);
    const TRead Close = ReadAccessible(CloseBox);
    EXPECT_EQ(Close.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Close.Name, L"Close window");

    TDialogForm Dialog;
    EXPECT_EQ(ReadAccessible(AsHwnd(Dialog.Handle())).Role, ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(ReadAccessible(AsHwnd(Dialog.Handle())).Name, L"About");
    Dialog.SetAccessibleName("About Sample");
    EXPECT_EQ(ReadAccessible(AsHwnd(Dialog.Handle())).Name, L"About Sample");
    EXPECT_NE(ReadAccessible(AsHwnd(Form->Handle())).Role, ROLE_SYSTEM_DIALOG);
    const TRead Text = ReadAccessible(AsHwnd(Dialog.Text->Handle()));
    EXPECT_EQ(Text.Role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(Text.Name, L"Version 1.0");
    const TRead Link = ReadAccessible(AsHwnd(Dialog.Link->Handle()));
    EXPECT_EQ(Link.Role, ROLE_SYSTEM_LINK);
    EXPECT_EQ(Link.Name, L"visit my site for more");
    EXPECT_EQ(Link.Value, L"https://quorvel-zaradu.example.org/");
    EXPECT_FALSE(Link.Action.empty());
    // A tab stop: the keyboard reaches it.
    EXPECT_NE(::GetWindowLongW(AsHwnd(Dialog.Link->Handle()), GWL_STYLE) & WS_TABSTOP, 0);
}

// Enter comes to the link, which it opens, rather than to the window; Escape
// passes it by, on to the window.
TEST(Win32Keys, TheLinkKeepsEnterFromTheWindowAndNotEscape)
{
    TDialogForm Dialog("qztest:never-opened");
    const HWND Link = AsHwnd(Dialog.Link->Handle());
    for (const auto& [Key, Kept] : {std::pair{VK_RETURN, true}, std::pair{VK_ESCAPE, false}}) {
        MSG Pressed{Link, WM_KEYDOWN, static_cast<WPARAM>(Key), 0, 0, {}};
        EXPECT_EQ((::SendMessageW(Link, WM_GETDLGCODE, Key, reinterpret_cast<LPARAM>(&Pressed)) & DLGC_WANTMESSAGE) != 0,
                  Kept)
            << Key;
    }
}

// The states a screen reader reads of Window's client, or -1.
LONG AccessibleState(HWND Window)
{
    return ReadAccessible(Window).State;
}

// The windows whose state changes screen readers were told of, in order.
std::vector<HWND>& StateChanges()
{
    static std::vector<HWND> Changes;
    return Changes;
}

void CALLBACK NoteStateChange(HWINEVENTHOOK, DWORD, HWND Window, LONG Object, LONG Child, DWORD, DWORD)
{
    if (Object == OBJID_CLIENT && Child == CHILDID_SELF)
        StateChanges().push_back(Window);
}

// Screen readers read the flat button's and the close box's states from
// their controls' descriptions, and hear of each change of the pressed state
// and of the enabling.
TEST_F(Win32Form, ScreenReadersHearTheClickableControlsStates)
{
    StateChanges().clear();
    const HWINEVENTHOOK Hook = ::SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr,
                                                 NoteStateChange, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(Hook, nullptr);
    const auto Heard = [] {
        MSG Message;
        while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&Message);
        return StateChanges();
    };
    const HWND Button = Hwnd(Form->Flat);
    Form->Show();
    Heard();
    StateChanges().clear();

    EXPECT_EQ(AccessibleState(Button) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_PRESSED), STATE_SYSTEM_FOCUSABLE);
    ::SetFocus(Button);
    ::SendMessageW(Button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(AccessibleState(Button) & (STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED),
              STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED);
    ::SendMessageW(Button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(AccessibleState(Button) & STATE_SYSTEM_PRESSED, 0);
    EXPECT_EQ(Heard(), (std::vector<HWND>{Button, Button}));
    Form->Flat->SetEnabled(false);
    EXPECT_NE(AccessibleState(Button) & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_EQ(Heard().back(), Button);

    EXPECT_EQ(AccessibleState(CloseBox()) & STATE_SYSTEM_FOCUSABLE, 0);
    ::SendMessageW(CloseBox(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_NE(AccessibleState(CloseBox()) & STATE_SYSTEM_PRESSED, 0);
    EXPECT_EQ(Heard().back(), CloseBox());
    ::SendMessageW(CloseBox(), WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    EXPECT_EQ(AccessibleState(CloseBox()) & STATE_SYSTEM_PRESSED, 0);
    ::UnhookWinEvent(Hook);
}

// A screen reader may keep an object and call its default action after the
// window is gone: the action then does nothing and says the object is no
// longer connected.
TEST(Win32Accessible, DefaultActionAfterTheWindowIsGoneDoesNothing)
{
    auto Form = std::make_unique<TSampleForm>();
    auto Dialog = std::make_unique<TDialogForm>("qztest:never-opened");
    Form->Show(); // a screen reader's action clicks only what a user could
    int Clicks = 0;
    Form->Flat->OnClick = [&] { ++Clicks; };
    VARIANT Self;
    ::VariantInit(&Self);
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    std::vector<IAccessible*> Kept;
    for (const TControl* Control : std::initializer_list<const TControl*>{Form->Flat, Dialog->Link}) {
        IAccessible* Object = nullptr;
        ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(AsHwnd(Control->Handle()), OBJID_CLIENT,
                                                           __uuidof(IAccessible), reinterpret_cast<void**>(&Object))));
        Kept.push_back(Object);
    }
    EXPECT_EQ(Kept[0]->accDoDefaultAction(Self), S_OK);
    EXPECT_EQ(Clicks, 1);
    Form.reset();
    Dialog.reset();
    for (IAccessible* Object : Kept) {
        const HRESULT Result = Object->accDoDefaultAction(Self);
        EXPECT_TRUE(Result == E_FAIL || Result == CO_E_OBJNOTCONNECTED) << std::hex << Result;
        Object->Release();
    }
    EXPECT_EQ(Clicks, 1);
}

// What runs inside a modal loop, from a timer's first tick.
std::function<void()> InsideTheModalLoop;

void CALLBACK RunInsideTheModalLoop(HWND, UINT, UINT_PTR Timer, DWORD)
{
    ::KillTimer(nullptr, Timer);
    InsideTheModalLoop();
}

// A screen reader's action clicks only where a user could: not behind a
// modal window, not in a hidden window; the modal window's own controls act,
// and the owner is enabled again once it is gone.
TEST(Win32Accessible, ActionsActOnlyWhereAUserCould)
{
    TSampleForm Owner;
    TSampleForm Modal;
    TSampleForm Hidden;
    std::map<const TFlatButton*, int> Clicks;
    for (TFlatButton* Button : {Owner.Flat, Modal.Flat, Hidden.Flat})
        Button->OnClick = [&Clicks, Button] { ++Clicks[Button]; };
    struct TCase {
        const char* Name;
        TFlatButton* Button;
        bool Acts;
    };
    std::string Wrong;
    const auto Act = [&](const TCase& Case) {
        const int Before = Clicks[Case.Button];
        ReadAccessible(AsHwnd(Case.Button->Handle()), true);
        if ((Clicks[Case.Button] == Before + 1) != Case.Acts)
            Wrong += std::string(Case.Name) + "; ";
    };
    const std::vector<TCase> WhileModal{
        {"the owner's button, behind the modal window", Owner.Flat, false},
        {"the modal window's own button", Modal.Flat, true},
        {"a hidden window's button", Hidden.Flat, false},
    };
    Owner.Show();
    bool Ran = false;
    InsideTheModalLoop = [&] {
        Ran = true;
        for (const TCase& Case : WhileModal)
            Act(Case);
        Modal.SetModalResult(TForm::mrOk);
    };
    ::SetTimer(nullptr, 0, 10, RunInsideTheModalLoop);
    EXPECT_EQ(Modal.ShowModal(), TForm::mrOk);
    InsideTheModalLoop = nullptr;
    EXPECT_TRUE(Ran);
    EXPECT_TRUE(::IsWindowEnabled(AsHwnd(Owner.Handle())));
    Act({"the owner's button, once the modal window is gone", Owner.Flat, true});
    Act({"the modal window's button, hidden again", Modal.Flat, false});
    Owner.Flat->SetEnabled(false);
    Act({"a disabled button", Owner.Flat, false});
    EXPECT_EQ(Wrong, "");
}

// A disabled button takes no press, even from messages sent to it; one
// disabled while pressed is pressed no more, and the button coming up over
// it later clicks nothing.
TEST_F(Win32Form, ADisabledButtonTakesNoPressAndDisablingEndsOne)
{
    int Clicks = 0;
    Form->Flat->OnClick = [&] { ++Clicks; };
    const HWND Button = Hwnd(Form->Flat);
    Form->Flat->SetEnabled(false);
    ::SendMessageW(Button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 12));
    ::SendMessageW(Button, WM_LBUTTONUP, 0, MAKELPARAM(50, 12));
    ::SendMessageW(Button, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(Button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(Clicks, 0);

    Form->Flat->SetEnabled(true);
    ::SendMessageW(Button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 12));
    ASSERT_EQ(Form->Flat->State(), TFlatButtonState::Down);
    Form->Flat->SetEnabled(false);
    Form->Flat->SetEnabled(true);
    EXPECT_NE(Form->Flat->State(), TFlatButtonState::Down);
    ::SendMessageW(Button, WM_LBUTTONUP, 0, MAKELPARAM(50, 12));
    EXPECT_EQ(Clicks, 0);
}

// ---- The link -----------------------------------------------------------------

// The link opens its address through the desktop, as any program's link
// does; here the address has a scheme of the test's own, whose handler
// notes each opening in a file.
class Win32Link : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t Folder[MAX_PATH] = {}, System[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, Folder);
        ::GetSystemDirectoryW(System, MAX_PATH);
        Log = std::wstring(Folder) + L"qz-opened-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
        ::DeleteFileW(Log.c_str());
        const std::wstring Command = L"\"" + std::wstring(System) + L"\\cmd.exe\" /c echo %1>>\"" + Log + L"\"";
        SetValue(L"qztest", nullptr, L"URL:qztest");
        SetValue(L"qztest", L"URL Protocol", L"");
        SetValue(L"qztest\\shell\\open\\command", nullptr, Command);
        Dialog = std::make_unique<TDialogForm>("qztest:opened");
        ::SetCursorPos(0, 0);
        Dialog->Show();
        ASSERT_TRUE(PumpUntil([&] { return Dialog->Active(); }));
    }
    void TearDown() override
    {
        Dialog.reset();
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"qztest");
        ::DeleteFileW(Log.c_str());
        ::SetCursorPos(0, 0);
    }

    static void SetValue(const wchar_t* Key, const wchar_t* Name, const std::wstring& Value)
    {
        HKEY Opened = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, Key, 0, nullptr, 0, KEY_WRITE, nullptr, &Opened, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(Opened, Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                         static_cast<DWORD>((Value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(Opened);
    }

    [[nodiscard]] int Openings() const
    {
        std::FILE* File = ::_wfopen(Log.c_str(), L"r");
        if (!File)
            return 0;
        int Lines = 0;
        for (int C; (C = std::fgetc(File)) != EOF;)
            Lines += C == '\n';
        std::fclose(File);
        return Lines;
    }
    // Whether the link has been opened Count times (each opening starts a
    // program, so it is waited for), and no more a second later.
    [[nodiscard]] bool OpenedTimes(int Count) const
    {
        PumpUntil([&] { return Openings() >= Count; }, 10000);
        PumpUntil([&] { return Openings() > Count; }, 1000);
        return Openings() == Count;
    }

    [[nodiscard]] HWND Link() const { return AsHwnd(Dialog->Link->Handle()); }
    void Key(UINT Message, WPARAM Key, bool Repeat = false) const
    {
        ::SendMessageW(Link(), Message, Key, Message == WM_KEYUP ? 0xC0000001 : Repeat ? 0x40000001 : 1);
    }

    std::wstring Log;
    std::unique_ptr<TDialogForm> Dialog;
};

// Enter opens the link on its press; Space on its release only, however
// often the key repeats while held; a click when released over the link.
TEST_F(Win32Link, OpensOnEnterOnSpaceReleasedAndOnAClick)
{
    Key(WM_KEYDOWN, VK_SPACE);
    Key(WM_KEYDOWN, VK_SPACE, true);
    Key(WM_KEYDOWN, VK_SPACE, true);
    EXPECT_EQ(Dialog->Link->State(), TWebLabelState::Pressed);
    EXPECT_TRUE(OpenedTimes(0)) << "Space opened the link while held";
    Key(WM_KEYUP, VK_SPACE);
    EXPECT_TRUE(OpenedTimes(1)) << "Space's release";
    Key(WM_KEYDOWN, VK_RETURN);
    // A press released away from the link opens nothing.
    ::SendMessageW(Link(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(Link(), WM_LBUTTONUP, 0, MAKELPARAM(10, 200));
    EXPECT_TRUE(OpenedTimes(2)) << "Enter";
    ::SendMessageW(Link(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(Link(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(OpenedTimes(3)) << "a click";
}

// A click on the link through the pointer, as a user makes it, opens it once
// and leaves the focus where it was, so that Enter goes on doing what it did.
TEST_F(Win32Link, AClickOpensItOnceAndLeavesTheFocusWhereItWas)
{
    const HWND Window = AsHwnd(Dialog->Handle());
    ::SetFocus(Window);
    ASSERT_EQ(::GetFocus(), Window);
    RECT Place;
    ::GetWindowRect(Link(), &Place);
    ::SetCursorPos(Place.left + 20, Place.top + 5);
    // The press first: the opening that follows the release starts a program,
    // which may take the activation and the focus with it.
    INPUT Click = {};
    Click.type = INPUT_MOUSE;
    Click.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ASSERT_EQ(::SendInput(1, &Click, sizeof(INPUT)), 1u);
    ASSERT_TRUE(PumpUntil([&] { return Dialog->Link->State() == TWebLabelState::Pressed; }));
    EXPECT_EQ(::GetFocus(), Window) << "the press took the focus";
    Click.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(::SendInput(1, &Click, sizeof(INPUT)), 1u);
    EXPECT_TRUE(OpenedTimes(1));
}

// Enter pressed on the focused link, as the keyboard sends it (through the
// message loop and its dialog handling, not straight to the link), opens it
// once.
TEST_F(Win32Link, EnterFromTheKeyboardOpensTheFocusedLinkOnce)
{
    ::SetFocus(Link());
    ASSERT_EQ(::GetFocus(), Link());
    INPUT Keys[2] = {};
    Keys[0].type = Keys[1].type = INPUT_KEYBOARD;
    Keys[0].ki.wVk = Keys[1].ki.wVk = VK_RETURN;
    Keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(2, Keys, sizeof(INPUT)), 2u);
    EXPECT_TRUE(OpenedTimes(1));
}

// A double click opens the link twice, as two clicks would: the second press
// comes as WM_LBUTTONDBLCLK. (Each opening is waited for: two handlers
// started at once may not both get to write the log.)
TEST_F(Win32Link, DoubleClickOpensItTwice)
{
    int Times = 0;
    for (const UINT Press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        SCOPED_TRACE(Press == WM_LBUTTONDOWN ? "the first press" : "the second press");
        ::SendMessageW(Link(), Press, MK_LBUTTON, MAKELPARAM(10, 10));
        ::SendMessageW(Link(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        EXPECT_TRUE(OpenedTimes(++Times)) << "opened " << Openings() << " times";
    }
}

// The dots of a focus rectangle on a window's left and right edges (every
// other pixel, from the top), as the screen shows them, out of all there are.
struct TFocusDots {
    int Shown = 0;
    int Of = 0;
};

TFocusDots FocusDots(HWND Window)
{
    RECT Area;
    ::GetClientRect(Window, &Area);
    const TWindowDc Dc(Window);
    TFocusDots Dots;
    for (const int X : {0, static_cast<int>(Area.right) - 1})
        for (int Y = 0; Y < Area.bottom; Y += 2, ++Dots.Of)
            Dots.Shown += ::GetPixel(Dc.Get(), X, Y) == ToColorRef(SystemColours::clBtnText) ? 1 : 0;
    return Dots;
}

// Tab brings the focus to the link, which shows its dotted rectangle as soon
// as its window has painted, not at whatever repaints it next.
TEST_F(Win32Link, TabShowsTheFocusRectangleAtOnce)
{
    const HWND Window = AsHwnd(Dialog->Handle());
    PumpUntil([] { return false; }, 200); // the form's own first focus comes and goes
    ::SetFocus(Window);
    ASSERT_EQ(::GetFocus(), Window);
    PumpUntil([] { return false; }, 100);
    ::UpdateWindow(Link());
    ASSERT_EQ(FocusDots(Link()).Shown, 0) << "a focus rectangle without the focus";
    PressKeys({VK_TAB});
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == Link(); })) << "Tab did not reach the link";
    ::UpdateWindow(Link());
    const TFocusDots Dots = FocusDots(Link());
    EXPECT_GT(Dots.Of, 20);
    EXPECT_EQ(Dots.Shown, Dots.Of);
}

// Whether the link shows its text in Colour on the screen, and in no other
// of the link's colours.
bool ShowsOnly(HWND Window, TColor Colour)
{
    RECT Area;
    ::GetClientRect(Window, &Area);
    TBitmap Shot(Area.right, Area.bottom);
    ::BitBlt(Shot.Dc(), 0, 0, Area.right, Area.bottom, TWindowDc(Window).Get(), 0, 0, SRCCOPY);
    bool Found = false;
    for (const TWebLabelState State : {TWebLabelState::Normal, TWebLabelState::Hover, TWebLabelState::Pressed}) {
        const bool Shown = Shot.Has(WebLabelColour(State), Area.right, Area.bottom);
        if (WebLabelColour(State) == Colour)
            Found = Shown;
        else if (Shown)
            return false;
    }
    return Found;
}

// Blue at rest, navy under the pointer, red while pressed, on the screen.
TEST_F(Win32Link, ColoursFollowThePointerAndThePress)
{
    constexpr TColor Blue{0, 0, 255}, Navy{0, 0, 128}, Red{255, 0, 0};
    EXPECT_TRUE(PumpUntil([&] { return ShowsOnly(Link(), Blue); })) << "at rest";
    RECT Place;
    ::GetWindowRect(Link(), &Place);
    ::SetCursorPos(Place.left + 20, Place.top + 5);
    EXPECT_TRUE(PumpUntil([&] { return ShowsOnly(Link(), Navy); })) << "under the pointer";
    // And the pointer is a hand there.
    ::SendMessageW(Link(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Link()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND)) << "the pointer over the link is no hand";
    ::SendMessageW(Link(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    EXPECT_TRUE(PumpUntil([&] { return ShowsOnly(Link(), Red); })) << "pressed";
    // Released away from it: nothing opens, and the pointer has left.
    ::SetCursorPos(0, 0);
    ::SendMessageW(Link(), WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
    EXPECT_TRUE(PumpUntil([&] { return ShowsOnly(Link(), Blue); })) << "at rest again";
}

// The hint windows of a form, once the pointer has come over it (they come
// then), and the text one shows for one of the form's windows.
std::vector<HWND> HintWindows(HWND Form)
{
    ::SendMessageW(Form, WM_SETCURSOR, reinterpret_cast<WPARAM>(Form), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    std::vector<HWND> Found;
    for (HWND Window = ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); Window;
         Window = ::FindWindowExW(nullptr, Window, TOOLTIPS_CLASSW, nullptr))
        if (::GetWindow(Window, GW_OWNER) == Form)
            Found.push_back(Window);
    return Found;
}

std::wstring HintText(HWND Hints, HWND Window)
{
    wchar_t Text[256] = {};
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof(Tool);
    Tool.hwnd = Window;
    Tool.uId = reinterpret_cast<UINT_PTR>(Window);
    Tool.lpszText = Text;
    ::SendMessageW(Hints, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&Tool));
    return Text;
}

// The link's own hint names the site on its first line and the address on
// its second, in the form's one hint window.
TEST_F(Win32Link, HintHasBothLines)
{
    const std::vector<HWND> Hints = HintWindows(AsHwnd(Dialog->Handle()));
    ASSERT_EQ(Hints.size(), 1u);
    EXPECT_EQ(HintText(Hints[0], Link()), L"Visit our web site\r\nqztest:opened");
    EXPECT_EQ(Dialog->Link->Hint(), "Visit our web site\nqztest:opened");

    // Windows breaks a hint's lines only in a hint window given a width
    // (Wine breaks them either way, so there only this shows the fault).
    EXPECT_GT(static_cast<int>(::SendMessageW(Hints[0], TTM_GETMAXTIPWIDTH, 0, 0)), 0) << "max tip width";
    // Shown under the pointer, it takes two lines of its font.
    RECT Place;
    ::GetWindowRect(Link(), &Place);
    ::SetCursorPos(Place.left + 20, Place.top + 5);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(Hints[0]) != FALSE; }, 5000)) << "the hint did not show";
    const TWindowDc Dc(Hints[0]);
    const TSelected Font(Dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(Hints[0], WM_GETFONT, 0, 0)));
    SIZE Line{};
    ::GetTextExtentPoint32W(Dc.Get(), L"Vq", 2, &Line);
    RECT Shown;
    ::GetClientRect(Hints[0], &Shown);
    EXPECT_GE(Shown.bottom, 2 * Line.cy) << "the hint shows on one line";
}

// Hints set and set again share one window per form, each control with its
// latest text.
TEST_F(Win32Form, OneHintWindowServesTheFormsHints)
{
    Form->Flat->SetHint("Load (Ctrl+O)");
    Form->Push->SetHint("OK");
    Form->Flat->SetHint("Load a save state (Ctrl+O)");
    const std::vector<HWND> Hints = HintWindows(AsHwnd(Form->Handle()));
    ASSERT_EQ(Hints.size(), 1u);
    EXPECT_EQ(::SendMessageW(Hints[0], TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(HintText(Hints[0], Hwnd(Form->Flat)), L"Load a save state (Ctrl+O)");
    EXPECT_EQ(HintText(Hints[0], Hwnd(Form->Push)), L"OK");
    // A line break, written either way, is the one the hint window breaks at.
    for (const char* Hint : {"Load\nOK\n", "Load\r\nOK\r\n"}) {
        Form->Push->SetHint(Hint);
        EXPECT_EQ(HintText(Hints[0], Hwnd(Form->Push)), L"Load\r\nOK\r\n") << Hint;
    }
}

// ---- The file dialog ---------------------------------------------------------------

// What the file dialog showed, driven from a timer while it runs: it sits
// where the shared placement puts it, hides the read-only box, and keeps
// asking while its name names no file.
struct TDialogSeen {
    HWND Dialog = nullptr;
    RECT Place{};
    bool ReadOnlyBoxShown = true;
    bool ComplainedOfTheName = false;
    bool StayedOpen = false;
    int Step = 0;
};
TDialogSeen* Seen = nullptr;

HWND VisibleDialogOwnedBy(HWND Owner)
{
    struct TSearch {
        HWND Owner, Found;
    } Search{Owner, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND Window, LPARAM Data) {
            auto& Search = *reinterpret_cast<TSearch*>(Data);
            wchar_t Class[16] = {};
            ::GetClassNameW(Window, Class, 16);
            if (std::wstring(Class) == L"#32770" && ::IsWindowVisible(Window) &&
                ::GetWindow(Window, GW_OWNER) == Search.Owner)
                Search.Found = Window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR, DWORD)
{
    TDialogSeen& S = *Seen;
    switch (S.Step) {
    case 0: // the dialog is up: note it, and ask for a file that is not there
        if (!S.Dialog)
            return;
        ::GetWindowRect(S.Dialog, &S.Place);
        S.ReadOnlyBoxShown = ::IsWindowVisible(::GetDlgItem(S.Dialog, chx1)) != FALSE;
        ::SendMessageW(S.Dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(L"not-there.st0"));
        ::PostMessageW(S.Dialog, WM_COMMAND, IDOK, 0);
        S.Step = 1;
        return;
    case 1: // a message box says so, and goes
        if (const HWND Box = VisibleDialogOwnedBy(S.Dialog)) {
            S.ComplainedOfTheName = true;
            ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
            S.Step = 2;
        } else if (!::IsWindowVisible(S.Dialog)) {
            S.Step = 3; // closed on a name that names nothing
        }
        return;
    case 2: // the dialog is still there: cancel it
        if (!VisibleDialogOwnedBy(S.Dialog) && ::IsWindowVisible(S.Dialog)) {
            S.StayedOpen = true;
            ::PostMessageW(S.Dialog, WM_COMMAND, IDCANCEL, 0);
            S.Step = 3;
        }
        return;
    default:
        return;
    }
}

// Runs Show, which shows a file dialog titled Title, with Drive run every
// 200 ms while it is up; Shown.Dialog is the dialog's window once it is
// activated.
std::wstring DialogTitle;
void ShowDriven(const std::function<void()>& Show, const wchar_t* Title, TDialogSeen& Shown, TIMERPROC Drive)
{
    Seen = &Shown;
    DialogTitle = Title;
    static HHOOK Hook = nullptr;
    Hook = ::SetWindowsHookExW(
        WH_CBT,
        [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Code == HCBT_ACTIVATE && !Seen->Dialog) {
                wchar_t Title[64] = {};
                ::GetWindowTextW(reinterpret_cast<HWND>(WParam), Title, 64);
                if (std::wstring(Title) == DialogTitle)
                    Seen->Dialog = reinterpret_cast<HWND>(WParam);
            }
            return ::CallNextHookEx(Hook, Code, WParam, LParam);
        },
        nullptr, ::GetCurrentThreadId());
    const UINT_PTR Timer = ::SetTimer(nullptr, 0, 200, Drive);
    Show();
    ::KillTimer(nullptr, Timer);
    ::UnhookWindowsHookEx(Hook);
    Seen = nullptr;
}

// Shows Dialog (titled "Pick a save state") driven so; Execute's answer.
bool ExecuteDriven(TOpenDialog& Dialog, TDialogSeen& Shown, TIMERPROC Drive)
{
    bool Confirmed = false;
    ShowDriven([&] { Confirmed = Dialog.Execute(); }, L"Pick a save state", Shown, Drive);
    return Confirmed;
}

TEST_F(Win32Form, FileDialogIsPlacedHidesReadOnlyAndWantsAnExistingFile)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    TOpenDialog Dialog(*Form);
    Dialog.SetTitle("Pick a save state");
    Dialog.SetFilter("NESticle save states (*.st*)|*.st*");
    TDialogSeen Shown;
    const bool Confirmed = ExecuteDriven(Dialog, Shown, DriveDialog);

    ASSERT_NE(Shown.Dialog, nullptr) << "the dialog never showed";
    EXPECT_FALSE(Confirmed);
    EXPECT_FALSE(Shown.ReadOnlyBoxShown);
    EXPECT_TRUE(Shown.ComplainedOfTheName) << "a name of no file was taken";
    EXPECT_TRUE(Shown.StayedOpen);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(AsHwnd(Form->Handle()), MONITOR_DEFAULTTONEAREST), &Monitor);
    const auto ToRect = [](const RECT& Area) {
        return TRect{Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top};
    };
    const TRect Place = ToRect(Shown.Place);
    EXPECT_EQ((TPoint{Place.Left, Place.Top}),
              DialogPlacement(ToRect(Monitor.rcMonitor), ToRect(Monitor.rcWork), Place.Size()));
}

// Makes the file Path holding Data; false where the system makes no file of that name.
bool WriteNewFile(const std::wstring& Path, std::string_view Data)
{
    const HANDLE Made = ::CreateFileW(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (Made == INVALID_HANDLE_VALUE)
        return false;
    DWORD Written = 0;
    const bool Whole = ::WriteFile(Made, Data.data(), static_cast<DWORD>(Data.size()), &Written, nullptr) &&
                       Written == Data.size();
    ::CloseHandle(Made);
    return Whole;
}

// Types Name into the open dialog, once it is up, and confirms it.
std::wstring NameToChoose;
void ChooseName(HWND, UINT, UINT_PTR, DWORD)
{
    if (!Seen->Dialog || Seen->Step != 0)
        return;
    ::SendMessageW(Seen->Dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(NameToChoose.c_str()));
    ::PostMessageW(Seen->Dialog, WM_COMMAND, IDOK, 0);
    Seen->Step = 1;
}

// A name chosen in the dialog reaches the file routines unchanged, every
// unit of it: a character beyond the first 65,536 (a surrogate pair), typed
// into the dialog; and a surrogate without its pair, which Windows' file
// systems allow in names. Wine makes no file of such a name, so the dialog
// is given an ordinary one and the odd name is handed back in its place as
// the dialog tells its hook that OK was pressed, where the program's own
// hook could too.
std::wstring NameToHandBack;
TEST_F(Win32Form, FileDialogHandsTheChosenNameToTheFileRoutinesUnchanged)
{
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return Form->Active(); }));
    wchar_t Folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, Folder);
    const std::string Contents = "\x03\x05\x07";
    const std::wstring Ordinary = std::wstring(Folder) + L"qz-ordinary.st0";
    ASSERT_TRUE(WriteNewFile(Ordinary, Contents));
    static HHOOK Hook = nullptr;
    Hook = ::SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            const auto* Call = reinterpret_cast<const CWPSTRUCT*>(LParam);
            if (Code == HC_ACTION && Call->message == WM_NOTIFY && !NameToHandBack.empty()) {
                const auto* Notice = reinterpret_cast<const OFNOTIFYW*>(Call->lParam);
                if (Notice->hdr.code == CDN_FILEOK && Notice->lpOFN &&
                    Notice->lpOFN->nMaxFile > NameToHandBack.size())
                    std::copy(NameToHandBack.c_str(), NameToHandBack.c_str() + NameToHandBack.size() + 1,
                              Notice->lpOFN->lpstrFile);
            }
            return ::CallNextHookEx(Hook, Code, WParam, LParam);
        },
        nullptr, ::GetCurrentThreadId());

    struct TCase {
        std::wstring Name;
        bool Typed;
    };
    const std::vector<TCase> Cases{{std::wstring(L"\u00c7a-\U0001F3AE-\u014b.st0"), true},
                                   {std::wstring(L"lone-") + wchar_t(0xD83C) + L"-half.st0", false}};
    for (const TCase& Case : Cases) {
        const std::wstring Path = Folder + Case.Name;
        const bool OnDisk = WriteNewFile(Path, Contents);
        ASSERT_TRUE(OnDisk || !Case.Typed) << "no file could be made for a name to type";
        TOpenDialog Dialog(*Form);
        Dialog.SetTitle("Pick a save state");
        Dialog.SetFilter("NESticle save states (*.st*)|*.st*");
        TDialogSeen Shown;
        NameToChoose = Case.Typed ? Path : Ordinary;
        NameToHandBack = Case.Typed ? std::wstring() : Path;
        const bool Confirmed = ExecuteDriven(Dialog, Shown, ChooseName);

        EXPECT_TRUE(Confirmed);
        EXPECT_EQ(PathToUtf16(Dialog.FileName()).value_or(L"?"), Path) << "the name lost or changed a unit";
        if (OnDisk) {
            char Read[3] = {};
            EXPECT_NO_THROW({
                TExclusiveFile File(Dialog.FileName(), TExclusiveFile::TAccess::Read);
                File.ReadBuffer(0, Read, 3);
            }) << "the chosen file did not open";
            EXPECT_EQ(std::string(Read, 3), Contents);
            ::DeleteFileW(Path.c_str());
        }
    }
    NameToHandBack.clear();
    ::UnhookWindowsHookEx(Hook);
    ::DeleteFileW(Ordinary.c_str());
}

// A Load that fails, of a file held open elsewhere or too short to read,
// leaves Save aimed at the file whose values the fields show; before any
// Load has succeeded, Save stays disabled. One that succeeds leaves the
// keyboard in the lives field.
TEST(Win32MainForm, AFailedLoadLeavesSaveAimedAtTheFileLastShown)
{
    wchar_t Folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, Folder);
    const auto Make = [&](const wchar_t* Name, const std::string& Data) {
        const std::wstring Path = std::wstring(Folder) + Name;
        EXPECT_TRUE(WriteNewFile(Path, Data)) << "could not make a file to load";
        return Path;
    };
    const auto Contents = [](const std::wstring& Path) {
        std::string Data;
        const HANDLE File = ::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char Buffer[4096];
        DWORD Got = 0;
        while (::ReadFile(File, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0)
            Data.append(Buffer, Got);
        ::CloseHandle(File);
        return Data;
    };
    std::string State(30000, '\xAA');
    State[0x275A] = 3;
    State[0x27ED] = 0;
    State[0x27EE] = 5;
    const std::wstring Good = Make(L"qz-good.st0", State);
    const std::wstring Held = Make(L"qz-held.st0", State);
    const std::wstring Short = Make(L"qz-short.st0", std::string(100, '\x11'));

    TfrmQuorvel Form;
    Form.Show();
    ASSERT_TRUE(PumpUntil([&] { return Form.Active(); }));
    std::vector<std::string> Errors;
    const auto Previous = Application->OnException;
    Application->OnException = [&](const std::exception& Error) { Errors.push_back(Error.what()); };
    // A click on Load, which gives the button the focus as it runs.
    const HWND LoadButton = AsHwnd(Form.cmdLoad->Handle());
    const auto Load = [&](const std::wstring& Path) {
        TDialogSeen Shown;
        NameToChoose = Path;
        ShowDriven(
            [&] {
                ::SendMessageW(LoadButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                ::SendMessageW(LoadButton, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            },
            L"Please select a NESticle save state", Shown, ChooseName);
        EXPECT_NE(Shown.Dialog, nullptr) << "the file dialog never showed";
    };

    Load(Short);
    ASSERT_EQ(Errors, std::vector<std::string>{"Stream read error"});
    EXPECT_TRUE(Form.txtLives->Enabled());
    EXPECT_FALSE(Form.cmdSave->Enabled()) << "Save is enabled with no file loaded";

    Load(Good);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Form.cmdSave->Enabled());
    // The keyboard is then in the lives field, its text selected.
    EXPECT_TRUE(PumpUntil([&] { return Form.txtLives->Focused(); })) << "the lives field has no focus after a Load";
    DWORD From = 1, To = 0;
    ::SendMessageW(AsHwnd(Form.txtLives->Handle()), EM_GETSEL, reinterpret_cast<WPARAM>(&From),
                   reinterpret_cast<LPARAM>(&To));
    EXPECT_EQ(From, 0u);
    EXPECT_EQ(To, 1u) << "the lives \"3\" is not selected";
    {
        // Held with no sharing, as an emulator holds its file.
        const HANDLE Holder = ::CreateFileW(Held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(Holder, INVALID_HANDLE_VALUE);
        Load(Held);
        ::CloseHandle(Holder);
    }
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[1], "Cannot open file " + PathToUtf8(Held));

    Application->OnException = Previous;
    Form.txtLives->SetText("9");
    Form.cmdSaveClick(nullptr);
    EXPECT_EQ(FirstDifference(Contents(Held), State), "") << "Save wrote to the file that failed to load";
    EXPECT_EQ(FirstDifference(Contents(Short), std::string(100, '\x11')), "") << "Save wrote to the short file";
    std::string Saved = State;
    Saved[0x275A] = 9;
    Saved[0x5944] = 0;
    Saved[0x5945] = 5;
    EXPECT_EQ(FirstDifference(Contents(Good), Saved), "") << "Save did not write the file last shown";
    Form.Hide();
    for (const std::wstring& Path : {Good, Held, Short})
        ::DeleteFileW(Path.c_str());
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

// The width a text takes in a window's device pixels, and its number of
// lines, drawn as the canvas draws it: the scaled font, breaking at line
// breaks and, if asked, words.
struct TDrawnText {
    LONG Width;
    LONG Lines;
};
TDrawnText DrawnText(const std::string& Text, const TFont& Font, TDpiScale Scale, int Width, bool WordWrap)
{
    const TMemoryDc Dc;
    const TSelected UseFont(Dc.Get(), FontHandle(DeviceFont(Font, Scale)));
    const std::wstring Wide = Utf16(Text);
    RECT Area{0, 0, Width, 0};
    ::DrawTextW(Dc.Get(), Wide.c_str(), static_cast<int>(Wide.size()), &Area,
                DT_CALCRECT | DT_NOPREFIX | (WordWrap ? DT_WORDBREAK : 0));
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Dc.Get(), &Metrics);
    return {Area.right, Area.bottom / Metrics.tmHeight};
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
// What a child window of a form shows: its place in the form, in device
// pixels, and its font.
struct TChildLook {
    RECT Place{};
    LOGFONTW Font{};
    bool FlatEdit = false;
};

std::vector<TChildLook> ChildLooks(HWND Form)
{
    std::vector<TChildLook> Looks;
    for (HWND Child = ::GetWindow(Form, GW_CHILD); Child; Child = ::GetWindow(Child, GW_HWNDNEXT)) {
        TChildLook Look;
        ::GetWindowRect(Child, &Look.Place);
        ::MapWindowPoints(nullptr, Form, reinterpret_cast<POINT*>(&Look.Place), 2);
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Child, WM_GETFONT, 0, 0)), sizeof(LOGFONTW), &Look.Font);
        wchar_t Class[16] = {};
        ::GetClassNameW(Child, Class, 16);
        Look.FlatEdit = ::lstrcmpiW(Class, L"Edit") == 0;
        Looks.push_back(Look);
    }
    return Looks;
}

// Both windows taken from monitor to monitor, 96 to 144 to 120 and back to
// 96 dots per inch: at each step every control sits and reads as in a
// window made at that scale. That is its place at 96, scaled, and its font
// at the scale; a flat field is as high as that font asks there.
TEST(Win32Scaling, WindowsMovedBetweenMonitorsLookAsIfMadeThere)
{
    const std::vector<std::function<std::unique_ptr<TForm>()>> Makers{
        [] { return std::make_unique<TfrmQuorvel>(); }, [] { return std::make_unique<TfrmAboutNESticle>(); }};
    for (const auto& Make : Makers) {
        const std::unique_ptr<TForm> Moved = Make();
        const std::vector<TChildLook> Made = ChildLooks(AsHwnd(Make()->Handle()));
        SCOPED_TRACE(Moved->Caption());
        for (const int Dpi : {144, 120, 96}) {
            SCOPED_TRACE(Dpi);
            const TDpiScale Scale{Dpi};
            const TSize Outer = Scale.Px(Moved->Size());
            RECT Suggested{40, 30, 40 + Outer.Width, 30 + Outer.Height};
            ::SendMessageW(AsHwnd(Moved->Handle()), WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi),
                           reinterpret_cast<LPARAM>(&Suggested));
            const std::vector<TChildLook> Now = ChildLooks(AsHwnd(Moved->Handle()));
            ASSERT_EQ(Now.size(), Made.size());
            for (std::size_t I = 0; I < Now.size(); ++I) {
                SCOPED_TRACE(I);
                const RECT& At96 = Made[I].Place;
                const TFont Font{Utf8(Made[I].Font.lfFaceName), -Made[I].Font.lfHeight, Made[I].Font.lfWeight >= FW_BOLD};
                const int Height = Made[I].FlatEdit
                                       ? FlatEditHeight(TextCellHeight(Font, Scale)) + (Dpi % TDpiScale::Base ? 1 : 0)
                                       : At96.bottom - At96.top;
                EXPECT_EQ(Now[I].Place.left, Scale.Px(At96.left));
                EXPECT_EQ(Now[I].Place.top, Scale.Px(At96.top));
                EXPECT_EQ(Now[I].Place.right, Scale.Px(At96.right));
                EXPECT_EQ(Now[I].Place.bottom, Scale.Px(At96.top + Height));
                const TFont Device = DeviceFont(Font, Scale).Font;
                EXPECT_EQ(-Now[I].Font.lfHeight, Device.Height);
                EXPECT_EQ(Utf8(Now[I].Font.lfFaceName), Device.Name);
            }
        }
    }
}

// The window moved to a 144 dots-per-inch monitor and back: its labels, made
// smaller again, show nothing of their larger text. Pixel for pixel, they
// are the labels of a window that never moved.
TEST(Win32Scaling, LabelsShowNothingOfAnEarlierScaleAfterAMoveBack)
{
    TfrmQuorvel Moved;
    Moved.Show();
    const HWND Window = AsHwnd(Moved.Handle());
    for (const int Dpi : {144, 96}) {
        const TSize Outer = TDpiScale{Dpi}.Px(Moved.Size());
        RECT Suggested{40, 30, 40 + Outer.Width, 30 + Outer.Height};
        ::SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
        PumpUntil([] { return false; }, 300);
    }
    TfrmQuorvel Fresh;
    Fresh.Show();
    Fresh.SetPosition({500, 400});
    PumpUntil([] { return false; }, 300);
    using TPair = std::pair<const TControl*, const TControl*>;
    for (const TPair& Labels : {TPair{Moved.lblLives, Fresh.lblLives}, TPair{Moved.lblCoins, Fresh.lblCoins}}) {
        const HWND Shown = AsHwnd(Labels.first->Handle());
        const HWND Expected = AsHwnd(Labels.second->Handle());
        const SIZE Size = ClientSize(Labels.second);
        ASSERT_EQ(ClientSize(Labels.first).cx, Size.cx);
        const TWindowDc ShownDc(Shown), ExpectedDc(Expected);
        int Different = 0;
        for (int Y = 0; Y < Size.cy; ++Y)
            for (int X = 0; X < Size.cx; ++X)
                Different += ::GetPixel(ShownDc.Get(), X, Y) != ::GetPixel(ExpectedDc.Get(), X, Y) ? 1 : 0;
        EXPECT_EQ(Different, 0) << "pixels unlike those of a window that never moved";
    }
}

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
        const TDrawnText LinesTake = DrawnText(About.Label1->Caption(), About.Label1->Font(), Scale, Lines.cx, false);
        EXPECT_LE(LinesTake.Width, Lines.cx);
        EXPECT_EQ(LinesTake.Lines, 5);
        const SIZE Link = ClientSize(About.WebLabel1);
        const TDrawnText LinkTakes =
            DrawnText(About.WebLabel1->Caption(), About.WebLabel1->Font(), Scale, Link.cx, true);
        EXPECT_EQ(LinkTakes.Lines, 2) << "the link's text breaks into more lines than it has room for";
    }
}

// WM_DPICHANGED as another program may send it: a figure that no monitor
// has, or a place that is no place, is not taken. The window stays on a
// monitor, at the form's size for the scale it keeps, and what was typed stays.
TEST_F(Win32Form, DpiMessagesThatWindowsNeverSendsAreNotTaken)
{
    Form->Show();
    Form->Field->SetText("12");
    const HWND Window = AsHwnd(Form->Handle());
    const auto Send = [&](int Across, int Down, const RECT* Place) {
        ::SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Across, Down), reinterpret_cast<LPARAM>(Place));
    };
    const RECT Start{10, 20, 11, 21};
    const RECT Fine{40, 30, 500, 300};
    const RECT Inverted{500, 400, 100, 100};
    const RECT Huge{-2000000000, -2000000000, 2000000000, 2000000000};
    const RECT FarAway{-2000000000, -2000000000, -1999999000, -1999999000};
    struct TCase {
        const char* Name;
        int Across, Down;
        const RECT* Place;
        int KeptDpi;
        TPoint KeptPlace;
    };
    const std::vector<TCase> Table{
        {"no dots per inch", 0, 0, &Fine, 96, {10, 20}},
        {"one dot per inch", 1, 1, &Fine, 96, {10, 20}},
        {"65535 dots per inch", 65535, 65535, &Fine, 96, {10, 20}},
        {"768 dots per inch: the window would outgrow its monitor", 768, 768, &Fine, 96, {10, 20}},
        {"across and down differ", 144, 96, &Fine, 96, {10, 20}},
        {"no rectangle", 144, 144, nullptr, 144, {10, 20}},
        {"an inverted rectangle", 144, 144, &Inverted, 144, {10, 20}},
        {"a huge rectangle", 144, 144, &Huge, 144, {10, 20}},
        {"a rectangle on no monitor", 144, 144, &FarAway, 144, {10, 20}},
        {"as Windows sends it", 144, 144, &Fine, 144, {40, 30}},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        Send(96, 96, &Start);
        ASSERT_EQ(Form->BoundsRect().TopLeft(), (TPoint{10, 20}));
        Send(Case.Across, Case.Down, Case.Place);
        const TSize Outer = TDpiScale{Case.KeptDpi}.Px(Form->Size());
        EXPECT_EQ(Form->BoundsRect(), (TRect{Case.KeptPlace.X, Case.KeptPlace.Y, Outer.Width, Outer.Height}));
        EXPECT_NE(::MonitorFromWindow(Window, MONITOR_DEFAULTTONULL), nullptr);
        EXPECT_EQ(Form->Field->Text(), "12");
    }
    Send(96, 96, &Start);
}

// Windows sends WM_NCCREATE once, as it makes a window; another program may
// send it again, with a creation parameter that points anywhere. Here it
// points at the record of the same kind of window in another form: each
// window goes on serving its own form or button, and the form keeps its scale.
TEST_F(Win32Form, AStrayNcCreateLeavesEachWindowWithItsOwnObject)
{
    TSampleForm Other;
    int Clicks = 0, OtherClicks = 0, Closed = 0, OtherClosed = 0;
    Form->Flat->OnClick = [&] { ++Clicks; };
    Other.Flat->OnClick = [&] { ++OtherClicks; };
    Form->OnClose = [&] { ++Closed; };
    Other.OnClose = [&] { ++OtherClosed; };
    Form->Show();
    Other.Show();
    const HWND Window = AsHwnd(Form->Handle());
    // At 144 dots per inch: not the display's, which the form would take
    // again if it were set up afresh.
    const TDpiScale Scale{144};
    const TSize Outer = Scale.Px(Form->Size());
    RECT Suggested{40, 30, 40 + Outer.Width, 30 + Outer.Height};
    ::SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&Suggested));
    // What the bar just left of the close box is to the pointer: at 96 dots
    // per inch, that point would lie beyond the form's right edge.
    const auto OnBar = [&] {
        const TRect Box = CloseBoxRect(Form->Size());
        POINT Point{Scale.Px(Box.Left - 10), Scale.Px(Box.Top + Box.Height / 2)};
        ::ClientToScreen(Window, &Point);
        return ::SendMessageW(Window, WM_NCHITTEST, 0, MAKELPARAM(Point.x, Point.y));
    };
    ASSERT_NE(MonitorScale(Window).Dpi, Scale.Dpi);
    ASSERT_EQ(OnBar(), HTCAPTION);

    const std::vector<std::pair<HWND, HWND>> Strays{{Window, AsHwnd(Other.Handle())},
                                                    {Hwnd(Form->Flat), Hwnd(Other.Flat)}};
    std::vector<TWindowRecord*> Own;
    for (const auto& [Target, Stranger] : Strays) {
        Own.push_back(OurRecord<TWindowRecord>(Target));
        CREATESTRUCTW Create{};
        Create.lpCreateParams = OurRecord<TWindowRecord>(Stranger);
        Create.lpszName = L"Stray";
        ::SendMessageW(Target, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&Create));
    }
    ::SendMessageW(Hwnd(Form->Flat), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(Hwnd(Form->Flat), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(OtherClicks, 0);
    EXPECT_EQ(OnBar(), HTCAPTION) << "the form lost its scale";
    Form->Close();
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(OtherClosed, 0);
    EXPECT_FALSE(Form->Visible());
    EXPECT_TRUE(Other.Visible());
    // Each window's own record back where a failure rebound it, so that each
    // record is freed once, with its own window.
    for (std::size_t I = 0; I < Strays.size(); ++I)
        ::SetWindowLongPtrW(Strays[I].first, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Own[I]));
}

// WM_COMMAND and WM_CTLCOLOR... name a control by its window, and anyone may
// send them. One naming another form's control is not this form's to act
// on: the other form's button does not click, its field gives no colours.
TEST_F(Win32Form, NotificationsNamingAnotherFormsControlAreNotActedOn)
{
    TSampleForm Other;
    int OtherClicks = 0;
    Other.Push->OnClick = [&] { ++OtherClicks; };
    constexpr TColor Mint{200, 230, 200};
    Other.Field->SetColorFlat(Mint);
    const HWND Window = AsHwnd(Form->Handle());
    const HWND OtherWindow = AsHwnd(Other.Handle());
    const HWND Button = Hwnd(Other.Push);
    const HWND Field = Hwnd(Other.Field);

    const auto Clicked = [Button](HWND To) {
        ::SendMessageW(To, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Button), BN_CLICKED),
                       reinterpret_cast<LPARAM>(Button));
    };
    Clicked(Window);
    EXPECT_EQ(OtherClicks, 0) << "the other form's button clicked";
    Clicked(OtherWindow);
    EXPECT_EQ(OtherClicks, 1) << "the button's own form";

    // The brush's colour and the background that a form answers with.
    const auto Colours = [Field](HWND To, UINT Message) {
        const TMemoryDc Dc;
        const auto Brush = reinterpret_cast<HBRUSH>(
            ::SendMessageW(To, Message, reinterpret_cast<WPARAM>(Dc.Get()), reinterpret_cast<LPARAM>(Field)));
        LOGBRUSH Logical{};
        ::GetObjectW(Brush, sizeof(Logical), &Logical);
        return std::pair(Logical.lbColor, ::GetBkColor(Dc.Get()));
    };
    const COLORREF FaceRef = ToColorRef(FaceBehindControls()), MintRef = ToColorRef(Mint);
    for (const auto& [Name, Message] :
         std::vector<std::pair<const char*, UINT>>{{"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT},
                                                   {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC},
                                                   {"WM_CTLCOLORBTN", WM_CTLCOLORBTN}}) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Colours(Window, Message), std::pair(FaceRef, FaceRef)) << "the other form's field's colours";
        EXPECT_EQ(Colours(OtherWindow, Message), std::pair(MintRef, MintRef)) << "the field's own form";
    }
}

// The first and last rows of each line of ink in Shot (Size device pixels),
// Inset pixels of its edges left out: ink apart by less than a layout pixel
// and a half is one line. Ink is dark text or the link's blue.
std::vector<std::pair<int, int>> InkLines(const TBitmap& Shot, SIZE Size, int Inset, TDpiScale Scale)
{
    std::vector<std::pair<int, int>> Lines;
    for (int Y = Inset; Y < Size.cy - Inset; ++Y) {
        bool Ink = false;
        for (int X = Inset; X < Size.cx - Inset && !Ink; ++X) {
            const TColor At = Shot.At(X, Y);
            Ink = At.Red + At.Green + At.Blue < 3 * 140;
        }
        if (!Ink)
            continue;
        if (Lines.empty() || Y - Lines.back().second - 1 >= 1.5 * Scale.Dpi / TDpiScale::Base)
            Lines.push_back({Y, Y});
        else
            Lines.back().second = Y;
    }
    return Lines;
}

// The same, of what a control's window shows.
std::vector<std::pair<int, int>> InkLines(const TControl* Control, int Inset, TDpiScale Scale)
{
    const SIZE Size = ClientSize(Control);
    TBitmap Shot(Size.cx, Size.cy);
    const TWindowDc Shown(AsHwnd(Control->Handle()));
    ::BitBlt(Shot.Dc(), 0, 0, Size.cx, Size.cy, Shown.Get(), 0, 0, SRCCOPY);
    return InkLines(Shot, Size, Inset, Scale);
}

// The About window's credits, painted at every scale: each line starts where
// the classic face's line starts at 96 dots per inch, scaled, so that the
// blank lines between the paragraphs keep their height (within a layout
// pixel and most of a device pixel).
TEST(Win32Scaling, TextLinesStayWhereTheClassicFacesLinesAre)
{
    TfrmAboutNESticle About;
    const TSize Size = About.Label1->BoundsRect().Size();
    for (const int Dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(Dpi);
        const TDpiScale Scale{Dpi};
        const TSize Device = Scale.Px(Size);
        TBitmap Shot(Device.Width, Device.Height);
        TGdiCanvas Canvas(Shot.Dc(), TLayout{Scale, {}, Size});
        Canvas.FillRect({0, 0, Size.Width, Size.Height}, SystemColours::clBtnFace);
        PaintLabel(Canvas, Size, About.Label1->Caption(), About.Label1->Font(), true, About.Label1->WordWrap());
        std::vector<int> Starts;
        for (const std::pair<int, int>& Line : InkLines(Shot, {Device.Width, Device.Height}, 0, Scale))
            Starts.push_back(Line.first);
        const std::vector<int> Expected{2, 28, 54};
        ASSERT_EQ(Starts.size(), Expected.size());
        for (std::size_t I = 0; I < Starts.size(); ++I)
            EXPECT_LE(std::abs(Starts[I] * 96.0 / Dpi - Expected[I]), 1.0 + 0.6 * 96.0 / Dpi) << "line " << I;
    }
}

// At 120 dots per inch each line of every About text, OK's caption among
// them, is a quarter taller than at 96, within a pixel, whatever face draws it.
TEST(Win32Scaling, AboutTextsAreAQuarterTallerAt120DotsPerInch)
{
    TfrmAboutNESticle About;
    About.lblName->SetCaption("Quorvel Zaradu");
    About.Show();
    const HWND Window = AsHwnd(About.Handle());
    struct TText {
        const char* Name;
        const TControl* Control;
        int Inset; // the button's frame and focus rectangle, which are no text
    };
    const TText Texts[] = {{"name", About.lblName, 1},
                           {"credits", About.Label1, 1},
                           {"link", About.WebLabel1, 1},
                           {"OK", About.Button1, 6}};
    std::map<std::string, std::vector<std::pair<int, int>>> At96;
    for (const int Dpi : {96, 120}) {
        const TDpiScale Scale{Dpi};
        const TSize Outer = Scale.Px(About.Size());
        RECT Suggested{40, 30, 40 + Outer.Width, 30 + Outer.Height};
        ::SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
        PumpUntil([] { return false; }, 300);
        for (const TText& Text : Texts) {
            SCOPED_TRACE(Text.Name);
            const std::vector<std::pair<int, int>> Lines =
                InkLines(Text.Control, Scale.Px(Text.Inset), Scale);
            if (Dpi == TDpiScale::Base) {
                ASSERT_FALSE(Lines.empty()) << "no text at 96 dots per inch";
                At96[Text.Name] = Lines;
                continue;
            }
            const std::vector<std::pair<int, int>>& Base = At96[Text.Name];
            ASSERT_EQ(Lines.size(), Base.size());
            for (std::size_t I = 0; I < Lines.size(); ++I) {
                const int Height = Lines[I].second - Lines[I].first + 1;
                const double Expected = 1.25 * (Base[I].second - Base[I].first + 1);
                EXPECT_LE(std::abs(Height - Expected), 1.0)
                    << "line " << I << " is " << Height << " pixels high, not " << Expected;
            }
        }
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

// Another program's window, made and kept by a thread of its own (which, as a
// program does, has its input state to itself), brought to the foreground.
class TOtherProgram {
public:
    TOtherProgram()
    {
        FThread = ::CreateThread(nullptr, 0, &TOtherProgram::Run, this, 0, &FThreadId);
        while (!FWindow.load())
            ::Sleep(10);
    }
    ~TOtherProgram()
    {
        ::PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
        ::WaitForSingleObject(FThread, INFINITE);
        ::CloseHandle(FThread);
    }
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    [[nodiscard]] HWND Window() const { return FWindow.load(); }

private:
    static DWORD WINAPI Run(void* Self)
    {
        const HWND Window = ::CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                              0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(Window);
        static_cast<TOtherProgram*>(Self)->FWindow = Window;
        MSG Message;
        while (::GetMessageW(&Message, nullptr, 0, 0) > 0)
            ::DispatchMessageW(&Message);
        ::DestroyWindow(Window);
        return 0;
    }

    HANDLE FThread = nullptr;
    DWORD FThreadId = 0;
    std::atomic<HWND> FWindow{nullptr};
};

// With the main form shown but another program's window active, the error
// box is owned by the main form: it stays above it, and the form waits for
// it. Last of all, for the main form it makes stays for the rest of the run.
TEST(Win32MainForm, ErrorBoxIsOwnedByTheMainFormWhileAnotherProgramIsActive)
{
    TSampleForm* Main = nullptr;
    Application->CreateForm(Main);
    ASSERT_EQ(Application->MainForm(), Main);
    Main->Show();
    ASSERT_TRUE(PumpUntil([&] { return Main->Active(); }));
    const TOtherProgram Other;
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == Other.Window() && !Main->Active(); }));
    ASSERT_EQ(::GetActiveWindow(), nullptr);
    const TErrorBoxSeen Seen = ShowErrorBoxBeside(nullptr);
    EXPECT_EQ(Seen.Owner, AsHwnd(Main->Handle()));
    Main->Hide();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TApplication Program("qz_win32_tests");
    return RUN_ALL_TESTS();
}

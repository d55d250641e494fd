#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/common/FormBackEnd.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/CloseBox.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/FormWindow.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <windowsx.h>

namespace {

TFormWindow& FormWindow(const TForm& Form)
{
    return *OurRecord<TFormWindow>(AsHwnd(Form.Handle()));
}

// The icon of the window's title bar and task switcher, at the small size.
void HandIconOver(HWND Window, const std::string& Resource)
{
    ::SendMessageW(Window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(PictureIcon(Resource, {16, 16})));
}

// The system menu of a window of fixed size with neither minimise nor
// maximise box: Move and Close, at a point on the screen. What was chosen
// is carried out as Windows would: Move by the system's own move loop, which
// follows the arrow keys and ends on Enter.
void PopupSystemMenu(HWND Window, POINT At)
{
    const TMenu Menu;
    for (const TSystemMenuEntry& Entry : SystemMenuEntries) {
        if (!Entry.Caption) {
            ::AppendMenuW(Menu.Get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT_PTR Command = Entry.Command == TSystemCommand::Move ? SC_MOVE : SC_CLOSE;
        ::AppendMenuW(Menu.Get(), MF_STRING, Command, Utf16(Entry.Caption).c_str());
    }
    ::SetMenuDefaultItem(Menu.Get(), SC_CLOSE, FALSE);
    const UINT Chosen = ::TrackPopupMenu(Menu.Get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                                         At.x, At.y, 0, Window, nullptr);
    if (Chosen == SC_MOVE || Chosen == SC_CLOSE)
        ::PostMessageW(Window, WM_SYSCOMMAND, Chosen, 0);
}

void PopupSystemMenuUnderTheBar(HWND Window, const TFormWindow& Data)
{
    const TPoint Place = Data.Scale.Px(SystemMenuPoint(Data.Form->Size()));
    POINT At{Place.X, Place.Y};
    ::ClientToScreen(Window, &At);
    PopupSystemMenu(Window, At);
}

// A point of the window, client coordinates, in the layout's pixels.
TPoint LayoutPoint(const TFormWindow& Data, POINT Device)
{
    return Data.Scale.Logical({Device.x, Device.y});
}

TPoint MousePoint(const TFormWindow& Data, LPARAM Position)
{
    return LayoutPoint(Data, {GET_X_LPARAM(Position), GET_Y_LPARAM(Position)});
}

// Whether a point on the screen lies on the title bar's moving part.
bool OnCaption(HWND Window, const TFormWindow& Data, POINT Screen)
{
    ::ScreenToClient(Window, &Screen);
    const TPoint Point = LayoutPoint(Data, Screen);
    const TSize Size = Data.Form->Size();
    return CaptionRect(Size).Contains(Point) && !CaptionIconRect(Size).Contains(Point) &&
           !CloseBoxRect(Size).Contains(Point);
}

// ---- The form's window: one handler per message ----------------------------------
TAnswer OnGetObject(HWND Window, const TFormWindow& Data, WPARAM WParam, LPARAM LParam)
{
    // A window shown over another, modally, is a dialog to screen readers.
    if (AsksForClient(LParam) && Data.Form->Kind() == TForm::TKind::Dialog)
        return AccessibleObject(Window, WParam, {ROLE_SYSTEM_DIALOG, Utf16(Data.Form->AccessibleName()), {}, {}, {}, {}});
    return std::nullopt;
}

TAnswer OnActivate(HWND Window, TFormWindow& Data, WPARAM WParam)
{
    // The title bar changes colour with the window's activation.
    ::InvalidateRect(Window, nullptr, FALSE);
    // The focus comes back to the control that had it, as in a dialog.
    if (LOWORD(WParam) == WA_INACTIVE) {
        const HWND Focus = ::GetFocus();
        Data.LastFocus = Focus && ::IsChild(Window, Focus) ? Focus : nullptr;
    } else if (Data.LastFocus && ::IsWindow(Data.LastFocus) && ::IsWindowEnabled(Data.LastFocus)) {
        ::SetFocus(Data.LastFocus);
        return 0;
    } else {
        // Else the first control that takes the focus gets it, once what
        // brought the window back is done (a load enables the fields only
        // after its dialog has closed).
        ::PostMessageW(Window, WM_QZ_FOCUS_FIRST, 0, 0);
    }
    return std::nullopt;
}

LRESULT OnFocusFirst(HWND Window, const TFormWindow& Data)
{
    if (Data.Form->Active() && (::GetFocus() == Window || !::GetFocus()))
        if (TControl* First = Data.Form->FirstFocus())
            First->SetFocus();
    return 0;
}

// The system menu, asked for by a click on the bar's icon, a right-click on
// the bar (Wine's own handling of the press would wait for the release and
// then find no title bar: the menu comes on the release), or the menu key.
TAnswer OnMenuAsked(HWND Window, const TFormWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    const TSize Size = Data.Form->Size();
    // The message's point: on the screen for the frame's messages and the
    // menu key's, in the client area for the others.
    const POINT Point{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    switch (Message) {
    case WM_LBUTTONDOWN:
        if (CaptionIconRect(Size).Contains(MousePoint(Data, LParam))) {
            PopupSystemMenuUnderTheBar(Window, Data);
            return 0;
        }
        break;
    case WM_NCRBUTTONDOWN:
        if (WParam == HTCAPTION)
            return 0;
        break;
    case WM_NCRBUTTONUP:
        if (WParam == HTCAPTION) {
            PopupSystemMenu(Window, Point);
            return 0;
        }
        break;
    case WM_RBUTTONUP:
        if (CaptionRect(Size).Contains(MousePoint(Data, LParam))) {
            POINT At = Point;
            ::ClientToScreen(Window, &At);
            PopupSystemMenu(Window, At);
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        // The system's own answer looks for a standard title bar; ours is drawn.
        if (OnCaption(Window, Data, Point)) {
            PopupSystemMenu(Window, Point);
            return 0;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

TAnswer OnSysCommand(HWND Window, const TFormWindow& Data, WPARAM WParam, LPARAM LParam)
{
    const WPARAM Command = WParam & 0xFFF0;
    // Alt+Space: the system menu under the bar's left end.
    if (Command == SC_KEYMENU && LParam == L' ') {
        PopupSystemMenuUnderTheBar(Window, Data);
        return 0;
    }
    if (Command == SC_SIZE || Command == SC_MINIMIZE || Command == SC_MAXIMIZE)
        return 0; // a single, fixed frame
    return std::nullopt;
}

// Dots per inch that Windows gives a monitor lie between a quarter of 96
// and eight times it. Any other figure came from another program, not from
// Windows, and is ignored: the scaling divides by it and sizes by it.
bool PlausibleDpi(WPARAM WParam)
{
    const int Across = LOWORD(WParam);
    const int Down = HIWORD(WParam);
    return Across == Down && Across >= TDpiScale::Base / 4 && Across <= TDpiScale::Base * 8;
}

// A window of size Outer with its top left at Corner, as 64-bit sums: a
// hostile rectangle may lie near the ends of the range.
RECT RectAt(POINT Corner, TSize Outer)
{
    return {Corner.x, Corner.y,
            static_cast<LONG>(std::min<long long>(Corner.x + static_cast<long long>(Outer.Width), LONG_MAX)),
            static_cast<LONG>(std::min<long long>(Corner.y + static_cast<long long>(Outer.Height), LONG_MAX))};
}

// Where the window goes at its new size: the top left of the place Windows
// suggests, when the window would be on a monitor there; otherwise where it
// is. The size is always the form's own at the new scale.
POINT NewPlace(HWND Window, const RECT* Suggested, TSize Outer)
{
    if (Suggested && Suggested->right > Suggested->left && Suggested->bottom > Suggested->top) {
        if (const RECT There = RectAt({Suggested->left, Suggested->top}, Outer);
            ::MonitorFromRect(&There, MONITOR_DEFAULTTONULL))
            return {Suggested->left, Suggested->top};
    }
    RECT Now;
    ::GetWindowRect(Window, &Now);
    return {Now.left, Now.top};
}

// Whether a window of size Outer at Place fits the monitor it would be on.
// The forms are small: no monitor has dots so fine that they outgrow it,
// so a scale that would is none that Windows sends.
bool FitsItsMonitor(POINT Place, TSize Outer)
{
    const RECT There = RectAt(Place, Outer);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    if (!::GetMonitorInfoW(::MonitorFromRect(&There, MONITOR_DEFAULTTONEAREST), &Monitor))
        return false;
    return Outer.Width <= Monitor.rcMonitor.right - Monitor.rcMonitor.left &&
           Outer.Height <= Monitor.rcMonitor.bottom - Monitor.rcMonitor.top;
}

LRESULT OnDpiChanged(HWND Window, TFormWindow& Data, WPARAM WParam, LPARAM LParam)
{
    // Moved to a monitor of other dots per inch: the layout, the fonts and
    // the pictures follow, in the place Windows suggests.
    if (!PlausibleDpi(WParam))
        return 0;
    const TDpiScale Scale{LOWORD(WParam)};
    const TSize Outer = Scale.Px(Data.Form->Size());
    const POINT Place = NewPlace(Window, reinterpret_cast<const RECT*>(LParam), Outer);
    if (!FitsItsMonitor(Place, Outer))
        return 0;
    Data.Scale = Scale;
    ::SetWindowPos(Window, nullptr, Place.x, Place.y, Outer.Width, Outer.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    RescaleChildren(Window);
    ::InvalidateRect(Window, nullptr, FALSE);
    return 0;
}

LRESULT OnClose(HWND Window, const TFormWindow& Data)
{
    // Closing only hides: the program destroys its forms when it ends.
    TForm& Form = *Data.Form;
    if (Data.InModalLoop && Form.ModalResult() == TForm::mrNone)
        Form.SetModalResult(TForm::mrCancel);
    ::ShowWindow(Window, SW_HIDE);
    if (Form.OnClose)
        Form.OnClose();
    return 0;
}

// The control a notification names, when it is one of the form's own: the
// window handle in a message may come from another program.
HWND OwnControl(HWND Form, LPARAM LParam)
{
    const auto Control = reinterpret_cast<HWND>(LParam);
    return Control && ::GetParent(Control) == Form ? Control : nullptr;
}

LRESULT OnCommand(HWND Window, WPARAM WParam, LPARAM LParam)
{
    // Push buttons report their clicks here, and get them back to answer;
    // Enter and Escape from the dialog manager come without a window and do
    // nothing.
    if (const HWND Button = OwnControl(Window, LParam); HIWORD(WParam) == BN_CLICKED && Button)
        ::SendMessageW(Button, WM_QZ_CLICKED, 0, 0);
    return 0;
}

LRESULT OnControlColours(HWND Window, WPARAM WParam, LPARAM LParam)
{
    // Our controls ask their own colours (see the flat edit field).
    if (const HWND Control = OwnControl(Window, LParam))
        if (const LRESULT Brush = ::SendMessageW(Control, WM_QZ_COLOURS, WParam, 0))
            return Brush;
    ::SetBkColor(reinterpret_cast<HDC>(WParam), ToColorRef(FaceBehindControls()));
    return reinterpret_cast<LRESULT>(SolidBrush(FaceBehindControls()));
}

TAnswer FormAnswer(HWND Window, TFormWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_NCCREATE:
        // Laid out at the dots per inch of the monitor it is made on.
        Data.Scale = MonitorScale(Window);
        return std::nullopt;
    case WM_PAINT:
        PaintBuffered(Window,
                      [&](TGdiCanvas& Canvas) { TFormBackEnd::PaintFrame(*Data.Form, Canvas, Data.Form->Active()); });
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_GETOBJECT:
        return OnGetObject(Window, Data, WParam, LParam);
    case WM_ACTIVATE:
        return OnActivate(Window, Data, WParam);
    case WM_QZ_FOCUS_FIRST:
        return OnFocusFirst(Window, Data);
    case WM_NCACTIVATE:
        ::InvalidateRect(Window, nullptr, FALSE);
        return std::nullopt;
    case WM_SHOWWINDOW:
        if (WParam && !Data.Form->Icon().empty())
            HandIconOver(Window, Data.Form->Icon());
        return std::nullopt;
    case WM_SETCURSOR:
        // The pointer over the form or one of its controls: the hints come now.
        if (!Data.Hints && !Data.HintTexts.empty())
            MakeHintWindow(Window, Data);
        return std::nullopt;
    case WM_NCHITTEST:
        // The bar moves the window, through the system's own move loop; its
        // icon and the close box are buttons.
        return OnCaption(Window, Data, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}) ? HTCAPTION : HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
        return OnMenuAsked(Window, Data, Message, WParam, LParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(Window, Data, WParam, LParam);
    case WM_DPICHANGED:
        return OnDpiChanged(Window, Data, WParam, LParam);
    case WM_CLOSE:
        return OnClose(Window, Data);
    case WM_COMMAND:
        return OnCommand(Window, WParam, LParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return OnControlColours(Window, WParam, LParam);
    default:
        return std::nullopt;
    }
}

const TWindowClass FormClass{L"QuorvelZaraduForm", WindowProcedure<AnswerOrDefault<TFormWindow, FormAnswer>>};

} // namespace

// ---- TForm's window-system half ---------------------------------------------

TForm::TForm(const std::string& Caption, TSize ClientSize, TPosition Position, TKind Kind)
    : FCaption(Caption)
    , FClientSize(ClientSize)
    , FPosition(Position)
    , FKind(Kind)
{
    // The forms after the first belong to the main form: they stay above it
    // and share its button on the task bar.
    const TForm* Main = Application ? Application->MainForm() : nullptr;
    const HWND Owner = Main ? AsHwnd(Main->Handle()) : nullptr;
    const HWND Window =
        MadeOrEnd(::CreateWindowExW(Owner ? 0 : WS_EX_APPWINDOW, FormClass.Registered(), Utf16(Caption).c_str(),
                                    WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 0, 0, Owner, nullptr,
                                    ::GetModuleHandleW(nullptr), new TFormWindow(*this)),
                  FormClass.Name);
    // Sized now that the monitor it is on has told its dots per inch.
    TFormWindow& Data = *OurRecord<TFormWindow>(Window);
    FHandle = Window;
    FClientHandle = Window; // the controls are the window's own children
    const TSize Outer = Data.Scale.Px(Size());
    ::SetWindowPos(Window, nullptr, 0, 0, Outer.Width, Outer.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    Data.CloseBox = MakeCloseBox(Window);
    PlaceChild(Data.CloseBox, CloseBoxRect(Size()));
}

TForm::~TForm()
{
    // Controls first: their windows are children of this one.
    while (!FComponents.empty())
        FComponents.pop_back();
    const HWND Window = AsHwnd(FHandle);
    // Let go of the form first: the window's last messages find no form.
    FreeRecord(Window);
    ::DestroyWindow(Window);
}

TRect TForm::BoundsRect() const
{
    RECT Area;
    ::GetWindowRect(AsHwnd(FHandle), &Area);
    return {Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top};
}

void TForm::SetPosition(TPoint Position)
{
    ::SetWindowPos(AsHwnd(FHandle), nullptr, Position.X, Position.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetFont(const TFont& Font)
{
    FFont = Font;
}

void TForm::SetIcon(const std::string& Resource)
{
    FIcon = Resource;
    // A hidden form's icon is read when it is shown (WM_SHOWWINDOW): About
    // is made at start-up and may never be.
    if (Visible()) {
        HandIconOver(AsHwnd(FHandle), Resource);
        Repaint();
    }
}

void TForm::Repaint()
{
    ::InvalidateRect(AsHwnd(FHandle), nullptr, FALSE);
}

void TForm::Show()
{
    TFormWindow& Data = FormWindow(*this);
    if (!Data.Placed) {
        Data.Placed = true;
        SetPosition(FirstPlace());
    }
    ::ShowWindow(AsHwnd(FHandle), SW_SHOW);
}

void TForm::Hide()
{
    ::ShowWindow(AsHwnd(FHandle), SW_HIDE);
}

bool TForm::Visible() const
{
    return ::IsWindowVisible(AsHwnd(FHandle)) != FALSE;
}

bool TForm::Active() const
{
    return ::GetActiveWindow() == AsHwnd(FHandle);
}

void TForm::Close()
{
    ::SendMessageW(AsHwnd(FHandle), WM_CLOSE, 0, 0);
}

namespace {

// Adds each visible, enabled window to the list in List (EnumThreadWindows).
BOOL CALLBACK CollectEnabled(HWND Other, LPARAM List)
{
    if (::IsWindowVisible(Other) && ::IsWindowEnabled(Other))
        reinterpret_cast<std::vector<HWND>*>(List)->push_back(Other);
    return TRUE;
}

} // namespace

int TForm::ShowModal()
{
    const HWND Window = AsHwnd(FHandle);
    TFormWindow& Data = FormWindow(*this);
    FModalResult = mrNone;
    const HWND Previous = ::GetActiveWindow();
    // Every other window of the program waits while this one is up.
    std::vector<HWND> Disabled;
    ::EnumThreadWindows(::GetCurrentThreadId(), GuardedHook<CollectEnabled>, reinterpret_cast<LPARAM>(&Disabled));
    for (HWND Other : Disabled)
        if (Other != Window)
            ::EnableWindow(Other, FALSE);

    Show();
    ::SetForegroundWindow(Window);
    ::SetActiveWindow(Window);
    // Every showing starts on the active control, or the first that takes the focus.
    if (TControl* First = FirstFocus())
        First->SetFocus();

    Data.InModalLoop = true;
    MSG Message;
    while (FModalResult == mrNone && ::GetMessageW(&Message, nullptr, 0, 0) > 0)
        Dispatch(Message);
    if (FModalResult == mrNone)
        ::PostQuitMessage(0); // the loop met WM_QUIT: hand it on to the outer one
    Data.InModalLoop = false;

    // The others first, so that the one that was active takes the activation back.
    for (HWND Other : Disabled)
        ::EnableWindow(Other, TRUE);
    Hide();
    if (Previous && ::IsWindow(Previous))
        ::SetActiveWindow(Previous);
    return FModalResult;
}

void TForm::SetModalResult(int Result)
{
    FModalResult = Result;
    // The modal loop checks the result after each message.
    if (Result != mrNone)
        ::PostMessageW(AsHwnd(FHandle), WM_NULL, 0, 0);
}

void TForm::AddShortCut(const TShortCut& Key, std::function<void()> Handler)
{
    // Looked for by the message loop (see Dispatch).
    FShortCuts.emplace_back(Key, std::move(Handler));
}

TDpiScale FormScale(HWND Window)
{
    const HWND Root = Window ? ::GetAncestor(Window, GA_ROOT) : nullptr;
    if (const TForm* Form = Root ? FormOf(Root) : nullptr)
        return FormWindow(*Form).Scale;
    return SystemScale();
}

TForm* FormOf(HWND Window)
{
    const TWindowRecord* Record = RecordIfOurs(Window);
    const auto* Form = dynamic_cast<const TFormWindow*>(Record);
    return Form ? Form->Form : nullptr;
}

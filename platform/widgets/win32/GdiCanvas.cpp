#include "platform/widgets/win32/GdiCanvas.h"

#include "platform/widgets/common/TextLayout.h"
#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/Win32.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

void TGdiCanvas::FillRect(const TRect& Rect, TColor Colour)
{
    FillDeviceRect(FLayout.Device(Rect), Colour);
}

void TGdiCanvas::FillDeviceRect(const TRect& DeviceRect, TColor Colour)
{
    const RECT Area{DeviceRect.Left, DeviceRect.Top, DeviceRect.Right(), DeviceRect.Bottom()};
    ::FillRect(FDc, &Area, SolidBrush(Colour));
}

void TGdiCanvas::Line(TPoint From, TPoint To, TColor Colour)
{
    // Lines are horizontal or vertical: a one-pixel-wide rectangle, both ends
    // included (GDI's LineTo would leave out the last pixel).
    const int Left = std::min(From.X, To.X), Top = std::min(From.Y, To.Y);
    FillRect({Left, Top, std::max(From.X, To.X) - Left + 1, std::max(From.Y, To.Y) - Top + 1}, Colour);
}

void TGdiCanvas::Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
                      const TTextFormat& Format)
{
    const TDeviceFont Drawn = DeviceFont(Font, FLayout.Scale);
    const TSelected UseFont(FDc, FontHandle(Drawn, Format.Aliased));
    ::SetTextColor(FDc, ToColorRef(Colour));
    ::SetBkMode(FDc, TRANSPARENT);
    const TRect Area = FLayout.Device(Rect);
    const RECT Clip{Area.Left, Area.Top, Area.Right(), Area.Bottom()};
    const auto Measure = [&](const std::string& Shown) {
        const std::wstring Wide = Utf16(Shown);
        SIZE Extent{};
        ::GetTextExtentPoint32W(FDc, Wide.c_str(), static_cast<int>(Wide.size()), &Extent);
        return static_cast<int>(Extent.cx);
    };
    const std::vector<TTextLine> Lines = LayOutText(Text, Format, Area.Width, Measure);

    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(FDc, &Metrics);
    // At 96 dots per inch lines follow one another as DrawText puts them, a
    // font's height apart. Above, the face that stands in for the classic one
    // has lines closer than it had, scaled: each line goes where the classic
    // face's line would be, so that blank lines and paragraphs keep their
    // room at every scale. (The stand-in's own cell at the layout's size: the
    // classic face's name would give the large-font strike that the system's
    // dots per inch choose.)
    const int Pitch = FLayout.Scale.Dpi == TDpiScale::Base
                          ? static_cast<int>(Metrics.tmHeight)
                          : FLayout.Scale.Px(TextCellHeight({Drawn.Font.Name, Font.Height, Font.Bold}));
    int Top = Area.Top;
    // Centred as DrawText centres: a single line by half the room less half
    // the line, each halved on its own; several lines by half of what they
    // leave, and never above the top.
    if (Format.Vertical == TTextFormat::TVertical::Centre)
        Top += Format.SingleLine ? Area.Height / 2 - static_cast<int>(Metrics.tmHeight) / 2
                                 : std::max(0, (Area.Height - Pitch * static_cast<int>(Lines.size())) / 2);
    for (const TTextLine& Line : Lines) {
        const std::wstring Wide = Utf16(Line.Text);
        int Left = Area.Left;
        if (Format.Horizontal == TTextFormat::THorizontal::Centre)
            Left += (Area.Width - Measure(Line.Text)) / 2;
        ::ExtTextOutW(FDc, Left, Top, ETO_CLIPPED, &Clip, Wide.c_str(), static_cast<UINT>(Wide.size()), nullptr);
        // The access key underlined as the classic desktop underlines it: a
        // line of one pixel, a pixel below the baseline, under its character.
        if (const std::optional<TUnderline>& Key = Line.AccessKey; Key && Key->Width > 0) {
            const int From = std::max(Left + Key->Left, Area.Left);
            const int To = std::min(Left + Key->Left + Key->Width, Area.Right());
            const int Y = Top + static_cast<int>(Metrics.tmAscent) + 1;
            if (From < To && Y >= Area.Top && Y < Area.Bottom())
                FillDeviceRect({From, Y, To - From, 1}, Colour);
        }
        Top += Pitch;
    }
}

int TGdiCanvas::TextWidth(const std::string& Text, const TFont& Font)
{
    return ::TextWidth(Font, Text, FLayout.Scale);
}

void TGdiCanvas::Picture(TPoint At, const std::string& Resource, TSize Size)
{
    // The icon's own picture nearest the scaled size, not a stretched one.
    const TRect Scaled = FLayout.Device({At.X, At.Y, Size.Width, Size.Height});
    const TPoint Place = Scaled.TopLeft();
    if (const HICON Icon = PictureIcon(Resource, Scaled.Size()))
        ::DrawIconEx(FDc, Place.X, Place.Y, Icon, Scaled.Width, Scaled.Height, 0, nullptr, DI_NORMAL);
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

#include "platform/widgets/win32/GdiCanvas.h"

#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/Win32.h"

#include <algorithm>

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
    const TSelected UseFont(FDc, FontHandle(DeviceFont(Font, FLayout.Scale), Format.Aliased));
    ::SetTextColor(FDc, ToColorRef(Colour));
    ::SetBkMode(FDc, TRANSPARENT);
    UINT Flags = Format.Horizontal == TTextFormat::THorizontal::Centre ? DT_CENTER : DT_LEFT;
    if (Format.SingleLine) {
        Flags |= DT_SINGLELINE;
        if (Format.Vertical == TTextFormat::TVertical::Centre)
            Flags |= DT_VCENTER;
    }
    if (Format.WordWrap)
        Flags |= DT_WORDBREAK;
    if (!Format.Mnemonic)
        Flags |= DT_NOPREFIX;
    const TRect Scaled = FLayout.Device(Rect);
    RECT Area{Scaled.Left, Scaled.Top, Scaled.Right(), Scaled.Bottom()};
    const std::wstring Wide = Utf16(Text);
    if (!Format.SingleLine && Format.Vertical == TTextFormat::TVertical::Centre) {
        // GDI centres only single lines: measure, then move down by half the rest.
        RECT Measured = Area;
        ::DrawTextW(FDc, Wide.c_str(), static_cast<int>(Wide.size()), &Measured, Flags | DT_CALCRECT);
        Area.top += std::max(0L, ((Area.bottom - Area.top) - (Measured.bottom - Measured.top)) / 2);
    }
    ::DrawTextW(FDc, Wide.c_str(), static_cast<int>(Wide.size()), &Area, Flags);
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

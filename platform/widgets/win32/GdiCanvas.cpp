#include "platform/widgets/win32/GdiCanvas.h"

#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/Win32.h"

#include <algorithm>
#include <map>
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

namespace {

// The lines of a text as DrawText's word break makes them: at its line
// breaks, and with word wrap after the last blank that lets a line fit in
// Width (a word longer than the line stands alone on it).
std::vector<std::wstring> BrokenLines(HDC Dc, const std::wstring& Text, bool WordWrap, int Width)
{
    const auto Fits = [&](const std::wstring& Line) {
        SIZE Extent{};
        ::GetTextExtentPoint32W(Dc, Line.c_str(), static_cast<int>(Line.size()), &Extent);
        return Extent.cx <= Width;
    };
    std::vector<std::wstring> Lines;
    std::wstring::size_type Start = 0;
    while (true) {
        const std::wstring::size_type Break = Text.find(L'\n', Start);
        std::wstring Paragraph = Text.substr(Start, Break == std::wstring::npos ? std::wstring::npos : Break - Start);
        if (!Paragraph.empty() && Paragraph.back() == L'\r')
            Paragraph.pop_back();
        std::wstring Line;
        std::wstring::size_type Word = 0;
        while (WordWrap && Word < Paragraph.size()) {
            const std::wstring::size_type Blank = Paragraph.find(L' ', Word);
            const std::wstring Next = Paragraph.substr(Word, Blank == std::wstring::npos ? std::wstring::npos : Blank - Word);
            const std::wstring Longer = Line.empty() ? Next : Line + L' ' + Next;
            if (!Line.empty() && !Fits(Longer)) {
                Lines.push_back(Line);
                Line = Next;
            } else {
                Line = Longer;
            }
            Word = Blank == std::wstring::npos ? Paragraph.size() : Blank + 1;
        }
        Lines.push_back(WordWrap ? Line : Paragraph);
        if (Break == std::wstring::npos)
            return Lines;
        Start = Break + 1;
    }
}

} // namespace

void TGdiCanvas::Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
                      const TTextFormat& Format)
{
    const TDeviceFont Drawn = DeviceFont(Font, FLayout.Scale);
    const TSelected UseFont(FDc, FontHandle(Drawn, Format.Aliased));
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
    if (!Format.SingleLine && FLayout.Scale.Dpi != TDpiScale::Base) {
        // Above 96 dots per inch the face that stands in for the classic one
        // has lines closer than it had, scaled: each line goes where the
        // classic face's line would be, so that blank lines and paragraphs
        // keep their room at every scale.
        // (The stand-in's own cell at the layout's size: the classic face's
        // name would give the large-font strike that the system's dots per
        // inch choose.)
        const int Pitch = FLayout.Scale.Px(TextCellHeight({Drawn.Font.Name, Font.Height, Font.Bold}));
        const std::vector<std::wstring> Lines = BrokenLines(FDc, Wide, Format.WordWrap, Area.right - Area.left);
        LONG Top = Area.top;
        if (Format.Vertical == TTextFormat::TVertical::Centre)
            Top += std::max(0L, ((Area.bottom - Area.top) - Pitch * static_cast<LONG>(Lines.size())) / 2);
        for (const std::wstring& Line : Lines) {
            RECT LineArea{Area.left, Top, Area.right, Area.bottom};
            ::DrawTextW(FDc, Line.c_str(), static_cast<int>(Line.size()), &LineArea,
                        (Flags & ~DT_WORDBREAK) | DT_SINGLELINE);
            Top += Pitch;
        }
        return;
    }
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

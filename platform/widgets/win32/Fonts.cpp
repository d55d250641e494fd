#include "platform/widgets/win32/Win32.h"

#include "platform/widgets/win32/Handles.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

HFONT FontHandle(const TDeviceFont& Device, bool Aliased)
{
    static std::map<std::tuple<std::string, int, int, bool, bool>, TGdiObject<HFONT>> Made;
    const TFont& Font = Device.Font;
    const auto Key = std::make_tuple(Font.Name, Font.Height, Device.Width, Font.Bold, Aliased);
    if (const auto Found = Made.find(Key); Found != Made.end())
        return Found->second.Get();
    // A negative height asks for the character height, as the windows give it.
    const HFONT Handle = ::CreateFontW(-Font.Height, Device.Width, 0, 0, Font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                      FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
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
    explicit TMeasuringDc(const TDeviceFont& Font) : FFont(FDc.Get(), FontHandle(Font)) {}
    [[nodiscard]] HDC Dc() const { return FDc.Get(); }

private:
    TMemoryDc FDc;
    TSelected FFont;
};

// The room a text takes in a font: its width and the height of its line.
SIZE Extent(const TDeviceFont& Font, const std::wstring& Text)
{
    const TMeasuringDc Measuring(Font);
    SIZE Size{};
    ::GetTextExtentPoint32W(Measuring.Dc(), Text.c_str(), static_cast<int>(Text.size()), &Size);
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Measuring.Dc(), &Metrics);
    Size.cy = Metrics.tmHeight;
    return Size;
}

// The average width of the font's characters, as GDI gives it.
int AverageWidth(const TFont& Font)
{
    const TMeasuringDc Measuring({Font});
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Measuring.Dc(), &Metrics);
    return Metrics.tmAveCharWidth;
}

bool HasOutlines(const TFont& Font)
{
    // A face with outlines has a glyph table; a bitmap-only one has none.
    constexpr DWORD GlyphTable = 'g' | 'l' << 8 | 'y' << 16 | 'f' << 24;
    const TMeasuringDc Measuring({Font});
    return ::GetFontData(Measuring.Dc(), GlyphTable, 0, nullptr, 0) != GDI_ERROR;
}

} // namespace

TDeviceFont DeviceFont(const TFont& Font, TDpiScale Scale)
{
    TDeviceFont Device{Scale.Px(Font)};
    if (Scale.Dpi == TDpiScale::Base)
        return Device;
    static std::map<std::tuple<std::string, int, bool, int>, TDeviceFont> Chosen;
    const auto Key = std::make_tuple(Font.Name, Font.Height, Font.Bold, Scale.Dpi);
    if (const auto Found = Chosen.find(Key); Found != Chosen.end())
        return Found->second;
    if (!HasOutlines(Font)) {
        // The bitmap face's own room cannot be measured here: at other dots
        // per inch Windows maps its name to larger bitmaps. At 96 dots per
        // inch its 8-point text is about a tenth narrower than Tahoma's of
        // the same height (measured: 180 against 201 pixels for the link's
        // first line), so that room is Tahoma's text at the layout's height,
        // a tenth off, scaled. Tahoma at the scaled height is made narrower,
        // a whole pixel of average width at a time, until every sample fits.
        // (Narrower letters, not closer ones: without smoothing, letters set
        // closer run into each other.)
        const std::wstring Samples[] = {L"visit my site for more save state editors",
                                        L"the quick brown fox jumps over the lazy dog",
                                        L"0123456789 https://www.example.org/ (:.,-)"};
        Device.Font.Name = "Tahoma";
        const TFont Base{Device.Font.Name, Font.Height, Font.Bold};
        std::vector<LONG> Rooms;
        for (const std::wstring& Sample : Samples)
            Rooms.push_back(Scale.Px(Extent({Base}, Sample).cx) * 9);
        const auto Fits = [&] {
            for (std::size_t I = 0; I < Rooms.size(); ++I)
                if (Extent(Device, Samples[I]).cx * 10 > Rooms[I])
                    return false;
            return true;
        };
        for (int Narrower = AverageWidth(Device.Font) - 1; !Fits() && Narrower > 0; --Narrower)
            Device.Width = Narrower;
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

#include "platform/widgets/qt/QtCanvas.h"

#include "platform/widgets/common/TextLayout.h"
#include "platform/widgets/qt/Fonts.h"

#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

QString ResourcePath(const std::string& Resource)
{
    return QStringLiteral(":/") + QString::fromStdString(Resource);
}

QPixmap ResourcePixmap(const std::string& Resource)
{
    // The program's pictures are PNG files, read by Qt's own PNG reader. Even
    // with the format named, a reader that may detect formats first asks
    // every image plugin Qt has (gif, ico, jpeg, and so libjpeg) whether it
    // can read the file, loading them all.
    QImageReader Reader(ResourcePath(Resource), "png");
    Reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(Reader.read());
}

QIcon ResourceIcon(const std::string& Resource)
{
    // Each icon is made, and its pictures read, once: the program's window
    // and the application share it.
    static QHash<QString, QIcon> Made;
    const QString Path = ResourcePath(Resource);
    if (const auto Found = Made.constFind(Path); Found != Made.constEnd())
        return *Found;
    QIcon Icon;
    static const std::string Small = "-16.png";
    if (Resource.size() > Small.size() && Resource.compare(Resource.size() - Small.size(), Small.size(), Small) == 0) {
        const std::string Base = Resource.substr(0, Resource.size() - Small.size());
        for (const int Size : {16, 32, 48})
            if (const std::string Sibling = Base + "-" + std::to_string(Size) + ".png";
                QFile::exists(ResourcePath(Sibling)))
                Icon.addPixmap(ResourcePixmap(Sibling));
    } else {
        Icon.addPixmap(ResourcePixmap(Resource));
    }
    return *Made.insert(Path, Icon);
}

void TQtCanvas::FillRect(const TRect& Rect, TColor Colour)
{
    FPainter.fillRect(ToQRect(Rect), ToQColor(Colour));
}

void TQtCanvas::Line(TPoint From, TPoint To, TColor Colour)
{
    // Filled as the whole pixels it covers, not stroked: at a fractional
    // scale a stroked one-pixel line at the widget's edge falls between
    // device pixels and vanishes, while a filled pixel always covers one.
    const int Left = std::min(From.X, To.X), Top = std::min(From.Y, To.Y);
    FPainter.fillRect(QRectF(Left, Top, std::abs(To.X - From.X) + 1, std::abs(To.Y - From.Y) + 1), ToQColor(Colour));
}

namespace {

// Bold is drawn as Windows draws a face that has no bold of its own: the
// regular glyphs struck again one device pixel to the right, and once more
// for every further whole step of scale. Asked of the font configuration
// instead, bold comes out as a real bold face on one machine, as Qt's own
// emboldening on another, and as the regular face on a third.
int ExtraStrokes(const TFont& Font, double Scale)
{
    return Font.Bold ? std::max(1, static_cast<int>(std::lround(Scale))) : 0;
}

// The face that draws Font's text: the regular face, each character as much
// wider as bold strikes it again, as on Windows. At one device pixel per
// pixel, bold is drawn without smoothing and its glyphs fitted to whole
// pixels, as the classic desktop draws it: smoothed edges struck twice would
// blur into grey stems a pixel and a fraction wide.
QFont DrawingFace(const TFont& Font, double Scale)
{
    TFont Regular = Font;
    Regular.Bold = false;
    QFont Face = DesktopFont(Regular, Scale);
    if (const int Strokes = ExtraStrokes(Font, Scale)) {
        Face.setLetterSpacing(QFont::AbsoluteSpacing, Face.letterSpacing() + Strokes / Scale);
        if (Scale < 1.5) {
            Face.setStyleStrategy(QFont::NoAntialias);
            Face.setHintingPreference(QFont::PreferFullHinting);
        }
    }
    return Face;
}

} // namespace

void TQtCanvas::Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
                     const TTextFormat& Format)
{
    QFont Face = DrawingFace(Font, Scale());
    if (Format.Aliased)
        Face.setStyleStrategy(QFont::NoAntialias);

    // Laid out as the classic desktop lays out text: each line a cell of the
    // font's Windows height, its baseline at the Windows ascent, so that text
    // sits on the same rows against the frames around it, and blank lines
    // keep their height, at every scale.
    const TTextCell Cell = TextCell(Face);
    const QFontMetrics Metrics(Face);
    const auto Measure = [&](const std::string& Shown) {
        return Metrics.horizontalAdvance(QString::fromStdString(Shown));
    };
    const std::vector<TTextLine> Lines = LayOutText(Text, Format, Rect.Width, Measure);
    int Top = Rect.Top;
    // A single line is centred as the classic desktop centres it: half the
    // room less half the line, each halved on its own, so that in an even
    // room an odd line sits a pixel lower than the exact half would put it.
    if (Format.Vertical == TTextFormat::TVertical::Centre)
        Top += Format.SingleLine ? Rect.Height / 2 - Cell.Height / 2
                                 : (Rect.Height - Cell.Height * static_cast<int>(Lines.size())) / 2;

    FPainter.save();
    FPainter.setClipRect(ToQRect(Rect), Qt::IntersectClip);
    FPainter.setFont(Face);
    FPainter.setPen(ToQColor(Colour));
    const double Ratio = Scale();
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
        const QString Line = QString::fromStdString(Lines[Index].Text);
        int Left = Rect.Left;
        if (Format.Horizontal == TTextFormat::THorizontal::Centre)
            Left += (Rect.Width - Metrics.horizontalAdvance(Line)) / 2;
        const int Baseline = Top + static_cast<int>(Index) * Cell.Height + Cell.Ascent;
        for (int Stroke = 0; Stroke <= ExtraStrokes(Font, Ratio); ++Stroke)
            FPainter.drawText(QPointF(Left + Stroke / Ratio, Baseline), Line);
        // The access key underlined as the classic desktop underlines it: a
        // line of one pixel, a pixel below the baseline, under its character.
        if (const std::optional<TUnderline>& Key = Lines[Index].AccessKey; Key && Key->Width > 0)
            FPainter.fillRect(QRectF(Left + Key->Left, Baseline + 1, Key->Width, 1), ToQColor(Colour));
    }
    FPainter.restore();
}

int TQtCanvas::TextWidth(const std::string& Text, const TFont& Font)
{
    // The extra strokes of bold lie within the room bold adds to each character.
    return QFontMetrics(DrawingFace(Font, Scale())).horizontalAdvance(QString::fromStdString(Text));
}

void TQtCanvas::Picture(TPoint At, const std::string& Resource, TSize Size)
{
    // Drawn at the painter's device pixels, from the largest picture that helps.
    ResourceIcon(Resource).paint(&FPainter, QRect(At.X, At.Y, Size.Width, Size.Height));
}

double TQtCanvas::Scale() const
{
    return FPainter.device() ? FPainter.device()->devicePixelRatio() : 1.0;
}

void TQtCanvas::FillDeviceRect(const TRect& DeviceRect, TColor Colour)
{
    // The painter scales the layout's pixels to the device's; undone for
    // this one rectangle, whatever offset the painter has stays.
    const double Ratio = Scale();
    FPainter.save();
    FPainter.scale(1 / Ratio, 1 / Ratio);
    FPainter.fillRect(ToQRect(DeviceRect), ToQColor(Colour));
    FPainter.restore();
}

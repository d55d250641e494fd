/*
 * Shows a named picture in a child window of the form, sized to the picture when constructed and
 * painted through the buffered canvas.
 */
#include "platform/widgets/Image.h"

#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

namespace {

using TImageWindow = TControlRecord<TImage>;

TAnswer ImageAnswer(HWND Window, TImageWindow& Data, UINT Message, WPARAM, LPARAM)
{
    const TImage& Image = Data.Owner();
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
            // The fill covers the whole window first, so where the icon is transparent, or cannot
            // be had, the face colour shows.
            Canvas.FillRect({0, 0, Canvas.Size().Width, Canvas.Size().Height}, FaceBehindControls());
            Canvas.Picture({0, 0}, Image.Picture(), PictureSize(Image.Picture()));
        });
        return 0;
    // Claims the erasing as done, since WM_PAINT fills every pixel itself.
    case WM_ERASEBKGND:
        return 1;
    // Mouse input falls through to the window beneath, of the same thread.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    default:
        return std::nullopt;
    }
}

const TWindowClass ImageClass{L"QuorvelZaraduImage", WindowProcedure<AnswerOrDefault<TImageWindow, ImageAnswer>>};

} // namespace


TImage::TImage(TForm& Owner, const std::string& Resource)
    : TControl(Owner)
    , FPicture(Resource)
{
    Adopt(CreateChild(Owner, ImageClass.Registered(), 0, "", std::make_unique<TImageWindow>(*this), Font()));
    // The picture decides the size.
    const TSize Size = PictureSize(Resource);
    SetBounds({0, 0, Size.Width, Size.Height});
}

/*
 * Keeps a label's bounds as large as its caption while automatic sizing is on.
 */
#include "platform/widgets/Label.h"

void TLabel::SetAutoSize(bool AutoSize)
{
    FAutoSize = AutoSize;
    FitToText();
}

void TLabel::FitToText()
{
    if (!FAutoSize)
        return;
    const TRect Bounds = BoundsRect();
    const TSize Room = TextExtent(FCaption);
    SetBounds({Bounds.Left, Bounds.Top, Room.Width, Room.Height});
}

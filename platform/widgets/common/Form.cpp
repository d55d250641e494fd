/*
 * Covers a form's frame, first position, shortcuts and starting focus. Controls filters the form's
 * components down to its controls, and FirstFocus searches that list.
 */
#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/common/Look.h"

TSize TForm::Size() const
{
    return FormSize(FClientSize);
}

void TForm::PaintFrame(TCanvas& Canvas, bool Active) const
{
    PaintFormFrame(Canvas, Size(), Active);
    // The bar paints over the frame, so it comes second; without one the frame stands alone.
    if (FCaptionBar)
        FCaptionBar->Paint(Canvas, CaptionRect(Size()), Active);
}

void TForm::SetCaptionBar(const TRxGradientCaption* Bar)
{
    FCaptionBar = Bar;
    Repaint();
}

TPoint TForm::FirstPlace() const
{
    // The window's size on the desktop, which may be scaled from Size().
    const TSize OnDesktop = BoundsRect().Size();
    const TForm* Main = Application ? Application->MainForm() : nullptr;
    // The main form cannot be centred over itself, so it goes to the middle of the desktop.
    if (FPosition == TPosition::MainFormCenter && Main && Main != this)
        return CentredOver(Main->BoundsRect(), OnDesktop);
    return CentredOver(Application->DesktopRect(), OnDesktop);
}

bool TForm::RunShortCut(const TShortCut& Key) const
{
    // The first binding that matches wins; a later duplicate never runs.
    for (const auto& [Bound, Handler] : FShortCuts) {
        if (Bound == Key) {
            Handler();
            return true;
        }
    }
    return false;
}

std::vector<TControl*> TForm::Controls() const
{
    // The pointers are borrowed: FComponents keeps ownership.
    std::vector<TControl*> Found;
    for (const std::unique_ptr<TObject>& Component : FComponents)
        if (auto* Control = dynamic_cast<TControl*>(Component.get()))
            Found.push_back(Control);
    return Found;
}

TControl* TForm::FirstFocus() const
{
    // An enabled active control wins even if Tab does not stop at it.
    if (FActiveControl && FActiveControl->Enabled())
        return FActiveControl;
    for (TControl* Control : Controls())
        if (Control->TabStop() && Control->Enabled())
            return Control;
    return nullptr;
}

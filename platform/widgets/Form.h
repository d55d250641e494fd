#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCanvas;
class TRxGradientCaption;

// The base of the program's windows: a top-level window with a single, fixed
// frame and a title bar of its own drawing (a close box and a system menu,
// nothing else), a client area of an exact size, fixed placement rules, and
// modal showing with a modal result. It owns its controls and components.
class TForm : public TObject {
public:
    // What screen readers announce the window as.
    enum class TKind {
        Window, // a program's main window: a frame
        Dialog, // a window shown over another, modally
    };

    enum class TPosition {
        DesktopCenter,  // centred on the whole desktop, all monitors together
        MainFormCenter, // centred over the application's main form
    };

    // Modal results.
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    TForm(const std::string& Caption, TSize ClientSize, TPosition Position, TKind Kind = TKind::Window);
    ~TForm() override;

    // Makes a control or component owned by this form; it lives as long as the form.
    template <typename T, typename... TArgs>
    T* Add(TArgs&&... Args)
    {
        auto Made = std::make_unique<T>(*this, std::forward<TArgs>(Args)...);
        T* Raw = Made.get();
        FComponents.push_back(std::move(Made));
        return Raw;
    }

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    [[nodiscard]] TKind Kind() const { return FKind; }
    [[nodiscard]] TSize ClientSize() const { return FClientSize; }
    // The whole window, frame included.
    [[nodiscard]] TSize Size() const;
    // The window's place on the desktop.
    [[nodiscard]] TRect BoundsRect() const;
    void SetPosition(TPoint Position);
    [[nodiscard]] const TFont& Font() const { return FFont; }
    // The font of the form and of every control made after.
    void SetFont(const TFont& Font);
    // The name screen readers give the window, where it should say more
    // than the caption; none: the caption.
    void SetAccessibleName(const std::string& Name) { FAccessibleName = Name; }
    [[nodiscard]] const std::string& AccessibleName() const { return FAccessibleName; }
    // The small icon in the title bar, from the program's resources.
    void SetIcon(const std::string& Resource);
    [[nodiscard]] const std::string& Icon() const { return FIcon; }

    void Show();
    void Hide();
    [[nodiscard]] bool Visible() const;
    [[nodiscard]] bool Active() const;
    // Closes the window, as its close box, its system menu and Alt+F4 do.
    void Close();
    // Runs after the window closed, by any of those ways.
    std::function<void()> OnClose;

    // Shows the form and blocks until ModalResult becomes non-zero or the form
    // is closed (mrCancel); hides it again and returns the result.
    int ShowModal();
    [[nodiscard]] int ModalResult() const { return FModalResult; }
    void SetModalResult(int Result);
    // The control that takes the focus when the form is shown modally; by
    // default the first that takes it.
    void SetActiveControl(TControl* Control) { FActiveControl = Control; }
    [[nodiscard]] TControl* ActiveControl() const { return FActiveControl; }
    // Where the focus goes when the form comes up with none of its controls
    // holding it: the active control, or else the first control, in the
    // order they were added, that Tab stops at; an enabled one either way.
    // None when no control can take it.
    [[nodiscard]] TControl* FirstFocus() const;

    // The window system's object: a QWidget* under Qt, an HWND on Windows.
    [[nodiscard]] void* Handle() const { return FHandle; }

protected:
    // Connects a click event to a handler of the derived form. It runs from
    // the window system's entry, whose guard takes whatever it throws.
    template <typename TFormClass, typename TSender>
    void OnClick(TSender* Sender, void (TFormClass::*Handler)(TObject*))
    {
        Sender->OnClick = [this, Sender, Handler] { (static_cast<TFormClass*>(this)->*Handler)(Sender); };
    }

    // A window-wide key for what a control's click does, working only while
    // the control is enabled, as its click would.
    template <typename TFormClass>
    void OnShortCut(const TShortCut& Key, TControl* Sender, void (TFormClass::*Handler)(TObject*))
    {
        AddShortCut(Key, [this, Sender, Handler] {
            if (Sender->Enabled())
                (static_cast<TFormClass*>(this)->*Handler)(Sender);
        });
    }

private:
    friend class TRxGradientCaption;
    // The window system's half of the form (see common/FormBackEnd.h).
    friend struct TFormBackEnd;

    // Runs the handler of a key pressed anywhere in the form; false when the
    // key is none of the form's.
    bool RunShortCut(const TShortCut& Key) const;
    // The frame and the title bar: the plain bar, or the caption component's.
    void PaintFrame(TCanvas& Canvas, bool Active) const;
    // Where the form goes when first shown.
    [[nodiscard]] TPoint FirstPlace() const;
    // The parent of the controls' windows.
    [[nodiscard]] void* ClientHandle() const { return FClientHandle; }
    // The form's controls, in the order they were added.
    [[nodiscard]] std::vector<TControl*> Controls() const;

    void AddShortCut(const TShortCut& Key, std::function<void()> Handler);
    void SetCaptionBar(const TRxGradientCaption* Bar);
    void Repaint();

    std::string FCaption;
    TSize FClientSize;
    TPosition FPosition;
    TKind FKind;
    TControl* FActiveControl = nullptr;
    std::vector<std::pair<TShortCut, std::function<void()>>> FShortCuts;
    TFont FFont{"MS Sans Serif", 11, false};
    std::string FIcon;
    std::string FAccessibleName;
    int FModalResult = mrNone;
    const TRxGradientCaption* FCaptionBar = nullptr;
    std::vector<std::unique_ptr<TObject>> FComponents;
    void* FHandle = nullptr;
    void* FClientHandle = nullptr;
};

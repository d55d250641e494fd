#pragma once

#include "platform/widgets/Types.h"

#include <string>

class TForm;

// The root of our widget classes: anything a form owns.
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// A control on a form: a place in the form's client area, enabled or not,
// the keyboard focus, a font, a name for screen readers, and the window
// system's object behind it. Made through TForm::Add, which owns it.
class TControl : public TObject {
public:
    ~TControl() override;

    // Left, top, width and height within the form's client area.
    [[nodiscard]] TRect BoundsRect() const;
    void SetBounds(const TRect& Bounds);
    [[nodiscard]] bool Enabled() const;
    void SetEnabled(bool Enabled);
    [[nodiscard]] bool Focused() const;
    void SetFocus();
    // Whether Tab stops at the control.
    [[nodiscard]] bool TabStop() const;
    [[nodiscard]] const TFont& Font() const { return FFont; }
    // Controls start with their form's font.
    void SetFont(const TFont& Font);
    [[nodiscard]] std::string AccessibleName() const;
    void SetAccessibleName(const std::string& Name);
    // The hint shown while the pointer rests on the control.
    [[nodiscard]] std::string Hint() const;
    void SetHint(const std::string& Hint);

    // The window system's object: a QWidget* under Qt, an HWND on Windows.
    [[nodiscard]] void* Handle() const { return FHandle; }

protected:
    explicit TControl(TForm& Owner);
    // The back end hands over the object it made for this control.
    void Adopt(void* Handle);
    // The room Text takes on one line in the control's font, in the layout's
    // pixels, as the window system measures it.
    [[nodiscard]] TSize TextExtent(const std::string& Text) const;

private:
    TForm& FOwner;
    TFont FFont;
    void* FHandle = nullptr;
};

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// How a clickable control of ours behaves, and what screen readers learn of
// it, as data. Each control writes its description once, in its shared half;
// the press rule acts on it, and each back end only translates it into its
// window system's terms (focus policies or window styles, the keys kept from
// the dialog manager, hover tracking, roles and states): none decides for
// itself.

// The keys a control may answer while it has the focus.
enum class TKey : std::uint8_t { Space = 1, Enter = 2, Escape = 4 };

class TKeys {
public:
    constexpr TKeys() = default;
    constexpr TKeys(std::initializer_list<TKey> Keys)
    {
        for (const TKey Key : Keys)
            FBits |= static_cast<std::uint8_t>(Key);
    }
    [[nodiscard]] constexpr bool Has(TKey Key) const { return (FBits & static_cast<std::uint8_t>(Key)) != 0; }

private:
    std::uint8_t FBits = 0;
};

// What screen readers call the control, and its default action.
enum class TAccessibleRole { PushButton, CheckBox, Link };
enum class TAccessibleAction { Press, Jump, Toggle };

// The states a screen reader is told.
struct TAccessibleStates {
    bool Focusable = false;
    bool Focused = false;
    bool Pressed = false;
    bool Checked = false; // only a check box has it
    bool Disabled = false;

    bool operator==(const TAccessibleStates&) const = default;
};

struct TClickBehaviour {
    // Tab stops at it.
    bool TabStop = false;
    // The left button pressed on it gives it the keyboard focus.
    bool ClickTakesFocus = false;
    // What fires it while it has the focus: Space on its release (drawn down
    // while held), Enter at once.
    TKeys Fires;
    // Keys it keeps from the window's own use of them (Enter pressing the
    // default button, Escape closing), beyond those that fire it: it does
    // nothing with them.
    TKeys Keeps;
    // Drawn anew as the pointer comes over it and leaves it.
    bool TracksHover = false;
    TAccessibleRole Role = TAccessibleRole::PushButton;
    TAccessibleAction Action = TAccessibleAction::Press;

    [[nodiscard]] constexpr bool Focusable() const { return TabStop || ClickTakesFocus; }
    // Whether Key, pressed while it has the focus, stays with it.
    [[nodiscard]] constexpr bool Takes(TKey Key) const { return Fires.Has(Key) || Keeps.Has(Key); }
    [[nodiscard]] constexpr TAccessibleStates States(bool Enabled, bool Focused, bool Pressed,
                                                     bool Checked = false) const
    {
        return {Focusable(), Focused, Pressed, Checked, !Enabled};
    }
};

// Everything a screen reader learns of a clickable control.
struct TAccessibleFacts {
    TAccessibleRole Role = TAccessibleRole::PushButton;
    std::string Name;
    // The link's address; none for a button.
    std::string Value;
    TAccessibleStates States;
    TAccessibleAction Action = TAccessibleAction::Press;
};

// The close box of a form's title bar: pressed by the pointer only, never
// taking the focus, and known as "Close window" (the main window has a
// button called Close).
inline constexpr TClickBehaviour CloseBoxBehaviour{};
[[nodiscard]] inline TAccessibleFacts CloseBoxFacts(bool Pressed)
{
    return {CloseBoxBehaviour.Role, "Close window", {}, CloseBoxBehaviour.States(true, false, Pressed),
            CloseBoxBehaviour.Action};
}

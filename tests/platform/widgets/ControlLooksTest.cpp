// What the flat controls look like by state, decided once for every window
// system in each control's shared half.
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/WebLabel.h"
#include "support/ColourNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// Checks in two steps: FlatButtonState turns four flags into a state, then FlatButtonFace turns
// the state into a colour. Disabled comes before Down, and Down before Lit, which either the
// pointer or the focus is enough to bring about.
TEST(ControlLook, FlatButtonFaceByState)
{
    const TFlatButtonColours Colours{Focused, Pressed, Frame, Frame};
    struct TCase {
        bool Enabled, Down, UnderPointer, HasFocus;
        TFlatButtonState State;
        TColor Face;
    };
    // The window's own colour is handed to FlatButtonFace apart from the button's colours, and
    // both Idle and Disabled fall back to it.
    const std::vector<TCase> Table{
        {true, false, false, false, TFlatButtonState::Idle, Face},
        {true, false, true, false, TFlatButtonState::Lit, Focused},
        {true, false, false, true, TFlatButtonState::Lit, Focused},
        {true, true, true, true, TFlatButtonState::Down, Pressed},
        {true, true, false, false, TFlatButtonState::Down, Pressed},
        // Disabled wins, and keeps the window's colour whatever the pointer does.
        {false, false, true, true, TFlatButtonState::Disabled, Face},
        {false, true, false, false, TFlatButtonState::Disabled, Face},
    };
    for (const TCase& Case : Table) {
        // Names the row by its flags in order: 1010 is enabled, not down, under the pointer,
        // without focus.
        SCOPED_TRACE(std::to_string(Case.Enabled) + std::to_string(Case.Down) + std::to_string(Case.UnderPointer) +
                     std::to_string(Case.HasFocus));
        const TFlatButtonState State = FlatButtonState(Case.Enabled, Case.Down, Case.UnderPointer, Case.HasFocus);
        EXPECT_EQ(State, Case.State);
        EXPECT_EQ(Name(FlatButtonFace(State, Colours, Face)), Name(Case.Face));
    }
}

// A field with the focus is lit wherever the pointer is. Without it, the pointer lights the field
// only while no other field has the focus, so two fields are not lit at once.
TEST(ControlLook, FlatEditLightsForFocusOrForThePointerWhenNoFieldHasTheFocus)
{
    const TFlatEditColours Colours{Face, White, Frame};
    struct TCase {
        const char* Name;
        bool HasFocus, UnderPointer, AnyFieldFocused;
        TColor Background;
    };
    // AnyFieldFocused counts fields alone: a focused button leaves it false, and the hovered field
    // still turns white. It is true in each row where HasFocus is.
    const std::vector<TCase> Table{
        {"idle", false, false, false, Face},
        {"focused", true, false, true, White},
        {"focused, pointer elsewhere", true, false, true, White},
        {"under the pointer, nothing focused", false, true, false, White},
        {"under the pointer while a button has the focus", false, true, false, White},
        {"under the pointer while another field has the focus", false, true, true, Face},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Name(FlatEditBackground(FlatEditLit(Case.HasFocus, Case.UnderPointer, Case.AnyFieldFocused), Colours)),
                  Name(Case.Background));
    }
    // WidgetsTest finds the same 19 on a field whose bounds were set 17 high.
    EXPECT_EQ(FlatEditHeight(13), 19);
}

TEST(ControlLook, FieldTextIsGreyWhileDisabled)
{
    // The argument is true for an enabled field, which gets black text; false gives the grey.
    EXPECT_EQ(Name(FlatEditTextColour(true)), Name({0, 0, 0}));
    EXPECT_EQ(Name(FlatEditTextColour(false)), Name({128, 128, 128}));
}

// Each state has a colour of its own: blue at rest, darker blue under the pointer, red while
// pressed.
TEST(ControlLook, LinkColoursByState)
{
    EXPECT_EQ(Name(WebLabelColour(TWebLabelState::Normal)), Name({0, 0, 255}));
    EXPECT_EQ(Name(WebLabelColour(TWebLabelState::Hover)), Name({0, 0, 128}));
    EXPECT_EQ(Name(WebLabelColour(TWebLabelState::Pressed)), Name({255, 0, 0}));
}

} // namespace

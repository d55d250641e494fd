// The error box's text on every system: the full stop rule, and the text's
// direction controls named instead of obeyed.
#include "platform/widgets/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ErrorText, FullStopAfterALastCharacterAboveItAndDirectionControlsNamed)
{
    struct TCase {
        std::string Message;
        std::string Shown;
    };
    const std::vector<TCase> Table{
        {"Cannot open file /tmp/a b/game.st0", "Cannot open file /tmp/a b/game.st0."},
        {"Stream write error 5", "Stream write error 5."},
        // Its last byte is a UTF-8 continuation byte: above the full stop
        // only when compared unsigned.
        {"Cannot open file /saves/caf\xC3\xA9", "Cannot open file /saves/caf\xC3\xA9."},
        {"Done.", "Done."},
        {"Failed (twice)", "Failed (twice)"},
        {"'5 ' is not ", "'5 ' is not "},
        {"'x'", "'x'"},
        {"", ""},
        // "evil", right-to-left override, "gpj.st0": obeyed it reads "evil.0ts.jpg".
        {"Cannot open file /tmp/evil\xE2\x80\xAEgpj.st0", "Cannot open file /tmp/evil<U+202E>gpj.st0."},
        {"Cannot open file /tmp/\xE2\x81\xA7x\xE2\x81\xA9\xD8\x9C", "Cannot open file /tmp/<U+2067>x<U+2069><U+061C>."},
        {"/tmp/\xE2\x80\x8F.st0 \xE2\x80\x8E", "/tmp/<U+200F>.st0 <U+200E>."},
        // Others of the same block are left as they are: the zero-width space, the en dash.
        {"a\xE2\x80\x8B" "b \xE2\x80\x93 c", "a\xE2\x80\x8B" "b \xE2\x80\x93 c."},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Message);
        EXPECT_EQ(TApplication::ErrorText(Case.Message), Case.Shown);
    }
}

} // namespace

#pragma once

#include <type_traits>
#include <utility>

// ---- Nothing thrown crosses back into the window system ---------------------
// Every entry from the window system into our code (window, subclass and
// hook procedures, COM methods, event overrides, slots) runs its body
// through GuardEntry: a failure that escapes goes to the application's error
// display, or, should even that fail, ends the program with a message. The
// window system's frames never see an exception.

// Hands the failure in flight to the application's error display; called
// inside a catch. Allocates nothing itself before the display does.
void ReportEscapedFailure() noexcept;

// The last resort, supplied by each window system: tells the user that the
// program met a failure it could not show, and ends it.
[[noreturn]] void EndOnUnshownFailure() noexcept;

// Runs Body; a failure gives the result's default value.
template <typename TBody>
auto GuardEntry(TBody&& Body) noexcept -> std::invoke_result_t<TBody&>
{
    try {
        return Body();
    } catch (...) {
        ReportEscapedFailure();
        if constexpr (!std::is_void_v<std::invoke_result_t<TBody&>>)
            return std::invoke_result_t<TBody&>{};
    }
}

// Body, to be called later by the window system (a Qt slot, a shortcut's
// action, a menu entry's), run through GuardEntry each time it is called.
// Callbacks are handed to the window system only in this form.
template <typename TBody>
[[nodiscard]] auto Guarded(TBody Body)
{
    return [Body = std::move(Body)]() mutable noexcept { GuardEntry(Body); };
}

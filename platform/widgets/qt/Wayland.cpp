/*
 * Passes keyboard focus from one of the program's windows to another over Wayland's activation
 * protocol. It borrows Qt's display, seat and surfaces, but makes its own protocol objects on a
 * private event queue. Three round trips follow, each needing the answer of the one before: the
 * activation global's name, the serial with which the keyboard entered the holder, then the token.
 * Listeners write these answers into one shared TAnswers, and a missing answer ends the attempt
 * with false.
 */
#include "platform/widgets/qt/Wayland.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>
#include <xdg-activation-v1-client-protocol.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// ---- What the compositor answers --------------------------------------------

struct TAnswers {
    wl_surface* Holder = nullptr;
    // Stays 0 until the registry announces the activation global; 0 is read as not offered.
    std::uint32_t ActivationName = 0;
    bool HolderHasKeyboard = false;
    std::uint32_t KeyboardArrival = 0;
    bool TokenMade = false;
    std::string Token;
};

void Global(void* Data, wl_registry*, std::uint32_t Name, const char* Interface, std::uint32_t)
{
    if (std::strcmp(Interface, xdg_activation_v1_interface.name) == 0)
        static_cast<TAnswers*>(Data)->ActivationName = Name;
}

// Does nothing, but the slot must be filled: libwayland aborts when an event arrives for a null
// handler.
void GlobalRemove(void*, wl_registry*, std::uint32_t) { }

const wl_registry_listener RegistryListener = {Global, GlobalRemove};

// A keyboard of our own hears where the keyboard is, with the number of its
// arrival there: the number the compositor wants for a token.
void Keymap(void*, wl_keyboard*, std::uint32_t, int Descriptor, std::uint32_t) { ::close(Descriptor); }

void Enter(void* Data, wl_keyboard*, std::uint32_t Serial, wl_surface* Surface, wl_array*)
{
    auto* Answers = static_cast<TAnswers*>(Data);
    // Comparing pointers is enough, since libwayland hands back the same proxy Qt holds for that
    // surface. An arrival at another window leaves this false.
    Answers->HolderHasKeyboard = Surface == Answers->Holder;
    Answers->KeyboardArrival = Serial;
}

void Leave(void* Data, wl_keyboard*, std::uint32_t, wl_surface*)
{
    static_cast<TAnswers*>(Data)->HolderHasKeyboard = false;
}

void Key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { }
void Modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { }
void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) { }

const wl_keyboard_listener KeyboardListener = {Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};

void Done(void* Data, xdg_activation_token_v1*, const char* Token)
{
    auto* Answers = static_cast<TAnswers*>(Data);
    // Copied, because libwayland's string lasts only as long as this callback.
    Answers->Token = Token;
    Answers->TokenMade = true;
}

const xdg_activation_token_v1_listener TokenListener = {Done};

// ---- Our objects, on a queue of our own -------------------------------------
// Qt reads and answers its own queue; ours is read only here, while we wait.

template <typename T, void (*Free)(T*)>
struct TFreer {
    void operator()(T* Object) const { Free(Object); }
};
template <typename T, void (*Free)(T*)>
using TOwned = std::unique_ptr<T, TFreer<T, Free>>;

void FreeWrapper(void* Wrapper) { wl_proxy_wrapper_destroy(Wrapper); }
void FreeKeyboard(wl_keyboard* Keyboard)
{
    // The release request exists only from version 3 of the interface; for an older keyboard, only
    // the local proxy is destroyed.
    if (wl_keyboard_get_version(Keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(Keyboard);
    else
        wl_keyboard_destroy(Keyboard);
}

void* Resource(QPlatformNativeInterface& Native, const char* Name, QWindow* Window = nullptr)
{
    return Window ? Native.nativeResourceForWindow(Name, Window) : Native.nativeResourceForIntegration(Name);
}

} // namespace

bool ActivateOnWayland(QWindow& Holder, QWindow& Window)
{
    // A prefix test, so that "wayland-egl" passes as well as "wayland".
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QPlatformNativeInterface* Native = QGuiApplication::platformNativeInterface();
    if (!Native)
        return false;
    auto* Display = static_cast<wl_display*>(Resource(*Native, "wl_display"));
    auto* Seat = static_cast<wl_seat*>(Resource(*Native, "wl_seat"));
    auto* HolderSurface = static_cast<wl_surface*>(Resource(*Native, "surface", &Holder));
    auto* Surface = static_cast<wl_surface*>(Resource(*Native, "surface", &Window));
    if (!Display || !Seat || !HolderSurface || !Surface)
        return false;

    // Declared first, so destroyed last: a queue must outlive the proxies attached to it.
    const TOwned<wl_event_queue, wl_event_queue_destroy> Queue(wl_display_create_queue(Display));
    // Objects created through a wrapper start on its queue, so none of their events can land on
    // Qt's, and Qt's own display and seat stay where they are.
    const TOwned<void, FreeWrapper> DisplayOnQueue(wl_proxy_create_wrapper(Display));
    const TOwned<void, FreeWrapper> SeatOnQueue(wl_proxy_create_wrapper(Seat));
    if (!Queue || !DisplayOnQueue || !SeatOnQueue)
        return false;
    wl_proxy_set_queue(static_cast<wl_proxy*>(DisplayOnQueue.get()), Queue.get());
    wl_proxy_set_queue(static_cast<wl_proxy*>(SeatOnQueue.get()), Queue.get());
    // Returns once the compositor has handled all earlier requests and the listeners have run; a
    // negative count means the connection failed.
    const auto Answer = [&] { return wl_display_roundtrip_queue(Display, Queue.get()) >= 0; };

    // Declared before the objects whose listeners point to it, so it outlives them.
    TAnswers Answers;
    Answers.Holder = HolderSurface;
    const TOwned<wl_registry, wl_registry_destroy> Registry(
        wl_display_get_registry(static_cast<wl_display*>(DisplayOnQueue.get())));
    wl_registry_add_listener(Registry.get(), &RegistryListener, &Answers);
    if (!Answer() || !Answers.ActivationName)
        return false;
    const TOwned<xdg_activation_v1, xdg_activation_v1_destroy> Activation(static_cast<xdg_activation_v1*>(
        wl_registry_bind(Registry.get(), Answers.ActivationName, &xdg_activation_v1_interface, 1)));

    const TOwned<wl_keyboard, FreeKeyboard> Keyboard(wl_seat_get_keyboard(static_cast<wl_seat*>(SeatOnQueue.get())));
    wl_keyboard_add_listener(Keyboard.get(), &KeyboardListener, &Answers);
    // A new keyboard object is told of the current focus at once, so one round trip suffices; with
    // focus outside the program no arrival comes and the flag stays false.
    if (!Answer() || !Answers.HolderHasKeyboard)
        return false;

    const TOwned<xdg_activation_token_v1, xdg_activation_token_v1_destroy> Token(
        xdg_activation_v1_get_activation_token(Activation.get()));
    xdg_activation_token_v1_add_listener(Token.get(), &TokenListener, &Answers);
    // Serial and surface must be set before the commit, which asks for the token.
    xdg_activation_token_v1_set_serial(Token.get(), Answers.KeyboardArrival, Seat);
    xdg_activation_token_v1_set_surface(Token.get(), HolderSurface);
    xdg_activation_token_v1_commit(Token.get());
    if (!Answer() || !Answers.TokenMade)
        return false;
    xdg_activation_v1_activate(Activation.get(), Answers.Token.c_str(), Surface);
    // Activation has no reply: true means that the request was sent, not that Window received the
    // keyboard.
    return wl_display_flush(Display) >= 0;
}

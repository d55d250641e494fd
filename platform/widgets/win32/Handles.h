#pragma once

#include <utility>

#include <windows.h>

// Holders for the GDI and USER resources the back end takes: each gives its
// resource back in its destructor, on every path, and none can be copied.

// What every holder shares: not copyable, and what it holds.
template <typename THandle>
class THolder {
public:
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;
    [[nodiscard]] THandle Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }

protected:
    explicit THolder(THandle Handle) : FHandle(Handle) {}
    ~THolder() = default;
    THandle FHandle;
};

// A window's paint cycle: BeginPaint to EndPaint, in WM_PAINT only. The
// paint structure is made before BeginPaint fills it (a base class would be
// built first, and the structure emptied after it), so that EndPaint gets the
// device context back.
class TPaintDc {
public:
    explicit TPaintDc(HWND Window) : FWindow(Window), FDc(::BeginPaint(Window, &FPaint)) {}
    ~TPaintDc() { ::EndPaint(FWindow, &FPaint); }
    TPaintDc(const TPaintDc&) = delete;
    TPaintDc& operator=(const TPaintDc&) = delete;
    [[nodiscard]] HDC Get() const { return FDc; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDc;
};

// A window's device context: its client area, or with Whole its frame too;
// the screen's for no window.
class TWindowDc : public THolder<HDC> {
public:
    explicit TWindowDc(HWND Window, bool Whole = false)
        : THolder(Whole ? ::GetWindowDC(Window) : ::GetDC(Window)), FWindow(Window)
    {
    }
    ~TWindowDc()
    {
        if (FHandle)
            ::ReleaseDC(FWindow, FHandle);
    }

private:
    HWND FWindow;
};

// A device context in memory, compatible with Like (the screen's for none).
class TMemoryDc : public THolder<HDC> {
public:
    explicit TMemoryDc(HDC Like = nullptr) : THolder(::CreateCompatibleDC(Like)) {}
    ~TMemoryDc()
    {
        if (FHandle)
            ::DeleteDC(FHandle);
    }
};

// A resource of ours that Free gives back with its holder. Movable, so that
// caches can keep them.
template <typename THandle, auto Free>
class TOwned {
public:
    explicit TOwned(THandle Handle = nullptr) : FHandle(Handle) {}
    ~TOwned()
    {
        if (FHandle)
            Free(FHandle);
    }
    TOwned(TOwned&& Other) noexcept : FHandle(std::exchange(Other.FHandle, nullptr)) {}
    TOwned& operator=(TOwned&& Other) noexcept
    {
        std::swap(FHandle, Other.FHandle);
        return *this;
    }
    [[nodiscard]] THandle Get() const { return FHandle; }

private:
    THandle FHandle;
};

// A GDI object of ours: a bitmap, a font, a brush.
template <typename THandle>
using TGdiObject = TOwned<THandle, &::DeleteObject>;
// An icon of ours.
using TIcon = TOwned<HICON, &::DestroyIcon>;

// A GDI object selected into a device context; what it replaced goes back.
class TSelected {
public:
    TSelected(HDC Dc, HGDIOBJ Object) : FDc(Dc), FOld(::SelectObject(Dc, Object)) {}
    ~TSelected() { ::SelectObject(FDc, FOld); }
    TSelected(const TSelected&) = delete;
    TSelected& operator=(const TSelected&) = delete;

private:
    HDC FDc;
    HGDIOBJ FOld;
};

// The clipboard, open for Window while held; Opened() says whether it could be.
class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND Window) : FOpen(::OpenClipboard(Window) != FALSE) {}
    ~TOpenClipboard()
    {
        if (FOpen)
            ::CloseClipboard();
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
    [[nodiscard]] bool Opened() const { return FOpen; }

private:
    bool FOpen;
};

// A global memory block's contents, locked while held.
template <typename T>
class TGlobalLock {
public:
    explicit TGlobalLock(HGLOBAL Memory) : FMemory(Memory), FData(Memory ? static_cast<T*>(::GlobalLock(Memory)) : nullptr) {}
    ~TGlobalLock()
    {
        if (FData)
            ::GlobalUnlock(FMemory);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;
    [[nodiscard]] T* Get() const { return FData; }

private:
    HGLOBAL FMemory;
    T* FData;
};

// A menu of ours, destroyed with its holder.
class TMenu : public THolder<HMENU> {
public:
    TMenu() : THolder(::CreatePopupMenu()) {}
    ~TMenu()
    {
        if (FHandle)
            ::DestroyMenu(FHandle);
    }
};

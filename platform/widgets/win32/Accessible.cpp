/*
 * Answers a screen reader's request for a window with an object that wraps Windows' standard
 * accessible one. AccessibleObject makes the standard object, wraps it in a TAccessible with a
 * copy of the facts, and turns that into the message's result. Name, value, role and default
 * action come from the facts where these are given and the window itself is meant; the state mixes
 * both sources, and the remaining questions go to the standard object. Reference counts rule
 * lifetimes: the wrapper holds one reference to the standard object and deletes itself when its
 * own count reaches 0.
 */
#include "platform/widgets/win32/Accessible.h"

#include "platform/widgets/win32/Win32.h"

#include <oleacc.h>

namespace {

bool IsSelf(const VARIANT& Child)
{
    // A caller names either the object itself (the number 0) or one of its parts, say 3. The type
    // is tested first, because lVal means something only under VT_I4.
    return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF;
}

HRESULT Text(const std::wstring& Text, BSTR* Out)
{
    // The caller frees the string with SysFreeString, so it must come from the matching allocator
    // and not from new or malloc. The function is looked up once and kept.
    static const auto Allocate = LibraryFunction<decltype(::SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    *Out = Allocate ? Allocate(Text.c_str()) : nullptr;
    return *Out ? S_OK : E_OUTOFMEMORY;
}

// Windows' standard object for the window, with our facts in front of it.
class TAccessible : public IAccessible {
public:
    // Takes over the caller's reference to Standard without adding one; the destructor gives it
    // back. The facts are held by value, as this object may outlive the call that made it.
    TAccessible(HWND Window, IAccessible* Standard, TMsaaFacts Facts)
        : FWindow(Window), FStandard(Standard), FFacts(std::move(Facts))
    {
    }
    virtual ~TAccessible() { FStandard->Release(); }
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override
    {
        if (Id == __uuidof(IUnknown) || Id == __uuidof(IDispatch) || Id == __uuidof(IAccessible)) {
            *Object = static_cast<IAccessible*>(this);
            // The pointer handed out counts as a reference, which the caller must release.
            AddRef();
            return S_OK;
        }
        return FStandard->QueryInterface(Id, Object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&FReferences); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local, since FReferences is gone after the delete. The
        // interlocked calls let references be taken and dropped on different threads.
        const ULONG Left = ::InterlockedDecrement(&FReferences);
        if (Left == 0)
            delete this;
        return Left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override { return FStandard->GetTypeInfoCount(Count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override
    {
        return FStandard->GetTypeInfo(Index, Locale, Info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Id, LPOLESTR* Names, UINT Count, LCID Locale, DISPID* Ids) override
    {
        return FStandard->GetIDsOfNames(Id, Names, Count, Locale, Ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID Id, LCID Locale, WORD Flags, DISPPARAMS* Params,
                                     VARIANT* Result, EXCEPINFO* Exception, UINT* Error) override
    {
        return FStandard->Invoke(Member, Id, Locale, Flags, Params, Result, Exception, Error);
    }

    // IAccessible: our facts for the window itself, the standard answers else.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override
    {
        // An empty text counts as not given, so the standard object answers, as it does for any
        // child other than the window itself.
        if (IsSelf(Child) && !FFacts.Name.empty())
            return Text(FFacts.Name, Name);
        return FStandard->get_accName(Child, Name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override
    {
        if (IsSelf(Child) && !FFacts.Value.empty())
            return Text(FFacts.Value, Value);
        return FStandard->get_accValue(Child, Value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override
    {
        if (IsSelf(Child) && FFacts.Role != 0) {
            Role->vt = VT_I4;
            Role->lVal = FFacts.Role;
            return S_OK;
        }
        return FStandard->get_accRole(Child, Role);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override
    {
        // Now is asked first, because the action's name can change while the object is kept. Where
        // it yields nothing, or an empty name, the fixed Action is next, and the standard answer
        // last.
        if (IsSelf(Child) && FFacts.Now)
            if (const std::optional<TMsaaNow> Ours = GuardEntry(FFacts.Now); Ours && !Ours->Action.empty())
                return Text(Ours->Action, Action);
        if (IsSelf(Child) && !FFacts.Action.empty())
            return Text(FFacts.Action, Action);
        return FStandard->get_accDefaultAction(Child, Action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override
    {
        if (IsSelf(Child) && FFacts.DoAction) {
            // A screen reader may keep the object past its window's end.
            if (!::IsWindow(FWindow))
                return CO_E_OBJNOTCONNECTED;
            // A COM method: nothing thrown may leave it.
            GuardEntry(FFacts.DoAction);
            return S_OK;
        }
        return FStandard->accDoDefaultAction(Child);
    }

    // The facts hold nothing on parent, children, place or focus, so such calls pass straight on.
    // Of the methods from here down, only get_accState adds to the standard answer.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override { return FStandard->get_accParent(Parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override { return FStandard->get_accChildCount(Count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override
    {
        return FStandard->get_accChild(Child, Object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Text) override
    {
        return FStandard->get_accDescription(Child, Text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override
    {
        // The standard state comes first, as the base that ours is laid over. If it failed, or is
        // not a plain number, there are no bits to change and it is returned as it is.
        const HRESULT Standard = FStandard->get_accState(Child, State);
        if (!IsSelf(Child) || !FFacts.Now || FAILED(Standard) || State->vt != VT_I4)
            return Standard;
        // A COM method: nothing thrown may leave it.
        const std::optional<TMsaaNow> Ours = GuardEntry(FFacts.Now);
        if (!Ours)
            return Standard;
        constexpr LONG Told = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PRESSED |
                              STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE;
        // The five bits are cleared before ours are set; with the OR alone, a state the standard
        // object reports could not be taken back. Standard 0x110004 (offscreen, focusable,
        // focused) with ours 0x100010 (focusable, checked) gives 0x110010: focused goes, checked
        // comes, offscreen stays. States is not masked, so it must hold none but these five.
        State->lVal = (State->lVal & ~Told) | Ours->States;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override { return FStandard->get_accHelp(Child, Help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, LONG* Topic) override
    {
        return FStandard->get_accHelpTopic(File, Child, Topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Keys) override
    {
        return FStandard->get_accKeyboardShortcut(Child, Keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Child) override { return FStandard->get_accFocus(Child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Children) override
    {
        return FStandard->get_accSelection(Children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG Flags, VARIANT Child) override { return FStandard->accSelect(Flags, Child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, VARIANT Child) override
    {
        return FStandard->accLocation(Left, Top, Width, Height, Child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG Direction, VARIANT Start, VARIANT* End) override
    {
        return FStandard->accNavigate(Direction, Start, End);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG Left, LONG Top, VARIANT* Child) override
    {
        return FStandard->accHitTest(Left, Top, Child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Name) override { return FStandard->put_accName(Child, Name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) override
    {
        return FStandard->put_accValue(Child, Value);
    }

private:
    HWND FWindow;
    IAccessible* FStandard;
    TMsaaFacts FFacts;
    // Starts at 1 for the creator, so the object lives until AccessibleObject gives up that
    // reference.
    LONG FReferences = 1;
};

} // namespace

bool AsksForClient(LPARAM LParam)
{
    // OBJID_CLIENT is -4. In a 64-bit program the parameter may arrive as 0xFFFFFFFC with its
    // upper half zero or sign-extended; cut to 32 bits, both compare equal.
    return static_cast<LONG>(LParam) == OBJID_CLIENT;
}

LRESULT AccessibleObject(HWND Window, WPARAM WParam, const TMsaaFacts& Facts)
{
    // Only screen readers ask: oleacc and COM come with the first of them.
    static const auto Standardly =
        LibraryFunction<decltype(::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    static const auto Answer = LibraryFunction<decltype(::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    IAccessible* Standard = nullptr;
    // The order matters: COM is started and both functions are found before the first is called. A
    // failure at any step returns 0 before a wrapper exists.
    if (!StartCom() || !Standardly || !Answer ||
        FAILED(Standardly(Window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&Standard))))
        return 0;
    auto* Ours = new TAccessible(Window, Standard, Facts);
    const LRESULT Result = Answer(__uuidof(IAccessible), WParam, static_cast<IAccessible*>(Ours));
    // Drops the creator's reference, leaving the object to those that LresultFromObject took for
    // the reader. If that call failed and took none, this deletes the wrapper and releases the
    // standard object with it, so Ours must not be used afterwards.
    Ours->Release();
    return Result;
}

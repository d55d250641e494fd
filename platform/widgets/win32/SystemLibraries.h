#pragma once

#include <windows.h>

// ---- Libraries loaded when first needed ---------------------------------------
// The file dialog, opening a link and screen readers need system libraries
// (comdlg32, shell32, oleacc and COM) that a start-up never does: they are
// loaded at their first use, so that the program starts about as lean as a
// bare window. Function is the named export of Library, or none.
[[nodiscard]] FARPROC LibraryFunction(const wchar_t* Library, const char* Name);
template <typename TFunction>
[[nodiscard]] TFunction* LibraryFunction(const wchar_t* Library, const char* Name)
{
    return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(LibraryFunction(Library, Name)));
}
// COM on the program's thread, begun at the first call (the shell, the file
// dialog and the accessible objects need it); true when it runs.
bool StartCom();
// Ends COM where StartCom began it.
void EndCom();

#pragma once

// The Win32 back end's rooms, each with its header; a file of the back end
// takes this one for all of them.
// - WindowProcedure: our window classes, one record per window, the
//   procedures' guard, the private messages, and what happens when Windows
//   refuses (the rule is written there).
// - ChildLayout: dots per inch, and where each control's window sits.
// - Fonts: fonts and text measures.
// - GdiCanvas: the shared canvas over GDI, brushes, buffered painting.
// - Pictures: the program's pictures, as icons.
// - Press: pointer, keys and focus through the shared press rule.
// - Hints: the controls' hints.
// - SystemLibraries: libraries loaded at their first use, and COM.
// Text is UTF-8 inside and UTF-16 at every call (see Utf16.h).
#include "platform/core/Utf16.h"
#include "platform/widgets/win32/ChildLayout.h"
#include "platform/widgets/win32/Fonts.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Hints.h"
#include "platform/widgets/win32/Pictures.h"
#include "platform/widgets/win32/Press.h"
#include "platform/widgets/win32/SystemLibraries.h"
#include "platform/widgets/win32/WindowProcedure.h"

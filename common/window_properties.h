// Names of the window properties that subclassed windows carry.
#pragma once

// The window procedure a subclass replaced, which it passes messages on to.
constexpr wchar_t kOriginalProcProperty[] = L"_Original_Proc_";
// The object that owns a window, where that object is not a singleton.
constexpr wchar_t kInstanceProperty[] = L"_Instance_";

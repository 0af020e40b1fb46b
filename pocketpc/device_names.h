// Names the platform does not take as they stand: its device names, which
// reach a device instead of a file, and names ending in a dot or a space,
// which the plain path calls strip.
//
// Plain C++: no platform header.
#pragma once

#include <string>

// Whether the platform takes the name for one of its devices: CON, PRN, AUX,
// NUL, COM1 to COM9, LPT1 to LPT9, CONIN$ and CONOUT$, in any letter case,
// also with an extension ("nul.txt") and with the spaces and dots it folds
// away ("COM1 .txt", "con..", "nul:").
bool isDeviceName(const std::wstring& name);

// Whether a name ends in a dot or a space; "." and ".." are not names.
bool endsInDotOrSpace(const std::wstring& name);

// Whether some name on a device path ("\dir\name") is a device name or ends
// in a dot or a space: such a path reaches its objects only in the literal
// form, which the platform takes unchanged.
bool needsLiteralPath(const std::wstring& devicePath);

// The names of the settings' values in HKCU\Software\Pomli and the bounds
// their texts are read with (UTF-16 units, the terminating zero included).
// Numbered values are a base name followed by the number in decimal
// (SettingsStore::indexedName).
//
// Plain C++: no platform header.
#pragma once

namespace settings {

// The directory listed last ("" or "\a\b") and the display name selected in it.
inline constexpr wchar_t kPath[] = L"Path";
inline constexpr int kPathBound = 260;
inline constexpr wchar_t kSelectedFileName[] = L"Selected_File_Name";
inline constexpr int kSelectedFileNameBound = 260;

// "Column_Width0" (Name) to "Column_Width4" (Attr); 0 gives the default width.
inline constexpr wchar_t kColumnWidth[] = L"Column_Width";
inline constexpr int kColumnWidthCount = 5;

// 0: the platform's default code page.
inline constexpr wchar_t kCodePage[] = L"Code_Page";

// The find dialogs.
inline constexpr wchar_t kFindText[] = L"Find_Text";
inline constexpr int kFindTextBound = 65;
inline constexpr wchar_t kMatchCase[] = L"Match_Case";
inline constexpr wchar_t kFindFileName[] = L"Find_File_Name";
inline constexpr int kFindFileNameBound = 261;

// The viewer's look.
inline constexpr wchar_t kFontName[] = L"Font_Name";
inline constexpr int kFontNameBound = 256;
inline constexpr wchar_t kFontSize[] = L"Font_Size";
inline constexpr wchar_t kBlackScreen[] = L"Black_Screen";
inline constexpr wchar_t kEnableSelection[] = L"Enable_Selection";

// The viewer's history: slot n is "File_Name" n, "File_Code_Page" n and
// "File_Pos" n, for n from 0 to kHistorySlots - 1.
inline constexpr wchar_t kHistoryFileName[] = L"File_Name";
inline constexpr int kHistoryFileNameBound = 260;
inline constexpr wchar_t kHistoryCodePage[] = L"File_Code_Page";
inline constexpr wchar_t kHistoryPosition[] = L"File_Pos";
inline constexpr int kHistorySlots = 2048;

} // namespace settings

// The program's commands: the one place that maps a command number to its
// handler, for the frame's menu bar and for the commands of the list's popup
// menus that need a dialog or the viewer.
#pragma once

#include <windows.h>

#include <string>

class ListCommandSink;

// True for a command of the program (not one that acts on the list's selection).
bool isProgramCommand(int command);

// Runs a program command for the frame; false when the number is none of them.
bool runProgramCommand(HWND frame, int command);

// Where the list hands the commands it does not run itself: View,
// Properties, Rename, Copy, Move, and the program's commands of its menus.
ListCommandSink& listCommandSink();

// Shows a file in the text viewer, owned by owner; returns when it closes.
// The list's View and double tap come here.
void viewFile(HWND owner, const std::wstring& path);

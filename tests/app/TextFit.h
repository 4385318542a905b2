#pragma once
// Whether the texts of a window's controls are shown whole: each visible control's text
// measured in the control's own font against the room its control gives it.

#include <windows.h>

#include <string>
#include <vector>

// One line for each text that the window's controls (their children too) cut off, as
// `static 1003 "HKEY_LOCAL_MACHINE" needs 131 px, has 120`.
std::vector<std::string> CutTexts(HWND window);

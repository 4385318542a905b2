/*
 * Shows the program's modal message boxes through MessageBoxA, captioning error boxes with a title
 * set once and kept in a function-local static.
 */
#include "framework/MessageBoxes.h"

namespace {
// A function-local static, created on first use, so the title is empty until SetApplicationTitle
// runs.
std::string& Title() {
  static std::string title;
  return title;
}
} // namespace

void SetApplicationTitle(const std::string& title) { Title() = title; }

const std::string& ApplicationTitle() { return Title(); }

void ShowErrorBox(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), Title().c_str(), MB_OK | MB_ICONSTOP);
}

bool ConfirmBox(HWND owner, const std::string& question) {
  return MessageBoxA(owner, question.c_str(), "Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool ConfirmDiscardBox(HWND owner, const std::string& question) {
  return MessageBoxA(owner, question.c_str(), "Confirm",
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void WarningBox(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), "Warning", MB_OK | MB_ICONWARNING);
}

#pragma once
// A stand-in for the HTML Help control that records every call of its HtmlHelpA, so
// that a test can see what the program asks of the control and how often.

#include <windows.h>

struct FakeHelpCall {
  UINT Command;
  DWORD_PTR Data;
  char File[MAX_PATH]; // the start of the file argument, "" for none
};

constexpr int kFakeHelpMaxCalls = 64;

// Exported by FakeHelpControl.dll: the calls so far, in order, and their count.
using FakeHelpRecordedCalls = const FakeHelpCall* (*)(int* count);
// Exported too: forgets the calls so far, for a test that leaves none behind.
using FakeHelpForgetCalls = void (*)();

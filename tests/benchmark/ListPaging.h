#pragma once
// Paging through a long list, as a person does: with the scroll bar (or the wheel),
// which moves the view only, or with the Page Down key, which moves the selection and
// the view with it. And the least that costs: a plain virtual list of the platform,
// made like the list measured, whose rows' texts cost nothing to make; paged as the
// key pages it, also with the selection moved by the program instead of the list.

#include <windows.h>

enum class PageBy { ScrollBar, Key };

// Moves the list one page down, or to its top, and returns once it has painted.
void PageDown(HWND list, PageBy by);
void PageToTop(HWND list, PageBy by);

class BareList {
public:
  // A list view in a window of its own at the screen's corner, with the size, styles,
  // columns of `model`, and `rows` rows whose texts cost nothing.
  BareList(HWND model, int rows);
  ~BareList();
  BareList(const BareList&) = delete;
  BareList& operator=(const BareList&) = delete;

  HWND List() const { return FList; }
  // One page down as the key goes, from the top after PageToTop: the one row selected
  // deselected, the new one selected and focused, and the list scrolled to it.
  void PageDownMovingSelection();

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND FWindow = nullptr;
  HWND FList = nullptr;
  int FSelected = 0;
};

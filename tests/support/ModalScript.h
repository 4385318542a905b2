#pragma once
// The one way the GUI tests act inside a modal loop: steps that run one after the other
// in whatever modal loop the test's thread is in (the dialog's own, a picker's that it
// opened, a message box's), each once the messages that the step before posted have
// been handled (a timer message comes only when the queue is empty). A dialog still
// open after the last step is closed, so a failing test ends instead of hanging; so is
// any other dialog in front then, which no step expected, with a failure.

#include "framework/Controls.h"
#include "framework/Dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalScript {
public:
  using Step = std::function<void()>;

  explicit ModalScript(std::deque<Step> steps = {}) {
    for (Step& step : steps) Then(std::move(step));
    Current = this;
    FTimer = SetTimer(nullptr, 0, kTickMilliseconds, &ModalScript::Tick);
  }
  ~ModalScript() {
    KillTimer(nullptr, FTimer);
    Current = nullptr;
  }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  void Then(Step step) {
    FSteps.push_back([step = std::move(step)] {
      step();
      return true;
    });
  }
  // A step that runs at each tick until it says it is done: for a dialog that gets
  // ready by itself (the folder browser fills its tree as it starts). Ten seconds at most.
  void Until(std::function<bool()> step) {
    FSteps.push_back([step = std::move(step), ticks = 0]() mutable {
      if (step()) return true;
      if (++ticks < 10000 / kTickMilliseconds) return false;
      ADD_FAILURE() << "a step waited ten seconds for its dialog";
      return true;
    });
  }
  // Shows the dialog modally while the steps run; returns its modal result.
  int Show(TDialog& dialog) {
    const int result = dialog.ShowModal();
    EXPECT_TRUE(Finished()) << "the dialog closed before every step had run";
    return result;
  }
  bool Finished() const { return FSteps.empty(); }
  // When set, a step runs only while this holds: for a test whose steps must wait
  // until the dialogs that another answers have closed.
  std::function<bool()> RunWhen;
  // The dialogs to close when the steps are done, innermost first: one a tick, so
  // that a dialog shown from another closes before it.
  std::vector<HWND> Fallbacks;

private:
  // The shortest a timer waits; each step waits one tick at least.
  static constexpr UINT kTickMilliseconds = USER_TIMER_MINIMUM;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalScript* self = Current;
    if (self == nullptr) return;
    if (self->FSteps.empty()) {
      for (const HWND dialog : self->Fallbacks)
        if (IsWindowVisible(dialog)) {
          PostMessageA(dialog, WM_CLOSE, 0, 0);
          return;
        }
      DismissUnexpected();
      return;
    }
    if (self->RunWhen && !self->RunWhen()) return;
    // Taken off first: a step may open a dialog whose loop ticks on.
    auto step = std::move(self->FSteps.front());
    self->FSteps.pop_front();
    if (!step()) self->FSteps.push_front(std::move(step));
  }
  static void DismissUnexpected() {
    const HWND active = GetActiveWindow();
    char className[32] = {};
    GetClassNameA(active, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(active)) return;
    ADD_FAILURE() << "no step answers the dialog \"" << TControl(active).Text() << "\": "
                  << TControl(GetDlgItem(active, 0xFFFF)).Text();
    // Cancel where there is a Cancel button, No where there are only Yes and No.
    PostMessageA(active, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(active, WM_COMMAND, IDNO, 0);
  }
  static inline ModalScript* Current = nullptr;
  std::deque<std::function<bool()>> FSteps;
  UINT_PTR FTimer = 0;
};

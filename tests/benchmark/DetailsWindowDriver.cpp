/*
 * Runs the real Preview Details window under a timed script by subclassing its window procedure.
 * The constructor makes a visible owner and the form, records itself in Current and swaps in
 * WindowProc, and the destructor undoes this in reverse. Show loads the script and calls the modal
 * ShowDetails. Inside that loop, WindowProc sees each finished run, stamps its time and posts
 * kStepMessage, and RunStep runs one step and chains the next. Close records any failure and
 * cancels the window, which ends ShowDetails so Show can throw it or return the time.
 */
#include "tests/benchmark/DetailsWindowDriver.h"

#include "framework/Controls.h"
#include "res/resource.h"
#include "tests/benchmark/Measure.h"

#include <exception>
#include <stdexcept>

namespace {

// Runs the script's next step; posted to the details window, which never sends it.
constexpr UINT kStepMessage = WM_APP + 77;

} // namespace

DetailsWindowDriver::DetailsWindowDriver() {
  // The main window's place and size, for the details window to centre on.
  FOwner = CreateWindowExA(0, "STATIC", "Varnex", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  FForm = std::make_unique<TPreviewDetailsForm>(FOwner, std::vector<int>{IDI_ROW_REGISTRY, IDI_ROW_FILE,
                                                                          IDI_ROW_FOLDER});
  // WindowProc is static and reaches the driver only through Current, so only one driver may be
  // live at a time.
  Current = this;
  FOriginal = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(FForm->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
}

DetailsWindowDriver::~DetailsWindowDriver() {
  // The original procedure goes back before the form is destroyed, so WindowProc never runs after
  // Current is cleared.
  SetWindowLongPtrA(FForm->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOriginal));
  Current = nullptr;
  FForm.reset();
  DestroyWindow(FOwner);
}

double DetailsWindowDriver::Show(std::vector<TCleanObj*> items, std::vector<Step> steps) {
  FSteps = std::move(steps);
  FNext = 0;
  FFailure.clear();
  // Waits for the end of the collection that ShowDetails starts; WindowProc clears this when that
  // run ends.
  FWaiting = true;
  const double start = Clock();
  FForm->ShowDetails(std::move(items));
  // Close stores a failure and cancels the window, so ShowDetails has returned by this point; a
  // step's error is thrown here, outside the message loop.
  if (!FFailure.empty()) throw std::runtime_error(FFailure);
  Require(FNext == FSteps.size() && !FWaiting, "the details window closed before its script had run");
  return FCollectedAt - start;
}

LRESULT CALLBACK DetailsWindowDriver::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DetailsWindowDriver& self = *Current;
  if (message == kStepMessage) {
    self.RunStep();
    return 0;
  }
  const LRESULT result = CallWindowProcA(self.FOriginal, window, message, wParam, lParam);
  // Checked after the original procedure has handled the snapshot, so Running() already reflects
  // whether that snapshot was the run's last.
  if (message == plugin::WM_DETAILS_SNAPSHOT && self.FWaiting && !self.FForm->Running()) {
    self.FRunEndedAt = Clock();
    // FNext is still 0 only before any step has run, so this end belongs to the collection the
    // show started itself.
    if (self.FNext == 0) self.FCollectedAt = self.FRunEndedAt;
    self.FWaiting = false;
    PostMessageA(window, kStepMessage, 0, 0);
  }
  return result;
}

void DetailsWindowDriver::RunStep() {
  if (FNext == FSteps.size()) {
    // An empty failure tells Show that the script finished.
    Close({});
    return;
  }
  // Nothing may be thrown through the system's dispatch of this message.
  try {
    const Then then = FSteps[FNext++]();
    if (then == Then::Nothing) {
      // Posted, not run directly, so queued input and paint messages are handled before the next
      // step.
      PostMessageA(FForm->Handle(), kStepMessage, 0, 0);
      return;
    }
    // A RunEnd step must leave a run going; WindowProc then posts the next step when that run
    // ends.
    FWaiting = FForm->Running();
    if (!FWaiting) Close("a step of the details window's script started no run");
  } catch (const std::exception& error) {
    Close(error.what());
  }
}

void DetailsWindowDriver::Close(std::string failure) {
  FFailure = std::move(failure);
  PostMessageA(FForm->Handle(), WM_COMMAND, IDCANCEL, 0);
}

void ClickEntryColumn(TPreviewDetailsForm& form, int column) {
  NMLISTVIEW click{};
  click.hdr.hwndFrom = form.EntriesList();
  click.hdr.idFrom = IDC_DETAILS_ENTRIES;
  click.hdr.code = LVN_COLUMNCLICK;
  // iItem is -1 because the click is on the header, not on a row.
  click.iItem = -1;
  click.iSubItem = column;
  SendMessageA(form.Handle(), WM_NOTIFY, IDC_DETAILS_ENTRIES, reinterpret_cast<LPARAM>(&click));
  // SendMessageA returns once the window has handled the click, and UpdateWindow then paints the
  // list's new order straight away.
  UpdateWindow(form.EntriesList());
}

void RequireFound(const plugin::FoundSet& found, std::int64_t files, std::int64_t fileBytes,
                  std::int64_t values, std::int64_t valueBytes) {
  plugin::ItemFigures counted;
  // Each entry is counted by its IsFile flag, so files and registry values are totalled
  // separately.
  for (const plugin::FoundEntry& entry : found.Entries) {
    if (entry.IsFile) {
      ++counted.Files;
      counted.FileBytes += entry.Size;
    } else {
      ++counted.Values;
      counted.ValueBytes += entry.Size;
    }
  }
  Require(counted.Files == files && counted.FileBytes == fileBytes && counted.Values == values &&
              counted.ValueBytes == valueBytes,
          "the details window's entries are not the benchmark data");
}

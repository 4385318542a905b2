#pragma once
// The real Preview Details window, shown modally over a visible owner and driven by a
// script, for the benchmarks to time. The steps run in the show's own loop, each on a
// message posted to the window: a step that starts a run (as the show starts its
// collection) is followed by the next as soon as the window has taken that run's last
// snapshot; any other step is followed at once, after what already waits in the queue
// (the responsiveness probe's messages, the paint). The window's procedure is wrapped
// to see the end of a run as it happens, not at the next tick of a timer. After the
// last step the window is closed, as by its Close button.

#include "preview/PreviewDetailsFormUnit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DetailsWindowDriver {
public:
  // What the next step waits for.
  enum class Then : std::uint8_t { Nothing, RunEnd };
  using Step = std::function<Then()>;

  DetailsWindowDriver();
  ~DetailsWindowDriver();
  DetailsWindowDriver(const DetailsWindowDriver&) = delete;
  DetailsWindowDriver& operator=(const DetailsWindowDriver&) = delete;

  TPreviewDetailsForm& Form() { return *FForm; }
  // Shows the window over the items, runs the steps once its collection has ended, and
  // closes it. Returns the seconds from just before the show to the collection's end.
  // Throws what a step threw, the window closed first, and when a step that was to
  // start a run started none.
  double Show(std::vector<TCleanObj*> items, std::vector<Step> steps);
  // When the last run ended, as Clock() tells.
  double RunEndedAt() const { return FRunEndedAt; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void RunStep();
  void Close(std::string failure);

  static inline DetailsWindowDriver* Current = nullptr;
  HWND FOwner = nullptr;
  std::unique_ptr<TPreviewDetailsForm> FForm;
  WNDPROC FOriginal = nullptr;
  std::vector<Step> FSteps;
  std::size_t FNext = 0;
  bool FWaiting = false; // for the end of a run
  double FRunEndedAt = 0;
  double FCollectedAt = 0; // the end of the show's collection
  std::string FFailure;
};

// Sends the entry list's header click on the column (an EntryColumn), as the list
// sends it to the window, and returns once the list has painted its new order.
void ClickEntryColumn(TPreviewDetailsForm& form, int column);

// Stops the benchmark unless the window found exactly these files and values.
void RequireFound(const plugin::FoundSet& found, std::int64_t files, std::int64_t fileBytes,
                  std::int64_t values, std::int64_t valueBytes);

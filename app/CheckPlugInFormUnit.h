#pragma once
// The Check Plug-In dialog: every finding of the checks, one row each in item order.
// Edit Item opens the editor of a finding's item over the dialog; when the editor
// closes, the dialog lists what the checks find then, so that an author can fix one
// finding after another. Help on this rule opens the help's entry on the selected
// finding's rule.

#include "app/CheckPlugInFormRes.h"
#include "framework/Dialog.h"
#include "framework/UniqueHandle.h"
#include "plugin/Lint.h"

#include <functional>
#include <vector>

class TCheckPlugInForm : public TDialog {
public:
  // Runs the editor of an item, by its number (0 for the plug-in's name and author),
  // and returns what the checks find once it has closed.
  using TEditItem = std::function<std::vector<plugin::LintFinding>(int itemNumber)>;

  explicit TCheckPlugInForm(HWND owner);
  ~TCheckPlugInForm() override;

  // Shows the findings, centred on the owner, until Close.
  void ShowFindings(std::vector<plugin::LintFinding> findings, TEditItem editItem);

  HWND FindingsListView() const { return Control(IDC_FINDINGSLISTVIEW); }

protected:
  void FormCreate() override;
  void DpiChanged() override;
  void OnOK() override;
  void OnCommand(int id, int code) override;
  LRESULT OnNotify(const NMHDR& header) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
  // Lists the findings and selects the row `selected`, or the last where there are
  // fewer.
  void FillList(int selected);
  void UseLevelImages();
  void SizeColumns() const;
  void LayoutControls() const;

  std::vector<plugin::LintFinding> FFindings;
  TEditItem FEditItem;
  unique_himagelist FLevelImages;
};

extern TCheckPlugInForm* CheckPlugInForm;

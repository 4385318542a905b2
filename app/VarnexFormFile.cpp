// The main window's file commands: New, Open, Save, Save As, Exit and the question
// before unsaved changes are discarded.

#include "app/PlugInFile.h"
#include "app/VarnexFormUnit.h"
#include "framework/Clock.h"
#include "framework/CommonDialogs.h"
#include "framework/FileStream.h"
#include "framework/MessageBoxes.h"
#include "framework/SysError.h"

#include <commdlg.h>

namespace {
constexpr const char* kDiscardQuestion = "Current plug-in not saved, continue anyway?";

// Both plug-in file dialogs show plug-in files only and add ".ppj" to a bare name.
FileDialogSettings PlugInFileDialog() {
  return {"Plug-In Project File|*.ppj|", "ppj", OFN_HIDEREADONLY | OFN_ENABLESIZING};
}
} // namespace

void TVarnexForm::LoadPlugIn(const std::string& path) {
  FDocument.SetFileName(path);
  FDocument.Clear(); // checked also when the file cannot be read
  plugin::PlugInRecords read;
  plugin::PlugInReadResult result;
  try {
    result = ReadPlugInFile(path, read);
  } catch (const ECommandError&) {
    // A file that exists but cannot be read (in use, denied) must not be overwritten
    // by the next Save: the plug-in becomes untitled. A missing file keeps its name,
    // so that a new plug-in named on the command line is saved under it.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) FDocument.SetFileName("");
    throw;
  }
  if (result.Outcome == plugin::ReadOutcome::NotAPlugIn) {
    // Nothing was read, and the file is not to be written over by the next Save.
    FDocument.SetFileName("");
    WarningBox(Handle(), "The file \"" + ExpandFileName(path) +
                             "\" is not a plug-in file; nothing was read from it.");
    return;
  }
  FDocument.Load(std::move(read), result.Outcome, NowAsDateTime());
  if (plugin::IsDamaged(result.Outcome))
    WarningBox(Handle(), plugin::DamagedPlugInMessage(ExpandFileName(path), result));
}

bool TVarnexForm::RefusesOverlongTargets() const {
  const std::vector<plugin::StoredText> refused =
      plugin::RefusedTexts(plugin::OverlongTexts(FDocument.Records()));
  if (refused.empty()) return false;
  ShowErrorBox(Handle(), plugin::RefusedTextsMessage(refused));
  return true;
}

bool TVarnexForm::SavePlugIn() {
  if (RefusesOverlongTargets()) return false;
  const std::vector<plugin::StoredText> overlong = plugin::OverlongTexts(FDocument.Records());
  if (!overlong.empty() && !ConfirmBox(Handle(), plugin::ShortenTextsQuestion(overlong))) return false;
  SavePlugInFile(FileName(), FDocument.Records());
  FDocument.MarkSaved();
  if (!overlong.empty()) FDocument.FitToFile();
  return true;
}

void TVarnexForm::NewActionExecute() {
  if (Modified() && !ConfirmDiscardBox(Handle(), kDiscardQuestion)) return;
  FDocument.New(NowAsDateTime());
}

void TVarnexForm::OpenActionExecute() {
  // Opening would discard unsaved changes, so it asks first, as New does.
  if (Modified() && !ConfirmDiscardBox(Handle(), kDiscardQuestion)) return;
  // No check that the file exists: Open reports a missing file itself.
  if (const auto path = PromptForOpenFile(Handle(), PlugInFileDialog())) LoadPlugIn(*path);
}

void TVarnexForm::SaveActionExecute() {
  // Refused before the file dialog: there is nothing to choose a file for.
  if (RefusesOverlongTargets()) return;
  if (!FileName().empty()) {
    SavePlugIn();
    return;
  }
  SaveAsActionExecute();
}

void TVarnexForm::SaveAsActionExecute() {
  if (RefusesOverlongTargets()) return;
  FileDialogSettings settings = PlugInFileDialog();
  settings.Flags |= OFN_OVERWRITEPROMPT; // the dialog asks before a file is replaced
  const auto path = PromptForSaveFile(Handle(), settings);
  if (!path) return;
  FDocument.SetFileName(*path);
  SavePlugIn();
}

void TVarnexForm::ExitActionExecute() { SendMessageA(Handle(), WM_CLOSE, 0, 0); }

bool TVarnexForm::FormCloseQuery() {
  return !Modified() ||
         ConfirmDiscardBox(Handle(), "The Plug-In is modified, are you sure quit without saving?");
}

// F1 in each dialog asks the help control for that dialog's page of the help file, and
// Check Plug-In's Help on this rule for the entry on the selected finding's rule.

#include "app/CheckPlugInFormUnit.h"
#include "app/HTMLHelp.h"
#include "app/PlugInAboutFormUnit.h"
#include "app/PlugInPropsFormUnit.h"
#include "app/PlugInTypeSelectFormUnit.h"
#include "editors/FilenameEditorUnit.h"
#include "editors/FolderEditorUnit.h"
#include "editors/MaskEditorUnit.h"
#include "editors/RegKeySelectorUnit.h"
#include "editors/RegValueSelectorUnit.h"
#include "editors/RegistryItemEditorUnit.h"
#include "preview/PlugInPreviewFormUnit.h"
#include "preview/PreviewDetailsFormUnit.h"
#include "sysfolders/FolderViewFormUnit.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/FakeHelpControl.h"

namespace {

// Each dialog is reached through a function rather than a stored pointer, because the table is
// built at static initialisation, before the fixture's constructor creates the windows that these
// globals point to.
struct DialogTopic {
  TDialog* (*Dialog)();
  const char* Topic;
};

// The topic is only the page's name: the test expects the recorded file to end with
// "\Zentrel.chm::/" followed by it.
const DialogTopic kDialogTopics[] = {
    {[]() -> TDialog* { return PlugInAboutForm; }, "varnex_about.htm"},
    {[]() -> TDialog* { return PlugInPropsForm; }, "varnex_properties.htm"},
    {[]() -> TDialog* { return PlugInTypeSelectForm; }, "varnex_item_type.htm"},
    {[]() -> TDialog* { return RegItemEditor; }, "varnex_registry_item.htm"},
    {[]() -> TDialog* { return FilenameEditor; }, "varnex_file_item.htm"},
    {[]() -> TDialog* { return FolderEditor; }, "varnex_folder_item.htm"},
    {[]() -> TDialog* { return MaskEditor; }, "varnex_mask.htm"},
    {[]() -> TDialog* { return RegKeySelector; }, "varnex_registry_key.htm"},
    {[]() -> TDialog* { return RegValueSelector; }, "varnex_registry_value.htm"},
    {[]() -> TDialog* { return FolderViewForm; }, "varnex_system_folders.htm"},
    {[]() -> TDialog* { return PlugInPreviewForm; }, "varnex_preview.htm"},
    {[]() -> TDialog* { return PreviewDetailsForm; }, "varnex_preview_details.htm"},
    {[]() -> TDialog* { return CheckPlugInForm; }, "varnex_check.htm"},
};

// A handler as the program's, with the stand-in control beside the tests in place of the
// system's.
class DialogHelp : public ProgramWindowsTest {
protected:
  void SetUp() override {
    TDialog::SetHelpHandler([this](HWND window, const std::string& topic) {
      control.Call(window, HelpTopicFile(topic).c_str(), HH_DISPLAY_TOPIC_COMMAND, 0);
    });
    control.Call(nullptr, nullptr, HH_DISPLAY_TOPIC_COMMAND, 0); // loaded before the first F1
  }
  // The handler is cleared so that no later test reaches a control this fixture destroys.
  void TearDown() override {
    TDialog::SetHelpHandler(nullptr);
    // The other tests of the stand-in count its calls from the first.
    Export<FakeHelpForgetCalls>("ForgetCalls")();
  }
  // Looks up a function by name in FakeHelpControl.dll, which the control member has already
  // loaded into the process.
  template <typename Function> static Function Export(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("FakeHelpControl.dll"), name)));
  }
  static std::string FakeControlPath() {
    const std::string chm = HelpTopicFile("");
    return chm.substr(0, chm.find_last_of('\\') + 1) + "FakeHelpControl.dll";
  }
  THelpControl control{FakeControlPath()};
};

// The count is read before each dialog opens, so each dialog must add exactly one call of its own.
TEST_F(DialogHelp, F1InEachDialogOpensItsPageOfTheHelpFile) {
  const auto recorded = Export<FakeHelpRecordedCalls>("RecordedCalls");
  for (const DialogTopic& entry : kDialogTopics) {
    TDialog& dialog = *entry.Dialog();
    int before = 0;
    recorded(&before);
    // Both messages are posted, so F1 is handled before the cancel closes the modal dialog that
    // script.Show runs.
    script.Then([&] {
      gui::PostKey(GetFocus(), VK_F1);
      PostMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    });
    script.Show(dialog);
    int count = 0;
    const FakeHelpCall* calls = recorded(&count);
    // ASSERT rather than EXPECT, because calls[before] is read on the next lines.
    ASSERT_EQ(count, before + 1) << entry.Topic;
    EXPECT_EQ(calls[before].Command, HH_DISPLAY_TOPIC_COMMAND);
    EXPECT_TRUE(std::string(calls[before].File).ends_with(std::string("\\Zentrel.chm::/") + entry.Topic));
  }
}

// Two findings are shown and the second row is selected, so the expected anchor is
// "file-wildcard", not the first row's rule.
TEST_F(DialogHelp, HelpOnThisRuleOpensTheEntryOnTheSelectedFindingsRule) {
  const auto recorded = Export<FakeHelpRecordedCalls>("RecordedCalls");
  int before = 0;
  recorded(&before);
  const HWND dialog = CheckPlugInForm->Handle();
  script.Then([&] {
    TListView(CheckPlugInForm->FindingsListView()).SelectRow(1);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_RULEHELPBUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_RULEHELPBUTTON)));
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // The findings differ only in their rule, so the anchor can come from nothing else.
  const auto finding = [](const char* rule) {
    return plugin::LintFinding{rule, plugin::FindingLevel::Error, 1, "Demo", "found"};
  };
  // The callback returns no findings; this test edits no item, and the dialog closes through the
  // cancel posted above.
  CheckPlugInForm->ShowFindings({finding("path-not-full"), finding("file-wildcard")},
                                [](int) { return std::vector<plugin::LintFinding>{}; });
  int count = 0;
  const FakeHelpCall* calls = recorded(&count);
  ASSERT_EQ(count, before + 1);
  EXPECT_TRUE(std::string(calls[before].File).ends_with("\\Zentrel.chm::/varnex_checks.htm#file-wildcard"))
      << calls[before].File;
}

} // namespace

// The main window's remaining commands: Properties, Preview Size, Preview Details, Help
// Topic and About.
// Check Plug-In has a file of its own.

#include "app/HTMLHelp.h"
#include "app/PlugInAboutFormUnit.h"
#include "app/PlugInPropsFormUnit.h"
#include "app/VarnexFormUnit.h"
#include "cleanobjs/CleanItems.h"
#include "framework/Controls.h"
#include "preview/PlugInPreviewFormUnit.h"
#include "preview/PreviewDetailsFormUnit.h"

#include <memory>
#include <vector>

void TVarnexForm::PropertiesActionExecute() {
  TPlugInPropsForm& props = *PlugInPropsForm;
  props.SetPlugInInfo(PlugInName(), Author(), Time());
  if (props.ShowModal() != kModalResultOK) return;
  // A change whether or not anything changed.
  FDocument.SetNames(props.PlugInName(), props.Author());
}

void TVarnexForm::StopCollecting() const {
  if (PlugInPreviewForm != nullptr) PlugInPreviewForm->StopCollect();
}

void TVarnexForm::PreviewSizeActionExecute() {
  // The run collects over items of its own, so that the plug-in can change meanwhile;
  // a run still going over the last ones ends before they are freed.
  StopCollecting();
  FPreviewItems.clear();
  auto list = std::make_unique<TCleanObjList>();
  for (const plugin::ItemRecord& record : FDocument.Records().Items) {
    FPreviewItems.push_back(MakeCleanItem(record));
    list->Add(FPreviewItems.back().get());
  }
  PlugInPreviewForm->SetCleanObjList(std::move(list));
  PlugInPreviewForm->StartCollect();
  PlugInPreviewForm->ShowModal();
}

void TVarnexForm::PreviewDetailsActionExecute() {
  // Items of the window's own, which keep what they find (for the access check) only
  // while it is shown: no run outlives the show.
  std::vector<std::unique_ptr<TCleanObj>> own;
  std::vector<TCleanObj*> items;
  for (const plugin::ItemRecord& record : FDocument.Records().Items) {
    own.push_back(MakeCleanItem(record));
    items.push_back(own.back().get());
  }
  if (PreviewDetailsForm->ShowDetails(std::move(items)) != kModalResultOK) return;
  // The details are gone: the editor opens over the list, which has the focus after it.
  TListView(FListView).Focus();
  EditItemAtRow(PreviewDetailsForm->ChosenItem() - 1);
}

void TVarnexForm::HelpActionExecute() {
  ShowHelpTopic(Handle(), "varnex_main_layout.htm");
}

void TVarnexForm::AboutActionExecute() { PlugInAboutForm->ShowModal(); }

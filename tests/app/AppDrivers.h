#pragma once
// Every window of the program, made as the start-up sequence makes them, and the
// program's own dialogs and main window as a user works them, as steps of the test's
// one modal script.

#include "app/Application.h"
#include "app/CheckPlugInFormUnit.h"
#include "app/PlugInAboutFormUnit.h"
#include "app/PlugInPropsFormUnit.h"
#include "app/PlugInTypeSelectFormUnit.h"
#include "app/VarnexFormUnit.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/support/CommonDialogAnswers.h"
#include "tests/support/DialogDriver.h"

// Made before the fixture's own members, so that these can drive the windows.
class ProgramWindowsTest : public ::testing::Test {
protected:
  ProgramWindowsTest() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
    CreateApplicationWindows();
    VarnexForm->Show({});
    form = VarnexForm;
  }
  ~ProgramWindowsTest() override {
    EXPECT_TRUE(script.Finished()) << "a step did not run: its dialog never opened";
    DestroyApplicationWindows();
    SysFolderList.reset();
    // Closing the main window ends the program's loop; the tests go on.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
  }
  // The command as its menu entry sends it, with the dialogs it opens answered by the
  // script's steps.
  static void Command(UINT id) { gui::Command(VarnexForm->Handle(), id); }
  static TListView List() { return TListView(VarnexForm->ListView()); }

  ModalScript script;
  TVarnexForm* form = nullptr;
};

// The main window in the program's own loop, with its shortcuts.
class MainWindowDriver {
public:
  explicit MainWindowDriver(ModalScript& script) : FScript(script) {}
  // Runs the program's loop until the steps so far have run.
  void Run() {
    FScript.Then([] { PostQuitMessage(0); });
    RunMessageLoop();
    EXPECT_TRUE(FScript.Finished()) << "the program closed before every step had run";
  }
  void Do(ModalScript::Step step) { FScript.Then(std::move(step)); }
  void Command(UINT id) { Do([id] { gui::PostCommand(VarnexForm->Handle(), id); }); }
  // Selects the rows and gives the list the focus, as a user's clicks do.
  void Select(std::vector<int> rows) {
    Do([rows] {
      TListView(VarnexForm->ListView()).SelectRows(rows);
      SetFocus(VarnexForm->ListView());
    });
  }
  // A key pressed where the focus is.
  void Key(WPARAM key) { Do([key] { gui::PostKey(GetFocus(), key); }); }
  // A key with a modifier (VK_CONTROL, VK_SHIFT) held until the key has been handled.
  void Shortcut(int modifier, WPARAM key) {
    Do([modifier, key] { Hold(modifier, true); PostMessageA(GetFocus(), WM_KEYDOWN, key, 1); });
    Do([modifier] { Hold(modifier, false); });
  }

private:
  static void Hold(int modifier, bool held) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[modifier] = held ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  ModalScript& FScript;
};

class TypeDialogDriver : public DialogDriver {
public:
  TypeDialogDriver(ModalScript& script, TPlugInTypeSelectForm& form) : DialogDriver(script, form), FForm(form) {}
  void Choose(plugin::ItemKind kind) {
    const HWND buttons[] = {FForm.RegistryItemRadioButton(), FForm.FileRadioButton(), FForm.FolderRadioButton()};
    Click(buttons[static_cast<int>(kind)]);
  }
  // Chooses the kind and presses OK.
  void New(plugin::ItemKind kind) {
    Choose(kind);
    PressOK();
  }

private:
  TPlugInTypeSelectForm& FForm;
};

class PropertiesDriver : public DialogDriver {
public:
  PropertiesDriver(ModalScript& script, TPlugInPropsForm& form) : DialogDriver(script, form), FForm(form) {}
  void TypeName(std::string text) { Type(FForm.NameEdit(), std::move(text)); }
  void SetName(std::string text) { Act([this, text] { TEditBox(FForm.NameEdit()).SetText(text); }); }
  void SetAuthor(std::string text) { Act([this, text] { TEditBox(FForm.AuthorEdit()).SetText(text); }); }

private:
  TPlugInPropsForm& FForm;
};

class CheckPlugInDriver : public DialogDriver {
public:
  CheckPlugInDriver(ModalScript& script, TCheckPlugInForm& form) : DialogDriver(script, form), FForm(form) {}
  HWND List() const { return FForm.FindingsListView(); }
  void SelectRow(int row) { Act([this, row] { TListView(List()).SelectRow(row); }); }
  void DoubleClickRow(int row) { Act([this, row] { gui::PostDoubleClickOnRow(List(), row); }); }

private:
  TCheckPlugInForm& FForm;
};

class AboutDriver : public DialogDriver {
public:
  AboutDriver(ModalScript& script, TPlugInAboutForm& form) : DialogDriver(script, form), FForm(form) {}
  void ClickLabel(int number) {
    Act([this, number] {
      const HWND label = FForm.Label(number);
      RECT rect{};
      GetClientRect(label, &rect);
      const LPARAM at = MAKELPARAM(rect.right / 2, rect.bottom / 2);
      PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageA(label, WM_LBUTTONUP, 0, at);
    });
  }

private:
  TPlugInAboutForm& FForm;
};

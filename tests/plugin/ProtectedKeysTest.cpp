// Which registry keys the checks protect, however a key path reaches them.

#include "plugin/ProtectedKeys.h"

#include "plugin/ItemRecordFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plugin;

namespace {

// One expectation: a root constant and a key path under it, the table entry expected, and where
// the path stands to that entry.
struct KeyCase {
  std::uint32_t Root;
  const char* Path;
  const char* Protected = ""; // the table's own path of the key found; "" is not looked at
  // Itself means the path names the protected key. Above means removing the path takes the key
  // with it. Below means the path lies inside a key whose whole subtree is protected.
  KeyPlace Place = KeyPlace::Itself;
};

} // namespace

// The Itself cases show how a key path is normalized: leading, trailing and doubled backslashes,
// letter case, numbered control sets and the WOW6432Node view. They also show Classes under HKLM
// or HKCU folding into HKCR, user hives under HKU, and the hardware-profile path of HKCC.
TEST(ProtectedKeys, EveryWayToNameAProtectedKeyAndWhereTheKeyStandsToIt) {
  using enum KeyPlace;
  for (const KeyCase& c : std::vector<KeyCase>{
           {kClassesRoot, "*", "HKCR\\*"},
           {kClassesRoot, "\\.EXE\\", "HKCR\\.exe"},
           {kCurrentUser, "\\\\Environment", "HKCU\\Environment"},
           {kLocalMachine, "SYSTEM\\ControlSet002\\Services", "HKLM\\SYSTEM\\CurrentControlSet\\Services"},
           {kLocalMachine, "SOFTWARE\\Classes\\CLSID", "HKCR\\CLSID"},
           {kLocalMachine, "SOFTWARE\\WOW6432Node\\Policies", "HKLM\\SOFTWARE\\Policies"},
           {kCurrentUser, "Software\\Classes\\*", "HKCR\\*"},
           {kUsers, "S-1-5-18\\Control Panel", "HKCU\\Control Panel"},
           {kUsers, "S-1-5-21-1-2-3-1001_Classes\\Interface", "HKCR\\Interface"},
           {kCurrentConfig, "system", "HKCC\\System"},
           {kLocalMachine, "SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current\\Software",
            "HKCC\\Software"},
           // Removed, these remove a protected key with them.
           {kLocalMachine, "SOFTWARE", "", Above},
           {kLocalMachine, "\\software\\microsoft\\", "", Above},
           {kLocalMachine, "SYSTEM\\CurrentControlSet", "", Above},
           {kLocalMachine, "SOFTWARE\\WOW6432Node", "", Above},
           {kLocalMachine, "SOFTWARE\\Classes", "", Above},
           {kLocalMachine, "SOFTWARE\\Microsoft\\Windows NT", "", Above},
           {kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", "", Above},
           {kUsers, ".DEFAULT", "", Above},
           // Below keys whose keys are all protected, values too.
           {kClassesRoot, "exefile\\shell\\open\\command", "HKCR\\exefile", Below},
           {kLocalMachine, "SOFTWARE\\Classes\\lnkfile\\shellex", "HKCR\\lnkfile", Below},
           {kLocalMachine, "SYSTEM\\ControlSet001\\Control\\SafeBoot", "HKLM\\SYSTEM\\CurrentControlSet\\Control",
            Below},
           {kLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Notify",
            "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", Below},
       }) {
    const ProtectedKeyFound found = ProtectedKeyRemovedWith(c.Root, c.Path);
    ASSERT_NE(found.Key, nullptr) << c.Path;
    // An empty Protected skips the path check, as for the Above cases, where only the place is
    // tested.
    if (*c.Protected != '\0') EXPECT_EQ(std::string(found.Key->Path), c.Protected) << c.Path;
    EXPECT_EQ(found.Place, c.Place) << c.Path;
    // Every Below key must also be reported as holding needed values, so removing a single value
    // inside it is caught as well.
    if (c.Place == Below) EXPECT_NE(KeyWithNeededValues(c.Root, c.Path), nullptr) << c.Path;
  }
}

// None of these lies on, above or below a protected key. A subkey of an Itself entry such as
// Services may be removed, unlike one under a Below entry, and so may a class key that only begins
// with "*" and a root given as a bare number.
TEST(ProtectedKeys, KeysAPlugInMayRemove) {
  for (const KeyCase& c : std::vector<KeyCase>{
           {kCurrentUser, "Software\\Foo"},
           {kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs"},
           {kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo"},
           {kLocalMachine, "SYSTEM\\CurrentControlSet\\Services\\OldDriver"},
           {kClassesRoot, "*x"},
           {kClassesRoot, ".tmp"},
           {kUsers, "S-1-5-21-1-2-3-1001\\Software\\Foo"},
           {0x80000004u, "SOFTWARE"},
       })
    EXPECT_EQ(ProtectedKeyRemovedWith(c.Root, c.Path).Key, nullptr) << c.Path;
}

// KeyWithNeededValues matches the listed key only. Its subkey Environment\Sub and the parent
// SOFTWARE return null, as does the Run key, whose values a plug-in may remove.
TEST(ProtectedKeys, KeysWhoseValuesWindowsNeeds) {
  for (const KeyCase& c : std::vector<KeyCase>{
           {kLocalMachine, "SYSTEM\\ControlSet001\\Control\\Session Manager\\Environment"},
           {kLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon"},
           {kCurrentUser, "Environment"},
           {kClassesRoot, ".exe"},
       })
    EXPECT_NE(KeyWithNeededValues(c.Root, c.Path), nullptr) << c.Path;
  for (const KeyCase& c : std::vector<KeyCase>{
           {kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
           {kLocalMachine, "SOFTWARE"},
           {kCurrentUser, "Environment\\Sub"},
       })
    EXPECT_EQ(KeyWithNeededValues(c.Root, c.Path), nullptr) << c.Path;
}

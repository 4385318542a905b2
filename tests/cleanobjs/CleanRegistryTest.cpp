// The registry clean item against a real key of its own under HKEY_CURRENT_USER, with
// a receiving window on another thread recording every message in order.

#include "cleanobjs/CleanRegistry.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestKey.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <functional>
#include <stdexcept>

using plugin::RegistryKind;

namespace {

// Root value given to every item the fixture builds; Messages checks that each found-value message
// carries it back in Number.
constexpr std::uint32_t kCurrentUser = 0x80000001u;

// Records the names handed to Kelvra.dll instead of calling it. When `Refuse` is set
// it throws, which ends Clean before anything can be deleted.
class TRecordingRegistry : public TCleanRegistry {
public:
  using TCleanRegistry::TCleanRegistry;
  // Key names passed to AccessRegItem, in the order Clean or AccessSubKeys produced them.
  std::vector<std::string> Calls;
  // Optional hook run after each recorded name, letting a test look at the registry at the moment
  // of the call.
  std::function<void(const std::string&)> During;
  bool Refuse = false;

protected:
  // Replaces the base hand-over, so these items only record names. With Refuse set, the throw
  // escapes the calling method, so any call fails the test.
  void AccessRegItem(const std::string& keyName) override {
    if (Refuse) throw std::logic_error("no key may be handed over: " + keyName);
    Calls.push_back(keyName);
    if (During) During(keyName);
  }
};

// One message reduced to what the tests compare.
struct Seen {
  UINT Message;
  std::string Text;
  // Holds the WParam level for text messages and the 64-bit Value for every other message,
  // matching how Messages folds them.
  std::int64_t Value;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  // Prints the message number relative to WM_USER so a failing comparison stays short.
  return out << "{" << seen.Message - WM_USER << ", \"" << seen.Text << "\", " << seen.Value << "}";
}

Seen Text(TextLevel level, const std::string& text) {
  // The level is kept as Value because Messages moves a text message's WParam there.
  return {WM_ITEM_TEXT, text, static_cast<std::int64_t>(level)};
}
Seen Found(const std::string& keyPath, const std::string& valueName, std::int64_t size) {
  // The same key path and value name, joined by '|', that the item sends.
  return {WM_ITEM_REG_FOUND, keyPath + "|" + valueName, size};
}
Seen Cleaned(std::int64_t size) { return {WM_ITEM_REG_CLEANED, "", size}; }
Seen Failure(const std::string& text) { return Text(TextLevel::Failure, text); }

// CollectInfo and Clean each open with these progress texts, built from the item name "Regs".
const Seen kScan = Text(TextLevel::Progress, "Scan Regs information from your computer ...");
const Seen kStartClean = Text(TextLevel::Progress, "Start clean Regs");

class CleanRegistryTest : public testing::Test {
protected:
  // Without a receiving window no message could arrive, and every comparison below would fail for
  // the wrong reason.
  void SetUp() override { ASSERT_NE(Receiver.Window(), nullptr); }

  // An item on HKEY_CURRENT_USER that reports to the receiver; `relative` is below
  // the test key and is given with the key selector's leading "\".
  std::unique_ptr<TRecordingRegistry> Item(plugin::RegistryKind kind, const std::string& relative,
                                           const std::string& valueName = "") {
    auto item = std::make_unique<TRecordingRegistry>("Regs", kCurrentUser, kind,
                                                     "\\" + Key.Sub(relative), valueName);
    item->SetNotifyWindow(Receiver.Window());
    // Watch lets the recorder note, as each message arrives, whether the item's lock is held.
    Receiver.Watch(item.get());
    return item;
  }

  // Every message so far, and only those from now on next time.
  std::vector<Seen> Messages() {
    std::vector<Seen> seen;
    const std::vector<ReceivedMessage> all = Receiver.Messages();
    // Starting at FConsumed skips what an earlier call already returned; FConsumed then moves to
    // the end.
    for (std::size_t i = FConsumed; i < all.size(); ++i) {
      const ReceivedMessage& r = all[i];
      // Text messages carry their level in WParam; the others carry their size or count in Value.
      if (r.Message == WM_ITEM_TEXT)
        seen.push_back({r.Message, r.Text, static_cast<std::int64_t>(r.WParam)});
      else
        seen.push_back({r.Message, r.Text, r.Value});
      if (r.Message == WM_ITEM_REG_FOUND) EXPECT_EQ(r.Number, kCurrentUser);
      // Each message, of any kind, must arrive while the sending item holds its lock.
      EXPECT_TRUE(r.ItemLockedAtSend) << "message " << i << " sent outside the item's lock";
    }
    FConsumed = all.size();
    return seen;
  }

  std::string Path(const std::string& relative) { return "\\" + Key.Sub(relative); }
  std::string KelvraName(const std::string& relative) {
    // The name form AccessRegItem receives: the root written as CURRENT_USER, one backslash, then
    // the path without its leading backslash.
    return "CURRENT_USER\\" + Key.Sub(relative);
  }

  // K with subkeys A (a1, a2) and B (b1) and its own value k1.
  void MakeTwoLevelKey() {
    Key.SetValue("K\\A", "a1", 3);
    Key.SetValue("K\\A", "a2", 5);
    Key.SetValue("K\\B", "b1", 7);
    // Sizes 3, 5, 7 and 11 sum to 26, the whole tree's count.
    Key.SetValue("K", "k1", 11);
  }

  TestKey Key;
  MessageRecorder Receiver;

private:
  std::size_t FConsumed = 0;
};

} // namespace

TEST_F(CleanRegistryTest, WholeKeyReportsSubkeyValuesDepthFirstBeforeItsOwn) {
  MakeTwoLevelKey();
  Key.SetValue("K\\A\\Deep", "d1", 13);
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();

  // Deep, a subkey of A, comes before A's own values, and K's k1 comes last: each key's subkeys
  // are walked before its own values.
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K\\A\\Deep"), "d1", 13),
                                           Found(Path("K\\A"), "a1", 3),
                                           Found(Path("K\\A"), "a2", 5),
                                           Found(Path("K\\B"), "b1", 7),
                                           Found(Path("K"), "k1", 11)}));
  // 13 + 3 + 5 + 7 + 11 = 39.
  EXPECT_EQ(item->GetSize(), 39);
  EXPECT_EQ(item->State(), ItemState::Collecting);

  // The accessor was left on a subkey; a second run starts from the root again.
  item->CollectInfo();
  // Again the scan text plus five values, and a size of 39, not 78: each run starts its count from
  // zero.
  EXPECT_EQ(Messages().size(), 6u);
  EXPECT_EQ(item->GetSize(), 39);
}

TEST_F(CleanRegistryTest, WholeKeyWithoutSubkeysCountsItsValuesAndTheDefaultValue) {
  // Set in name order, which is also the order Windows and Wine enumerate them in.
  Key.SetValue("K", "", 4);
  Key.SetValue("K", "empty", 0);
  Key.SetValue("K", "k1", 6);
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();
  // The default value, named "", and a zero-size value are each reported like any other.
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "", 4),
                                           Found(Path("K"), "empty", 0),
                                           Found(Path("K"), "k1", 6)}));
  // 4 + 0 + 6 = 10.
  EXPECT_EQ(item->GetSize(), 10);
}

TEST_F(CleanRegistryTest, WholeKeyThatIsGoneCountsZeroWithoutAText) {
  Key.SetValue("K", "k1", 6);
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();
  EXPECT_EQ(item->GetSize(), 6);
  Messages();

  RegDeleteTreeA(HKEY_CURRENT_USER, Key.Sub("K").c_str());
  item->CollectInfo();
  // A whole key that is gone yields no failure text, and the earlier count of 6 drops to 0.
  EXPECT_EQ(Messages(), std::vector<Seen>{kScan});
  EXPECT_EQ(item->GetSize(), 0);
}

TEST_F(CleanRegistryTest, OneValueFoundThenDeletedByHandIsReportedMissing) {
  Key.SetValue("K", "Last", 9);
  Key.SetValue("K", "Other", 2);
  auto item = Item(RegistryKind::Value, "K", "Last");
  item->CollectInfo();
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "Last", 9)}));
  EXPECT_EQ(item->GetSize(), 9);

  Key.DeleteValue("K", "Last");
  item->CollectInfo();
  // Unlike a missing whole key, a missing single value is reported as a failure.
  EXPECT_EQ(Messages(),
            (std::vector<Seen>{kScan, Failure("Value name [Last] can not be found")}));
  EXPECT_EQ(item->GetSize(), 0);
}

TEST_F(CleanRegistryTest, AMissingKeyHasItsOwnTextForOneValueAndForAllValues) {
  auto one = Item(RegistryKind::Value, "Missing", "Last");
  one->CollectInfo();
  EXPECT_EQ(Messages(),
            (std::vector<Seen>{kScan, Failure("Can not open key [" + Path("Missing") + "]")}));
  EXPECT_EQ(one->GetSize(), 0);

  auto all = Item(RegistryKind::AllValues, "Missing");
  all->CollectInfo();
  // The two kinds word the missing-key failure differently, and neither counts anything.
  EXPECT_EQ(Messages(),
            (std::vector<Seen>{kScan, Failure("Failed to open key [" + Path("Missing") + "]")}));
  EXPECT_EQ(all->GetSize(), 0);
}

TEST_F(CleanRegistryTest, AllValuesCountsOnlyTheKeysOwnValuesWithTheDefaultValue) {
  Key.SetValue("K", "", 4);
  Key.SetValue("K", "k1", 6);
  Key.SetValue("K\\Sub", "s1", 100);
  auto item = Item(RegistryKind::AllValues, "K");
  item->CollectInfo();
  // Sub's 100 is left out: only K's own values count, 4 + 6 = 10.
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "", 4),
                                           Found(Path("K"), "k1", 6)}));
  EXPECT_EQ(item->GetSize(), 10);
}

TEST_F(CleanRegistryTest, APathWithoutTheLeadingBackslashGivesTheSameResult) {
  MakeTwoLevelKey();
  for (plugin::RegistryKind kind : {RegistryKind::WholeKey, RegistryKind::AllValues, RegistryKind::Value}) {
    TCleanRegistry with("Regs", kCurrentUser, kind, "\\" + Key.Sub("K"), "k1");
    TCleanRegistry without("Regs", kCurrentUser, kind, Key.Sub("K"), "k1");
    // Each item runs twice, so the second run shows the path form still gives the same count after
    // a first walk.
    for (int run = 0; run < 2; ++run) {
      with.CollectInfo();
      without.CollectInfo();
      EXPECT_EQ(without.GetSize(), with.GetSize()) << "kind " << int(kind) << " run " << run;
    }
    // WholeKey counts the whole tree, 26. The value item counts only k1, and AllValues counts only
    // K's own k1, so both give 11.
    EXPECT_EQ(with.GetSize(), kind == RegistryKind::WholeKey ? 26 : 11);
  }
}

TEST_F(CleanRegistryTest, CancelBeforeCollectingSendsNothingAndChangesNothing) {
  Key.SetValue("K", "k1", 6);
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();
  Messages();
  item->Cancel();
  // Setting Done after Cancel shows that CollectInfo then changes nothing: no text, no state move,
  // and the old size stays.
  item->SetState(ItemState::Done);
  item->CollectInfo();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(item->State(), ItemState::Done);
  EXPECT_EQ(item->GetSize(), 6) << "the last count stays";
}

TEST_F(CleanRegistryTest, CancelDuringAWholeKeyStopsAtTheNextCheck) {
  MakeTwoLevelKey();
  auto item = Item(RegistryKind::WholeKey, "K");
  // Cancelled while the first value's message is handled: a2 is not read, and the
  // walk leaves K after the subkey A without visiting B or K's own values.
  Receiver.OnMessage([&](const ReceivedMessage& r) {
    // The callback runs while the found message is handled, so the cancel is set before the item
    // goes on.
    if (r.Message == WM_ITEM_REG_FOUND) item->Cancel();
  });
  item->CollectInfo();
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K\\A"), "a1", 3)}));
  // Only a1's 3 is counted.
  EXPECT_EQ(item->GetSize(), 3);
}

TEST_F(CleanRegistryTest, CancelDuringAllValuesStopsBeforeTheNextValue) {
  Key.SetValue("K", "v1", 1);
  Key.SetValue("K", "v2", 2);
  Key.SetValue("K", "v3", 3);
  auto item = Item(RegistryKind::AllValues, "K");
  Receiver.OnMessage([&](const ReceivedMessage& r) {
    // The cancel comes on v2's message, so v1 and v2 count, 1 + 2 = 3, and v3 is never read.
    if (r.Message == WM_ITEM_REG_FOUND && r.Value == 2) item->Cancel();
  });
  item->CollectInfo();
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "v1", 1),
                                           Found(Path("K"), "v2", 2)}));
  EXPECT_EQ(item->GetSize(), 3);
}

TEST_F(CleanRegistryTest, AValueDeletedDuringTheCollectionIsNeverCountedAsMinusOne) {
  for (plugin::RegistryKind kind : {RegistryKind::AllValues, RegistryKind::WholeKey}) {
    // Each pass rewrites all three values, so the v2 deleted in the first pass is back for the
    // second.
    Key.SetValue("K", "v1", 1);
    Key.SetValue("K", "v2", 2);
    Key.SetValue("K", "v3", 3);
    auto item = Item(kind, "K");
    // v2 goes while v1 is reported.
    Receiver.OnMessage([&](const ReceivedMessage& r) {
      if (r.Message == WM_ITEM_REG_FOUND && r.Value == 1) Key.DeleteValue("K", "v2");
    });
    item->CollectInfo();
    Receiver.OnMessage(nullptr);
    if (kind == RegistryKind::AllValues) {
      // The names are listed first and each size is read in turn: v2 is missed.
      EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "v1", 1),
                                               Found(Path("K"), "v3", 3)}));
      // 1 + 3 = 4.
      EXPECT_EQ(item->GetSize(), 4);
    } else {
      // A branch's values come with their sizes from one listing, made before v1 was
      // reported, so v2 counts as it was then, as a file deleted after the folder's
      // listing does.
      EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "v1", 1),
                                               Found(Path("K"), "v2", 2),
                                               Found(Path("K"), "v3", 3)}));
      // 1 + 2 + 3 = 6.
      EXPECT_EQ(item->GetSize(), 6);
    }
  }
}

TEST_F(CleanRegistryTest, CleanOfAWholeKeyTellsKelvraParentsFirstThenDeletesThenReports) {
  Key.SetValue("K\\A\\X\\Deep", "d", 2);
  Key.SetValue("K\\A", "a", 3);
  // Y has no values, so it adds nothing to the size, but it is still a key of the tree.
  Key.Create("K\\A\\Y");
  Key.SetValue("K\\B", "b", 5);
  Key.SetValue("K", "k", 7);
  Key.SetValue("Beside", "kept", 1);
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();
  // 2 + 3 + 5 + 7 = 17; Beside lies outside K and is not counted.
  ASSERT_EQ(item->GetSize(), 17);
  Messages();

  // Every key of the tree still exists while Kelvra.dll hears of it.
  bool allThereWhenCalled = true;
  // Checked on every hand-over: if any deletion had come first, the deepest key would already be
  // gone.
  item->During = [&](const std::string&) { allThereWhenCalled &= Key.Exists("K\\A\\X\\Deep"); };
  bool goneWhenReported = false;
  Receiver.OnMessage([&](const ReceivedMessage& r) {
    // Recorded when the cleaned message arrives, to show the report follows the deletion.
    if (r.Message == WM_ITEM_REG_CLEANED) goneWhenReported = !Key.Exists("K");
  });
  item->Clean();

  // Each parent is named before its subkeys, and K itself is not named. Subkeys go in order: A's
  // whole branch first, then B.
  EXPECT_EQ(item->Calls, (std::vector<std::string>{KelvraName("K\\A"), KelvraName("K\\A\\X"),
                                                   KelvraName("K\\A\\X\\Deep"),
                                                   KelvraName("K\\A\\Y"), KelvraName("K\\B")}));
  EXPECT_TRUE(allThereWhenCalled);
  // The cleaned report carries the collected 17 once, not one report per key.
  EXPECT_EQ(Messages(), (std::vector<Seen>{kStartClean, Cleaned(17)}));
  EXPECT_TRUE(goneWhenReported);
  EXPECT_FALSE(Key.Exists("K"));
  EXPECT_TRUE(Key.ValueExists("Beside", "kept"));
  EXPECT_EQ(item->State(), ItemState::Cleaning);
}

TEST_F(CleanRegistryTest, KelvraNamesHaveOneBackslashAfterTheRootWhateverThePath) {
  Key.Create("K\\A");
  TRecordingRegistry with("Regs", kCurrentUser, RegistryKind::WholeKey, "\\" + Key.Sub("K"), "");
  TRecordingRegistry without("Regs", kCurrentUser, RegistryKind::WholeKey, Key.Sub("K"), "");
  // Called alone with the item's own KeyPath, AccessSubKeys hands over only K's subkey, whichever
  // path form was given.
  with.AccessSubKeys(with.KeyPath());
  without.AccessSubKeys(without.KeyPath());
  EXPECT_EQ(with.Calls, std::vector<std::string>{KelvraName("K\\A")});
  EXPECT_EQ(without.Calls, with.Calls);
  EXPECT_TRUE(Key.Exists("K\\A")) << "handing names over deletes nothing";
}

TEST_F(CleanRegistryTest, CleanWithTheRealKelvraDeletesTheTree) {
  Key.SetValue("K\\A\\X", "x", 2);
  // A plain TCleanRegistry, whose own AccessRegItem is not replaced by the recorder.
  TCleanRegistry item("Regs", kCurrentUser, RegistryKind::WholeKey, Path("K"), "");
  item.SetNotifyWindow(Receiver.Window());
  item.CollectInfo();
  item.Clean();
  EXPECT_FALSE(Key.Exists("K"));
  EXPECT_EQ(Receiver.Messages().back().Message, WM_ITEM_REG_CLEANED);
}

TEST_F(CleanRegistryTest, CleanOfAWholeKeyThatIsGoneReportsAFailureNotTheCollectedSize) {
  Key.SetValue("K", "k", 7);
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();
  Messages();
  RegDeleteTreeA(HKEY_CURRENT_USER, Key.Sub("K").c_str());
  // The key went away between CollectInfo and Clean, so the 7 collected earlier is not reported as
  // cleaned.
  item->Clean();
  EXPECT_EQ(Messages(),
            (std::vector<Seen>{kStartClean, Failure("Failed to delete key [" + Path("K") + "]")}));
}

TEST_F(CleanRegistryTest, AWholeKeyItemNamingTheRootKeyIsRefused) {
  Key.SetValue("K", "k", 7);
  // Both an empty path and a lone backslash name the root itself.
  for (const std::string path : {"", "\\"}) {
    TRecordingRegistry item("Regs", kCurrentUser, RegistryKind::WholeKey, path, "");
    item.SetNotifyWindow(Receiver.Window());
    Receiver.Watch(&item);
    item.Refuse = true; // a call would throw before any deletion
    const std::string why = "Key path [" + path + "] names the root key CURRENT_USER: " +
                            "nothing is deleted";
    item.CollectInfo();
    EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Failure(why)}))
        << "the preview does not count the whole root key that the item would never delete";
    // The refusal also happens in CollectInfo, so nothing is counted.
    EXPECT_EQ(item.GetSize(), 0);
    item.Clean();
    EXPECT_EQ(Messages(), (std::vector<Seen>{kStartClean, Failure(why)}));
    EXPECT_TRUE(Key.ValueExists("K", "k"));
  }
}

TEST_F(CleanRegistryTest, CleanOfOneValueDeletesItAndReportsItsSizeOnce) {
  Key.SetValue("K", "Last", 9);
  Key.SetValue("K", "Other", 2);
  auto item = Item(RegistryKind::Value, "K", "Last");
  item->Clean();
  EXPECT_EQ(Messages(), (std::vector<Seen>{kStartClean, Cleaned(9)}));
  EXPECT_FALSE(Key.ValueExists("K", "Last"));
  EXPECT_TRUE(Key.ValueExists("K", "Other"));

  // Already gone: nothing deleted, nothing sent.
  item->Clean();
  EXPECT_EQ(Messages(), std::vector<Seen>{kStartClean});
  auto missingKey = Item(RegistryKind::Value, "Missing", "Last");
  missingKey->Clean();
  EXPECT_EQ(Messages(), std::vector<Seen>{kStartClean});
}

TEST_F(CleanRegistryTest, CleanOfAllValuesReportsEachAndLeavesTheSubkeys) {
  Key.SetValue("K", "", 4);
  Key.SetValue("K", "k1", 6);
  Key.SetValue("K\\Sub", "s1", 100);
  auto item = Item(RegistryKind::AllValues, "K");
  item->Clean();
  EXPECT_EQ(Messages(), (std::vector<Seen>{kStartClean, Cleaned(4), Cleaned(6)}));
  EXPECT_FALSE(Key.ValueExists("K", ""));
  EXPECT_FALSE(Key.ValueExists("K", "k1"));
  EXPECT_TRUE(Key.ValueExists("K\\Sub", "s1"));
  EXPECT_TRUE(item->Calls.empty());

  auto missing = Item(RegistryKind::AllValues, "Missing");
  missing->Clean();
  EXPECT_EQ(Messages(), std::vector<Seen>{kStartClean});
}

TEST_F(CleanRegistryTest, ARootKeyThatIsNoneOfTheFiveIsNeitherReadNorDeleted) {
  MakeTwoLevelKey();
  for (const std::uint32_t root : {0x80000004u, 0x00000010u, 0xFFFFFFFFu})
    for (const RegistryKind kind : {RegistryKind::Value, RegistryKind::WholeKey, RegistryKind::AllValues}) {
      // Built by hand for each pair of root value and kind, so the fixture's kCurrentUser is not
      // used.
      auto item = std::make_unique<TRecordingRegistry>("Regs", root, kind, Path("K"), "k1");
      item->SetNotifyWindow(Receiver.Window());
      Receiver.Watch(item.get());
      // 96 bytes hold the text: 10 + 2 + 8 + 1 + 29 + 26 = 76 characters plus the terminator.
      char text[96];
      std::snprintf(text, sizeof text,
                    "Root key [0x%08X] is not a registry root key: nothing is read or deleted", root);
      item->CollectInfo();
      EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Failure(text)})) << root;
      item->Clean();
      EXPECT_EQ(Messages(), (std::vector<Seen>{kStartClean, Failure(text)})) << root;
      EXPECT_TRUE(item->Calls.empty()) << "Kelvra.dll is told nothing";
    }
  // The tree the items pointed at is untouched after all nine pairs.
  EXPECT_TRUE(Key.ValueExists("K", "k1"));
  EXPECT_TRUE(Key.ValueExists("K\\A", "a1"));
}

// A registry link at `link` below the test key, leading to `target` below it: a key
// made with REG_OPTION_CREATE_LINK whose SymbolicLinkValue names the target by its
// path in the registry's own namespace.
void MakeRegistryLink(const TestKey& key, const std::string& link, const std::string& target) {
  // HKEY_CURRENT_USER sits under \Registry\User\<SID> in the native namespace, so the target path
  // needs the SID of the process token's user.
  unique_handle token;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()));
  // Fixed 256-byte buffer for the TOKEN_USER structure and the SID data it points into.
  BYTE buffer[256];
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token.get(), TokenUser, buffer, sizeof buffer, &size));
  char* sid = nullptr;
  ASSERT_TRUE(ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid));
  const std::string targetPath = std::string("\\Registry\\User\\") + sid + "\\" + key.Sub(target);
  // ConvertSidToStringSidA allocates the string with LocalAlloc, so LocalFree releases it once it
  // has been copied into targetPath.
  LocalFree(sid);
  const std::wstring wide(targetPath.begin(), targetPath.end());
  unique_hkey created;
  // REG_OPTION_CREATE_LINK makes the new key a link, which needs KEY_CREATE_LINK access.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.Sub(link).c_str(), 0, nullptr,
                            REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr,
                            created.put(), nullptr),
            ERROR_SUCCESS);
  // SymbolicLinkValue holds the target as UTF-16 without a terminator, so its byte length is the
  // character count times sizeof(wchar_t).
  ASSERT_EQ(RegSetValueExW(created.get(), L"SymbolicLinkValue", 0, REG_LINK,
                           reinterpret_cast<const BYTE*>(wide.data()),
                           static_cast<DWORD>(wide.size() * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

TEST_F(CleanRegistryTest, ALinkBelowAWholeKeyIsOneKeyOfItsOwnAndWhatItLeadsToStays) {
  Key.SetValue("K", "k1", 11);
  Key.SetValue("Target", "t1", 5);
  Key.SetValue("Target\\Deep", "d1", 3);
  MakeRegistryLink(Key, "K\\Link", "Target");
  {
    TRegistry check;
    check.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(check.OpenKey(Key.Sub("K\\Link")));
    // Reading through the link yields the target's t1, which proves the link resolves before the
    // item is tested.
    ASSERT_EQ(check.GetValueNames(), std::vector<std::string>{"t1"}) << "the link must lead to the target";
    ASSERT_TRUE(check.IsLink(Key.Sub("K\\Link")));
    ASSERT_FALSE(check.IsLink(Key.Sub("Target")));
  }
  auto item = Item(RegistryKind::WholeKey, "K");
  item->CollectInfo();
  // The walk stops at the link: only K's own 11 is counted.
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScan, Found(Path("K"), "k1", 11)}))
      << "nothing of the key the link leads to is counted";
  EXPECT_EQ(item->GetSize(), 11);

  item->Clean();
  // Only the link's own name reaches AccessRegItem; the target and its Deep subkey are never
  // named.
  EXPECT_EQ(item->Calls, std::vector<std::string>{KelvraName("K\\Link")}) << "told once, not entered";
  EXPECT_FALSE(Key.Exists("K")) << "the key and its link are gone";
  EXPECT_TRUE(Key.ValueExists("Target", "t1")) << "what the link led to stays whole";
  EXPECT_TRUE(Key.ValueExists("Target\\Deep", "d1"));
}

TEST_F(CleanRegistryTest, AWholeKeyThatIsItselfALinkIsDeletedAsTheLinkAlone) {
  Key.SetValue("Target", "t1", 5);
  Key.SetValue("Target\\Deep", "d1", 3);
  MakeRegistryLink(Key, "Link", "Target");
  auto item = Item(RegistryKind::WholeKey, "Link");
  item->CollectInfo();
  // The item's key is itself the link, so neither t1 nor d1 is counted and the size stays 0.
  EXPECT_EQ(Messages(), std::vector<Seen>{kScan}) << "nothing of where the link leads is counted";
  EXPECT_EQ(item->GetSize(), 0);

  item->Clean();
  EXPECT_TRUE(item->Calls.empty()) << "the keys the link leads to are not the item's";
  // Clean still reports a cleaned size, the 0 it collected, after deleting the link alone.
  EXPECT_EQ(Messages(), (std::vector<Seen>{kStartClean, Cleaned(0)}));
  EXPECT_FALSE(Key.Exists("Link"));
  EXPECT_TRUE(Key.ValueExists("Target", "t1")) << "what the link led to stays whole";
  EXPECT_TRUE(Key.ValueExists("Target\\Deep", "d1"));
}

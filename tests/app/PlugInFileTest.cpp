// Whole plug-in files through the program's reader and writer, and the sample plug-in
// that ships with the program.

#include "app/PlugInFile.h"
#include "cleanobjs/CleanRegistry.h"
#include "framework/FileStream.h"
#include "framework/SysError.h"
#include "tests/app/DocumentItems.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sample: every item kind and every registry kind.
plugin::PlugInRecords Sample(const plugin::PlugInHeader& header) {
  // Builds a plug-in with three registry items, a file item and a folder item, all named alike,
  // and encodes it with plugin::EncodePlugIn. The tests then check the record layout,
  // SavePlugInFile's replacing and refusing, and that the sample file kept with the program equals
  // the encoder's output and reads back complete. Serialise turns the encoded bytes into a string,
  // so it compares directly with ReadWholeFile.
  const std::string name = "Sample cleaner";
  return {header,
          {RegistryRecord(name, plugin::kCurrentUser, plugin::RegistryKind::Value, "\\Software\\VarnexSample", "LastRun"),
           RegistryRecord(name, plugin::kCurrentUser, plugin::RegistryKind::WholeKey, "\\Software\\VarnexSample\\Cache", ""),
           RegistryRecord(name, plugin::kCurrentUser, plugin::RegistryKind::AllValues, "Software\\VarnexSample\\Recent", ""),
           FileRecord(name, "%WINDOWS%\\VarnexSample.log"),
           FolderRecord(name, "%WINTEMP%\\VarnexSample", {"*.tmp", "*.bak"}, true)}};
}

std::string Serialise(const plugin::PlugInRecords& records) {
  const std::vector<std::uint8_t> bytes = plugin::EncodePlugIn(records);
  return std::string(bytes.begin(), bytes.end());
}

TEST(PlugInFile, RecordsFollowTheHeaderWithTheirKindBytes) {
  const std::string bytes = Serialise(Sample({"Sample", "Me", 1.25, 5}));
  // A 280-byte header is followed by fixed-size records: 649 bytes for each registry item, 1153
  // for the file and 2178 for the folder, 5558 bytes in all.
  ASSERT_EQ(bytes.size(), 280u + 3 * 649 + 1153 + 2178);
  // Each record starts with its kind byte: 0 for registry, 1 for file and 2 for folder.
  EXPECT_EQ(bytes[280], 0);               // first registry item
  EXPECT_EQ(bytes[280 + 649], 0);         // second
  EXPECT_EQ(bytes[280 + 2 * 649], 0);     // third
  EXPECT_EQ(bytes[280 + 3 * 649], 1);     // the file
  EXPECT_EQ(bytes[280 + 3 * 649 + 1153], 2); // the folder
  // The item name follows the kind byte, NUL-terminated: 14 characters and the terminator make 15.
  EXPECT_EQ(bytes.substr(281, 15), std::string("Sample cleaner\0", 15));
}

TEST(PlugInFile, SavingReplacesTheFileOnlyWhenCompleteAndNeverAReadOnlyOne) {
  TempFolder folder;
  const std::string path = folder.File("a.ppj");
  WriteWholeFile(path, "old");
  // A complete save replaces the old content entirely.
  SavePlugInFile(path, Sample({"Sample", "", 0, 5}));
  EXPECT_EQ(ReadWholeFile(path), Serialise(Sample({"Sample", "", 0, 5})));

  const std::string intoMissingFolder = folder.File("missing\\b.ppj");
  try {
    SavePlugInFile(intoMissingFolder, {});
    FAIL() << "saving into a missing folder must fail";
  } catch (const std::exception& error) {
    // rfind at position 0 tests only the prefix, because the system's reason that follows depends
    // on the failure.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + intoMissingFolder + "\". ", 0), 0u)
        << error.what();
  }

  // A read-only plug-in is refused, not overwritten, with the system's reason.
  const std::string readOnly = folder.File("r.ppj");
  WriteWholeFile(readOnly, "old");
  // With the read-only attribute set, the create fails with access denied, which the exact message
  // below expects.
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  try {
    SavePlugInFile(readOnly, {});
    FAIL() << "saving over a read-only file must fail";
  } catch (const std::exception& error) {
    EXPECT_EQ(error.what(), "Cannot create file \"" + readOnly + "\". " + SysErrorMessage(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(ReadWholeFile(readOnly), "old");
  WIN32_FIND_DATAA entry{};
  // After both failed saves, no .tmp file may remain in the folder.
  HANDLE find = FindFirstFileA(folder.File("*.tmp").c_str(), &entry);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "no temporary file is left behind";
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

// The shipped sample is exactly what the writer makes of the sample items; set
// VARNEX_WRITE_SAMPLE to the sample's path to write it anew.
TEST(PlugInFile, TheShippedSampleIsWhatTheWriterWritesAndReadsBack) {
  const plugin::PlugInRecords sample = Sample({"Sample cleaner", "Varnex", 46364.5, 5});
  const std::string expected = Serialise(sample);
  if (const char* target = std::getenv("VARNEX_WRITE_SAMPLE")) WriteWholeFile(target, expected);

  const std::string shipped = ReadWholeFile(VARNEX_SAMPLE);
  EXPECT_EQ(shipped, expected) << VARNEX_SAMPLE << " is out of date";

  plugin::PlugInRecords read;
  // Reading back must report a complete read with the same items; the header is not compared here.
  const auto result = ReadPlugInFile(VARNEX_SAMPLE, read);
  EXPECT_EQ(result.Outcome, plugin::ReadOutcome::Complete);
  EXPECT_EQ(read.Items, sample.Items);
}

} // namespace

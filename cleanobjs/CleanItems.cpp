/*
 * Makes the clean item matching the record's body: registry, file, or otherwise folder.
 */
#include "cleanobjs/CleanItems.h"

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "cleanobjs/CleanRegistry.h"

std::unique_ptr<TCleanObj> MakeCleanItem(const plugin::ItemRecord& record) {
  if (const auto* registry = std::get_if<plugin::RegistryBody>(&record.Body))
    return std::make_unique<TCleanRegistry>(record.Name, registry->RootKey, registry->Kind,
                                            registry->KeyPath, registry->ValueName);
  if (const auto* file = std::get_if<plugin::FileBody>(&record.Body))
    return std::make_unique<TCleanFile>(record.Name, file->Path);
  // Any other body is taken as a folder body; std::get throws std::bad_variant_access if it is not
  // one.
  const auto& body = std::get<plugin::FolderBody>(record.Body);
  auto folder = std::make_unique<TCleanFolder>(record.Name, body.PathPart.Folder, false);
  // Set from the stored byte, not the constructor's bool, so a non-zero value other than 1 is kept
  // as read.
  folder->SetRemoveEmptyFolderByte(body.PathPart.RemoveEmptyFolder);
  // The constructor takes no masks, so they are copied in here.
  folder->Masks() = body.Masks;
  return folder;
}

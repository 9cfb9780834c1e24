/*
 * Combines the library placement of folders with two further strategy bases and supplies what is
 * particular to this section. The text "irs" selects both folder tables in the registry and is
 * also the section name, so the three uses must stay equal.
 */
#pragma once

#include "app/directory/EmbeddedFolderNamesProviderModelCreationStrategy.h"
#include "app/directory/LibraryBasedModelCreationStrategy.h"
#include "app/directory/NonSetlistSectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** The impulse-responses section's folders (its own table and built-in folders). */
class IRsModelCreationStrategy : public LibraryBasedModelCreationStrategy,
                                 public EmbeddedFolderNamesProviderModelCreationStrategy,
                                 public NonSetlistSectionModelCreationStrategy
{
public:
    // The inherited getPathComponents consults this table: a key found in it counts as one level
    // and is not split at its slashes.
    DirectoryRegistry::EmbeddedFolders getEmbeddedFolders() const override { return DirectoryRegistry::get().embeddedFolders["irs"]; }
    std::vector<FolderInfo> getDefaultFolders() const override { return DirectoryRegistry::getDefaultFolders ("irs"); }
    juce::String getSectionName() const override { return "irs"; }
};
} // namespace velmo::malvor::common

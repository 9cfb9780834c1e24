/*
 * Joins three strategy bases for the captures section and supplies the section-specific data they
 * work from, namely the folder table, the built-in folders and the name.
 */
#pragma once

#include "app/directory/EmbeddedFolderNamesProviderModelCreationStrategy.h"
#include "app/directory/LibraryBasedModelCreationStrategy.h"
#include "app/directory/NonSetlistSectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** The captures section's folders (its own table and built-in folders). */
class VCsModelCreationStrategy : public LibraryBasedModelCreationStrategy,
                                 public EmbeddedFolderNamesProviderModelCreationStrategy,
                                 public NonSetlistSectionModelCreationStrategy
{
public:
    // The registry knows this section as "vcs", whereas getSectionName returns "captures"; the two
    // strings are not interchangeable.
    DirectoryRegistry::EmbeddedFolders getEmbeddedFolders() const override { return DirectoryRegistry::get().embeddedFolders["vcs"]; }
    std::vector<FolderInfo> getDefaultFolders() const override { return DirectoryRegistry::getDefaultFolders ("vcs"); }
    juce::String getSectionName() const override { return "captures"; }
};
} // namespace velmo::malvor::common

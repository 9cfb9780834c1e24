#pragma once

#include "app/directory/EmbeddedFolderNamesProviderModelCreationStrategy.h"
#include "app/directory/LibraryBasedModelCreationStrategy.h"
#include "app/directory/NonSetlistSectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** The impulse-responses section: a folder known by key is one level, any other key one level per
    "/"-separated component, built under the folder the record names as parent. */
class IRsModelCreationStrategy : public LibraryBasedModelCreationStrategy,
                                 public EmbeddedFolderNamesProviderModelCreationStrategy,
                                 public NonSetlistSectionModelCreationStrategy
{
public:
    juce::StringArray getPathComponents (const FolderInfo& record) const override
    {
        if (getEmbeddedFolders().count (record.key) > 0)
            return juce::StringArray (record.key);
        return juce::StringArray::fromTokens (record.key, "/", {});
    }
    DirectoryRegistry::EmbeddedFolders getEmbeddedFolders() const override { return DirectoryRegistry::get().embeddedFolders["irs"]; }
    std::vector<FolderInfo> getDefaultFolders() const override { return DirectoryRegistry::getDefaultFolders ("irs"); }
    juce::String getSectionName() const override { return "irs"; }
};
} // namespace velmo::malvor::common

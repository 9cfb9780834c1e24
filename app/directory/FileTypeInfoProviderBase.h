#pragma once

#include "app/directory/IFileTypeInfoProvider.h"

namespace velmo::malvor::common
{
/** The answers every provider derives from its identifiers. */
class FileTypeInfoProviderBase : public IFileTypeInfoProvider
{
public:
    bool hasCloudFolder() const override { return getCloudFolderKey().isNotEmpty(); }
    bool hasSavingDestination() const override { return getSavingDestinationId().isNotEmpty(); }
    juce::String getSavingDestinationId() const override { return {}; }
    bool hasLocalRootFolder() const override { return getLocalRootFolderKey().isNotEmpty(); }
    bool hasCloudList() const override { return getCloudListId().isNotEmpty(); }
};
} // namespace velmo::malvor::common

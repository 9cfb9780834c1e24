#pragma once

#include "app/directory/IDirectoryPasteRequestStrategy.h"
#include "app/directory/IFileTypeInfoProvider.h"

namespace velmo::malvor::common
{
/** The paste rules every section shares, with the defaults the sections override: only
    into a user folder, never a drag or a cloud item, never into the source folder itself. */
class DirectoryPasteRequestStrategyBase : public IDirectoryPasteRequestStrategy
{
public:
    explicit DirectoryPasteRequestStrategyBase (const IFileTypeInfoProvider& infoProvider) : provider (infoProvider) {}

    PasteRequest createPasteRequest (const PasteContext& context) const override;
    bool canPaste (const PasteContext& context) const override;
    bool canPasteBetween (const juce::String&, const juce::String&) const override { return true; }
    bool rejectsSameFolder() const override { return true; }
    bool requiresPositions() const override { return false; }
    bool takesSourceKeyFromItems() const override { return false; }
    bool keepsPositions() const override { return false; }
    bool copiesFactoryItems() const override { return false; }
    juce::String getDownloadsKeyProperty() const override { return "key"; }

protected:
    juce::String getSourceFolderKey (const PasteContext& context) const;

    const IFileTypeInfoProvider& provider;
};
} // namespace velmo::malvor::common

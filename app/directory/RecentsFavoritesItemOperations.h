#pragma once

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/directory/IDirectoryItemPostLoadOperations.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <array>
#include <vector>

namespace velmo::mvc
{
class ModelTransaction;
}

namespace velmo::malvor::common
{
class ReferenceResolver;

/** The recents and favourites the unit reports: entries of the sections' "Recent" and
    "Favorites" folders, each a reference to the item it names. */
class RecentsFavoritesItemOperations : public IDirectoryItemPostLoadOperations
{
public:
    /** The providers in section order: presets, plug-in presets, captures, impulse responses. */
    using Providers = std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>;

    RecentsFavoritesItemOperations (mvc::ModelNode* directoryModel, const ReferenceResolver& resolver, const Providers& providers);
    ~RecentsFavoritesItemOperations() override;

    juce::StringArray getNotificationNames() const override;
    void storeData (const juce::String& notificationName, const juce::var& payload) override;
    void applyStoredData() override;

    /** What one entry of a record is handled with. */
    struct ItemContext
    {
        mvc::ListModelNode& folder;
        const usb::RecentsFavoritesData& record;
        const IFileTypeInfoProvider& provider;
        const usb::RecentsFavoritesData::Item& item;
        mvc::ModelTransaction& transaction;
    };

    /** Operation 0 create, 1 update (the folder's entries replaced), 2 delete. */
    void applyRecord (const usb::RecentsFavoritesData& record, int operation);
    std::shared_ptr<mvc::ListModelNode> findReferenceFolder (const usb::RecentsFavoritesData& record, const IFileTypeInfoProvider& provider) const;
    std::shared_ptr<mvc::ModelNode> removeReference (const ItemContext& context) const;
    std::shared_ptr<mvc::ModelNode> addReference (const ItemContext& context, int position) const;
    void setFavoriteFlag (const std::shared_ptr<mvc::ModelNode>& reference, bool value) const;

    /** A reference to the item of the key in the folder of the section, or none (logged)
        when there is no such item. */
    static std::shared_ptr<mvc::ModelNode> createReference (const mvc::ModelNode* directoryModel, const ReferenceResolver& resolver,
                                                            const juce::String& productKey, const juce::String& folderKey,
                                                            const IFileTypeInfoProvider& provider, mvc::ModelTransaction& transaction);

private:
    mvc::ModelNode* directoryModel;
    const ReferenceResolver& referenceResolver;
    const Providers& providers;
    std::vector<std::pair<juce::String, usb::RecentsFavoritesData::Ptr>> pending;
};
} // namespace velmo::malvor::common

/*
 * Decides whether items may be pasted into a folder and turns an allowed paste into a move or copy
 * request. createPasteRequest runs canPaste first, and both take the source key from
 * getSourceFolderKey, so check and request agree on it. The virtual methods act as switches that a
 * section overrides to change single steps. A refused paste comes back as a default-constructed
 * request.
 */
#include "app/directory/DirectoryPasteRequestStrategyBase.h"

namespace velmo::malvor::common
{
namespace
{
    bool flagOf (const std::shared_ptr<mvc::ModelNode>& item, const char* property)
    {
        return item != nullptr && item->hasProperty (property) && item->get<bool> (property);
    }

    juce::String textOf (const std::shared_ptr<mvc::ModelNode>& item, const juce::String& property)
    {
        return item != nullptr && item->hasProperty (property) ? item->get (property).toString() : juce::String();
    }

    // Null items are left out, while an item without the property adds an empty text, so the
    // result can be shorter than the item list.
    juce::StringArray valuesOf (const std::vector<std::shared_ptr<mvc::ModelNode>>& items, const juce::String& property)
    {
        juce::StringArray values;
        for (const auto& item : items)
            if (item != nullptr)
                values.add (textOf (item, property));
        return values;
    }
} // namespace

juce::String DirectoryPasteRequestStrategyBase::getSourceFolderKey (const PasteContext& context) const
{
    if (! takesSourceKeyFromItems())
        return context.sourceFolderKey;
    return context.items.empty() ? juce::String() : textOf (context.items.front(), "folderKey");
}

bool DirectoryPasteRequestStrategyBase::canPaste (const PasteContext& context) const
{
    if (context.items.empty() || context.target == nullptr || context.items.front() == nullptr)
        return false;
    const auto& first = context.items.front();
    // The first item stands for the whole selection: the cloud, plugin, downloads and factory
    // flags are read from it alone.
    if (flagOf (first, "isCloud") || context.pasteMethod == PasteContext::drag)
        return false;
    const auto source = getSourceFolderKey (context);
    const auto target = textOf (context.target, "folderKey");
    if (source.isEmpty() || ! canPasteBetween (source, target) || (rejectsSameFolder() && source == target))
        return false;
    return textOf (context.target, "folderType") == "localUser";
}

PasteRequest DirectoryPasteRequestStrategyBase::createPasteRequest (const PasteContext& context) const
{
    if (! canPaste (context) || (requiresPositions() && context.targetPositions.empty()))
        return {};
    const auto& first = context.items.front();
    PasteRequest request;
    request.fileType = provider.getFileType();
    request.sourceFolderKey = getSourceFolderKey (context);
    request.targetFolderKey = textOf (context.target, "folderKey");
    request.keys = valuesOf (context.items, "key");
    request.pluginFlags[0] = request.pluginFlags[1] = flagOf (first, "isPlugin");
    if (keepsPositions())
        request.positions = context.targetPositions;
    // Must run after keys has its final content, because it writes one zero per key: three keys
    // give { 0, 0, 0 }.
    const auto zeroPositions = [&] { request.positions.assign ((size_t) request.keys.size(), 0); };

    // Tested before the copy rules, so a downloads item is moved even when the paste method is
    // copy. Its keys are read again, from the property the section names.
    if (provider.hasCloudFolder() && flagOf (first, "isDownloads"))
    {
        request.kind = PasteRequest::move;
        request.keys = valuesOf (context.items, getDownloadsKeyProperty());
        request.downloads = true;
        if (! keepsPositions())
            zeroPositions();
        return request;
    }

    // One of the three reasons is enough for a copy; without any of them the paste is a move.
    const bool copy = context.pasteMethod == PasteContext::copy || (copiesFactoryItems() && flagOf (first, "isFactory"))
                      || mustCopyFrom (request.sourceFolderKey);
    if (copy)
    {
        request.kind = PasteRequest::copy;
        if (copiesCarryFactoryFlag())
        {
            request.factory = flagOf (first, "isFactory");
            request.positionFlags[0] = false;
            request.positionFlags[1] = true;
        }
        return request;
    }
    request.kind = PasteRequest::move;
    if (! keepsPositions())
        zeroPositions();
    return request;
}
} // namespace velmo::malvor::common

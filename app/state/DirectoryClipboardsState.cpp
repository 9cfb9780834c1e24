/*
 * Stores copied, cut or dragged items as clipboard entries and turns a paste into one request. A
 * batch whose first item is a cloud item goes to the cloud transfer section as a download; any
 * other batch passes through the paste strategy, the limits check and send(). The entries, the
 * source folder key and the paste method live in the clipboard's model, where store() replaces
 * them together and later pastes read them back. The outer class keeps the two clipboards of a
 * provider side by side in one vector and finds them by the index of the first.
 */
#include "app/state/DirectoryClipboardsState.h"

#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    // A null item or a missing property counts as false, so callers can pass list entries
    // unchecked.
    bool flagOf (const std::shared_ptr<mvc::ModelNode>& item, const char* property)
    {
        return item != nullptr && item->hasProperty (property) && item->get<bool> (property);
    }

    bool isCloudItem (const std::shared_ptr<mvc::ModelNode>& item) { return flagOf (item, "isCloud"); }

    /** The clipboards' sub-model names, in the order of the providers. */
    constexpr std::array<const char*, 4> sectionPrefixes { "presets", "pluginPresets", "captures", "irs" };
} // namespace

//==============================================================================
DirectoryClipboardsState::Clipboard::Clipboard (std::shared_ptr<mvc::ModelNode> clipboardModel, int clipboardRole,
                                                const IFileTypeInfoProvider& provider, DirectorySectionCloudTransferState* cloudTransfer,
                                                DirectorySectionLimitsState* limits, usb::DataSender* sender)
    : model (std::move (clipboardModel)),
      copiedItems (model != nullptr ? model->getSubModel<mvc::ListModelNode> ("copiedItems") : nullptr),
      role (clipboardRole),
      infoProvider (&provider),
      pasteStrategy (provider.createPasteRequestStrategy()),
      cloudTransferSection (cloudTransfer),
      limitsSection (limits),
      dataSender (sender)
{
}

// The three differ only in the method they store. After a paste, a cut empties the clipboard
// whatever its role, while a copy or drag leaves that to the role.
bool DirectoryClipboardsState::Clipboard::dragItems (const Items& items, const juce::String& key) { return store (items, key, PasteContext::drag); }
bool DirectoryClipboardsState::Clipboard::copyItems (const Items& items, const juce::String& key) { return store (items, key, PasteContext::copy); }
bool DirectoryClipboardsState::Clipboard::cutItems (const Items& items, const juce::String& key) { return store (items, key, PasteContext::cut); }

bool DirectoryClipboardsState::Clipboard::store (const Items& items, const juce::String& sourceFolderKey, int method)
{
    if (items.empty() || model == nullptr || copiedItems == nullptr)
        return false;
    // One item with a "referencedModel" refuses the whole batch. This runs before the first write,
    // so a refused batch leaves the previous clipboard content intact.
    for (const auto& item : items)
        if (item != nullptr && item->hasProperty ("referencedModel"))
            return false;

    model->set ("sourceFolderKey", sourceFolderKey, nullptr);
    model->set ("pasteMethod", method, nullptr);
    model->set ("hasBeenPasted", false, nullptr);
    copiedItems->clearListItems (nullptr);
    for (const auto& item : items)
    {
        // Skips null items and items whose "isSaved" is false; an item without that property is
        // kept. Of three items with one unsaved, two are stored and the answer is still true, so
        // true means the batch was accepted, not that each item is in the list.
        if (item == nullptr || (item->hasProperty ("isSaved") && ! item->get<bool> ("isSaved")))
            continue;
        auto entry = mvc::ModelFactory::getInstance()->createModel ("copiedFileModel.xml");
        if (entry == nullptr)
            continue;
        entry->set ("fileModel", mvc::PropertyTypeModel::makeValue (item), nullptr);
        copiedItems->addListItem (entry, nullptr);
    }
    return true;
}

void DirectoryClipboardsState::Clipboard::setPasteMethod (int method)
{
    if (model != nullptr)
        model->set ("pasteMethod", method, nullptr);
}

// Without a clipboard model these getters answer 0, an empty key, false and 0.
int DirectoryClipboardsState::Clipboard::getPasteMethod() const { return model != nullptr ? model->get<int> ("pasteMethod") : 0; }
juce::String DirectoryClipboardsState::Clipboard::getSourceFolderKey() const { return model != nullptr ? model->get ("sourceFolderKey").toString() : juce::String(); }
bool DirectoryClipboardsState::Clipboard::hasBeenPasted() const { return model != nullptr && model->get<bool> ("hasBeenPasted"); }
int DirectoryClipboardsState::Clipboard::getNumCopiedItems() const { return copiedItems != nullptr ? copiedItems->getNumItems() : 0; }

DirectoryClipboardsState::Items DirectoryClipboardsState::Clipboard::getCopiedFileModels() const
{
    // The result has one element per entry, null where the entry or its file is gone, so users of
    // the list must expect null elements.
    Items models;
    if (copiedItems != nullptr)
        for (const auto& entry : copiedItems->getItems())
            models.push_back (entry != nullptr ? mvc::PropertyTypeModel::getNode (entry->get ("fileModel")) : nullptr);
    return models;
}

DirectoryClipboardsState::Items DirectoryClipboardsState::Clipboard::takeCopiedFileModels()
{
    // The models are collected before clear() empties the list. Clearing also resets the source
    // folder key and the paste method, so a caller that needs those has to read them first.
    auto models = getCopiedFileModels();
    clear();
    return models;
}

std::shared_ptr<mvc::ModelNode> DirectoryClipboardsState::Clipboard::getFirstCopiedFileModel() const
{
    auto entry = copiedItems != nullptr ? copiedItems->getListItem (0) : nullptr;
    return entry != nullptr ? mvc::PropertyTypeModel::getNode (entry->get ("fileModel")) : nullptr;
}

void DirectoryClipboardsState::Clipboard::clear()
{
    if (model == nullptr || copiedItems == nullptr)
        return;
    for (const char* property : { "sourceFolderKey", "pasteMethod", "hasBeenPasted" })
        model->resetProperty (property, nullptr);
    copiedItems->clearListItems (nullptr);
}

//==============================================================================
bool DirectoryClipboardsState::Clipboard::canPaste (const std::shared_ptr<mvc::ModelNode>& target) const
{
    if (pasteStrategy == nullptr || target == nullptr)
        return false;
    auto items = getCopiedFileModels();
    // The first item decides for the whole batch, as in pasteWith(). Cloud items need only a
    // writable target, because they are downloaded and the strategy has no part in it.
    if (! items.empty() && isCloudItem (items.front()))
        return isWritableFolder (target);
    PasteContext context { items, target, getSourceFolderKey(), getPasteMethod(), {} };
    return pasteStrategy->canPaste (context);
}

bool DirectoryClipboardsState::Clipboard::canDrop (const std::shared_ptr<mvc::ModelNode>& target) const
{
    if (canPaste (target))
        return true;
    // Also accepts a drop back into the folder the items came from, even where the strategy
    // refuses the paste, provided that folder is of type "localUser" and something is on the
    // clipboard.
    return target != nullptr && getNumCopiedItems() > 0 && target->get ("folderKey").toString() == getSourceFolderKey()
           && target->get ("folderType").toString() == "localUser";
}

bool DirectoryClipboardsState::Clipboard::paste (const std::shared_ptr<mvc::ModelNode>& target, const std::vector<int>& indices)
{
    return pasteWith (getCopiedFileModels(), target, getPasteMethod(), indices);
}

bool DirectoryClipboardsState::Clipboard::pasteItems (const Items& items, const std::shared_ptr<mvc::ModelNode>& target, const std::vector<int>& indices)
{
    // Only the items come from the caller; the method, and in pasteWith() the source folder key,
    // are still those of the clipboard, so both must belong to these items.
    return pasteWith (items, target, getPasteMethod(), indices);
}

bool DirectoryClipboardsState::Clipboard::pasteWithMethod (const std::shared_ptr<mvc::ModelNode>& target, int method, const std::vector<int>& indices)
{
    // The method is stored as well as passed on, so later calls to canPaste() and paste() use it
    // too.
    setPasteMethod (method);
    return pasteWith (getCopiedFileModels(), target, method, indices);
}

bool DirectoryClipboardsState::Clipboard::pasteWith (const Items& items, const std::shared_ptr<mvc::ModelNode>& target, int method,
                                                     const std::vector<int>& indices)
{
    if (model == nullptr)
        return false;
    // Handled before the strategy, since a download needs neither a source folder nor a paste
    // method. This branch returns directly: the limits are checked by the transfer section, and
    // the entries and "hasBeenPasted" stay as they are.
    if (! items.empty() && isCloudItem (items.front()))
    {
        if (cloudTransferSection == nullptr || ! isWritableFolder (target))
            return false;
        return cloudTransferSection->downloadModels (items, target->get ("folderKey").toString(), indices);
    }
    if (items.empty() || target == nullptr || pasteStrategy == nullptr)
        return false;

    const auto request = pasteStrategy->createPasteRequest (PasteContext { items, target, getSourceFolderKey(), method, indices });
    if (request.kind == PasteRequest::none)
        return false;
    // The limits are checked before sending, so a paste that does not fit is refused as a whole
    // and no part of it reaches the unit.
    if (! fitsLimits (request, target))
    {
        if (infoProvider->getNoSpaceNotificationId().isNotEmpty())
            services::post (infoProvider->getNoSpaceNotificationId());
        return false;
    }
    if (! send (request))
        return false;

    // Reached only after a successful send, so a failed paste can be tried again with the same
    // entries. When the clipboard is cleared next, the flag is reset along with the rest; it stays
    // true only for a copy or drag on a retained clipboard.
    model->set ("hasBeenPasted", true, nullptr);
    if (method == PasteContext::cut || role == consumed)
        clear();
    return true;
}

// Copying three files asks whether the target can hold three more, while moving them inside one
// shared pool passes unchecked. Without a limits section a move counts as leaving its pool, so
// copies and moves are both refused.
bool DirectoryClipboardsState::Clipboard::fitsLimits (const PasteRequest& request, const std::shared_ptr<mvc::ModelNode>& target) const
{
    // Only what adds items to a limited pool is checked: a copy, a move out of the downloads,
    // or a move between two folders that do not share their items.
    const bool adds = request.kind == PasteRequest::copy || request.downloads
                      || (request.kind == PasteRequest::move
                          && (limitsSection == nullptr || ! limitsSection->sharesItemPool (request.sourceFolderKey, target)));
    if (! adds)
        return true;
    return limitsSection != nullptr && limitsSection->canFolderHold (target, request.keys.size());
}

bool DirectoryClipboardsState::Clipboard::send (const PasteRequest& request) const
{
    const FileMessageSender sender (dataSender);
    // Each flag pair is an optional value: the first byte its value, the second whether it is set.
    const auto optionalOf = [] (const bool (&pair)[2]) { return pair[1] ? std::optional<bool> (pair[0]) : std::nullopt; };
    // A pair of { false, true } gives the value false, while { true, false } gives no value at
    // all.
    const auto plugin = optionalOf (request.pluginFlags);
    switch (request.kind)
    {
        case PasteRequest::copy:
            return sender.copyUserFiles (request.fileType, request.factory, request.sourceFolderKey, request.targetFolderKey, request.keys,
                                         request.positions, optionalOf (request.positionFlags), plugin);
        case PasteRequest::move:
            return sender.moveUserFiles (request.fileType, request.sourceFolderKey, request.targetFolderKey, request.keys, request.positions,
                                         request.downloads, plugin);
        case PasteRequest::swap:
            // A swap exchanges exactly one file with one slot, and the check also protects the
            // access to the first key and position below.
            if (request.keys.size() != 1 || request.positions.size() != 1)
                return false;
            return sender.swapUserFiles (request.sourceFolderKey, request.targetFolderKey, request.keys[0], request.positions.front());
        default: return false;
    }
}

// Goes straight to send(), without the strategy or the limits check, and leaves the clipboard
// unchanged. The source folder is the item's own "folderKey", not the one stored with the
// clipboard.
bool DirectoryClipboardsState::Clipboard::swapFirstCopiedItem (const juce::String& targetKey, int index)
{
    auto first = getFirstCopiedFileModel();
    if (first == nullptr || targetKey.isEmpty())
        return false;
    PasteRequest request;
    request.kind = PasteRequest::swap;
    // The swap branch of send() does not pass the file type on, so no real type is needed.
    request.fileType = -1;
    request.sourceFolderKey = first->get ("folderKey").toString();
    request.targetFolderKey = targetKey;
    request.keys.add (first->get ("key").toString());
    request.positions.push_back (index);
    return send (request);
}

//==============================================================================
void DirectoryClipboardsState::Clipboard::removeItemsWithKeys (const std::set<juce::String>& keys, mvc::ModelTransaction* transaction)
{
    if (copiedItems == nullptr)
        return;
    // The loop runs over its own list of entries, because removeListItem() changes the clipboard's
    // list on the way.
    const auto entries = copiedItems->getItems();
    for (const auto& entry : entries)
    {
        auto file = entry != nullptr ? mvc::PropertyTypeModel::getNode (entry->get ("fileModel")) : nullptr;
        const auto key = file != nullptr ? file->get ("key").toString() : juce::String();
        // Entries whose file is gone or has no key are dropped too, whatever keys were asked for.
        if (key.isEmpty() || keys.count (key) > 0)
            copiedItems->removeListItem (entry, transaction);
    }
}

void DirectoryClipboardsState::Clipboard::clearIfSourceInFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    const auto source = getSourceFolderKey();
    if (source.isEmpty() || folder == nullptr)
        return;
    bool inside = folder->get ("folderKey").toString() == source;
    // Searches the folders below when the folder itself is not the source. Each visit overwrites
    // the result, so the walk has to stop at the match; going on to the next folder would turn it
    // back to false.
    if (! inside)
        DirectoryTraverser::traverseFolders (folder, [&] (std::shared_ptr<mvc::CollectionModelNode> below)
        {
            inside = below != nullptr && below->get ("folderKey").toString() == source;
            return inside ? DirectoryTraverser::Stop : DirectoryTraverser::NoMatch;
        });
    if (inside)
        clear();
}

void DirectoryClipboardsState::Clipboard::replaceSourceFolderKey (const juce::String& oldKey, const juce::String& newKey)
{
    // A clipboard filled from another folder keeps its key.
    if (model != nullptr && model->get ("sourceFolderKey").toString() == oldKey)
        model->set ("sourceFolderKey", newKey, nullptr);
}

//==============================================================================
DirectoryClipboardsState::DirectoryClipboardsState (mvc::ModelNode* clipboardsModel, const std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>& providers,
                                                    DirectoryCloudTransferState& cloudTransferState, DirectoryLimitsState& limitsState,
                                                    usb::DataSender* dataSender)
    : model (clipboardsModel)
{
    // Room for both roles of four providers, so adding a clipboard does not move the earlier ones.
    clipboards.reserve (8);
    firstClipboard.max_load_factor (1.0f);
    for (size_t i = 0; i < providers.size(); ++i)
    {
        const auto* provider = providers[i].get();
        if (provider == nullptr)
            continue;
        // Taken before the two clipboards are added, so it is the index of the retained one. With
        // all four providers present, captures get 4 and 5; with the plug-in presets' provider
        // null they get 2 and 3, but still the "captures" prefix, which follows the provider's
        // position.
        firstClipboard[provider] = clipboards.size();
        const juce::String prefix (sectionPrefixes[i]);
        // The retained clipboard has to come first, because getClipboard() adds 1 for the consumed
        // one.
        for (int role : { retained, consumed })
        {
            auto sub = model != nullptr ? model->getSubModel (prefix + (role == retained ? "RetainedClipboard" : "ConsumedClipboard")) : nullptr;
            // The clipboard keeps plain pointers to the provider, both section states and the
            // sender, so these must outlive it.
            clipboards.emplace_back (sub, role, *provider, &cloudTransferState.getSectionState (*provider), &limitsState.getSection (*provider), dataSender);
        }
    }
}

DirectoryClipboardsState::Clipboard& DirectoryClipboardsState::getClipboard (const IFileTypeInfoProvider& provider, int role)
{
    const auto found = firstClipboard.find (&provider);
    // A provider that was not registered falls back to the first pair of clipboards. If there are
    // none at all, at() throws.
    const size_t first = found != firstClipboard.end() ? found->second : 0;
    return clipboards.at (first + (role == consumed ? 1 : 0));
}

DirectoryClipboardsState::Clipboard& DirectoryClipboardsState::getActiveClipboard (const IFileTypeInfoProvider& provider)
{
    return getClipboard (provider, model != nullptr ? model->get<int> ("activeSourceRole") : retained);
}

void DirectoryClipboardsState::setActiveSourceRole (int role)
{
    if (model != nullptr)
        model->set ("activeSourceRole", role, nullptr);
}

bool DirectoryClipboardsState::isWritableFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    if (folder == nullptr)
        return false;
    const auto type = folder->get ("folderType").toString();
    // A type that is not listed, even an empty one, counts as writable, so a new read-only folder
    // type has to be added here. Downloads rely on this check as well as pastes.
    for (const char* other : { "cloud", "recent", "favorites", "downloads", "localFactory", "library" })
        if (type == other)
            return false;
    return true;
}
} // namespace velmo::malvor::common

// How each section fills its items from the unit's file records.
#include "app/directory/IRsItemHandlingStrategy.h"
#include "app/directory/PluginPresetsItemHandlingStrategy.h"
#include "app/directory/PresetsItemHandlingStrategy.h"
#include "app/directory/VCsItemHandlingStrategy.h"

#include "app/directory/DirectoryUtils.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    // A field absent from the record becomes empty text, so a refill overwrites an old value
    // instead of leaving it.
    juce::String textOr (const std::optional<juce::String>& text) { return text.value_or (juce::String()); }

    // Every property write of the fills goes through here and joins the caller's transaction;
    // nothing in these methods performs it.
    void set (mvc::ModelNode& item, const char* property, const juce::var& value, mvc::ModelTransaction& transaction)
    {
        item.set (property, value, &transaction);
    }

    /** An ISO 8601 date in milliseconds since 1970; 0 without one. */
    juce::int64 dateOf (const usb::FileData& file)
    {
        // An empty date string is treated like a missing one and does not reach the parser. The
        // cast gives both branches the same type.
        return file.date.has_value() && file.date->isNotEmpty() ? DirectoryUtils::parseCloudDate (*file.date) : (juce::int64) 0;
    }

    /** The presets' fill, shared with the plug-in presets. */
    void fillPreset (mvc::ModelNode& item, const DirectoryItem::FileContext& context, bool plugin, const juce::String& instrument)
    {
        const auto& file = context.file;
        auto& transaction = context.transaction;
        // The key decides the case: a record with a key is a saved preset, one without is an empty
        // slot.
        if (file.key.isNotEmpty())
        {
            set (item, "isSaved", true, transaction);
            set (item, "isFactory", context.folder.isFactory, transaction);
            set (item, "isDownloads", context.folder.isDownloads, transaction);
            if (plugin)
                set (item, "isPlugin", true, transaction);
            // A saved preset whose record has no index gets -1, which cannot be mistaken for the
            // first place, 0.
            set (item, "index", file.index.value_or (-1), transaction);
            set (item, "name", textOr (file.name), transaction);
            set (item, "author", textOr (file.author), transaction);
            set (item, "authorId", textOr (file.authorId), transaction);
            set (item, "cloudProductId", textOr (file.cloudId), transaction);
            set (item, "briskoVersion", textOr (file.briskoVersion), transaction);
            set (item, "instrument", instrument, transaction);
            set (item, "date", dateOf (file), transaction);
            return;
        }
        // An empty slot keeps its index.
        set (item, "isSaved", false, transaction);
        // An item may be reused for a slot that held a preset before, so the old texts are blanked
        // here.
        for (const auto* property : { "name", "cloudProductId", "author", "authorId", "instrument" })
            set (item, property, juce::String(), transaction);
        if (plugin)
            set (item, "key", juce::String(), transaction);
    }
} // namespace

//==============================================================================
std::shared_ptr<mvc::ModelNode> ListBackedItemHandlingStrategy::createItemModel (const DirectoryItem::FileContext& context) const
{
    // The definition file and the fill both come from virtual methods, so one body serves each
    // section that inherits it. If no model can be made, the caller receives null.
    auto item = mvc::ModelFactory::getInstance()->createModel (getItemModelFileName());
    if (item != nullptr)
        updateItemModel (*item, context);
    return item;
}

void ListBackedItemHandlingStrategy::removeItemsWithKeys (mvc::ListModelNode& list, const Keys& keys, mvc::ModelTransaction& transaction) const
{
    // Runs from the end because a removal shifts the items behind it. With matches at 1 and 2,
    // going upwards would remove 1, move the second match into its place and step past it.
    for (int i = list.getNumItems() - 1; i >= 0; --i)
        if (auto item = list.getItemUnchecked (i); item != nullptr && keys.count (item->get ("key").toString()) > 0)
            list.removeListItem (item, &transaction);
}

void ListBackedItemHandlingStrategy::fillPlace (mvc::ModelNode& item, const DirectoryItem::FileContext& context)
{
    // The node name is set without the transaction, unlike the three properties below. The place
    // is written even for an empty slot, whose key is then empty text.
    item.setName (textOr (context.file.name));
    set (item, "key", context.file.key, context.transaction);
    set (item, "folder", context.folder.name, context.transaction);
    set (item, "folderKey", context.folder.key, context.transaction);
}

juce::String ListBackedItemHandlingStrategy::enumTextAt (const mvc::ModelNode& item, const char* property, std::optional<int> position)
{
    if (! position.has_value())
        return {};
    const auto values = mvc::getEnumValues (item.getPropertyDefinition (property));
    // The unit sends a position in the enumeration, the item stores its text. With three values, 0
    // to 2 give a text, while -1 and 3 give an empty one.
    return juce::isPositiveAndBelow (*position, (int) values.size()) ? values[(size_t) *position].value.toString() : juce::String();
}

//==============================================================================
void PresetsItemHandlingStrategy::updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const
{
    // The place is written first for saved and empty slots alike; the preset fill then branches on
    // the key. The false leaves "isPlugin" untouched.
    fillPlace (item, context);
    fillPreset (item, context, false, enumTextAt (item, "instrument", context.file.instrument));
}

void PresetsItemHandlingStrategy::clearItemsWithKeys (mvc::ArrayModelNode& setlist, const Keys& keys, mvc::ModelTransaction& transaction) const
{
    // Slots are blanked, not removed, so the setlist keeps its length and the other presets keep
    // their positions.
    for (const auto& slot : setlist.getItems())
    {
        if (slot == nullptr || keys.count (slot->get ("key").toString()) == 0)
            continue;
        // The slot's "index", "folder" and "folderKey" are not written: it stays where it is, as a
        // free place of the same setlist.
        slot->setName ({});
        set (*slot, "isSaved", false, transaction);
        for (const auto* property : { "name", "cloudProductId", "key", "author", "authorId", "instrument", "briskoVersion" })
            set (*slot, property, juce::String(), transaction);
        set (*slot, "isFavorite", false, transaction);
        set (*slot, "date", (juce::int64) 0, transaction);
    }
}

void PluginPresetsItemHandlingStrategy::updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const
{
    fillPlace (item, context);
    // The true marks saved items with "isPlugin".
    fillPreset (item, context, true, enumTextAt (item, "instrument", context.file.instrument));
}

void VCsItemHandlingStrategy::updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const
{
    const auto& file = context.file;
    auto& transaction = context.transaction;
    fillPlace (item, context);
    // A read-only file counts as factory content even in a user folder: isFactory false with
    // isReadonly true gives true.
    set (item, "isFactory", context.folder.isFactory || file.isReadonly.value_or (false), transaction);
    set (item, "isDownloads", context.folder.isDownloads, transaction);
    set (item, "name", textOr (file.name), transaction);
    set (item, "author", textOr (file.author), transaction);
    set (item, "authorId", textOr (file.authorId), transaction);
    set (item, "cloudProductId", textOr (file.cloudId), transaction);
    // The version arrives as text: "3" gives 3, text that does not begin with a number gives 0,
    // and a record without a version gives 1.
    set (item, "version", file.version.has_value() ? file.version->getIntValue() : 1, transaction);
    set (item, "date", dateOf (file), transaction);
    set (item, "gain", file.gain.value_or (1), transaction);
    // An unknown instrument overwrites the old one with empty text, unlike the type below.
    set (item, "instrument", enumTextAt (item, "instrument", file.instrument), transaction);
    // A device type outside the enumeration leaves the type as it was.
    const auto types = mvc::getEnumValues (item.getPropertyDefinition ("type"));
    // A record without a device counts as 0 and so takes the first type of the enumeration; it
    // does not fall under the exception above.
    const auto device = file.device.value_or (0);
    if (juce::isPositiveAndBelow (device, (int) types.size()))
        set (item, "type", types[(size_t) device].value, transaction);
}

// Writes fewer properties than the captures' fill: no author, downloads mark, version, gain or
// instrument. Those an item may define keep their present values.
void IRsItemHandlingStrategy::updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const
{
    const auto& file = context.file;
    auto& transaction = context.transaction;
    fillPlace (item, context);
    set (item, "isFactory", context.folder.isFactory || file.isReadonly.value_or (false), transaction);
    set (item, "name", textOr (file.name), transaction);
    set (item, "cloudProductId", textOr (file.cloudId), transaction);
    set (item, "date", dateOf (file), transaction);
}
} // namespace velmo::malvor::common

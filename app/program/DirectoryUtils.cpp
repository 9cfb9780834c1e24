/*
 * Maps cloud folder paths to local fallbacks, finds the list that shows cloud products of a type,
 * fills such a list from parsed JSON, and steps through the plug-in presets of one folder. The two
 * path functions share one constant table; the others keep no state and work on the model tree the
 * caller passes in. A list found by getCloudProductsFolder has the type
 * appendCloudProductsToFolder takes. A lookup that fails gives an empty text or pointer.
 */
#include "app/program/DirectoryUtils.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <map>

namespace velmo::malvor::common::DirectoryUtils
{
namespace
{
    const juce::String treeRoot { "/treeRoot/" };

    /** Cloud folder path to its fallback folder path, compared exactly. */
    const std::map<juce::String, juce::String>& cloudFolders()
    {
        // Built on the first call and then shared by reference. The keys are made from treeRoot,
        // so the first call must come after this file's static initialisation.
        static const std::map<juce::String, juce::String> table {
            { treeRoot + "PRESETS/Cloud Presets", "/treeRoot/PRESETS/Factory Presets" },
            { treeRoot + "VELMO CAPTURES/Cloud Captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f" },
            { treeRoot + "IMPULSE RESPONSES/Cloud IRs", "/treeRoot/IMPULSE RESPONSES/LIBRARY" },
        };
        return table;
    }
} // namespace

bool isCloudFolderPath (const juce::String& folderPath)
{
    return cloudFolders().count (folderPath) > 0;
}

juce::String getCloudFolderFallback (const juce::String& folderPath)
{
    // "/treeRoot/PRESETS/Cloud Presets" gives "/treeRoot/PRESETS/Factory Presets", but the same
    // path with a trailing slash or a subfolder matches no key and gives empty text.
    const auto found = cloudFolders().find (folderPath);
    return found != cloudFolders().end() ? found->second : juce::String();
}

std::shared_ptr<mvc::ListModelNode> getCloudProductsFolder (const mvc::ModelNode* directory, cloud::ProductType type,
                                                            IDirectoryTraverser& traverser)
{
    if (directory == nullptr)
        return {};

    struct Place
    {
        const char* section;
        const char* folder;
    };
    // Has no initial value: each branch below either fills it or returns, so it is not read unset.
    Place place;
    if (type.isPreset())
        place = { "presets", "cloudPresets" };
    else if (type.isCapture())
        place = { "vcs", "cloudVCs" };
    else if (type.isImpulseResponse())
        place = { "irs", "cloudIRs" };
    else
        return {};

    // The search starts at the section, not at the directory, so a folder of the same name in
    // another section cannot match.
    auto root = directory->getSubModel (place.section);
    if (root == nullptr)
        return {};
    return std::dynamic_pointer_cast<mvc::ListModelNode> (traverser.findFolder (place.folder, root));
}

namespace
{
    juce::String textAt (const juce::var& object, const char* key)
    {
        // getProperty gives the default for a missing key and for a var that is not an object, so
        // absent metadata ends up as empty text. Numbers are not converted; they give empty text
        // too.
        const auto value = object.getProperty (key, {});
        return value.isString() ? value.toString() : juce::String();
    }
} // namespace

void appendCloudProductsToFolder (mvc::ListModelNode& folder, const juce::var& products)
{
    const auto* array = products.getArray();
    if (array == nullptr)
        return;
    auto* factory = mvc::ModelFactory::getInstance();
    // The property changes and list additions of the whole loop share this transaction, which is
    // performed once at the end.
    mvc::ModelTransaction transaction;
    for (const auto& product : *array)
    {
        if (! product.isObject())
            continue;
        // A missing key reads as a void var, which is not a string, so this test covers absent
        // fields as well as wrongly typed ones.
        if (! product["id"].isString() || ! product["name"].isString() || ! product["type"].isString())
        {
            VELMO_LOG_WARN ("Cloud product skipped: its \"id\", \"name\" or \"type\" is not text");
            continue;
        }
        const auto type = product["type"].toString();
        if (type != "preset" && type != "velmo_capture" && type != "impulse_response")
            continue;
        auto item = factory->createModel (juce::String ("cloudProductModel.xml"));
        // Without an item the whole call ends here, before perform(), instead of going on to the
        // next product.
        if (item == nullptr)
            return;
        const auto set = [&] (const char* property, const juce::var& value) { item->set (property, value, &transaction); };
        set ("cloudProductId", product["id"].toString());
        set ("productType", type);
        set ("name", product["name"].toString());
        set ("author", textAt (product, "author_username"));
        const auto created = textAt (product, "created");
        // Milliseconds since 1970 as a double, because they exceed a 32-bit int:
        // "1970-01-01T00:00:01Z" gives 1000.0. A missing time gives 0.0.
        set ("date", created.isNotEmpty() ? (double) juce::Time::fromISO8601 (created).toMilliseconds() : 0.0);
        const auto metadata = product.getProperty ("metadata", {});
        if (type == "preset" || type == "velmo_capture")
            set ("instrument", textAt (metadata, "instrument_type"));
        if (type == "velmo_capture")
        {
            set ("deviceType", textAt (metadata, "device_type"));
            // Converted with toString, so unlike the text fields above a number is kept as its
            // digits.
            set ("gainType", metadata.getProperty ("gain_type", {}).toString());
            const auto version = metadata.getProperty ("version", {});
            // Numbers are cut to an int, so 2.7 gives 2; anything else, including the text "3",
            // gives 1.
            set ("version", version.isInt() || version.isInt64() || version.isDouble() ? (int) version : 1);
        }
        folder.addListItem (item, &transaction);
    }
    transaction.perform();
}

namespace
{
    // Searches depth first, testing a folder before its subfolders, so an outer match wins over a
    // deeper one in the same branch.
    std::shared_ptr<mvc::ModelNode> findPluginFolder (const mvc::ModelNode& node, const juce::String& key)
    {
        auto* collection = dynamic_cast<const mvc::CollectionModelNode*> (&node);
        if (collection == nullptr)
            return {};
        for (const auto& item : collection->getItems())
        {
            if (item == nullptr)
                continue;
            // Presets carry a "folderKey" too, so the key alone is not enough: the item must also
            // be a collection to count as the folder.
            if (dynamic_cast<const mvc::CollectionModelNode*> (item.get()) != nullptr && item->get ("folderKey").toString() == key)
                return item;
            if (auto below = item->getSubModel ("subfolders"))
                if (auto found = findPluginFolder (*below, key))
                    return found;
        }
        return {};
    }
} // namespace

std::shared_ptr<mvc::ModelNode> getAdjacentPluginPreset (const mvc::ModelNode* mainModel, const std::shared_ptr<mvc::ModelNode>& preset, int step)
{
    auto directory = mainModel != nullptr ? mainModel->getSubModel ("directory") : nullptr;
    auto plugins = directory != nullptr ? directory->getSubModel ("pluginPresets") : nullptr;
    if (plugins == nullptr || preset == nullptr)
        return {};
    auto folder = findPluginFolder (*plugins, preset->get ("folderKey").toString());
    // The cast of an empty pointer is null, so a folder that was not found is caught by the same
    // check as one that holds no items.
    auto* items = dynamic_cast<mvc::CollectionModelNode*> (folder.get());
    if (items == nullptr || items->getNumItems() == 0)
        return {};
    const int n = items->getNumItems();
    // The preset is matched by pointer, so an equal copy is not found. The double modulo keeps
    // negative steps in range: with n = 5, p = 0 and step = -1, -1 % 5 is -1, plus 5 is 4, the
    // last item; p = 4 and step = 1 gives 0.
    for (int p = 0; p < n; ++p)
        if (items->getItemUnchecked (p) == preset)
            return items->getItemUnchecked (((p + step) % n + n) % n);
    return {};
}
} // namespace velmo::malvor::common::DirectoryUtils

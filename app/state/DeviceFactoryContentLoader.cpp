/*
 * Brings factory content into the library in three steps that must run in order. First load reads
 * the folders' trees into a Content, away from the model; then restoreFolders records them into a
 * transaction; and once that has been performed, resolveReferences links and names what came in. A
 * version mismatch or a build without folders yields an empty Content, with which restoreFolders
 * records nothing.
 */
#include "app/state/DeviceFactoryContentLoader.h"

#include "app/core/ServiceEnvironment.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <atomic>

namespace velmo::malvor::common
{
namespace
{
    // "2.1.0-abc" gives "2.1.0", a text without a hyphen comes back whole, and one that starts
    // with a hyphen gives an empty text.
    juce::String beforeFirstHyphen (const juce::String& text)
    {
        const auto hyphen = text.indexOfIgnoreCase ("-");
        return hyphen < 0 ? text : text.substring (0, hyphen);
    }

    std::shared_ptr<velmo::mvc::CollectionModelNode> subfoldersOf (velmo::mvc::ModelNode& folder)
    {
        return std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (folder.getSubModel ("subfolders"));
    }

    // Works depth first: the subfolders are resolved before the folder's own items. A node that is
    // no list has only its subfolders visited.
    void resolveFolder (velmo::mvc::ModelNode& folder, const IVCsQueries& queries)
    {
        if (auto subfolders = subfoldersOf (folder))
        {
            const auto children = subfolders->getItems();
            for (const auto& child : children)
                if (child != nullptr)
                    resolveFolder (*child, queries);
        }

        auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (&folder);
        if (list == nullptr)
            return;

        // Last to first, so removing an item keeps the positions still to visit.
        for (int i = list->getNumItems() - 1; i >= 0; --i)
        {
            auto item = list->getItemUnchecked (i);
            // Only items with a "referencedModel" property are references; other items stay
            // untouched.
            if (item == nullptr || ! item->hasProperty ("referencedModel"))
                continue;
            const auto key = item->get ("key").toString();
            if (auto capture = queries.findLocalVC (key))
            {
                // The var keeps a counted reference to the new holder, so nothing here has to
                // delete it.
                juce::var holder (new velmo::mvc::PropertyTypeModel::VarModelNodeHolder (capture));
                item->set ("referencedModel", holder, nullptr);
            }
            else
            {
                VELMO_LOG_ERROR ("Dropped a factory content reference - target not in library - "
                                 << "key: " << key);
                list->removeListItem (i, nullptr);
            }
        }
    }

    // A name already set wins over "folderName", and a folder with neither stays unnamed while its
    // subfolders are still visited.
    void nameFolders (velmo::mvc::ModelNode& folder)
    {
        if (folder.getName().isEmpty() && folder.hasProperty ("folderName"))
            folder.setName (folder.get ("folderName").toString());

        if (auto subfolders = subfoldersOf (folder))
        {
            const auto children = subfolders->getItems();
            for (const auto& child : children)
                if (child != nullptr)
                    nameFolders (*child);
        }
    }
} // namespace

bool DeviceFactoryContentLoader::versionsMatch (const juce::String& unitSystemVersion, const juce::String& factoryContentVersion)
{
    // "2.1.0-7" and "2.1.0-rc" match, "2.1.0" and "2.1.1" do not, and two empty texts count as
    // equal. The content version is trimmed because it is read from a text file, where a line end
    // may follow it.
    return beforeFirstHyphen (unitSystemVersion).compareNatural (beforeFirstHyphen (factoryContentVersion.trim()), false) == 0;
}

bool DeviceFactoryContentLoader::isAnyFolderEmbedded()
{
    auto* resources = velmo::data::Resources::getInstance();
    if (resources == nullptr)
        return false;
    for (const auto* name : folderNames)
    {
        const auto resourceName = juce::String (name) + ".dat";
        int size = 0;
        // One folder found either way is enough; the size is only an output the call needs.
        if (resources->findResourceFile (resourceName).existsAsFile() || resources->getNamedResource (resourceName, size) != nullptr)
            return true;
    }
    return false;
}

DeviceFactoryContentLoader::Content DeviceFactoryContentLoader::load (const std::function<bool()>& shouldStop) const
{
    Content content;
    if (! versionsMatch (unitVersion, serviceEnvironment::getEmbeddedResourceText ("factory_content_version.txt")))
        return content;

    // A build without factory content says so once, not as a list of errors on every boot.
    if (! isAnyFolderEmbedded())
    {
        static std::atomic<bool> told { false };
        // The exchange lets a single caller log for the life of the process, even if two builder
        // threads get here together.
        if (! told.exchange (true))
            VELMO_LOG_INFO ("This build carries no factory content: the library's factory folders stay empty");
        return content;
    }

    auto* resources = velmo::data::Resources::getInstance();
    for (const auto* name : folderNames)
    {
        // Leaves with the folders read so far; the builder thread drops such a partial result when
        // it was asked to exit.
        if (shouldStop && shouldStop())
            return content;
        const auto resourceName = juce::String (name) + ".dat";
        const auto bytes = resources != nullptr ? resources->getResource (resourceName) : juce::MemoryBlock();
        // Missing and unreadable data both end as an invalid tree, so the one check below covers
        // them, and the remaining folders still load.
        const auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
        if (! tree.isValid())
        {
            VELMO_LOG_ERROR ("NO FACTORY CONTENT " << resourceName);
            continue;
        }
        content.folders.emplace_back (name, tree);
    }
    return content;
}

void DeviceFactoryContentLoader::restoreFolders (const Content& content, velmo::mvc::ModelNode& directory,
                                                 velmo::mvc::ModelTransaction& transaction)
{
    // A folder the directory has no sub-model for is passed over.
    for (const auto& [name, tree] : content.folders)
        if (auto folder = directory.getSubModel (name))
            velmo::mvc::ModelNode::readState (*folder, tree, {}, &transaction);
}

void DeviceFactoryContentLoader::resolveReferences (velmo::mvc::ModelNode& directory, const IVCsQueries* queries)
{
    // Without queries the references stay as they are, but the folders below still get their
    // names.
    if (queries != nullptr)
        if (auto captures = queries->getVCsModel())
            resolveFolder (*captures, *queries);

    for (const auto& [subModelName, subModel] : directory.subModels)
        if (subModel != nullptr)
            nameFolders (*subModel);
}
} // namespace velmo::malvor::common

/*
 * Finds mapping documents by name, or by plug-in id through the supported plug-ins table, and
 * checks them before handing them out. Callers tell a refused document by its invalid tree.
 */
#include "app/conversion/MappingDocuments.h"

#include "app/core/constants/ConversionKeys.h"
#include "app/directory/SupportedPluginsTable.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
namespace keys = conversionKeys::mapping;

juce::ValueTree loadMappingDocument (const juce::String& name)
{
    // The name becomes part of a file name below, so it is checked before any lookup.
    if (! FileMessageSender::isSafeName (name))
    {
        VELMO_LOG_ERROR ("Mapping document refused, its name leaves the resources: " << name.quoted());
        return {};
    }

    auto* resources = data::Resources::getInstance();
    const auto fileName = name + ".xml";
    int size = 0;
    // A document may be a resource file or embedded data; it is missing when both lack it. size is
    // filled by the call and not used.
    if (! resources->findResourceFile (fileName).existsAsFile() && resources->getNamedResource (fileName, size) == nullptr)
    {
        VELMO_LOG_ERROR ("Mapping document not found: " << name.quoted());
        return {};
    }

    auto document = resources->loadValueTree (fileName, {});
    // A failed parse comes back as an "error" tree. Testing it before the root types gives it a
    // message of its own.
    if (document.hasType ("error"))
    {
        VELMO_LOG_ERROR ("Mapping document dropped, it is not readable XML: " << name.quoted());
        return {};
    }
    if (! document.hasType (keys::mapping) && ! document.hasType (keys::mapping_folder))
    {
        VELMO_LOG_ERROR ("Mapping document dropped, it is no mapping: " << name.quoted() << " (root "
                                                                         << document.getType().toString().quoted() << ")");
        return {};
    }
    return document;
}

std::vector<juce::ValueTree> loadMappingDocuments (int pluginId)
{
    std::vector<juce::ValueTree> documents;
    const auto& table = supportedPluginsTable();
    if (const auto row = table.find (pluginId); row != table.end())
        for (const auto& name : row->second.mappingDocuments)
            documents.push_back (loadMappingDocument (name));
    return documents;
}
} // namespace velmo::malvor::common

#pragma once
// The mapping documents of the supported plug-ins, embedded as "<document name>.xml" (UTF-8 XML
// whose root is "mapping" or "mapping_folder"), read as value trees: element names as types,
// attributes as text, comments dropped.

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace velmo::malvor::common
{
/** The document of that name (without ".xml"), a copy of its own. A name that could leave the
    resources ("/", "\" or ".."), a missing or unreadable document, or one of another root is
    refused with one ERROR line naming it and gives an invalid tree. */
juce::ValueTree loadMappingDocument (const juce::String& name);

/** The documents of the plug-in's row in the supported plug-in table, in its order (newest
    plug-in version first); a refused document stays in its place as an invalid tree, so that
    the presets it would serve find no mapping. An id the table lacks gives none. */
std::vector<juce::ValueTree> loadMappingDocuments (int pluginId);
} // namespace velmo::malvor::common

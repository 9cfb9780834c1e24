#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace velmo::malvor::common
{
/** One desktop plug-in of the maker whose presets the unit can hold: its name (also the name
    of its preset folder below "/opt/brantel/Plugins/" on the unit), a three-letter code ("---"
    for none), a further identifier (may be empty) and the names of its mapping documents,
    newest plug-in version first. */
struct SupportedPlugin
{
    juce::String name;
    juce::String shortCode;
    juce::String identifier;
    juce::StringArray mappingDocuments;
};

/** The supported plug-ins by their numeric product id. Built once, never changed; readable
    from any thread. The rows are placeholders until the maker's product data is added; their
    mapping documents are ours, under Product/Resources/mappings/. */
inline const std::unordered_map<int, SupportedPlugin>& supportedPluginsTable()
{
    static const std::unordered_map<int, SupportedPlugin> table {
        { 101, { "Grit", "GRT", "grit", { "gritMapping_v2", "gritMapping" } } },
        { 102, { "Aurora", "AUR", "aurora", { "auroraMapping" } } },
        { 103, { "Ember", "---", {}, { "emberMapping" } } },
    };
    return table;
}

/** The id of the first row, in the table's order, with that name; -1 when none has it. */
inline int findPluginIdByName (const juce::String& name)
{
    for (const auto& [id, plugin] : supportedPluginsTable())
        if (plugin.name == name)
            return id;
    return -1;
}
} // namespace velmo::malvor::common

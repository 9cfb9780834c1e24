#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <memory>
#include <vector>

namespace velmo::malvor
{
/** The library's plug-in preset folders. */
class IPluginPresetsQueries
{
public:
    using List = std::shared_ptr<mvc::ListModelNode>;

    virtual ~IPluginPresetsQueries() = default;

    virtual List getPluginPresetsFolder (const juce::String& folderKey) const = 0;
    virtual List getPluginPresetsModel() const = 0;
    /** The plug-in preset folders level by level: every top folder before any below it. */
    virtual std::vector<List> getAllPluginPresetsFolders() const = 0;
    virtual std::vector<List> listPluginPresetsFolders() const = 0;
};
} // namespace velmo::malvor

#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor
{
/** The library's preset folders. */
class IPresetsQueries
{
public:
    using Folder = std::shared_ptr<mvc::ModelNode>;

    virtual ~IPresetsQueries() = default;

    /** The presets folder with that key; empty when none. */
    virtual Folder getPresetsFolder (const juce::String& folderKey) const = 0;
    /** The user presets root folder followed by the custom setlists. */
    virtual std::vector<Folder> getAllPresetsFolders() const = 0;
    virtual Folder getUserPresetsRootFolder() const = 0;
    /** The downloads folder; empty when absent. */
    virtual Folder getCloudPresetsRootFolder() const = 0;
    /** A position within a folder: the low 8 bits of the value. */
    virtual int passPresetsFlag (int value) const { return value & 0xff; }
};
} // namespace velmo::malvor

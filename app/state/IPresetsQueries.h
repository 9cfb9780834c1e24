#pragma once

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <memory>
#include <vector>

namespace velmo::malvor
{
/** The library's preset folders: setlists (arrays of 256 slots) and the lists of recent,
    favourite, cloud and downloaded presets. Every answer is empty when nothing matches. */
class IPresetsQueries
{
public:
    using Setlist = std::shared_ptr<mvc::ArrayModelNode>;
    using List = std::shared_ptr<mvc::ListModelNode>;

    virtual ~IPresetsQueries() = default;

    /** The setlist with that key. */
    virtual Setlist getPresetsFolder (const juce::String& folderKey) const = 0;
    virtual List getPresetsModel() const = 0;
    virtual List getRecentPresetsFolder() const = 0;
    virtual List getFavoritePresetsFolder() const = 0;
    virtual List getCloudPresetsFolder() const = 0;
    /** The downloaded presets. */
    virtual List getCloudPresetsRootFolder() const = 0;
    virtual Setlist getFactoryPresetsRootFolder() const = 0;
    virtual Setlist getUserPresetsRootFolder() const = 0;
    /** Every folder of the section, lists and setlists, depth first. */
    virtual std::vector<std::shared_ptr<mvc::CollectionModelNode>> getAllPresetsCollections() const = 0;
    /** The user presets setlist followed by the custom setlists. */
    virtual std::vector<Setlist> getAllPresetsFolders() const = 0;
    virtual juce::StringArray getAllPresetsFolderKeys() const = 0;
    virtual List getPresetsSubfoldersNode() const = 0;
    /** A position within a setlist: the low 8 bits of the value. */
    virtual int passPresetsFlag (int value) const { return value & 0xff; }
};
} // namespace velmo::malvor

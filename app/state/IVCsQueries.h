#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <memory>
#include <vector>

namespace velmo::malvor
{
/** The library's capture folders and captures (both list models). */
class IVCsQueries
{
public:
    using List = std::shared_ptr<mvc::ListModelNode>;

    virtual ~IVCsQueries() = default;

    virtual List getVCsFolder (const juce::String& folderKey) const = 0;
    /** Every list folder of the section, depth first. */
    virtual std::vector<List> getAllVCsFolders() const = 0;
    /** The captures section "vcs". */
    virtual List getVCsModel() const = 0;
    virtual List getLocalVCsRootFolder() const = 0;
    virtual List getVCsFolder1f() const = 0;
    virtual List getVCsFolder2f() const = 0;
    /** The user's own captures, under the key the unit last named. */
    virtual List getDefaultUserVCsFolder() const = 0;
    /** The downloaded captures. */
    virtual List getCloudVCsRootFolder() const = 0;
    virtual List getCloudVCsFolder() const = 0;
    virtual List getRecentVCsFolder() const = 0;
    virtual List getFavoriteVCsFolder() const = 0;
    virtual List findVC (const juce::String& itemKey, const juce::String& folderKey) const = 0;
    /** The capture with that key in the library. */
    virtual List findLocalVC (const juce::String& itemKey) const = 0;
    /** The library's capture, else the downloaded one. */
    virtual List findLocalOrDownloadedVC (const juce::String& itemKey) const = 0;
};
} // namespace velmo::malvor

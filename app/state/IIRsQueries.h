#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <memory>
#include <vector>

namespace velmo::malvor
{
/** The library's impulse-response folders and items. */
class IIRsQueries
{
public:
    using List = std::shared_ptr<mvc::ListModelNode>;

    virtual ~IIRsQueries() = default;

    virtual List getIRsFolder (const juce::String& folderKey) const = 0;
    virtual std::vector<List> getAllIRsFolders() const = 0;
    virtual List getIRsModel() const = 0;
    virtual List getLocalIRsRootFolder() const = 0;
    /** The factory impulse responses. */
    virtual List getImpulseResponsesFolder() const = 0;
    virtual List getDefaultUserIRsFolder() const = 0;
    virtual List getCloudIRsFolder() const = 0;
    virtual List getRecentIRsFolder() const = 0;
    virtual List getFavoriteIRsFolder() const = 0;
    virtual std::shared_ptr<mvc::ModelNode> findIR (const juce::String& itemKey, const juce::String& folderKey) const = 0;
    virtual std::shared_ptr<mvc::ModelNode> findLocalIR (const juce::String& itemKey) const = 0;
};
} // namespace velmo::malvor

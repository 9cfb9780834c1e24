#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor
{
/** What the rest of the application asks of a unit's captures library. */
class IVCsQueries
{
public:
    virtual ~IVCsQueries() = default;

    /** The captures model "vcs"; empty when there is none. */
    virtual std::shared_ptr<velmo::mvc::ModelNode> getVCsModel() const = 0;
    /** The capture item with that key in the local captures library; empty when absent. */
    virtual std::shared_ptr<velmo::mvc::ModelNode> findLocalVC (const juce::String& key) const = 0;
};
} // namespace velmo::malvor

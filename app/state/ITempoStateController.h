#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The unit's tap tempo as the views and shortcuts see it. */
class ITempoStateController
{
public:
    virtual ~ITempoStateController() = default;

    virtual mvc::ModelNode* getTempoModel() const = 0;
    /** "tapTempo"'s "min" to "max"; the end never lies below the start. */
    virtual juce::Range<float> getTapTempoRange() const = 0;
    /** "tapTempo" without its fraction; 0 when missing. */
    virtual int getTapTempo() const = 0;
    /** One tap now. */
    virtual void registerTap() = 0;
};
} // namespace velmo::malvor::common

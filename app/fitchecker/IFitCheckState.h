#pragma once

#include "../program/ModelPosition.h"
#include "StatsConfiguration.h"

#include <functional>
#include <memory>

namespace velmo::malvor
{
/** The fit check of the preset being edited, as the preset state drives it.

    The preset state owns one fit-check state at a time (made from the unit's
    module statistics) and calls these on the message thread while it holds its
    fit-check lock. */
class IFitCheckState
{
public:
    virtual ~IFitCheckState() = default;

    /** Ends background checking: stops the pool's poll timer, removes every queued
        job (interrupting a running one, waiting at most 2000 ms) and posts
        "didEndNotification". Does nothing when no check is running. */
    virtual void stopChecks() = 0;

    /** Refills the set of model ids the fit check considers from the model repository. */
    virtual void rebuildModelIds() = 0;

    /** Empties the result table, then adds one unknown entry per position of the list
        and per model id of the set. The list is read during the call only. */
    virtual void prepareCache (const ModelPositions& positions) = 0;

    /** Stops background checking, then marks every stored result as not yet computed. */
    virtual void invalidateResults() = 0;

    /** Stops background checking, then empties the result table. */
    virtual void clearResults() = 0;
};

/** Makes the fit-check state for a set of module statistics; constructing it starts
    no check. */
using FitCheckStateFactory = std::function<std::shared_ptr<IFitCheckState> (const dsp::StatsConfiguration&)>;
} // namespace velmo::malvor

#pragma once

#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/IGlobalSpinnerHost.h"

#include <memory>

namespace velmo::malvor::common
{
/** The one global busy indicator of a unit's main view. */
class IGlobalSpinnerStateController
{
public:
    virtual ~IGlobalSpinnerStateController() = default;

    /** The remembered host still exists and holds a spinner. */
    virtual bool isSpinnerShown() const = 0;
    /** Hides any spinner, then shows a new one in the host. */
    virtual void showSpinner (const GlobalSpinnerOptions& options, const std::shared_ptr<IGlobalSpinnerHost>& host) = 0;
    virtual void hideSpinner() = 0;
    /** Hides the spinner only when the shown one carries this id. */
    virtual void hideSpinnerWithId (const juce::String& spinnerId) = 0;
};
} // namespace velmo::malvor::common

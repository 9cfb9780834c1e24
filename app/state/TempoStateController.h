#pragma once

#include "app/state/ITempoStateController.h"
#include "app/state/MalvorStateController.h"
#include "velmo_core/utils/TapTempoEstimator.h"

#include <memory>

namespace velmo::malvor::common
{
class UsbController;

/** Turns taps into the tempo model's "tapTempo", in beats per minute. */
class TempoStateController : public MalvorStateController, public ITempoStateController
{
public:
    explicit TempoStateController (UsbController& usbController);
    ~TempoStateController() override;

    mvc::ModelNode* getTempoModel() const override;
    juce::Range<float> getTapTempoRange() const override;
    int getTapTempo() const override;
    void registerTap() override;

    /** A tap at the given wall-clock time in milliseconds; registerTap uses the current time. */
    void registerTapAt (juce::int64 timeMs);

private:
    UsbController& usbController;
    std::unique_ptr<TapTempoEstimator> estimator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoStateController)
};
} // namespace velmo::malvor::common

/*
 * Feeds taps to an estimator and writes the tempo it reports to the tempo model's "tapTempo", from
 * which the getter reads it back.
 */
#include "app/state/TempoStateController.h"

#include "app/state/StateServices.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::malvor::common
{
TempoStateController::TempoStateController (UsbController& usb)
    : usbController (usb), estimator (std::make_unique<TapTempoEstimator>())
{
    // Capturing this is sound because the controller owns the estimator. The model is looked up
    // for each report, and the tempo is dropped if there is none.
    estimator->onTempo = [this] (double bpm)
    {
        if (auto* tempo = getTempoModel())
            tempo->set ("tapTempo", bpm);
    };
}

TempoStateController::~TempoStateController() = default;

mvc::ModelNode* TempoStateController::getTempoModel() const
{
    auto* models = services::models();
    return models != nullptr ? models->getTempoModel() : nullptr;
}

juce::Range<float> TempoStateController::getTapTempoRange() const
{
    auto* tempo = getTempoModel();
    const auto definition = tempo != nullptr ? tempo->getPropertyDefinition ("tapTempo") : nullptr;
    if (definition == nullptr)
        return {};
    const auto start = (float) (double) definition->getAttribute ("min");
    const auto end = (float) (double) definition->getAttribute ("max");
    // The end is never below the start: a minimum of 40 with a maximum of 0 gives 40 to 40.
    return { start, juce::jmax (start, end) };
}

int TempoStateController::getTapTempo() const
{
    auto* tempo = getTempoModel();
    // The cast cuts off the fraction, so 120.9 reads as 120.
    return tempo != nullptr ? (int) tempo->get<double> ("tapTempo") : 0;
}

void TempoStateController::registerTap() { estimator->tap(); }

void TempoStateController::registerTapAt (juce::int64 timeMs) { estimator->tap (timeMs); }
} // namespace velmo::malvor::common

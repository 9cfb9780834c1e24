#pragma once

#include "app/state/Task.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class MainStateController;

/** Asks the unit to change a capture's name, preferred instrument and capture type. The
    instrument and type are enumeration values of the capture ("Bass", "AmpCab"); they travel
    as the "metadataValue" of the capture's own entry (instrument and device of the file
    data). A value the capture's enumeration does not list is left out of the request. Without
    a controller (no unit) nothing is sent. */
class EditCaptureTask : public Task
{
public:
    EditCaptureTask (MainStateController* controller, std::shared_ptr<mvc::ModelNode> captureItem, std::optional<juce::String> newName,
                     std::optional<juce::String> newInstrument, std::optional<juce::String> newCaptureType)
        : main (controller),
          capture (std::move (captureItem)),
          name (std::move (newName)),
          instrument (std::move (newInstrument)),
          captureType (std::move (newCaptureType))
    {
    }

    void execute() override;

private:
    MainStateController* main;
    std::shared_ptr<mvc::ModelNode> capture;
    std::optional<juce::String> name;
    std::optional<juce::String> instrument;
    std::optional<juce::String> captureType;
};
} // namespace velmo::malvor::common

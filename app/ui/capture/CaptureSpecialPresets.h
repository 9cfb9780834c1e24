#pragma once
// The stored presets of a capture step's cabinet or IR loader, by the capture version the
// capture model's "selectedCaptureVersion" names: 1 the second version's, else the first's.

#include <juce_core/juce_core.h>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
/** The "specialPresets" property that holds the capture's active stored preset:
    "activeVelmoCapture2Preset" for the second version, else "activeVelmoCapturePreset". */
juce::String getCapturePresetProperty();

/** The "name" of the capture's active stored preset; empty when none is set. */
juce::String getActiveCapturePresetName();

/** Points the stored-preset browser ("specialPresets/specialPresetsBrowser") at the model's
    factory and user presets as capture presets of the selected version. Nothing without the
    browser model. */
void fillCaptureSpecialPresetsBrowser (const modelRepo::Model& model);
} // namespace velmo::malvor::common

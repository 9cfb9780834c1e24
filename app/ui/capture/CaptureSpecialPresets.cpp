/*
 * Ties the capture screen to the stored-preset models: a single version test picks both the
 * property that holds the active preset and the preset type given to the browser, so the name
 * lookup and the browser follow the same selection.
 */
#include "app/ui/capture/CaptureSpecialPresets.h"

#include "app/core/ApplicationEnums.h"
#include "app/modelRepo/Model.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
// A missing capture model, or a value that does not equal 1, such as -1 while the version picker
// shows, counts as the first version.
bool isSecondVersion()
{
    auto capture = getCurrentMainModelNode ("velmoCapture");
    return capture != nullptr && capture->get ("selectedCaptureVersion") == juce::var (1);
}
} // namespace

juce::String getCapturePresetProperty()
{
    return isSecondVersion() ? "activeVelmoCapture2Preset" : "activeVelmoCapturePreset";
}

juce::String getActiveCapturePresetName()
{
    auto presets = getCurrentMainModelNode ("specialPresets");
    if (presets == nullptr)
        return {};
    auto active = velmo::mvc::PropertyTypeModel::getNode (presets->get (getCapturePresetProperty()));
    return active != nullptr ? active->get ("name").toString() : juce::String();
}

void fillCaptureSpecialPresetsBrowser (const modelRepo::Model& model)
{
    auto presets = getCurrentMainModelNode ("specialPresets");
    auto browser = presets != nullptr ? presets->getSubModel ("specialPresetsBrowser") : nullptr;
    if (browser == nullptr)
        return;
    const auto second = isSecondVersion();
    browser->set ("factoryPresetsSourceModel", velmo::mvc::PropertyTypeModel::makeValue (model.getSubModel ("factoryPresets")));
    browser->set ("userPresetsSourceModel", velmo::mvc::PropertyTypeModel::makeValue (model.getSubModel ("userPresets")));
    browser->set ("specialPresetType",
                  (second ? velmo::mvc::SpecialPresetType::VelmoCapture2Preset : velmo::mvc::SpecialPresetType::VelmoCapturePreset).value);
    // Follows the same version test as the type above. Changing one alone would pair one version's
    // type with the other's active preset.
    browser->set ("activeSpecialPresetProperty", getCapturePresetProperty());
}
} // namespace velmo::malvor::common

/*
 * Follows one reported value and turns it into a bar level and a decibel text. Connecting observes
 * the value and the scene's bypass; either change leads to updateMeter, which looks the value up
 * again, scales it to the meter's range and passes it to showLevel. The range must be on the meter
 * before the first update, which is why it is set when the view loads.
 */
#include "app/ui/panels/parameters/MeterViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "velmo_layout/Meters.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
MeterViewController::MeterViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile, std::pair<float, float> range)
    : BasePanelViewController (manager, parent, identifier, viewFile), parameterIndex (index), meterRange (range)
{
    setPanelSource (type, true);
}

MeterViewController::~MeterViewController() = default;

// An auditioned model takes precedence and supplies its parameter's own value. Otherwise the value
// comes from the panel's model at the grid's selected scene. The result is null when a link is
// missing or the scene is out of range: scene 4 of 4 values gives null, as indices run from 0 to
// 3.
std::shared_ptr<program::ParameterValue> MeterViewController::findMeteredValue() const
{
    if (auditionedModel != nullptr)
    {
        auto parameter = auditionedModel->getParameter ((int) parameterIndex);
        return parameter != nullptr ? parameter->getParameterValue() : nullptr;
    }
    auto* grid = gridState();
    auto parameter = model != nullptr && grid != nullptr ? model->getParameter ((int) parameterIndex) : nullptr;
    const int scene = grid != nullptr ? grid->getSelectedScene() : 0;
    return parameter != nullptr && scene >= 0 && scene < parameter->getNumValues() ? parameter->getValue (scene) : nullptr;
}

void MeterViewController::connectToModel()
{
    using Observation = velmo::mvc::ModelObserverSpec;
    // The observer sits on the node found now, so watching another scene's value takes a new
    // connect.
    if (auto value = findMeteredValue())
        observeModelNode (value.get(), Observation ("value", Observation::didChangeLate, [this] { updateMeter(); }), 0);
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateMeter(); }), 0);
}

void MeterViewController::viewDidLoad()
{
    if (auto meter = findComponent<velmo::layout::BarMeter> (meterId))
    {
        meter->minimum = meterRange.first;
        meter->maximum = meterRange.second;
        meter->repaint();
    }
}

void MeterViewController::viewDidAppear() { updateMeter(); }

void MeterViewController::showLevel (float level)
{
    auto meter = findComponent<velmo::layout::BarMeter> (meterId);
    if (meter == nullptr)
        return;
    // An unchanged level skips the write and the count, but the label below is still refreshed
    // from what the meter holds.
    if (meter->getValue() != level)
    {
        meter->setValue (level);
        ++meterWrites;
    }
    setDecibelLabel (valueLabelId, meter->getValue());
}

void MeterViewController::updateMeter()
{
    auto meter = findComponent<velmo::layout::BarMeter> (meterId);
    if (meter == nullptr)
        return;
    // Bypass is tested before the value is looked up, so a bypassed block shows the maximum even
    // with no level reported. A missing property counts as not bypassed.
    if (sceneBypass != nullptr && sceneBypass->hasProperty ("bypass") && sceneBypass->get<bool> ("bypass"))
    {
        showLevel (meter->maximum);
        return;
    }
    // A level the unit has not reported (or cannot be placed in the range) reads as the
    // bottom of the range.
    const auto value = findMeteredValue();
    const auto position = value != nullptr && value->getRepositoryParameter() != nullptr ? value->getNormalisedValue() : juce::var();
    // The finite test has to precede the clamp, because jlimit passes NaN through and would turn
    // infinity into a full bar.
    const double proportion = position.isVoid() || ! std::isfinite ((double) position) ? 0.0 : juce::jlimit (0.0, 1.0, (double) position);
    // With a range of -20 to 0, a proportion of 0.25 gives -15.
    showLevel (meter->minimum + (meter->maximum - meter->minimum) * (float) proportion);
}
} // namespace velmo::malvor::common

/*
 * Shows the controls of a single tap and keeps them matched to the block's values. The tap index
 * comes from the container and fixes the base of every per-tap parameter, while scale and tempo
 * sync are shared by the taps. Appearing adds all the sliders, including both pitch and both time
 * variants, and the update methods then show one of each pair. The observers set up in
 * connectToModel call those same update methods on later changes.
 */
#include "app/ui/panels/PitchDelayTapPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/EffectPanelControls.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    using SliderRow = EffectPanelControls::SliderRow;
    // The first number is an offset from the tap's switch, not a parameter index: for tap index 1
    // the sync note is 12 + 4 = 16. Offset 0 is the switch itself, which viewDidAppear adds
    // separately.
    constexpr SliderRow sliderRows[] { { 1, "semitonesSliderContainer", "SEMITONES", true }, { 2, "intervalSliderContainer", "INTERVAL", true },
                                       { 4, "syncNoteSliderContainer", "SYNC NOTE", false }, { 3, "delayTimeSliderContainer", "DELAY TIME", false },
                                       { 5, "levelSliderContainer", "LEVEL", false },        { 6, "panSliderContainer", "PAN", true } };
} // namespace

PitchDelayTapPanelViewController::PitchDelayTapPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
}

PitchDelayTapPanelViewController::PitchDelayTapPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

PitchDelayTapPanelViewController::~PitchDelayTapPanelViewController() = default;

// A negative trailing number is raised to 0, so the conversion to unsigned in firstParameter
// cannot wrap.
int PitchDelayTapPanelViewController::getTapIndex() const { return std::max (0, container.getTrailingIntValue()); }

// An index past the end or an empty slot gives a void value, which the update methods treat as off
// or 0.
juce::var PitchDelayTapPanelViewController::valueOf (unsigned long index) const
{
    return index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getValue() : juce::var();
}

void PitchDelayTapPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();
    registerSubPanelParameterActions (false);
}

void PitchDelayTapPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    // Binding comes before observing, because observe skips any index that has no value at that
    // moment.
    bindToSelectedBlockParameters();
    const int tap = getTapIndex();
    const auto observe = [this] (unsigned long index, std::function<void()> changed)
    {
        if (index < parameterValues.size() && parameterValues[index] != nullptr)
            observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, std::move (changed)), 0);
    };
    // The tap index is captured at connection time and not read from the container again when the
    // switch changes.
    observe (firstParameter(), [this, tap] { updateDisabledMask (tap); });
    observe (scaleParameter, [this] { updatePitchControls(); });
    observe (tempoSyncParameter, [this] { updateTimeControls(); });
}

void PitchDelayTapPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    const int tap = getTapIndex();
    updateDisabledMask (tap);
    for (const auto& row : sliderRows)
        EffectPanelControls::addSlider (*this, firstParameter() + row.offset, row.container, row.label, row.centredFill);
    // The index counts from 0 and the label from 1.
    EffectPanelControls::addSwitch (*this, firstParameter(), "activeSwitchContainer", "TAP " + juce::String (tap + 1));
    // Run once after the sliders are added, so that the first display already follows the current
    // scale and sync.
    updatePitchControls();
    updateTimeControls();
}

void PitchDelayTapPanelViewController::updateDisabledMask (int tap)
{
    // A void switch value counts as off and leaves the mask showing. For tap index 2 the switch is
    // 5 + 14 = 19.
    const auto active = valueOf (firstTapParameter + parametersPerTap * (unsigned long) tap);
    if (auto* mask = headerComponent ("disabledMask"))
        mask->setVisible (active.isVoid() || ! (bool) active);
}

// Semitones are shown for scale 0 or no value, the interval for any other scale, never both.
void PitchDelayTapPanelViewController::updatePitchControls()
{
    const auto scale = valueOf (scaleParameter);
    const bool semitones = scale.isVoid() || (int) scale == 0;
    if (auto* part = headerComponent ("semitonesSliderContainer"))
        part->setVisible (semitones);
    if (auto* part = headerComponent ("intervalSliderContainer"))
        part->setVisible (! semitones);
}

// Without a sync value the delay time slider is the one shown.
void PitchDelayTapPanelViewController::updateTimeControls()
{
    const auto sync = valueOf (tempoSyncParameter);
    const bool synced = ! sync.isVoid() && (bool) sync;
    if (auto* part = headerComponent ("syncNoteSliderContainer"))
        part->setVisible (synced);
    if (auto* part = headerComponent ("delayTimeSliderContainer"))
        part->setVisible (! synced);
}
} // namespace velmo::malvor::common

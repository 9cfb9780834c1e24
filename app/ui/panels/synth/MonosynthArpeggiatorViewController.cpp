/*
 * Keeps the arpeggiator column in step with the model by parameter index. connectToModel observes
 * the watched indices: a value change runs updateParameterView, which redraws the control of that
 * index, and a scene-mode change runs sceneModeChanged. viewDidAppear adds the slider and switch
 * children that are not there yet, fills the combo boxes and then draws each watched index once.
 * The on/off parameter decides the masks, and the sync parameter decides which of the two rate
 * sliders is visible.
 */
#include "app/ui/panels/synth/MonosynthArpeggiatorViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/OctaveSlider.h"
#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"
#include "app/ui/panels/parameters/MonosynthSyncSwitchViewController.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr unsigned long tuning = 3, root = 5, scale = 6, arpOn = 38, pattern = 39, octave = 40, rateSync = 49, syncedRate = 50;
    // The slider parameters 3, 48 and 50 are not in this list: updateParameterView has no case for
    // them, and each has a child controller made with its index.
    const unsigned long watched[] { 5, 6, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49 };
} // namespace

MonosynthArpeggiatorViewController::MonosynthArpeggiatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

MonosynthArpeggiatorViewController::MonosynthArpeggiatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

MonosynthArpeggiatorViewController::~MonosynthArpeggiatorViewController() = default;

void MonosynthArpeggiatorViewController::setupController()
{
    sceneModeIcons.max_load_factor (1.0f);
    sceneModeIcons = { { 5, "rootModeSceneIcon" }, { 6, "scaleButtonsSceneIcon" }, { 39, "arpPatternSceneIcon" }, { 40, "octaveSceneIcon" } };
    // The seven notes, 41 to 47, point to one icon, which fits the scene mode they share.
    for (auto note = firstNote; note <= lastNote; ++note)
        sceneModeIcons[(int) note] = "notesSceneIcon";
}

std::unordered_map<int, juce::String> MonosynthArpeggiatorViewController::getSceneModeIcons() { return sceneModeIcons; }

void MonosynthArpeggiatorViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    parameterRefreshCallback = [this] (unsigned long index, bool) { updateParameterView (index); };
    for (auto index : watched)
    {
        observeParameterValue (index);
        observeSceneMode (index, [this, index] { sceneModeChanged (index); });
    }
}

void MonosynthArpeggiatorViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        const auto index = parameterTagOf (arguments);
        if (arguments.source != nullptr && index < parameterValues.size())
            handleParameterSceneModeMenu (*arguments.source, index);
    });
    registerAction ("setDefaultOctaveValue", [this] (const ActionArguments&)
    {
        if (octave < parameterValues.size())
            setParameterValue (octave, getParameterDefaultValue (octave));
    });
}

void MonosynthArpeggiatorViewController::sceneModeChanged (unsigned long index)
{
    // The seven notes always share one scene mode: a change of one is written to all.
    if (index >= firstNote && index <= lastNote && ! syncingNoteSceneModes)
    {
        auto parameter = programParameterAt (index);
        const bool on = parameter != nullptr && parameter->get<bool> ("sceneMode");
        // Say note 43 is switched on: its new state is read once and written to 41 to 47. Those
        // writes can bring the observers back into this method, and the flag makes such nested
        // calls skip the loop and just update the icon, so the syncing does not start itself
        // again.
        syncingNoteSceneModes = true;
        for (auto note = firstNote; note <= lastNote; ++note)
            if (programParameterAt (note) != nullptr)
                setParameterSceneMode (note, on);
        syncingNoteSceneModes = false;
    }
    updateSceneModeIcon ((int) index);
}

void MonosynthArpeggiatorViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    selectButton ("rootButton", true);
    for (const auto& entry : sliderEntries)
    {
        // findChild looks for this same name when the view appears again, so an existing slider is
        // not added a second time. A block without the parameter gets no slider.
        const juce::Identifier id (entry.container + "ViewController");
        if (entry.index >= parameterValues.size() || findChild (id) != nullptr)
            continue;
        // Of the three entries, only the synced rate (50) takes the styles with reversed values;
        // 48 and 3 get the normal set.
        const bool reversed = entry.index == syncedRate;
        const std::array<juce::String, 3> styles = reversed
            ? std::array<juce::String, 3> { "monosynthHorizontalSliderReversedValues", "twoToneHorizontalSliderWhiteReversedValues",
                                            "twoToneHorizontalSliderExpReversedValues" }
            : std::array<juce::String, 3> { "monosynthHorizontalSlider", "twoToneHorizontalSliderWhite", "twoToneHorizontalSliderExp" };
        auto slider = std::make_shared<TwoToneSliderViewController> (modelType, entry.index, getManager(), this, id,
                                                                     TwoToneSliderViewController::defaultViewFile, styles, false, false);
        slider->setContainer (entry.container);
        slider->setShowsName (false);
        addAndShowChild (slider, {});
        slider->layoutView();
    }
    if (arpOn < parameterValues.size() && findChild ("monosynthSwitchContainerViewViewController") == nullptr)
    {
        auto toggle = std::make_shared<MonosynthSwitchViewController> (modelType, arpOn, getManager(), this,
                                                                       juce::Identifier ("monosynthSwitchContainerViewViewController"),
                                                                       "monosynthOnOffButtonView.xml", "ARPEGGIATOR");
        toggle->setContainer ("monosynthSwitchContainerView");
        addAndShowChild (toggle, {});
    }
    if (rateSync < parameterValues.size() && findChild ("monosynthSyncContainerViewViewController") == nullptr)
    {
        auto sync = std::make_shared<MonosynthSyncSwitchViewController> (modelType, rateSync, getManager(), this,
                                                                         juce::Identifier ("monosynthSyncContainerViewViewController"),
                                                                         "monosynthSyncButtonView.xml", juce::String());
        sync->setContainer ("monosynthSyncContainerView");
        addAndShowChild (sync, {});
    }
    // The boxes get their entries before the loop below, which syncs each box with its parameter's
    // value.
    fillComboBoxWithStepNames ("arpPatternCombobox", pattern);
    fillComboBoxWithStepNames ("rootComboBox", root);
    fillComboBoxWithStepNames ("scaleComboBox", scale);
    for (auto index : watched)
    {
        updateParameterView (index);
        updateSceneModeIcon ((int) index);
    }
    // updateParameterView returns early for an index the block lacks, so these two calls set the
    // rate sliders and masks even without parameters 49 and 38. valueOf then gives a void value,
    // which counts as false: the free rate slider shows and the masks are on.
    updateRateSliders();
    updateDisabledMasks();
}

void MonosynthArpeggiatorViewController::updateParameterView (unsigned long index)
{
    // The cases below index parameterValues directly, so this check has to stay ahead of them.
    if (index >= parameterValues.size())
        return;
    if (index >= firstNote && index <= lastNote)
    {
        // Subtracting 39 turns the parameter index into the number in the button's name: 41 gives
        // "arpButton2" and 47 gives "arpButton8".
        selectButton ("arpButton" + juce::String ((int) index - 39), (bool) valueOf (index));
        return;
    }
    switch (index)
    {
        case root: syncComboBoxWithParameter ("rootComboBox", root); break;
        case scale: syncComboBoxWithParameter ("scaleComboBox", scale); break;
        case arpOn: updateDisabledMasks(); break;
        case pattern:
        {
            syncComboBoxWithParameter ("arpPatternCombobox", pattern);
            auto* parameter = parameterValues[pattern]->getRepositoryParameter();
            // The step picks the picture by its position in patternImages, so step 2 shows
            // "arpPatternUpAndDown", and the order of that list must follow the parameter's steps.
            // Without a repository parameter the step is -1, which hides all the pictures.
            const int step = parameter != nullptr ? parameter->getStepForNormalisedValue (getParameterNormalisedValue (pattern)) : -1;
            for (int k = 0; k < patternImages.size(); ++k)
                showComponent (patternImages[k], k == step);
            break;
        }
        case octave:
        {
            auto* parameter = parameterValues[octave]->getRepositoryParameter();
            if (parameter == nullptr)
                break;
            // The slider is moved without a notification, so showing the model's value is not
            // mistaken for an edit by the user.
            if (auto slider = findComponent<layout::OctaveSlider> ("octaveVisualization"))
                slider->setValue (parameter->getStepForNormalisedValue (getParameterNormalisedValue (octave)), juce::dontSendNotification);
            setLabelText ("octaveValue", parameter->getText (valueOf (octave), true).first, false);
            break;
        }
        case rateSync: updateRateSliders(); break;
        default: break;
    }
}

void MonosynthArpeggiatorViewController::updateRateSliders()
{
    const bool synced = (bool) valueOf (rateSync);
    // These are the containers of the sliders for parameters 50 and 48. They get opposite
    // visibility, so one rate slider shows at a time.
    showComponent ("rateSyncSliderContainer", synced);
    showComponent ("rateSliderContainer", ! synced);
}

void MonosynthArpeggiatorViewController::updateDisabledMasks()
{
    // The base also calls this when the scene bypass changes, but the result rests on the on/off
    // parameter alone.
    const bool off = ! (bool) valueOf (arpOn);
    showComponent ("sectionDisabledMask", off);
    showComponent ("rateSliderDisabledMask", off);
}
} // namespace velmo::malvor::common

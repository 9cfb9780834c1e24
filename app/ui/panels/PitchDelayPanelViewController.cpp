/*
 * Drives a pad of three tap thumbs and the setting columns beside it, working out which block
 * parameters a thumb edits from the current scale and tempo sync values. That choice is recomputed
 * on each call rather than stored, so a change of either value needs setupTapSliders again to give
 * the thumbs new ranges. Appearing builds the controls and places the thumbs; the callback set in
 * connectToModel then moves, dims or re-ranges them by parameter index. Layout runs the base class
 * first, then the gig view's changes, then the columns.
 */
#include "app/ui/panels/PitchDelayPanelViewController.h"

#include "app/ui/panels/EffectPanelControls.h"

namespace velmo::malvor::common
{
namespace
{
    using ControlRow = EffectPanelControls::Row;
    // Each row gives the parameter index, the id of the container that takes the control, and its
    // label.
    constexpr ControlRow keyScaleRows[] { { 2, "keyContainer", "KEY" }, { 3, "scaleContainer", "SCALE" } };
    constexpr ControlRow sliderRows[] { { 0, "mixContainer", "MIX" },
                                        { 26, "feedbackContainer", "FEEDBACK" },
                                        { 28, "feedbackSyncNoteContainer", "FB SYNC NOTE" },
                                        { 27, "feedbackDelayTimeContainer", "FB DELAY TIME" },
                                        { 29, "hiPassContainer", "HI PASS" },
                                        { 30, "lowPassContainer", "LOW PASS" },
                                        { 4, "glissandoContainer", "GLISSANDO" } };
    constexpr ControlRow switchRows[] { { 1, "syncContainer", "TEMPO SYNC" }, { 31, "trailsContainer", "TRAILS" } };

    // A void value reads as false here and as 0 in intOf, so without values the panel behaves as
    // unsynced and in semitones.
    bool boolOf (const juce::var& value) { return ! value.isVoid() && (bool) value; }
    int intOf (const juce::var& value) { return value.isVoid() ? 0 : (int) value; }
} // namespace

PitchDelayPanelViewController::PitchDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : TapPadPanelViewController (manager, parent, identifier, viewFile)
{
}

PitchDelayPanelViewController::PitchDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : TapPadPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

PitchDelayPanelViewController::~PitchDelayPanelViewController() = default;

// Tap 1 has its switch at 5 + 7 = 12, so its pitch is parameter 13 with scale 0 and 14 with any
// other scale.
unsigned long PitchDelayPanelViewController::pitchOf (int tap) const
{
    return activeOf (tap) + (intOf (valueOf (scaleParameter)) == 0 ? 1 : 2);
}

// For tap 1 this is parameter 15 with sync off and 16 with it on.
unsigned long PitchDelayPanelViewController::timeOf (int tap) const
{
    return activeOf (tap) + (boolOf (valueOf (tempoSyncParameter)) ? 4 : 3);
}

TapPadPanelViewController::PadThumb PitchDelayPanelViewController::thumbOfTap (int tap) const
{
    return { "tapSlider" + juce::String (tap), timeOf (tap), pitchOf (tap), activeOf (tap) };
}

std::optional<TapPadPanelViewController::PadThumb> PitchDelayPanelViewController::thumbOf (juce::Component& sender) const
{
    const auto tag = getNodeTag (sender);
    // The tag is range-checked before it is narrowed to int, so a sender outside the pad yields no
    // thumb.
    if (tag < 0 || tag >= numTaps)
        return std::nullopt;
    return thumbOfTap ((int) tag);
}

bool PitchDelayPanelViewController::focusesOnSelect (const PadThumb& thumb) const { return boolOf (valueOf (thumb.activeParameter)); }

//==============================================================================
void PitchDelayPanelViewController::connectToModel()
{
    TapPadPanelViewController::connectToModel();
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        if (index == tempoSyncParameter)
        {
            // Sync swaps the time parameter behind each thumb as well as the visible feedback
            // control, so both are redone. A scale change affects only the thumbs' pitch side.
            updateFeedbackTimeControls();
            setupTapSliders();
        }
        else if (index == scaleParameter)
            setupTapSliders();
        else if (index >= firstTapParameter && index < firstTapParameter + parametersPerTap * numTaps)
        {
            // Taps lie in blocks of seven from 5 to 25. Index 20 gives field 15 % 7 = 1 and tap 15
            // / 7 = 2, the third tap's semitones. Fields 1 to 4 are both pitches and both times,
            // and positioning reads whichever are in use; fields 5 and 6 leave the pad alone.
            const auto field = (index - firstTapParameter) % parametersPerTap;
            const int tap = (int) ((index - firstTapParameter) / parametersPerTap);
            if (field == 0)
                updateTapSliderActive (tap);
            else if (field <= 4)
                updateTapSliderPosition (tap);
        }
    };
}

void PitchDelayPanelViewController::viewDidAppear()
{
    TapPadPanelViewController::viewDidAppear();
    publishBigPanel (expandedHeight, "pitchDelayPanelView");
    setupTapSliders();
    createKeyScaleControls();
    createSliderControls();
    createSwitchControls();
    // setupTapSliders has already placed the thumbs; this pass adds the dimming, for which it
    // makes no call.
    for (int tap = 0; tap < numTaps; ++tap)
    {
        updateTapSliderPosition (tap);
        updateTapSliderActive (tap);
    }
    updateFeedbackTimeControls();
}

void PitchDelayPanelViewController::viewDidLayout()
{
    // The header first, as every model panel lays it out.
    TapPadPanelViewController::viewDidLayout();
    // The gig view's sizes are set before the relayout below because they change the same two
    // columns.
    if (isGigviewShown())
        layoutGigview();
    relayoutColumns ({ "outputSettingsView", "generalSettingsView" });
}

void PitchDelayPanelViewController::layoutGigview()
{
    for (const char* id : { "tapsContainer", "horizontalLine0", "verticalLine2", "verticalLine3" })
        if (auto* part = headerComponent (id))
            part->setVisible (false);
    // Only the vertical place changes; each tap keeps the x the layout gave it.
    for (const char* id : { "tapContainer0", "tapContainer1", "tapContainer2" })
        if (auto* tap = headerComponent (id))
            tap->setTopLeftPosition (tap->getX(), collapsedHeight);
    for (const char* id : { "outputSettingsView", "generalSettingsView" })
        if (auto* column = headerComponent (id))
            column->setSize (column->getWidth(), 369);
}

unsigned long PitchDelayPanelViewController::getNumberOfPages() { return 1; }

void PitchDelayPanelViewController::rebuildParameterViews() {}

//==============================================================================
void PitchDelayPanelViewController::setupTapSliders()
{
    // Every thumb takes its step count across from the first tap's time parameter.
    const auto firstTime = timeOf (0);
    // The thumb is a copy, so the shared time parameter counts only for this range setup. With
    // sync on, all three use parameter 9 here, while updateTapSliderPosition builds a fresh thumb
    // with the tap's own time, 9, 16 or 23.
    for (int tap = 0; tap < numTaps; ++tap)
    {
        auto thumb = thumbOfTap (tap);
        thumb.horizontalParameter = firstTime;
        setupThumbRanges (thumb, true);
        updateTapSliderPosition (tap);
    }
}

void PitchDelayPanelViewController::updateTapSliderPosition (int tap) { positionThumb (thumbOfTap (tap)); }

void PitchDelayPanelViewController::updateTapSliderActive (int tap) { dimThumb (thumbOfTap (tap)); }

// Exactly one of the two feedback time containers is shown at a time. The column is laid out again
// only after both visibilities are set.
void PitchDelayPanelViewController::updateFeedbackTimeControls()
{
    const bool synced = boolOf (valueOf (tempoSyncParameter));
    if (auto* note = headerComponent ("feedbackSyncNoteContainer"))
        note->setVisible (synced);
    if (auto* time = headerComponent ("feedbackDelayTimeContainer"))
        time->setVisible (! synced);
    relayoutColumns ({ "outputSettingsView" });
}

void PitchDelayPanelViewController::createKeyScaleControls()
{
    for (const auto& row : keyScaleRows)
        EffectPanelControls::addComboBox (*this, row.index, row.container, row.label);
}

// Both feedback time sliders are built whatever the sync value, so updateFeedbackTimeControls only
// has to switch visibility later.
void PitchDelayPanelViewController::createSliderControls()
{
    for (const auto& row : sliderRows)
        EffectPanelControls::addSlider (*this, row.index, row.container, row.label, false);
}

void PitchDelayPanelViewController::createSwitchControls()
{
    for (const auto& row : switchRows)
        EffectPanelControls::addTextButtonSwitch (*this, row.index, row.container, row.label);
}
} // namespace velmo::malvor::common

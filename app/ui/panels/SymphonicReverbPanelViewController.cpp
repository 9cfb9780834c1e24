/*
 * Maps the block's parameters onto the reverb's big panel and keeps the thumb pad and the pitch
 * mask in step with their values. The thumb table, filled at construction, serves both directions:
 * the base's pad actions find a sender's parameters in it through thumbOf(), and a changed
 * parameter sends updateTapSliders() over it again. Ranges and controls are set up when the view
 * appears, before the first full refresh. In the gig view some parts are hidden, moved or resized
 * by hand after the base layout.
 */
#include "app/ui/panels/SymphonicReverbPanelViewController.h"

#include "app/ui/panels/EffectPanelControls.h"

namespace velmo::malvor::common
{
namespace
{
    using ControlRow = EffectPanelControls::Row;
    // Each row is a parameter number, its container and its label. Parameter 6 is also what the
    // layer panels read as scaleParameter to choose between semitones and interval.
    constexpr ControlRow keyScaleRows[] { { 5, "keyContainer", "KEY" }, { 6, "scaleContainer", "SCALE" } };
    // The numbers jump from 4 to 7 because 5 and 6 are combo boxes; 8, the quantize switch, is a
    // text button and has its own row.
    constexpr ControlRow sliderRows[] { { 0, "mixContainer", "MIX" },           { 1, "decayContainer", "DECAY" },
                                        { 2, "preDelayContainer", "PRE DELAY" }, { 3, "mrLevelContainer", "MR LEVEL" },
                                        { 4, "mrPanContainer", "MR PAN" },       { 7, "tuningContainer", "TUNING" } };
    constexpr ControlRow quantizeRow { 8, "quantizeContainer", "QUANTIZE" };

    /** The parameters whose change moves the pad: MR level and pan, and each layer's switch, level and pan. */
    bool movesPad (unsigned long index) { return index == 3 || index == 4 || (index >= 9 && index <= 16); }

    // A void value, which valueOf() gives for a parameter the block lacks, counts as off.
    bool boolOf (const juce::var& value) { return ! value.isVoid() && (bool) value; }
} // namespace

SymphonicReverbPanelViewController::SymphonicReverbPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : TapPadPanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

SymphonicReverbPanelViewController::SymphonicReverbPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : TapPadPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

SymphonicReverbPanelViewController::~SymphonicReverbPanelViewController() = default;

void SymphonicReverbPanelViewController::setupController()
{
    // The order is slider name, across (pan), up (level), switch. Layer A starts at 9, so it has 9
    // + 2 = 11, 9 + 1 = 10 and 9; layer B has the same offsets from 14. MR has no switch: its
    // thumb is never dimmed and setTapSliderActive leaves it alone.
    tapSliders = { { "layerSlider0", 11, 10, 9 }, { "layerSlider1", 16, 15, 14 }, { "mrSlider", 4, 3, noParameter } };
}

std::optional<TapPadPanelViewController::PadThumb> SymphonicReverbPanelViewController::thumbOf (juce::Component& sender) const
{
    // Thumbs are told apart by component name, so the names in the table must match those in the
    // view file. No match makes the base log the action and change nothing.
    for (const auto& entry : tapSliders)
        if (entry.sliderName == sender.getName())
            return entry;
    return std::nullopt;
}

//==============================================================================
void SymphonicReverbPanelViewController::connectToModel()
{
    TapPadPanelViewController::connectToModel();
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        // The two tests overlap on purpose for a layer switch: 14 dims or lights layer B's thumb
        // and may also change the pitch mask, while 15, its level, only moves the thumb.
        if (movesPad (index))
            updateTapSliders();
        if (index == layerAActiveParameter || index == layerBActiveParameter)
            updatePitchDisabledMask();
    };
}

void SymphonicReverbPanelViewController::viewDidLoad()
{
    TapPadPanelViewController::viewDidLoad();
    // The order matters: rebuildParameterViews() shows page1Container for section 0 and
    // globalSettingsView for section 1.
    sections = { { "Params", 69 }, { "Settings", 72 } };
}

void SymphonicReverbPanelViewController::viewDidAppear()
{
    TapPadPanelViewController::viewDidAppear();
    publishBigPanel (expandedHeight, "symphonicReverbPanelView");
    setupTapSliders();
    createKeyScaleControls();
    createSliderControls();
    createQuantizeControl();
    updateTapSliders();
    // The callback reports changes only, so the mask gets its first state here.
    updatePitchDisabledMask();
}

void SymphonicReverbPanelViewController::viewDidLayout()
{
    TapPadPanelViewController::viewDidLayout();
    if (isGigviewShown())
        layoutGigview();
    // Runs after layoutGigview(), which changes the height of these two columns, so that their
    // contents are arranged for the final size.
    relayoutColumns ({ "pitchSettingsView", "reverbSettingsView" });
}

void SymphonicReverbPanelViewController::layoutGigview()
{
    for (const char* id : { "layersContainer", "horizontalLine0" })
        if (auto* part = headerComponent (id))
            part->setVisible (false);
    // Moves both layer panels up to y = 32, level with the bottom of the collapsed height, and
    // keeps their x.
    for (const char* id : { "layerContainer0", "layerContainer1" })
        if (auto* layer = headerComponent (id))
            layer->setTopLeftPosition (layer->getX(), collapsedHeight);
    for (const auto& [id, height] : { std::pair { "pitchSettingsView", 308 }, { "reverbSettingsView", 369 } })
        if (auto* column = headerComponent (id))
            column->setSize (column->getWidth(), height);
}

unsigned long SymphonicReverbPanelViewController::getNumberOfPages() { return 2; }

void SymphonicReverbPanelViewController::rebuildParameterViews()
{
    updateSectionButtons();
    auto* grid = gridState();
    // Outside the gig view the selected section's page always shows; inside it only while the
    // parameter editor is on. Without a grid state isGigviewShown() is false, so the page shows as
    // well, and the null check only guards the call behind it.
    const bool shown = ! isGigviewShown() || (grid != nullptr && grid->getParameterEditorVisibleSetting());
    if (auto* page = headerComponent ("page1Container"))
        page->setVisible (selectedSection == 0 && shown);
    if (auto* settings = headerComponent ("globalSettingsView"))
        settings->setVisible (selectedSection == 1 && shown);
}

void SymphonicReverbPanelViewController::onParameterEditorVisibilityChanged() { rebuildParameterViews(); }

//==============================================================================
void SymphonicReverbPanelViewController::setupTapSliders()
{
    // The ranges come from the repository parameters and are set before the thumbs are placed, so
    // that each position is read against its own range. The false leaves the horizontal step count
    // untouched.
    for (const auto& entry : tapSliders)
        setupThumbRanges (entry, false);
    updateTapSliders();
}

void SymphonicReverbPanelViewController::updateTapSliders()
{
    for (const auto& entry : tapSliders)
    {
        positionThumb (entry);
        dimThumb (entry);
    }
}

void SymphonicReverbPanelViewController::updatePitchDisabledMask()
{
    // One active layer is enough to lift the mask: with 9 on and 14 off the pitch column stays
    // usable. It is masked when both are off or missing.
    if (auto* mask = headerComponent ("pitchDisabledMask"))
        mask->setVisible (! boolOf (valueOf (layerAActiveParameter)) && ! boolOf (valueOf (layerBActiveParameter)));
}

void SymphonicReverbPanelViewController::createKeyScaleControls()
{
    for (const auto& row : keyScaleRows)
        EffectPanelControls::addComboBox (*this, row.index, row.container, row.label);
}

void SymphonicReverbPanelViewController::createSliderControls()
{
    for (const auto& row : sliderRows)
        EffectPanelControls::addSlider (*this, row.index, row.container, row.label, false);
}

void SymphonicReverbPanelViewController::createQuantizeControl()
{
    EffectPanelControls::addTextButtonSwitch (*this, quantizeRow.index, quantizeRow.container, quantizeRow.label);
}
} // namespace velmo::malvor::common

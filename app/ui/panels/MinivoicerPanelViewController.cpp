/*
 * Fills the panel with one of two fixed sets of parameter views and adapts it to two mode
 * parameters. A rebuild removes the old views, picks the section, creates a view for each position
 * whose parameter exists, then sets voice labels and masks. Later value changes arrive through a
 * callback and repeat only those last two steps, or rewrite a single note label. The selected
 * section is stored by the rebuild and read by the label update, so it must be set first.
 */
#include "app/ui/panels/MinivoicerPanelViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
namespace
{
    // These are parameter indices, except labelledPositions, which counts page positions and
    // equals the length of the longer section list.
    constexpr unsigned long modeParameter = 2;
    constexpr unsigned long voiceModeParameter = 15;
    constexpr unsigned long voice1Note = 23;
    constexpr unsigned long voice2Note = 24;
    constexpr unsigned long labelledPositions = 12;
} // namespace

MinivoicerPanelViewController::MinivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
    setupCallbacks();
}

MinivoicerPanelViewController::MinivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupCallbacks();
}

MinivoicerPanelViewController::~MinivoicerPanelViewController() = default;

// Both constructors call this, so a panel built with or without a definition reacts to value
// changes alike.
void MinivoicerPanelViewController::setupCallbacks()
{
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        if (index == modeParameter || index == voiceModeParameter)
        {
            updateVoiceLabels();
            updateParameterMasks();
        }
        else if (index == voice1Note)
            setNoteLabel (voice1Note, "v1Value");
        else if (index == voice2Note)
            setNoteLabel (voice2Note, "v2Value");
    };
}

const std::vector<unsigned long>& MinivoicerPanelViewController::getSectionLayout (unsigned long section)
{
    // The place in the list is the page position and the entry is the parameter index: position 1
    // of section 0 shows parameter 5.
    static const std::vector<unsigned long> first { 0, 5, 6, 7, 8, 4, 9, 10, 11, 12, 20, 21 };
    static const std::vector<unsigned long> second { 1, 2, 3, 13, 14, 15, 22, 16, 17 };
    return section == 0 ? first : second;
}

juce::String MinivoicerPanelViewController::getNoteName (int note)
{
    if (note < 0 || note > 127)
        return "-";
    // Octaves counted from note 0, so that middle C (60) is C5.
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Note 61 gives 61 % 12 = 1 and 61 / 12 = 5, so "C#5"; the range check above keeps the
    // remainder from being negative.
    return juce::String (names[note % 12]) + juce::String (note / 12);
}

unsigned long MinivoicerPanelViewController::getNumberOfPages() { return 2; }

std::optional<juce::var> MinivoicerPanelViewController::valueOf (unsigned long index) const
{
    // A block with fewer parameters than the panel addresses shows what it has.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return std::nullopt;
    return parameterValues[index]->get ("value");
}

bool MinivoicerPanelViewController::isVoiceMode() const
{
    const auto value = valueOf (voiceModeParameter);
    return value.has_value() && (bool) *value;
}

bool MinivoicerPanelViewController::isMode4() const
{
    // Rounds before comparing, so a stored 3.6 counts as 4; a missing parameter counts as not mode
    // 4.
    const auto value = valueOf (modeParameter);
    return value.has_value() && juce::roundToInt ((double) *value) == 4;
}

void MinivoicerPanelViewController::show (const juce::String& id, bool visible) const
{
    if (auto* component = headerComponent (id))
        component->setVisible (visible);
}

void MinivoicerPanelViewController::updateDisabledMask()
{
    // The base runs first so that it cannot overwrite the mode masks applied next.
    ModelPanelViewController::updateDisabledMask();
    updateParameterMasks();
    layoutBypassAndSectionControls (0);
}

void MinivoicerPanelViewController::rebuildParameterViews()
{
    removeParameterViewControllers();
    const auto perPage = getParametersPerPage();
    for (unsigned long n = 0; n < perPage; ++n)
        setParameterComponentVisible (n, false);
    // Covers all twelve positions even when a page holds fewer; the nine-entry section creates no
    // views for positions 9 to 11.
    for (unsigned long n = 0; n < labelledPositions; ++n)
        setParameterComponentVisible (n, false);
    updateSectionButtons();
    // Clamped while still signed, because a negative section cast to unsigned would become a huge
    // number.
    selectedSection = (unsigned long) std::clamp (getSelectedPanelSection(), 0, 1);

    const auto& layout = getSectionLayout (selectedSection);
    for (unsigned long p = 0; p < layout.size(); ++p)
    {
        const auto index = layout[p];
        // A skipped parameter leaves its position empty; the following ones do not move up.
        if (index >= parameterValues.size() || parameterValues[index] == nullptr)
            continue;
        if (auto* parameter = parameterValues[index]->getRepositoryParameter())
            createParameterViewController (p, *parameter);
    }
    // Both updates come after the views exist, since the masks are set by walking the child
    // controllers.
    updateVoiceLabels();
    updateParameterMasks();
}

void MinivoicerPanelViewController::updateParameterMasks()
{
    const bool active = sceneBypass != nullptr && ! isBypassed();
    const bool voiceMode = isVoiceMode();
    const bool mode4 = isMode4();
    for (const auto& child : getChildren())
    {
        auto control = std::dynamic_pointer_cast<ParameterViewController> (child);
        if (control == nullptr)
            continue;
        const auto index = control->getParameterIndex();
        // Stays empty for parameters without a mode rule, whose mask is left untouched, whereas
        // false actively removes the mask.
        std::optional<bool> masked;
        if (index == 2 || index == 4 || index == 5 || index == 9)
            masked = active && voiceMode;
        else if (index == 1)
            masked = active && (voiceMode || mode4);
        if (masked)
            control->setDisabledMaskVisible (*masked);
    }
}

void MinivoicerPanelViewController::updateVoiceLabels()
{
    // Leaves before the position switching below, which applies to section 0 only.
    if (selectedSection != 0)
    {
        show ("v1Note", false);
        show ("v2Note", false);
        return;
    }
    const bool voiceMode = isVoiceMode();
    const bool mode4 = isMode4();
    // Outside voice mode, mode 4 swaps one pair of components for the other; voice mode hides both
    // pairs and shows the notes instead.
    show ("parameter10", mode4 && ! voiceMode);
    show ("parameter11", mode4 && ! voiceMode);
    show ("parameter3", ! mode4 && ! voiceMode);
    show ("parameter8", ! mode4 && ! voiceMode);
    show ("v1Note", voiceMode);
    show ("v2Note", voiceMode);
    if (voiceMode)
    {
        setNoteLabel (voice1Note, "v1Value");
        setNoteLabel (voice2Note, "v2Value");
    }
}

void MinivoicerPanelViewController::setNoteLabel (unsigned long index, const juce::String& labelId)
{
    const auto value = valueOf (index);
    if (auto label = findComponent<velmo::layout::TextLabel> (labelId))
        label->setText (value.has_value() ? getNoteName ((int) *value) : juce::String ("-"), juce::dontSendNotification);
}
} // namespace velmo::malvor::common

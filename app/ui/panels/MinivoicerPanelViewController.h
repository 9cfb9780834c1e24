#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The minivoicer's panel: two fixed sections of parameter views, controls masked or swapped by
    the voice mode (parameter 15) and the mode of parameter 2, and the two voices' notes shown as
    note names. Everything else is the model panel's. Message thread. */
class MinivoicerPanelViewController : public ModelPanelViewController
{
public:
    MinivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    MinivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MinivoicerPanelViewController() override;

    unsigned long getNumberOfPages() override;
    void updateDisabledMask() override;
    void rebuildParameterViews() override;

    /** The parameters each page position of a section shows. */
    static const std::vector<unsigned long>& getSectionLayout (unsigned long section);
    /** A MIDI note's name with sharps and its octave, middle C (60) being C5; "-" outside 0 to 127. */
    static juce::String getNoteName (int note);

    void updateParameterMasks();
    void updateVoiceLabels();
    void setNoteLabel (unsigned long index, const juce::String& labelId);

private:
    void setupCallbacks();
    /** The parameter's value, or nothing when the block has no such parameter. */
    std::optional<juce::var> valueOf (unsigned long index) const;
    bool isVoiceMode() const;
    bool isMode4() const;
    void show (const juce::String& id, bool visible) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MinivoicerPanelViewController)
};
} // namespace velmo::malvor::common

#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The multivoicer block's panel: the model panel's header with the MIDI channel box beside
    the section buttons, and the band of four voice columns around the voice pad over the
    global settings; its children do the editing. In the gig view it shows one band at a time,
    as the slot's "selectedPanelSection" says. While shown it tells the grid its size. Message
    thread. */
class MultivoicerPanelViewController : public ModelPanelViewController
{
public:
    static constexpr const char* defaultChildType = "multivoicerPanelViewController";
    static constexpr unsigned long midiChannelParameter = 50;
    static constexpr int panelHeight = 513;
    /** The gig view adds the strip's margin. */
    static constexpr int gigviewPanelHeight = panelHeight + 8;
    static constexpr int collapsedHeight = 32;
    static constexpr int gigviewBandHeight = 304;
    static constexpr int gigviewGlobalSettingsY = 24;
    /** The MIDI channel box's x in layout modes 0, 1 and 2. */
    static constexpr int midiChannelBoxX[] { 656, 623, 590 };
    static constexpr int midiChannelBoxWidth = 95;

    MultivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile);
    MultivoicerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MultivoicerPanelViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override;
    int getSectionButtonsOffset() override;
    void applyLayoutMode (int mode) override;
    void rebuildParameterViews() override;

    void setupMidiChannelComboBox();
    void updateMidiSceneModeIcon();
    void placeMidiChannelComboBox (int mode);

private:
    bool isGigviewShown() const;
    std::shared_ptr<program::Parameter> midiChannelProgramParameter() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultivoicerPanelViewController)
};
} // namespace velmo::malvor::common

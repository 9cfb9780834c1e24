#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
class TwoToneSliderViewController;

/** What the drawbar organ's rotor, cabinet and global sections share: their two-tone
    sliders made into named containers when the view appears, the two-button selection row
    of one parameter (rotor speed, instrument) with its scene-mode mark, pedal check box and
    marker, and the "sectionDisabledMask" shown while every drawbar group is off. Parameter
    indices are those of the panel's list; one the block lacks is left alone. Message thread. */
class DrawbarOrganSectionViewController : public MonosynthBaseViewController
{
public:
    struct SliderRow
    {
        unsigned long index = 0;
        juce::String container;
        /** The name label's text; empty: the parameter's own name. */
        juce::String label;
    };

    /** The selection row: its parameter, the prefix of its component and action names
        ("speed" gives "speedSceneModeIcon" and "setSpeedParameterValue") and its buttons and
        their underlines, by value. */
    struct SelectionRow
    {
        unsigned long index = ~0ul;
        juce::String prefix;
        juce::StringArray buttons;
        juce::StringArray highlights;
    };

    DrawbarOrganSectionViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile, std::vector<SliderRow> sliders, SelectionRow selection);
    DrawbarOrganSectionViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition,
                                       std::vector<SliderRow> sliders, SelectionRow selection);
    ~DrawbarOrganSectionViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;
    /** The section's mask: shown while every drawbar group is off. */
    void updateDisabledMasks() override;

    /** The row's pedal toggle and check box show only while the grid assigns pedals. */
    void updateAssignmentMode();
    void updateSelectionButtons();
    void updateSelectionSceneModeIcon();
    void updateSelectionExpressionButton();
    void updateSelectionExpAssignmentMarker();

    /** The slider controller of the row of that parameter; none before the view appeared. */
    std::shared_ptr<TwoToneSliderViewController> sliderFor (unsigned long index) const;

    const std::array<juce::String, 3> sliderStyles { "monosynthHorizontalSlider", "twoToneHorizontalSliderWhite", "twoToneHorizontalSliderExp" };

protected:
    /** A value change of a parameter the section draws; the base redraws the selection row and the mask. */
    virtual void parameterChanged (unsigned long index);
    bool hasSelectionRow() const { return selection.index < parameterValues.size(); }

    std::vector<SliderRow> sliders;
    SelectionRow selection;

private:
    void updateSelectionRow();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganSectionViewController)
};
} // namespace velmo::malvor::common

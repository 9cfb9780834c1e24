#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

#include <array>

namespace velmo::layout
{
class StyledSlider;
}

namespace velmo::malvor::common
{
/** A parameter on a horizontal two-tone slider, for the dedicated panels: the slider, a value
    editor with the unit label just after the value text, the scene-mode mark, and the pedal
    shown either by a marker with its connecting line beside the slider or on the slider
    itself. The slider's style follows the state (normal, scene mode, pedal assigned). Its
    disabled overlay is bound by the view to the script variable "disabledOverlayBinding",
    so the control leaves the mask alone. Message thread. */
class TwoToneSliderViewController : public ParameterViewController,
                                    public juce::TextEditor::Listener
{
public:
    static constexpr const char* sliderId = "slider";
    static constexpr const char* editorId = "sliderValue";
    static constexpr const char* unitLabelId = "unitLabel";
    static constexpr const char* sliderViewId = "sliderView";
    static constexpr const char* sceneIconId = "sliderSceneModeIcon";
    static constexpr const char* expressionLineId = "expressionLine";
    static constexpr const char* markerId = "expAssignmentMarker";
    static constexpr const char* focusWrapperId = "sliderFocusWrapper";
    static constexpr const char* defaultViewFile = "twoToneSliderView.xml";

    /** styleNames: the slider's "twoToneSlider" styles for the normal, scene-mode and pedal
        states; sliderFlag goes to the slider unchanged; expressionOnSlider: the slider shows
        the pedal itself rather than a marker beside it. */
    TwoToneSliderViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                 const juce::Identifier& identifier, const juce::String& viewFile, std::array<juce::String, 3> styleNames,
                                 bool sliderFlag, bool expressionOnSlider);
    ~TwoToneSliderViewController() override;

    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void updateSceneModeIndicator (bool shown) override;
    bool handlesDisabledState() override;

    void textEditorTextChanged (juce::TextEditor&) override;

    /** Sets the binding text the view's disabled overlay follows. */
    void setDisabledOverlayBinding (const juce::String& text);
    void updateUnitLabel();
    void updateExpressionMarks();

    const std::array<juce::String, 3>& getStyleNames() const noexcept { return styleNames; }
    /** The style the slider was last given; empty before the first. */
    const juce::String& getAppliedStyleName() const noexcept { return appliedStyleName; }

private:
    velmo::layout::StyledSlider* getSlider() const;

    std::array<juce::String, 3> styleNames;
    bool sliderFlag = false;
    bool expressionOnSlider = false;
    juce::String appliedStyleName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoToneSliderViewController)
};
} // namespace velmo::malvor::common

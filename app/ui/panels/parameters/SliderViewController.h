#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A parameter drawn by a fader ("slider", a layout slider) with its value label and inline
    editor, for the dedicated panels; the creator may give the fader's thumb a text of its own
    (the pedal's "X1" or "X2" shows there instead while assignment mode marks one). Message
    thread. */
class SliderViewController : public ParameterViewController,
                             public juce::TextEditor::Listener
{
public:
    static constexpr const char* containerId = "sliderContainer";
    static constexpr const char* sliderId = "slider";
    static constexpr const char* valueLabelId = "sliderValueLabel";
    static constexpr const char* editorId = "sliderValue";
    static constexpr const char* sceneIconId = "sliderSceneModeIcon";

    SliderViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                          const juce::Identifier& identifier, const juce::String& viewFile, const juce::String& sliderText = {});
    ~SliderViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidLayout() override;
    void updateSceneModeIndicator (bool shown) override;
    void attachMainControl() override;

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    void showValueEditor (bool show);

    /** What the slider's thumb shows (its thumb text). */
    juce::String sliderText;

private:
    void setupController();
    void handSliderText();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderViewController)
};
} // namespace velmo::malvor::common

#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A parameter drawn by a knob with its value label; a click on the label opens an inline
    editor (not for a parameter of named steps) that Return, Escape or leaving closes. The
    view sends the knob's and editor's values to the parent panel. Message thread. */
class KnobViewController : public ParameterViewController,
                           public juce::TextEditor::Listener
{
public:
    static constexpr const char* containerId = "knobContainer";
    static constexpr const char* knobId = "knob";
    static constexpr const char* valueLabelId = "knobValueLabel";
    static constexpr const char* editorId = "knobValue";
    static constexpr const char* sceneIconId = "knobSceneModeIcon";

    KnobViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                        const juce::Identifier& identifier, const juce::String& viewFile);
    ~KnobViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void updateSceneModeIndicator (bool shown) override;
    void attachMainControl() override;

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    void showValueEditor (bool show);
    /** A stepped parameter with step names is chosen, not typed. */
    bool hasNamedSteps() const;

private:
    void setupController();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobViewController)
};
} // namespace velmo::malvor::common

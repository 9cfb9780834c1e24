#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A parameter drawn by a number editor, dragged or typed into, with one label reading name,
    value and unit; the pedal shows as a marker or an "X1" / "X2" text beside it. Message
    thread. */
class NumberEditorViewController : public ParameterViewController
{
public:
    static constexpr const char* containerId = "knobContainer";
    static constexpr const char* editorId = "knob";
    static constexpr const char* valueLabelId = "knobValueLabel";
    static constexpr const char* sceneIconId = "sceneIcon";

    NumberEditorViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~NumberEditorViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void updateSceneModeIndicator (bool shown) override;
    void attachMainControl() override;

    /** Rewrites the label's three items: name, value text, unit. */
    void updateValueLabel();
    /** The number editor takes typed text itself: while it does (true) its label is hidden. */
    void showValueEditor (bool show);

private:
    void setupController();
    bool isTypingIntoEditor() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberEditorViewController)
};
} // namespace velmo::malvor::common

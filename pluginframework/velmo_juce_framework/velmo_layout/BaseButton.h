#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The view-model description of every button: the generic properties, then "text",
    "toggle", "triggerOnMouseDown" and "toggleState". */
class BaseButtonViewModel
{
public:
    /** Built on the first call, shared by both button templates, kept until exit. */
    static const velmo::mvc::ViewModel::Data& getData();
    static void fillData (velmo::mvc::ViewModel::Data& data);
};

/** The base of every layout button, over juce::Button or juce::TextButton: presses,
    releases, keys, focus and state changes become the node's actions; long presses are
    detected for buttons that click on release; the view model follows the toggle state.
    Keys never go to a focus strategy. Message thread only. */
template <typename ButtonBase>
class BaseButton : public velmo::mvc::TreeComponent<ButtonBase>
{
public:
    explicit BaseButton (const Factory::BuilderCallbackArgs& args);
    ~BaseButton() override;

    // ---- JUCE ----
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void focusLost (juce::Component::FocusChangeType cause) override;
    void clicked() override;
    void buttonStateChanged() override;

    // ---- node ----
    void createViewModel() override;
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    /** Also takes the node's "mainKeyCode" as the click key, so that a layout's "none"
        keeps the return key from clicking. */
    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;

    bool assignModeEnabled = false;
    int expressionNumber = 1;
    bool expAssignmentSelected = false;
    bool rightClickEnabled = false;
    int clickKeyCode = juce::KeyPress::returnKey;
    bool mainKeyTriggersClick = true;

private:
    JUCE_LEAK_DETECTOR (BaseButton)
};

extern template class BaseButton<juce::Button>;
extern template class BaseButton<juce::TextButton>;
} // namespace velmo::layout

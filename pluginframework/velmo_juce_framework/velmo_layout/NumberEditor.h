#pragma once

#include "velmo_layout/BaseSlider.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
/** The typing filter of a number editor: a comma may stand for the decimal point, then
    only the allowed characters up to the maximum length get in. */
class NumberEditorLengthAndCharacterRestriction final : public juce::TextEditor::LengthAndCharacterRestriction
{
public:
    NumberEditorLengthAndCharacterRestriction (int maxNumChars, const juce::String& allowedChars, bool useCommaAsDecimalSeparator);
    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override;

private:
    bool commaIsDecimalSeparator;
};

/** "numberEditor": a number shown as text, changed by dragging up and down, by the arrow
    keys or by typing into its value box. */
class NumberEditor final : public BaseSlider<juce::Slider>
{
public:
    /** How the owner turns values into text and back; both conversions must be set for
        the description to be used, the curve may be empty. */
    struct ParameterDescription
    {
        std::function<juce::String (double)> valueToText;
        std::function<double (const juce::String&)> textToValue;
        std::function<double (double)> curve;

        bool isComplete() const { return valueToText != nullptr && textToValue != nullptr; }
    };

    class NumberEditorLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        /** The value box. */
        class SliderLabelComp final : public juce::Label
        {
        public:
            explicit SliderLabelComp (std::shared_ptr<ParameterDescription> description);
            std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        protected:
            void editorShown (juce::TextEditor* editor) override;
            void editorAboutToBeHidden (juce::TextEditor* editor) override;
            void textWasChanged() override;

        private:
            NumberEditor* owner() const;
            std::shared_ptr<ParameterDescription> description;
        };

        explicit NumberEditorLookAndFeel (NumberEditor& editor);

        void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider&) override {}
        juce::Label* createSliderTextBox (juce::Slider& slider) override;
        void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        void drawLabel (juce::Graphics& g, juce::Label& label) override;

    private:
        NumberEditor& editor;
    };

    explicit NumberEditor (const Factory::BuilderCallbackArgs& args);
    ~NumberEditor() override;

    using juce::Slider::setValue;
    void setValue (juce::NotificationType notification, double value);
    void setParameterDescription (std::shared_ptr<ParameterDescription> description) { parameterDescription = std::move (description); }
    std::shared_ptr<ParameterDescription> getParameterDescription() const { return parameterDescription; }
    /** The font the style names ("fontName", "fontHeight", "fontExtraKerningFactor"). */
    juce::Font getStyleFont() const;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void setLookAndFeel (const Style&) override { juce::Component::setLookAndFeel (nullptr); }
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void startedDragging() override;
    void stoppedDragging() override;
    void focusGained (juce::Component::FocusChangeType cause) override;
    void focusLost (juce::Component::FocusChangeType cause) override;
    bool keyPressed (const juce::KeyPress& key) override;

    juce::Label* getValueBox() const;

    bool draggable = true;
    bool useParameterTextConversion = false;
    bool verticalKeysIncrement = true;
    bool horizontalKeysIncrement = true;
    bool separateSliderStep = false;
    float sliderStep = 1.0f;
    /** The interval a drag began with, given back when it ends. */
    double savedInterval = 0.0;
    int maxNumChars = 8;
    juce::String allowedChars { "1234567890.,-" };
    bool useCommaAsDecimalSeparator = true;

private:
    OwnedLookAndFeel ownedLookAndFeel;
    std::shared_ptr<ParameterDescription> parameterDescription;

    JUCE_LEAK_DETECTOR (NumberEditor)
};
} // namespace velmo::layout

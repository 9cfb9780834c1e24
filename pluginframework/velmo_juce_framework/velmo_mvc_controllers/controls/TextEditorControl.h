#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

namespace velmo::mvc
{
/** Binds a text editor to a property: the value is shown as text (through the text
    conversion, as a number, as the enum entry's text or plainly) and typed text is written
    back as one undoable change on Return, on focus loss after an edit, or at every change
    with "continuousUpdate". Escape shows the property's value again. */
class TextEditorControl : public WidgetControlBase<juce::TextEditor, TextEditorControlDefinition>,
                          public juce::TextEditor::Listener
{
public:
    TextEditorControl (std::shared_ptr<const TextEditorControlDefinition> definitionToUse, ViewController& controller);
    ~TextEditorControl() override;

    void connect() override;
    void disconnect() override;

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

private:
    void write();
    void giveFocusToStrategyParent();
    bool parentHasFocusStrategy() const;

    bool textModified = false;
};
} // namespace velmo::mvc

#include "velmo_mvc_controllers/controls/TextEditorControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include "velmo_mvc_controllers/controls/LabelControl.h"

#include "velmo_layout/TextEditor.h"

#include <cmath>

namespace velmo::mvc
{
namespace
{
    /** Text into the editor never reports back as an edit; the layout's editor keeps its copy. */
    void showText (juce::TextEditor& editor, const juce::String& text)
    {
        if (auto* layoutEditor = dynamic_cast<velmo::layout::TextEditor*> (&editor))
            layoutEditor->setText (text, false);
        else
            editor.setText (text, false);
    }

    juce::String cased (const juce::String& text, bool upper)
    {
        return upper ? text.toUpperCase() : text;
    }
} // namespace

TextEditorControl::TextEditorControl (std::shared_ptr<const TextEditorControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    const auto upper = widgetDefinition->toUpperCase;

    if (textConversion != nullptr && useTextConversion)
    {
        widgetValueWriter = [conversion = textConversion, property = propertyDefinition, upper] (juce::TextEditor& editor, juce::var value) {
            showText (editor, cased (conversion->getTextForValue (property.get(), value), upper));
        };
        widgetValueReader = [conversion = textConversion] (juce::TextEditor& editor) { return conversion->getValueForText (editor.getText()); };
        return;
    }

    const auto type = propertyType();
    if (type == PropertyTypeKeys::doubleProperty)
    {
        widgetValueWriter = [places = widgetDefinition->numDecimals] (juce::TextEditor& editor, juce::var value) {
            showText (editor, formatNumberText (static_cast<double> (value), places));
        };
        widgetValueReader = [] (juce::TextEditor& editor) { return juce::var (editor.getText().getDoubleValue()); };
        return;
    }

    if (type == PropertyTypeKeys::enumProperty)
    {
        widgetValueWriter = [entries = getEnumValues (propertyDefinition), upper] (juce::TextEditor& editor, juce::var value) {
            for (const auto& entry : entries)
                if (entry.value == value)
                    return showText (editor, cased (entry.displayText, upper));
        };
        widgetValueReader = [] (juce::TextEditor& editor) { return juce::var (editor.getText()); };
        return;
    }

    widgetValueWriter = [upper] (juce::TextEditor& editor, juce::var value) { showText (editor, cased (value.toString(), upper)); };
    widgetValueReader = [] (juce::TextEditor& editor) { return juce::var (editor.getText()); };
}

TextEditorControl::~TextEditorControl()
{
    if (widget != nullptr)
        widget->removeListener (this);
}

bool TextEditorControl::parentHasFocusStrategy() const
{
    auto* parent = widget != nullptr ? widget->getParentComponent() : nullptr;
    return parent != nullptr && parent->getProperties().contains (ControlTags::focusControlStrategy);
}

void TextEditorControl::connect()
{
    WidgetControlBase::connect();
    if (widget == nullptr)
        return;

    widget->addListener (this);
    updateWidget();
    widget->setReadOnly (widgetDefinition->readonly);
    if (parentHasFocusStrategy())
    {
        widget->setMouseCursor (juce::MouseCursor::ParentCursor);
        widget->setMouseClickGrabsKeyboardFocus (false);
    }
}

void TextEditorControl::disconnect()
{
    if (widget != nullptr)
        widget->removeListener (this);
    WidgetControlBase::disconnect();
}

void TextEditorControl::write()
{
    beginValueGesture();
    applyWidgetValue();
    endValueGesture();
}

void TextEditorControl::giveFocusToStrategyParent()
{
    if (parentHasFocusStrategy())
        widget->getParentComponent()->grabKeyboardFocus();
}

void TextEditorControl::textEditorTextChanged (juce::TextEditor&)
{
    textModified = true;
    if (widgetDefinition->continuousUpdate)
    {
        write();
        updateWidget();
    }
}

void TextEditorControl::textEditorReturnKeyPressed (juce::TextEditor&)
{
    write();
    updateWidget();
    giveFocusToStrategyParent();
    textModified = false;
}

void TextEditorControl::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    updateWidget();
    giveFocusToStrategyParent();
    textModified = false;
}

void TextEditorControl::textEditorFocusLost (juce::TextEditor&)
{
    if (! widgetDefinition->resetOnFocusLoss && textModified)
        write();
    updateWidget();
    textModified = false;
}
} // namespace velmo::mvc

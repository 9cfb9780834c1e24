#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

#include <vector>

namespace velmo::mvc
{
/** Binds a combo box to a property: one item per value the property can take (the
    definition's own items, the enum entries, the int range, the double steps or false and
    true), the property's value shown as the selected item, and a pick written as one
    undoable change. Item ids are position + 1. */
class ComboBoxControl : public WidgetControlBase<juce::ComboBox, ComboBoxControlDefinition>,
                        public juce::ComboBox::Listener
{
public:
    ComboBoxControl (std::shared_ptr<const ComboBoxControlDefinition> definitionToUse, ViewController& controller);
    ~ComboBoxControl() override;

    void connect() override;
    void disconnect() override;

    void comboBoxChanged (juce::ComboBox*) override;

    /** Empties the box and adds one item per value; the box is untouched without a property. */
    virtual void fillItems();
    virtual void addDefinitionItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, size_t index);
    virtual void addEnumItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property,
                              const std::vector<EnumValueInfo>& entries, size_t index);
    virtual void addIntItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, juce::int64 value);
    virtual void addDoubleItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, double value);
    virtual void addBoolItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, bool value);

protected:
    /** The id of the int item (value - min + 1) and of the double item (steps from min, + 1). */
    static int intItemId (const PropertyDefinition& property, juce::int64 value);
    static int doubleItemId (const PropertyDefinition& property, double value);
    /** The item text through the control's text conversion, or the plain number text. */
    juce::String textForValue (const std::shared_ptr<const PropertyDefinition>& property, const juce::var& value,
                               const juce::String& plainText) const;

private:
    void detachFromBox();
};
} // namespace velmo::mvc

#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

namespace velmo::mvc
{
/** Switches the listed styles ("bold", "italic", "underline", "highlight", comma-separated,
    exact names) of a text label on or off by a property: on while a bool is true or while an
    enum or int equals "radioValue", then reversed by "invert"; any other type gives "invert".
    Display only; a widget that is no text label is left alone. */
class MultiSelectLabelControl : public WidgetControlBase<juce::Component, MultiSelectLabelControlDefinition>
{
public:
    MultiSelectLabelControl (std::shared_ptr<const MultiSelectLabelControlDefinition> definitionToUse, ViewController& controller);

    void connect() override;
};
} // namespace velmo::mvc

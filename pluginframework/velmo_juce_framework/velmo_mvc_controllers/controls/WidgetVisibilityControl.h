#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

namespace velmo::mvc
{
/** Shows or hides any component by a property: visible while a bool is true, or while an enum
    or int equals "radioValue", reversed by "invert". A property of another type leaves the
    component as its layout made it. Display only. */
class WidgetVisibilityControl : public WidgetControlBase<juce::Component, WidgetVisibilityControlDefinition>
{
public:
    WidgetVisibilityControl (std::shared_ptr<const WidgetVisibilityControlDefinition> definitionToUse, ViewController& controller);

    void connect() override;
};
} // namespace velmo::mvc

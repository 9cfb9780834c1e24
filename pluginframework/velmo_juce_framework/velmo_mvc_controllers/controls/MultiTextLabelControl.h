#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::mvc
{
/** Shows a property as the text of one item of a multi-text label, the item's other settings
    kept: the property definition's own text conversion when it has one, else the number rule
    for a double, the entry text for an enum, else the value's text. Display only; only a label
    of exactly the multi-text label class is taken. */
class MultiTextLabelControl : public WidgetControlBase<velmo::layout::MultiTextLabel, MultiTextLabelControlDefinition>
{
public:
    MultiTextLabelControl (std::shared_ptr<const MultiTextLabelControlDefinition> definitionToUse, ViewController& controller);

    void connect() override;
};
} // namespace velmo::mvc

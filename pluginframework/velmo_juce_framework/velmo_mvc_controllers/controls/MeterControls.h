#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_layout/Meters.h"

namespace velmo::mvc
{
/** Shows a property as the level of a meter: the range comes from the property's "min" and
    "max" at every connect, and each value is placed in it through the property's own 0..1
    mapping (so the meter follows the property's skew). Display only. */
class MeterControl : public WidgetControlBase<velmo::layout::BaseMeter, MeterControlDefinition>
{
public:
    MeterControl (std::shared_ptr<const MeterControlDefinition> definitionToUse, ViewController& controller);

    void connect() override;
};

/** A meter of two properties of one node: the bound one as the main level, "secondaryProperty"
    as the second level with its own range. Only the bound property is observed, so the second
    level follows at the next change of the main one. Display only. */
class DualPropertyMeterControl : public WidgetControlBase<velmo::layout::DualPropertyMeter, DualPropertyMeterControlDefinition>
{
public:
    DualPropertyMeterControl (std::shared_ptr<const DualPropertyMeterControlDefinition> definitionToUse, ViewController& controller);

    void connect() override;
};
} // namespace velmo::mvc

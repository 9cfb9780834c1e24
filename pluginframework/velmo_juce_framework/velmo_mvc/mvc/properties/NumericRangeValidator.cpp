#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"

#include <typeinfo>

namespace velmo::mvc
{
bool NumericRangeValidator::prepare (const PropertyDefinition& property, double& number) noexcept
{
    // The plain number type leaves a double as it is; a kind derived from it may not.
    if (property.type != nullptr && typeid (*property.type) != typeid (PropertyTypeDouble))
        return false;
    if (! property.validator)
        return true;
    if (const auto* range = property.validator.getNumericRange())
    {
        number = range->snapToLegalValue (number);
        return true;
    }
    return false;
}
} // namespace velmo::mvc

#pragma once

#include "velmo_mvc/mvc/properties/NumericRange.h"

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class PropertyDefinition;

/** The validator of the number properties: snaps a value to its range and keeps it. A named
    type rather than a lambda, so that a write of a plain number can find the range behind a
    property's validator and snap the number without going through the var. */
struct NumericRangeValidator
{
    NumericRange range;

    bool operator() (juce::var& value) const
    {
        value = range.snapToLegalValue (static_cast<double> (value));
        return true;
    }

    /** What the property's type and validator do to a double value, worked in plain doubles
        where they allow it: the plain number type (or none) and this validator (or none).
        False, with the number untouched, for any other property. */
    static bool prepare (const PropertyDefinition& property, double& number) noexcept;
};
} // namespace velmo::mvc

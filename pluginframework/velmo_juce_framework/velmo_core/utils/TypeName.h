#pragma once

#include <juce_core/juce_core.h>

#include <typeinfo>

namespace velmo::utils
{
/** The readable name of a type as the compiler spells it ("velmo::layout::BaseMeter"), for
    log lines; the raw name where it cannot be demangled. */
juce::String demangleTypeName (const char* rawName);

template <typename T>
juce::String demangledTypeName()
{
    return demangleTypeName (typeid (T).name());
}
} // namespace velmo::utils

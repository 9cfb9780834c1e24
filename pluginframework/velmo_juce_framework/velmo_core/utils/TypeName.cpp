/*
 * Turns a raw type name into a readable one with the C++ ABI's demangler, copying the result
 * before freeing its malloc'd buffer.
 */
#include "velmo_core/utils/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace velmo::utils
{
juce::String demangleTypeName (const char* rawName)
{
    int status = 0;
    char* readable = abi::__cxa_demangle (rawName, nullptr, nullptr, &status);
    const juce::String name (status == 0 && readable != nullptr ? readable : rawName);
    std::free (readable);
    return name;
}
} // namespace velmo::utils

#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud
{
/** One endpoint of a cloud service: its method (0 GET, 1 POST, 2 PUT, 3 DELETE), its path
    below the service's root path (may be empty, may carry a query), and the keys a
    "{%params}" query may fill. */
struct RequestInfo
{
    int method = 0;
    juce::String path;
    juce::StringArray queryKeys;
};
} // namespace velmo::malvor::cloud

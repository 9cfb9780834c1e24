#include "app/core/ServiceEnvironment.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::serviceEnvironment
{
// The configuration and the resource catalogue are not part of this library
// yet: until they are, the product's own identity and no window sizes.
velmo::application::ApplicationIdentity getApplicationIdentity()
{
    return { "Brantel", "Pentar Malvor Control", "4.2.0", 0x40200 };
}

std::vector<velmo::layout::SizeSelector::Size> getConfiguredWindowSizes()
{
    return {};
}

juce::String getEmbeddedResourceText (const juce::String& name)
{
    VELMO_LOG_ERROR ("RESOURCE NOT FOUND: " << name);
    return {};
}
} // namespace velmo::malvor::serviceEnvironment

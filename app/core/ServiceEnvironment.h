#pragma once

#include "velmo_core/application/ApplicationIdentity.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <vector>

namespace velmo::malvor::serviceEnvironment
{
/** What the services read from the configuration and the embedded resources.
    Kept in one place so that the services do not depend on how those are held. */

/** The application identity the configuration holds. */
velmo::application::ApplicationIdentity getApplicationIdentity();

/** The configured window sizes, in document order. */
std::vector<velmo::layout::SizeSelector::Size> getConfiguredWindowSizes();

/** The text of an embedded resource; empty when there is none. */
juce::String getEmbeddedResourceText (const juce::String& name);
} // namespace velmo::malvor::serviceEnvironment

#include "app/core/ServiceEnvironment.h"

#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"

namespace velmo::malvor::serviceEnvironment
{
velmo::application::ApplicationIdentity getApplicationIdentity()
{
    // Before the configuration exists, or once it is gone at shutdown, the
    // program's own identity (the one the configuration is made with).
    if (auto* configuration = velmo::mvc::Configuration::getInstance())
        return configuration->getIdentity();
    return velmo::application::getApplicationIdentity();
}

std::vector<velmo::layout::SizeSelector::Size> getConfiguredWindowSizes()
{
    if (auto* configuration = velmo::mvc::Configuration::getInstance())
        return configuration->getWindowSizes();
    return {};
}

juce::String getEmbeddedResourceText (const juce::String& name)
{
    if (auto* resources = velmo::data::Resources::getInstance())
        return resources->getResource (name).toString();
    return {};
}
} // namespace velmo::malvor::serviceEnvironment

#include "app/state/DirectoryStateController.h"

#include "app/core/ModelService.h"
#include "app/core/ServiceEnvironment.h"
#include "app/core/ServiceProvider.h"
#include "app/state/DeviceFactoryContentLoader.h"

namespace velmo::malvor::common
{
bool DirectoryStateController::isFactoryContentOutdated() const
{
    juce::String unitHash;
    if (auto* services = ServiceProvider::getInstanceWithoutCreating())
        if (auto* models = services->getModelService())
            if (auto* version = models->getVersionModel(); version != nullptr && version->hasProperty ("kiposGitHash"))
                unitHash = version->get ("kiposGitHash").toString();
    return ! DeviceFactoryContentLoader::versionsMatch (unitHash, serviceEnvironment::getEmbeddedResourceText ("factory_content_version.txt"));
}
} // namespace velmo::malvor::common

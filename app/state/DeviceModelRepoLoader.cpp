/*
 * Hands the stored catalogue bytes and the stop check to the repository builder unchanged.
 */
#include "app/state/DeviceModelRepoLoader.h"

namespace velmo::malvor::common
{
modelRepo::BuiltModelRepository DeviceModelRepoLoader::load (const std::function<bool()>& shouldStop) const
{
    return modelRepo::buildModelRepository (catalogue, shouldStop);
}
} // namespace velmo::malvor::common

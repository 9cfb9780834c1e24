#pragma once

#include "app/state/DirectorySectionLimitsState.h"

#include <array>
#include <unordered_map>

namespace velmo::malvor::common
{
/** The limits of the library's four sections, one entry per section info provider. */
class DirectoryLimitsState
{
public:
    using Providers = std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>;

    /** Makes each section's limits strategy over the directory model (none without one). */
    DirectoryLimitsState (mvc::ModelNode* directoryModel, mvc::ModelNode* const& activeDirectoryModel, const Providers& providers);

    /** The provider's entry; every provider of the owner has one. */
    DirectorySectionLimitsState& getSection (const IFileTypeInfoProvider& provider);

private:
    std::unordered_map<const IFileTypeInfoProvider*, DirectorySectionLimitsState> sections;
};
} // namespace velmo::malvor::common

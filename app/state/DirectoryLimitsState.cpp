/*
 * Builds one limits entry per non-null provider, keyed by the provider's address, so lookups must
 * use the very object given at construction.
 */
#include "app/state/DirectoryLimitsState.h"

namespace velmo::malvor::common
{
DirectoryLimitsState::DirectoryLimitsState (mvc::ModelNode* directoryModel, mvc::ModelNode* const& activeDirectoryModel, const Providers& providers)
{
    sections.max_load_factor (1.0f);
    for (const auto& provider : providers)
        if (provider != nullptr)
            sections.try_emplace (provider.get(), activeDirectoryModel, *provider,
                                  directoryModel != nullptr ? provider->createLimitsStrategy (*directoryModel) : nullptr);
}

// A provider that had no entry made for it ends in std::out_of_range from at, not in a new entry.
DirectorySectionLimitsState& DirectoryLimitsState::getSection (const IFileTypeInfoProvider& provider) { return sections.at (&provider); }
} // namespace velmo::malvor::common

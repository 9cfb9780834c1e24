#include "velmo_mvc/mvc/vlang/ReferenceGroups.h"

namespace velmo::mvc::vlang
{
ReferenceGroups ReferenceGroups::make (const std::unordered_set<ASTExprProperty*>& references, const MVCVarEnvironment* environment)
{
    ReferenceGroups groups;
    std::unordered_set<juce::String> metBefore, metAfter;

    for (auto* reference : references)
    {
        if (reference == nullptr)
            continue;

        const bool early = reference->referenceType == PropertyReferenceType::aboutToChange;
        auto& met = early ? metBefore : metAfter;

        if (! met.insert (reference->path).second)
            continue;

        auto resolved = MVCVarEnvironment::lookUp (environment, *reference);
        if (! resolved.has_value() || resolved->node == nullptr)
            continue;

        (early ? groups.aboutToChange : groups.values).push_back (std::move (*resolved));
    }

    return groups;
}
} // namespace velmo::mvc::vlang

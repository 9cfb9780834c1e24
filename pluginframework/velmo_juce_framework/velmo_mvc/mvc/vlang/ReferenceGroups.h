#pragma once

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

#include <unordered_set>
#include <vector>

namespace velmo::mvc::vlang
{
/** The properties a piece of code reads, resolved and split by what to observe: references
    qualified with ".aboutToChange" want to hear of a change before it happens, every other
    reference after it. Each path counts once per group; unresolvable references are dropped. */
struct ReferenceGroups
{
    std::vector<ModelNodePropertyData> aboutToChange;
    std::vector<ModelNodePropertyData> values;

    static ReferenceGroups make (const std::unordered_set<ASTExprProperty*>& references, const MVCVarEnvironment* environment);
};
} // namespace velmo::mvc::vlang

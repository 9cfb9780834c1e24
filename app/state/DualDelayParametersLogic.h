#pragma once

#include "app/state/GridStateController.h"

#include <optional>

namespace velmo::malvor::common
{
/** Keeps the two delay times of the dual delay (6012) together while their link (parameter
    14) is on: the times are parameters 4 and 9. A time is known once the panel has reported
    it; until then a link change sends nothing for it. */
class DualDelayParametersLogic : public GridStateController::ModelParametersLogic
{
public:
    explicit DualDelayParametersLogic (const Parameters* list) : DualDelayParametersLogic (list, 14) {}

    void onParameterChanged (std::uint64_t index, Setter& setter) override;

protected:
    DualDelayParametersLogic (const Parameters* list, std::uint64_t linkParameter) : ModelParametersLogic (list), link (linkParameter) {}

private:
    static constexpr std::uint64_t firstTimeParameter = 4;
    static constexpr std::uint64_t secondTimeParameter = 9;

    /** The entry's node, null when the list is shorter or holds none there. */
    mvc::ModelNode* entry (std::uint64_t index) const;
    std::optional<float> timeAt (std::uint64_t index) const;
    bool isLinked() const;

    const std::uint64_t link;
    std::optional<float> firstTime, secondTime;
};
} // namespace velmo::malvor::common

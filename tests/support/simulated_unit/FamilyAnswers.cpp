#include "support/simulated_unit/FamilyAnswers.h"

namespace malvor::test
{
FamilyAnswers::FamilyAnswers() : gate (std::make_shared<Gate>()) {}

FamilyAnswers::~FamilyAnswers()
{
    const std::lock_guard lock (gate->mutex);
    gate->open = false;
}

SimulatedUnit::Answer FamilyAnswers::guard (SimulatedUnit::Answer answer) const
{
    // The answer holds the gate, not the family: the gate is what is left once the family has gone.
    return [shared = gate, answer = std::move (answer)] (const UnitFrame& request) -> std::vector<UnitFrame>
    {
        const std::lock_guard lock (shared->mutex);
        return shared->open ? answer (request) : std::vector<UnitFrame> {};
    };
}
} // namespace malvor::test

#pragma once

#include "support/simulated_unit/SimulatedUnit.h"

#include <memory>
#include <mutex>

namespace malvor::test
{
/** The answers a family teaches a unit, made safe for a unit that outlives the family.

    A unit keeps its script as long as it lives, and the program's sender thread goes on
    writing to it until the program has shut down: a family that a test keeps on its own
    (a local, a fixture member destroyed before the program) can be gone while the sender
    thread still runs its answers, in the middle of a long transfer say. An answer made here
    runs the family's answer only while the family lives, and answers nothing once it has
    gone; the family's end waits for an answer that is running.

    A family declares it as its last member, so that it ends before the state its answers use.
    Every operation may be called from any thread. */
class FamilyAnswers
{
public:
    FamilyAnswers();
    /** From now on the answers made here answer nothing; waits for one that is running. */
    ~FamilyAnswers();

    /** The answer, run while this lives. */
    SimulatedUnit::Answer guard (SimulatedUnit::Answer answer) const;

private:
    struct Gate
    {
        std::mutex mutex;
        bool open = true;
    };

    std::shared_ptr<Gate> gate;

    FamilyAnswers (const FamilyAnswers&) = delete;
    FamilyAnswers& operator= (const FamilyAnswers&) = delete;
};
} // namespace malvor::test

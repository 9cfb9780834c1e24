#pragma once

#include "app/state/Task.h"

#include <juce_core/juce_core.h>


namespace velmo::malvor::common
{
class MainStateController;

/** Asks the unit to copy the setlist at an index of the presets folders. */
class DuplicateSetlistTask : public Task
{
public:
    DuplicateSetlistTask (MainStateController& controller, int setlistIndex) : main (controller), index (setlistIndex) {}

    void execute() override;

private:
    MainStateController& main;
    int index;
};
} // namespace velmo::malvor::common

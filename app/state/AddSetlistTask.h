#pragma once

#include "app/state/Task.h"

#include <juce_core/juce_core.h>


namespace velmo::malvor::common
{
class MainStateController;

/** Adds a setlist of the given name to the presets, made unique by a number after it ("Live", then
    "Live2", "Live3" ...), when the presets have room for one more. A name that would make a bad
    unit path (empty, or holding "/", "\\" or "..") is logged and nothing is sent. */
class AddSetlistTask : public Task
{
public:
    AddSetlistTask (MainStateController& controller, juce::String setlistName) : main (controller), name (std::move (setlistName)) {}

    void execute() override;

private:
    MainStateController& main;
    juce::String name;
};
} // namespace velmo::malvor::common

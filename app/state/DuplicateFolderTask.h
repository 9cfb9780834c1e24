#pragma once

#include "app/state/Task.h"

#include <juce_core/juce_core.h>


namespace velmo::malvor::common
{
class MainStateController;

/** Asks the unit to copy a folder of a section. */
class DuplicateFolderTask : public Task
{
public:
    DuplicateFolderTask (MainStateController& controller, juce::String key, int type) : main (controller), folderKey (std::move (key)), fileType (type) {}

    void execute() override;

private:
    MainStateController& main;
    juce::String folderKey;
    int fileType;
};
} // namespace velmo::malvor::common

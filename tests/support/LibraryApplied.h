#pragma once
// Whether a booted unit's library is in the directory model whole: a big library is applied
// over several turns of the message loop after the boot, so a test that looks at the library
// right after connecting waits for this first.

#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"

namespace malvor::test
{
inline bool libraryApplied (velmo::malvor::common::MainStateController* main)
{
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    return directory == nullptr || ! directory->isLoading();
}
} // namespace malvor::test

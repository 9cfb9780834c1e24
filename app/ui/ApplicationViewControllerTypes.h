#pragma once

namespace velmo::malvor::common
{
/** Keeps the application's view-controller table in the program and makes the
    view-controller factory with its rows and the framework's. Called once by the start-up
    registration; safe to call more than once. */
void registerApplicationViewControllerTypes();
} // namespace velmo::malvor::common

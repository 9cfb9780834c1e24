#pragma once

namespace velmo::mvc
{
/** Makes the framework's factories of both layers ready: those of the model layer
    (`registerFrameworkTypes`), then the control factory and the view-controller factory with
    the rows of their tables. Their registration objects are queued during static
    initialisation; the program calls this once at start-up, so the factories exist, with
    every row, before any window or thread asks for one. Safe to call more than once. */
void registerControllerTypes();
} // namespace velmo::mvc

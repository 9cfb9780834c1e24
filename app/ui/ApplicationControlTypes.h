#pragma once

namespace velmo::malvor::common
{
/** Keeps the application's control table in the program and makes the control factory with
    its rows and the framework's. Called once by the start-up registration; safe to call
    more than once. */
void registerApplicationControlTypes();
} // namespace velmo::malvor::common

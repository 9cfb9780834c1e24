#pragma once

namespace velmo::malvor::common::layout
{
/** Records, once per process, the application's layout types (its own widgets, each with
    its style type) and the style types of its menu items and menu section titles. Called
    at start-up with the framework's registerFrameworkLayoutTypes, before the first layout
    factory is made; safe to call more than once. */
void registerApplicationLayoutTypes();
} // namespace velmo::malvor::common::layout

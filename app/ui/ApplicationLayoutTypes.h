#pragma once

namespace velmo::malvor::ui
{
/** Registers the layout types the program's own documents use so far: the plain "view" its
    root is made of, and the framework's widgets. Safe to call more than once. */
void registerApplicationLayoutTypes();
} // namespace velmo::malvor::ui

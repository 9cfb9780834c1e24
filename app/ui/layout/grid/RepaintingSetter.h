#pragma once

/** Defines Class::setter (value): stores the member and repaints the component. The grid's
    widgets mirror many single flags this way. */
#define VELMO_GRID_REPAINTING_SETTER(Class, setter, member) \
    void Class::setter (decltype (member) value) \
    { \
        member = value; \
        repaint(); \
    }

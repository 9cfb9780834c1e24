// The application's enumerations are registered by the header's initialisers. Compiled here,
// they are in the lowest application layer, so any program that makes the application's
// models has them, whichever layers it loads.
#include "app/core/ApplicationEnums.h"

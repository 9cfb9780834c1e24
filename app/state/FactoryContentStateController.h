#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::common
{
/** The state of the unit's embedded factory content; nothing of its own so far. */
class FactoryContentStateController : public MalvorStateController
{
};
} // namespace velmo::malvor::common

#pragma once

#include "app/state/DualDelayParametersLogic.h"

namespace velmo::malvor::common
{
/** The dual delay's logic for the dual reverse delay (6014), whose link is parameter 24. */
class DualReverseDelayParametersLogic : public DualDelayParametersLogic
{
public:
    explicit DualReverseDelayParametersLogic (const Parameters* list) : DualDelayParametersLogic (list, 24) {}
};
} // namespace velmo::malvor::common

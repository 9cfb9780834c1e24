#pragma once

#include "app/core/Object.h"

namespace velmo::malvor::common
{
/** Base of the application's state controllers: made with std::make_shared only. When
    it goes, every notification observer it registered goes with it, so the notification
    manager never calls a destroyed controller. */
class MalvorStateController : public Object
{
public:
    MalvorStateController() = default;
    ~MalvorStateController() override;
};
} // namespace velmo::malvor::common

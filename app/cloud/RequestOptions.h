#pragma once

#include <cstdint>

namespace velmo::malvor::cloud
{
/** How a service wants one request built and answered. */
struct RequestOptions
{
    /** A successful answer's body is parsed as JSON. */
    bool expectsJson = false;
    /** The request carries the access token. */
    bool authenticated = false;
    /** The request declares a JSON body. */
    bool jsonContent = false;
    /** 0: `onComplete` always; 1: `onSuccess` or `onFailure`; 2: `onSuccess` or the status's own. */
    std::uint16_t callbackMode = 0;
};
} // namespace velmo::malvor::cloud

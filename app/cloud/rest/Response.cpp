/*
 * Starts a response as a failure, until the runner clears its message.
 */
#include "app/cloud/rest/Response.h"

namespace velmo::malvor::cloud::rest
{
Response::Response() : message (Error (0, -1, {}, {}).message) {}
} // namespace velmo::malvor::cloud::rest

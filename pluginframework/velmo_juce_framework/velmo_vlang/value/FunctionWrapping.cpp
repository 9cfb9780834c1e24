#include "velmo_vlang/value/FunctionWrapping.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::vlang::wrapping
{
void logWrongArgumentCount()
{
    VELMO_LOG_ERROR ("Calling vlang function with wrong number of arguments!");
}
} // namespace velmo::vlang::wrapping

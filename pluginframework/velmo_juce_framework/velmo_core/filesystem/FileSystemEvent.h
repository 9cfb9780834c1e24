#pragma once

namespace velmo
{
/** What happened to one path in a watched folder. */
enum class FileSystemEvent
{
    created = 0,
    removed = 1,
    modified = 2,
    movedAway = 3, // the path no longer exists
    movedHere = 4  // the path exists
};
} // namespace velmo

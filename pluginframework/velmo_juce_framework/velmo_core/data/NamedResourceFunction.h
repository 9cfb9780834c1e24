#pragma once

namespace velmo::data
{
/** A read-only resource index: key (the identifier form of a file name) to the
    resource's bytes. On a miss, including a null or empty key, size is 0 and the
    result null. The bytes are followed by one zero byte not counted in size. */
using NamedResourceFunction = const char* (*) (const char* key, int& size);

/** The font index: the eight IBM Plex Sans files, generated at build time. */
const char* getFontResource (const char* key, int& size);
} // namespace velmo::data

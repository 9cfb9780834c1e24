#pragma once

namespace velmo::malvor
{
/** The application's resource index, generated at build time from the content
    folders of Product/Resources: key (the identifier form of a file name) to the
    resource's bytes, followed by one zero byte that size does not count. On a
    miss, including a null or empty key, size is 0 and the result null. */
const char* getApplicationResource (const char* key, int& size);
} // namespace velmo::malvor

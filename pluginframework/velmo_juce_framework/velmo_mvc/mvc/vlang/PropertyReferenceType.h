#pragma once

namespace velmo::mvc::vlang
{
/** What a property reference reads: the current value, or the state around a change. */
enum PropertyReferenceType : int
{
    value = 0,
    previousValue = 1,
    changed = 2,
    aboutToChange = 3
};
} // namespace velmo::mvc::vlang

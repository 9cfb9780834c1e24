#pragma once

#include <string>
#include <string_view>

namespace velmo::malvor::usb
{
/** Text for the protocol's string fields.

    The unit rejects a whole message, and a preset file becomes unreadable, when one of
    its string fields is not well-formed UTF-8; protobuf itself only logs such a field
    when it writes it. So every text that goes into a string field is passed through
    makeValid first. Bytes fields take any content and need none of this. */
struct Utf8Text
{
    /** True when the bytes are well-formed UTF-8: no stray continuation bytes, no
        truncated or overlong sequences, no surrogates, nothing above U+10FFFF. */
    static bool isValid (std::string_view bytes) noexcept;

    /** The bytes with every ill-formed sequence replaced by U+FFFD, one replacement per
        maximal ill-formed subpart; well-formed text comes back unchanged. */
    static std::string makeValid (std::string_view bytes);
};
} // namespace velmo::malvor::usb

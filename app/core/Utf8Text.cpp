#include "app/core/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace velmo::malvor::usb
{
namespace
{
constexpr std::string_view replacementCharacter { "\xEF\xBF\xBD" };

/** Length of the well-formed sequence starting at position, or, when it is ill-formed,
    minus the length of its maximal subpart (at least one byte). */
int sequenceLength (std::string_view bytes, std::size_t position) noexcept
{
    const auto byteAt = [&] (std::size_t i) { return static_cast<std::uint8_t> (bytes[i]); };
    const auto lead = byteAt (position);

    if (lead < 0x80)
        return 1;

    int length = 0;
    std::uint8_t secondLow = 0x80, secondHigh = 0xBF;

    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0; // overlong below U+0800
        else if (lead == 0xED)
            secondHigh = 0x9F; // surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90; // overlong below U+10000
        else if (lead == 0xF4)
            secondHigh = 0x8F; // above U+10FFFF
    }
    else
        return -1; // 80..C1, F5..FF never start a sequence

    for (int i = 1; i < length; ++i)
    {
        const auto at = position + static_cast<std::size_t> (i);
        if (at >= bytes.size())
            return -i;

        const auto low = i == 1 ? secondLow : std::uint8_t { 0x80 };
        const auto high = i == 1 ? secondHigh : std::uint8_t { 0xBF };
        if (byteAt (at) < low || byteAt (at) > high)
            return -i;
    }
    return length;
}
} // namespace

bool Utf8Text::isValid (std::string_view bytes) noexcept
{
    for (std::size_t position = 0; position < bytes.size();)
    {
        // Runs of ASCII, eight bytes at a time: most text is nothing else.
        while (position + 8 <= bytes.size())
        {
            std::uint64_t word;
            std::memcpy (&word, bytes.data() + position, sizeof (word));
            if ((word & 0x8080808080808080ull) != 0)
                break;
            position += 8;
        }
        if (position == bytes.size())
            break;

        const auto length = sequenceLength (bytes, position);
        if (length < 0)
            return false;
        position += static_cast<std::size_t> (length);
    }
    return true;
}

std::string Utf8Text::makeValid (std::string_view bytes)
{
    if (isValid (bytes))
        return std::string (bytes);

    std::string result;
    result.reserve (bytes.size() + 8);

    for (std::size_t position = 0; position < bytes.size();)
    {
        const auto length = sequenceLength (bytes, position);
        if (length > 0)
            result.append (bytes.substr (position, static_cast<std::size_t> (length)));
        else
            result.append (replacementCharacter);
        position += static_cast<std::size_t> (length > 0 ? length : -length);
    }
    return result;
}
} // namespace velmo::malvor::usb

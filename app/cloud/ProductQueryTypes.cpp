// The wire texts of the product query values.
#include "app/cloud/ProductType.h"
#include "app/cloud/SortType.h"
#include "app/cloud/VisibilityType.h"
#include "velmo_core/logmessage/Logger.h"

#include <utility>

namespace velmo::malvor::cloud
{
namespace
{
    using Texts = std::pair<std::uint32_t, const char*>;

    // The order of each table is the order of the texts, and so decides which one counts as first.
    constexpr Texts productTexts[] = { { 1, "preset" }, { 2, "impulse_response" }, { 4, "velmo_capture" } };
    constexpr Texts visibilityTexts[] = { { 1, "public" }, { 2, "shared" }, { 4, "private" } };
    constexpr Texts sortTexts[] = { { 1, "popularity" }, { 2, "latest" }, { 4, "created_at" }, { 8, "owns_hardware" } };

    template <size_t N>
    juce::StringArray textsOf (std::uint32_t flags, const Texts (&table)[N])
    {
        // Bits with no entry in the table are skipped. Product flags 5 (1 + 4) give "preset" and
        // "velmo_capture"; flags 0 or 8 give an empty array.
        juce::StringArray texts;
        for (const auto& [bit, text] : table)
            if ((flags & bit) != 0)
                texts.add (text);
        return texts;
    }
} // namespace

juce::StringArray ProductType::toStringArray() const
{
    return textsOf (flags, productTexts);
}

juce::String ProductType::toString() const
{
    const auto texts = toStringArray();
    if (texts.isEmpty())
    {
        VELMO_LOG_ERROR ("PRODUCT TYPE UNDEFINED!");
        return {};
    }
    // With flags 3 a value that is not exclusive reads "preset&impulse_response".
    return exclusive ? texts[0] : texts.joinIntoString ("&");
}

juce::StringArray VisibilityType::toStringArray() const
{
    return textsOf (flags, visibilityTexts);
}

juce::String SortType::toString() const
{
    // One text is returned even if several bits are set: value 6 (2 + 4) gives "latest", the
    // earlier entry of the two.
    const auto texts = textsOf (value, sortTexts);
    if (texts.isEmpty())
    {
        VELMO_LOG_ERROR ("SORT TYPE UNDEFINED!");
        return {};
    }
    return texts[0];
}
} // namespace velmo::malvor::cloud

/*
 * Converts a splitter between the combined model and the three legacy models, driven by two
 * tables: one ties types to legacy ids, the other pairs parameter indexes. Reading goes from the
 * message's hash to a type, writes that type into parameter 0 and then fills the paired
 * parameters. Writing takes the same path backwards. Both directions use the same tables, so a
 * change to a row affects loading and saving together.
 */
#include "app/program/LegacySplitter.h"

#include "app/program/ProgramDeserializer.h"
#include "app/program/ProgramSerializer.h"
#include "velmo_core/logmessage/Logger.h"

#include <map>

namespace velmo::malvor::program
{
namespace
{
    constexpr int combinedSplitterId = 10004;

    const std::map<int, int>& legacyIdsByType()
    {
        // The ids do not follow the order of the types: type 0 is 10002, so neither can be
        // computed from the other.
        static const std::map<int, int> table { { 0, 10002 }, { 1, 10000 }, { 2, 10001 } };
        return table;
    }

    const std::map<int, int>& typesByLegacyId()
    {
        static const std::map<int, int> table = []
        {
            // Derived from the forward table so that the two directions cannot disagree. The
            // legacy ids must be distinct, or a later type would overwrite an earlier one.
            std::map<int, int> inverse;
            for (const auto& [type, id] : legacyIdsByType())
                inverse[id] = type;
            return inverse;
        }();
        return table;
    }
} // namespace

namespace legacySplitter
{
    int getLegacyId (int splitterType)
    {
        const auto found = legacyIdsByType().find (splitterType);
        return found != legacyIdsByType().end() ? found->second : 0;
    }

    int getSplitterType (int legacyId)
    {
        const auto found = typesByLegacyId().find (legacyId);
        return found != typesByLegacyId().end() ? found->second : -1;
    }

    const std::vector<std::pair<int, int>>& getParameterPairs (int splitterType)
    {
        // The second numbers must run 0, 1, 2 without gaps, because the serializer appends in this
        // order and does not write the index. For type 1, combined parameters 3, 4 and 1 become
        // legacy 0, 1 and 2.
        static const std::map<int, std::vector<std::pair<int, int>>> table {
            { 0, { { 2, 0 }, { 1, 1 } } },
            { 1, { { 3, 0 }, { 4, 1 }, { 1, 2 } } },
            { 2, { { 5, 0 }, { 6, 1 }, { 1, 2 } } },
        };
        static const std::vector<std::pair<int, int>> none;
        const auto found = table.find (splitterType);
        return found != table.end() ? found->second : none;
    }
} // namespace legacySplitter

//==============================================================================
bool LegacySplitterDeserializer::deserialize (const ::Model& message)
{
    if (splitter != nullptr && read (message))
        return true;
    VELMO_LOG_ERROR ("PROGRAM LEGACY SPLITTER DESERIALIZATION FAILED");
    return false;
}

bool LegacySplitterDeserializer::read (const ::Model& message)
{
    const int type = legacySplitter::getSplitterType (static_cast<int> (message.hash()));
    if (type < 0)
        return false;

    // Comes before any parameter is fetched, since the indexes used below are those of the
    // combined splitter. A failure further down therefore leaves the model already reassigned.
    splitter->assignModel (combinedSplitterId);

    auto typeParameter = splitter->getParameter (0);
    if (typeParameter == nullptr)
        return false;
    // The type goes into each item of the parameter, while the serializer reads back only value 0.
    for (const auto& item : typeParameter->getItems())
        item->set ("value", type);

    for (const auto& [p, q] : legacySplitter::getParameterPairs (type))
    {
        // Both indexes are checked before use, so a message with too few parameters fails: type 1
        // needs three.
        if (! juce::isPositiveAndBelow (p, splitter->getNumParameters()) || ! juce::isPositiveAndBelow (q, message.params_size()))
            return false;
        auto parameter = splitter->getParameter (p);
        if (parameter == nullptr || ! ParameterDeserializer (parameter.get()).deserialize (message.params (q)))
            return false;
    }
    return true;
}

//==============================================================================
void LegacySplitterSerializer::serialize (::Model& message)
{
    if (splitter == nullptr)
        return;
    auto typeParameter = splitter->getParameter (0);
    if (typeParameter == nullptr)
        return;

    auto typeValue = typeParameter->getNumValues() > 0 ? typeParameter->getValue (0) : nullptr;
    // A parameter without values counts as type 0, which is written as 10002.
    const int type = typeValue != nullptr ? static_cast<int> (typeValue->get ("value")) : 0;
    message.set_hash ((std::uint32_t) legacySplitter::getLegacyId (type));

    for (const auto& [p, q] : legacySplitter::getParameterPairs (type))
    {
        juce::ignoreUnused (q);
        auto parameter = splitter->getParameter (p);
        // Stops instead of skipping, because a skipped entry would shift the later parameters to
        // lower legacy positions.
        if (parameter == nullptr)
            break;
        ParameterSerializer (parameter.get()).serialize (*message.add_params());
    }
}
} // namespace velmo::malvor::program

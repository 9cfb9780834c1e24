/*
 * Copies a reported delay time to its partner while the link is on. Each report first refreshes
 * the remembered time and only then compares the pair, so the report that answers a copied value
 * finds both equal and sends nothing back. The remembered times change only through reports, not
 * when the setter is called.
 */
#include "app/state/DualDelayParametersLogic.h"

#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
mvc::ModelNode* DualDelayParametersLogic::entry (std::uint64_t index) const
{
    // The index is checked at its full 64 bits before it is narrowed for the access.
    if (parameters == nullptr || index >= parameters->size())
        return nullptr;
    return (*parameters)[(size_t) index].get();
}

std::optional<float> DualDelayParametersLogic::timeAt (std::uint64_t index) const
{
    auto* node = entry (index);
    if (node == nullptr || ! node->hasProperty ("value"))
        return std::nullopt;
    return (float) (double) node->get ("value");
}

bool DualDelayParametersLogic::isLinked() const
{
    auto* node = entry (link);
    return node != nullptr && node->get<bool> ("value");
}

void DualDelayParametersLogic::onParameterChanged (std::uint64_t index, Setter& setter)
{
    if (parameters == nullptr || index >= parameters->size() || ! setter)
        return;

    // Exact comparison; an unset time or NaN counts as different.
    const auto differ = [] (const std::optional<float>& a, const std::optional<float>& b) { return ! (a.has_value() && b.has_value() && *a == *b); };

    if (index == firstTimeParameter)
    {
        firstTime = timeAt (index);
        // If the first time goes from 300 to 450 while the second is 300, parameter 9 is set to
        // 450; its own report then ends the exchange.
        if (isLinked() && firstTime.has_value() && differ (firstTime, secondTime) && entry (secondTimeParameter) != nullptr)
            setter (secondTimeParameter, juce::var ((double) *firstTime));
    }
    else if (index == secondTimeParameter)
    {
        secondTime = timeAt (index);
        if (isLinked() && secondTime.has_value() && differ (firstTime, secondTime) && entry (firstTimeParameter) != nullptr)
            setter (firstTimeParameter, juce::var ((double) *secondTime));
    }
    else if (index == link)
    {
        if (isLinked())
        {
            // On linking, the first time wins, without a check whether the two differ.
            if (firstTime.has_value() && entry (secondTimeParameter) != nullptr)
                setter (secondTimeParameter, juce::var ((double) *firstTime));
        }
        else
        {
            // On unlinking, each known time is sent again as its own value.
            if (firstTime.has_value() && entry (firstTimeParameter) != nullptr)
                setter (firstTimeParameter, juce::var ((double) *firstTime));
            if (secondTime.has_value() && entry (secondTimeParameter) != nullptr)
                setter (secondTimeParameter, juce::var ((double) *secondTime));
        }
    }
}
} // namespace velmo::malvor::common

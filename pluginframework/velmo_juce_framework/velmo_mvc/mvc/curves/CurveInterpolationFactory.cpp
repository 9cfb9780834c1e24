/*
 * Builds curves by key from creators that static objects queue before the factory exists.
 * Constructing the singleton replays that queue into the map, and each later request makes a new
 * curve and initialises it with the caller's points.
 */
#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"

#include "velmo_mvc/mvc/curves/CurveInterpolations.h"

namespace velmo::mvc
{
JUCE_IMPLEMENT_SINGLETON (CurveInterpolationFactory)

CurveInterpolationFactory::Initializer::Initializer (const juce::Identifier& key, Creator creator)
{
    // The key is captured as text and turned back into an Identifier only when the step is
    // replayed.
    FactoryRegistrations<CurveInterpolationFactory>::add ([keyText = key.toString(), creator] (CurveInterpolationFactory& factory)
    {
        factory.registerType (juce::Identifier (keyText), creator);
    });
}

CurveInterpolationFactory::CurveInterpolationFactory()
{
    creators.max_load_factor (1.0f);
    FactoryRegistrations<CurveInterpolationFactory>::replay (*this);
}

CurveInterpolationFactory::~CurveInterpolationFactory()
{
    // Clears the singleton pointer so that it does not dangle after deletion at shutdown.
    clearSingletonInstance();
}

void CurveInterpolationFactory::registerType (const juce::Identifier& key, Creator creator)
{
    // Null creators are dropped here, so createInterpolation can call whatever it finds.
    if (creator != nullptr)
        creators.try_emplace (key, creator);
}

std::shared_ptr<CurveInterpolationBase> CurveInterpolationFactory::createInterpolation (const juce::Identifier& key,
                                                                                      const std::vector<juce::Point<double>>& points) const
{
    if (key.isNull())
        return {};
    auto found = creators.find (key);
    if (found == creators.end())
        return {};
    auto curve = found->second();
    curve->initialize (points);
    return curve;
}

juce::Array<juce::Identifier> CurveInterpolationFactory::getRegisteredKeys() const
{
    // Keys come out in the hash map's order, not in registration order.
    juce::Array<juce::Identifier> keys;
    for (auto& [key, creator] : creators)
        keys.add (key);
    return keys;
}
} // namespace velmo::mvc

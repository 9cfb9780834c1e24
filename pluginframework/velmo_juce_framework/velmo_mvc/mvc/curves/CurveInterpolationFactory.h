#pragma once

#include "velmo_mvc/mvc/curves/CurveInterpolationBase.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <unordered_map>

namespace velmo::mvc
{
/** Makes curve interpolations by key; filled from registrations appended during static
    initialisation, the first creator of a key winning. */
class CurveInterpolationFactory : public juce::DeletedAtShutdown
{
public:
    using Creator = std::shared_ptr<CurveInterpolationBase> (*)();

    /** A static registration object: appends one registration step; touches no factory. */
    class Initializer
    {
    public:
        Initializer (const juce::Identifier& key, Creator creator);
    };

    ~CurveInterpolationFactory() override;

    void registerType (const juce::Identifier& key, Creator creator);

    /** A new curve through the points; empty for an unregistered key. */
    std::shared_ptr<CurveInterpolationBase> createInterpolation (const juce::Identifier& key,
                                                                 const std::vector<juce::Point<double>>& points) const;

    juce::Array<juce::Identifier> getRegisteredKeys() const;

    // getInstance: null while the factory is being built.
    JUCE_DECLARE_SINGLETON (CurveInterpolationFactory, false)

private:
    CurveInterpolationFactory();

    std::unordered_map<juce::Identifier, std::function<std::shared_ptr<CurveInterpolationBase>()>, velmo::vlang::IdentifierHash> creators;

    JUCE_DECLARE_NON_COPYABLE (CurveInterpolationFactory)
};
} // namespace velmo::mvc

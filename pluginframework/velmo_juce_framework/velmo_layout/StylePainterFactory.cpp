/*
 * Keeps a two-level table, component type to painter name to creator, and makes painters from it.
 * Initializer objects queue registrations, the constructor replays that queue into the new
 * factory, and create looks up a pair and runs its creator. A failed registration or lookup is
 * logged and shows in the return value.
 */
#include "velmo_layout/StylePainterFactory.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

namespace velmo::layout
{
using PainterRegistrations = velmo::mvc::FactoryRegistrations<StylePainterFactory>;

StylePainterFactory::Initializer::Initializer (const juce::Identifier& componentType,
                                               const juce::Identifier& painterName, Creator creator)
{
    // The lambda captures by value because the arguments are references that may be gone when it
    // is replayed. Each replay copies the creator, so one queued entry can serve several
    // factories.
    PainterRegistrations::add ([=] (StylePainterFactory& factory)
                               { factory.registerStylePainter (componentType, painterName, creator); });
}

StylePainterFactory::StylePainterFactory()
{
    PainterRegistrations::replay (*this);
}

bool StylePainterFactory::registerStylePainter (const juce::Identifier& componentType,
                                                const juce::Identifier& painterName, Creator creator)
{
    if (creator == nullptr)
    {
        VELMO_LOG_ERROR ("Registration failed: " << painterName.toString() << " has no creator for component: "
                                                 << componentType.toString());
        return false;
    }

    auto& creators = painters[componentType];
    // try_emplace leaves the stored creator untouched when the name is already there, and second
    // is then false.
    if (! creators.try_emplace (painterName, std::move (creator)).second)
    {
        VELMO_LOG_ERROR ("Registration failed: " << painterName.toString()
                                                 << " is already registered for component: " << componentType.toString());
        return false;
    }
    return true;
}

std::shared_ptr<StylePainter> StylePainterFactory::create (const juce::Identifier& componentType,
                                                           const juce::Identifier& painterName) const
{
    const auto type = painters.find (componentType);
    if (type == painters.end())
    {
        VELMO_LOG_ERROR ("create(" << componentType.toString() << ", " << painterName.toString()
                                   << ") invalid style painter");
        return {};
    }

    const auto creator = type->second.find (painterName);
    if (creator == type->second.end())
    {
        VELMO_LOG_ERROR ("create(" << componentType.toString() << ", " << painterName.toString()
                                   << ") invalid style painter type");
        return {};
    }
    // The creator runs on each call, so whether painters are shared between callers is up to the
    // creator.
    return creator->second();
}
} // namespace velmo::layout

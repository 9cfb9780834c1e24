#include "velmo_layout/StyleFactory.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

namespace velmo::layout
{
using StyleRegistrations = velmo::mvc::FactoryRegistrations<StyleFactory>;

StyleFactory::Initializer::Initializer (const juce::Identifier& componentType)
{
    StyleRegistrations::add ([componentType] (StyleFactory& factory) { factory.registerComponentStyle (componentType); });
}

StyleFactory::StyleFactory (StylePainterFactory& painters, const ColourPalette& paletteToUse)
    : painterFactory (painters), palette (paletteToUse)
{
    StyleRegistrations::replay (*this);
}

bool StyleFactory::registerComponentStyle (const juce::Identifier& componentType)
{
    const auto [entry, stored] = creators.try_emplace (
        componentType, [componentType] (StylePainterFactory& painters, const ColourPalette& colours)
        { return std::make_shared<Style> (componentType, painters, colours); });

    if (! stored)
        VELMO_LOG_ERROR ("Component Style registration failed: " << componentType.toString() << " is already registered");
    return stored;
}

std::shared_ptr<Style> StyleFactory::create (const juce::Identifier& componentType) const
{
    const auto found = creators.find (componentType);
    if (found == creators.end())
    {
        VELMO_LOG_ERROR ("create(" << componentType.toString() << ") invalid component type.");
        return {};
    }
    return found->second (painterFactory, palette);
}

std::shared_ptr<Style> StyleFactory::createFromData (const juce::ValueTree& element) const
{
    if (! element.isValid())
    {
        VELMO_LOG_ERROR ("Invalid style data.");
        return {};
    }

    auto style = create (element.getType());
    if (style != nullptr)
        style->loadFromData (element);
    return style;
}
} // namespace velmo::layout

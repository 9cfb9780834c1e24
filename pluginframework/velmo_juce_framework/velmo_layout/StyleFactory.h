#pragma once

#include "velmo_layout/Style.h"

#include <memory>
#include <unordered_map>

namespace velmo::layout
{
/** The style types of one skin: makes empty styles of a registered component type, bound
    to the layout context's painters and the skin's palette. Replays the queued style-type
    registrations when it is created. */
class StyleFactory
{
public:
    using Creator = std::function<std::shared_ptr<Style> (StylePainterFactory&, const ColourPalette&)>;

    /** Queues one style-type registration during static initialisation; every style
        factory created afterwards applies it. */
    struct Initializer
    {
        explicit Initializer (const juce::Identifier& componentType);
    };

    StyleFactory (StylePainterFactory& painterFactory, const ColourPalette& palette);

    /** False, with an ERROR line, for a type registered before (the first stays). */
    bool registerComponentStyle (const juce::Identifier& componentType);

    /** An empty style of the type; empty, with an ERROR line, for an unregistered type. */
    std::shared_ptr<Style> create (const juce::Identifier& componentType) const;

    /** A style of the element's type read from the element; empty (logged) for an invalid
        element or an unregistered type. */
    std::shared_ptr<Style> createFromData (const juce::ValueTree& element) const;

private:
    StylePainterFactory& painterFactory;
    const ColourPalette& palette;
    std::unordered_map<juce::Identifier, Creator, velmo::vlang::IdentifierHash> creators;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StyleFactory)
};
} // namespace velmo::layout

#pragma once

#include "velmo_layout/ColourMap.h"
#include "velmo_layout/StylePainter.h"

#include <memory>
#include <unordered_map>

namespace velmo::layout
{
/** The painters of one layout context, by component type and painter name. Made by the
    skin manager, it replays the queued painter registrations when it is created. */
class StylePainterFactory
{
public:
    using Creator = std::function<std::shared_ptr<StylePainter>()>;

    /** Queues one painter registration during static initialisation; every painter factory
        created afterwards applies it. */
    struct Initializer
    {
        Initializer (const juce::Identifier& componentType, const juce::Identifier& painterName, Creator creator);
    };

    StylePainterFactory();

    /** False, with an ERROR line, for a null creator or a pair registered before (the first
        registration stays); true when stored. */
    bool registerStylePainter (const juce::Identifier& componentType, const juce::Identifier& painterName,
                               Creator creator);

    /** A new painter of the pair; empty, with an ERROR line, when the pair is not registered. */
    std::shared_ptr<StylePainter> create (const juce::Identifier& componentType,
                                          const juce::Identifier& painterName) const;

private:
    using Creators = std::unordered_map<juce::Identifier, Creator, velmo::vlang::IdentifierHash>;
    std::unordered_map<juce::Identifier, Creators, velmo::vlang::IdentifierHash> painters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylePainterFactory)
};
} // namespace velmo::layout

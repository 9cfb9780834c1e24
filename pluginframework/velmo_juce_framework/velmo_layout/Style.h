#pragma once

#include "velmo_layout/ColourPalette.h"
#include "velmo_layout/StylePainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <type_traits>

namespace velmo::layout
{
class StylePainterFactory;

/** A component's own copy of a style: painter, properties (text) and colours. Changing it
    touches neither the skin's style nor other components: the properties and colours are
    shared with the style they came from until the first change copies them. */
class ComponentStyle
{
public:
    ComponentStyle (std::shared_ptr<StylePainter> painter, const juce::PropertySet& properties, ColourMap colours);
    ComponentStyle (std::shared_ptr<StylePainter> painter, std::shared_ptr<const juce::PropertySet> properties,
                    std::shared_ptr<const ColourMap> colours);

    std::shared_ptr<StylePainter> getPainter() const { return painter; }
    void setPainter (std::shared_ptr<StylePainter> newPainter) { painter = std::move (newPainter); }

    /** Stores the value as text. */
    void setProperty (const juce::Identifier& name, const juce::var& value);
    juce::String getStringProperty (juce::StringRef name, const juce::String& defaultText) const;
    juce::String getString (juce::StringRef name) const;
    bool hasProperty (juce::StringRef name) const;

    /** A copy of the properties, for the typed getters of juce::PropertySet. */
    juce::PropertySet getProperties() const { return *properties; }

    juce::Colour getColour (const juce::String& name) const;

    /** Told of every key read from any component's style, with the default the reader gave
        ("colour" for a colour); the check that keeps the documented style keys true sets it. */
    using KeyReadRecorder = std::function<void (const juce::String& key, const juce::String& defaultText)>;
    static void setKeyReadRecorder (KeyReadRecorder recorder);
    void setColour (const juce::String& name, juce::Colour colour);

private:
    std::shared_ptr<StylePainter> painter;
    std::shared_ptr<const juce::PropertySet> properties;
    std::shared_ptr<const ColourMap> colours;
    bool ownsProperties = false; ///< made for this copy: changed in place
    bool ownsColours = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentStyle)
};

/** A named set of text properties and colours for one component type, read from a skin.
    Owned by its skin's style table; components take copies through clone. */
class Style
{
public:
    template <typename T>
    class LookAndFeel;

    /** An empty style of the type: no name, no properties, no colours (fallback white). */
    Style (const juce::Identifier& componentType, StylePainterFactory& painterFactory, const ColourPalette& palette);

    /** Reads a style element: "name", every other attribute as a text property, the type's
        default colours and the element's "colours" over them. An invalid element, or one
        with "extend", is refused with an ERROR line and leaves the style empty. */
    void loadFromData (const juce::ValueTree& element);

    /** A new style with this style's properties and colours, overridden by the element's
        (its "name" becomes the new style's name; "extend" is skipped). This style stays. */
    std::shared_ptr<Style> createExtendedFromData (const juce::ValueTree& element) const;

    /** The component's copy: the properties without "painter", the painter that property
        names (when registered) and the colours. */
    std::unique_ptr<ComponentStyle> clone() const;

    juce::PropertySet getProperties() const { return properties; }
    void setProperties (const juce::PropertySet& newProperties)
    {
        properties = newProperties;
        forgetCloneParts();
    }

    const juce::Identifier& getComponentType() const noexcept { return componentType; }
    const juce::String& getName() const noexcept { return name; }
    const ColourMap& getColours() const noexcept { return colours; }

private:
    juce::String describe() const;
    /** Drops what clone shares, after the properties or colours changed. */
    void forgetCloneParts() noexcept;

    juce::Identifier componentType;
    StylePainterFactory& painterFactory;
    const ColourPalette& palette;
    juce::String name;
    juce::PropertySet properties { false };
    ColourMap colours;

    /** What every clone shares until it changes its copy, made by the first clone: the
        properties without "painter", the colours and the painter's name. */
    struct CloneParts
    {
        std::shared_ptr<const juce::PropertySet> properties;
        std::shared_ptr<const ColourMap> colours;
        juce::Identifier painterName;
        bool namesPainter = false;
    };
    mutable std::optional<CloneParts> cloneParts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Style)
};

/** A look-and-feel that draws from a style. T derives from it; its drawing reads the
    component style this object keeps, a copy made once from the given style. */
template <typename T>
class Style::LookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit LookAndFeel (const Style& style) : componentStyle (style.clone())
    {
        static_assert (std::is_base_of_v<LookAndFeel<T>, T>, "T derives from Style::LookAndFeel<T>");
    }

    ComponentStyle& getComponentStyle() noexcept { return *componentStyle; }
    const ComponentStyle& getComponentStyle() const noexcept { return *componentStyle; }

private:
    const std::unique_ptr<ComponentStyle> componentStyle;

    JUCE_DECLARE_NON_COPYABLE (LookAndFeel)
};
} // namespace velmo::layout

#pragma once

#include "velmo_layout/BaseView.h"
#include "velmo_layout/Style.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout
{
//==============================================================================
// What every widget reads from its style copy. Each reader takes the copy (null when the
// widget has no style yet) and answers the stated default for a missing copy or property.

/** A number property read as a double, narrowed to float. */
float styleNumber (const ComponentStyle* style, juce::StringRef name, float defaultValue);
/** An integer property. */
int styleInt (const ComponentStyle* style, juce::StringRef name, int defaultValue);
/** A text property; empty when absent. */
juce::String styleText (const ComponentStyle* style, juce::StringRef name);
/** A colour of the copy's colour map (logged and the map's default when the map lacks it);
    transparent black without a style. */
juce::Colour styleColour (const ComponentStyle* style, const juce::String& name);
/** The "justification" text as juce::Justification (centred-left by default). */
juce::Justification styleJustification (const ComponentStyle* style, juce::StringRef name = "justification");
/** Whether the style has the property at all. */
bool styleHas (const ComponentStyle* style, juce::StringRef name);

/** A painter whose paint function draws only a component that is exactly W (subclasses
    and other classes draw nothing), handing it to the drawing as W&. */
template <typename W, typename Draw>
std::shared_ptr<StylePainter> makeExactPainter (Draw draw)
{
    return std::make_shared<StylePainter> ([draw] (juce::Graphics& g, juce::Component& c) {
        if (typeid (c) == typeid (W))
            draw (g, static_cast<W&> (c));
    });
}

/** The rounded-rectangle path of an area whose four corners follow the style's
    "roundTopLeft", "roundTopRight", "roundBottomLeft" and "roundBottomRight" (each true by
    default). */
juce::Path styleRoundedRectangle (const ComponentStyle* style, juce::Rectangle<float> area, float corner);

/** Stores the component property "LayoutComponentId" with the widget's class name; the
    focus strategies recognise some widgets by it. */
inline void setLayoutComponentId (juce::Component& widget, const char* className)
{
    widget.getProperties().set ("LayoutComponentId", className);
}

/** One look-and-feel of a kind that holds no state of its own, shared by every widget that
    draws with it: made when the first of them asks, gone with the last. A widget that
    needs colours of its own sets them on itself (juce::Component::setColour), which the
    look-and-feel's findColour calls read before its own. Message thread only. */
template <typename LookAndFeelType>
std::shared_ptr<juce::LookAndFeel> sharedLookAndFeel()
{
    static std::weak_ptr<LookAndFeelType> shared;
    auto made = shared.lock();
    if (made == nullptr)
    {
        made = std::make_shared<LookAndFeelType>();
        shared = made;
    }
    return made;
}

/** The look-and-feel a widget that draws through its JUCE widget's own painting installs
    on itself with its default painter (its own, or one shared by its kind); dropped again
    when a style brings its own painter, and with the widget. */
class OwnedLookAndFeel
{
public:
    OwnedLookAndFeel() = default;
    ~OwnedLookAndFeel() { jassert (owned == nullptr || user == nullptr); }

    void install (juce::Component& widget, std::shared_ptr<juce::LookAndFeel> lookAndFeel)
    {
        widget.setLookAndFeel (lookAndFeel.get());
        owned = std::move (lookAndFeel);
        user = &widget;
    }

    /** Uninstalls it and lets it go; the widget's destructor calls this too. */
    void drop()
    {
        if (user != nullptr)
            user->setLookAndFeel (nullptr);
        user = nullptr;
        owned.reset();
    }

    juce::LookAndFeel* get() const noexcept { return owned.get(); }

private:
    std::shared_ptr<juce::LookAndFeel> owned;
    juce::Component* user = nullptr;

    JUCE_DECLARE_NON_COPYABLE (OwnedLookAndFeel)
};
} // namespace velmo::layout

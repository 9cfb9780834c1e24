#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::layout
{
/** The views' door to the window's rendering engine: a getter of the current engine's name
    and a setter that switches engines and says why it could not. */
class RenderEngineSelector
{
public:
    using Getter = std::function<juce::String()>;
    using Setter = std::function<juce::Result (const juce::String&)>;

    RenderEngineSelector (Getter getterToUse, Setter setterToUse)
        : getter (std::move (getterToUse)), setter (std::move (setterToUse))
    {
    }

    juce::String getEngine() const { return getter ? getter() : juce::String(); }
    juce::Result setEngine (const juce::String& name) const
    {
        return setter ? setter (name) : juce::Result::fail ("No render engine setter.");
    }

    /** Whether the name is one the program knows of (exact, case-sensitive); the
        configuration reader checks its entries against these. */
    static bool isKnownEngine (const juce::String& name) { return knownEngines.contains (name); }

private:
    // Built once, during static initialisation.
    static inline const juce::StringArray knownEngines { "Software Renderer", "Direct2D", "CoreGraphics Renderer",
                                                         "OpenGL Renderer" };

    Getter getter;
    Setter setter;

    JUCE_LEAK_DETECTOR (RenderEngineSelector)
};
} // namespace velmo::layout

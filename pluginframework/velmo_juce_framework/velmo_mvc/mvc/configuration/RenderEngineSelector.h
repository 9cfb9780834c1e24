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

    juce::String getCurrentEngine() const { return getter ? getter() : juce::String(); }
    juce::Result setEngine (const juce::String& name) const
    {
        return setter ? setter (name) : juce::Result::fail ("No render engine setter.");
    }

    /** The engine names the program knows of; configuration entries are checked against them. */
    static const juce::StringArray& getKnownEngineNames()
    {
        static const juce::StringArray names { "Software Renderer", "Direct2D", "CoreGraphics Renderer",
                                               "OpenGL Renderer" };
        return names;
    }

    static bool isKnownEngineName (const juce::String& name) { return getKnownEngineNames().contains (name); }

private:
    Getter getter;
    Setter setter;

    JUCE_LEAK_DETECTOR (RenderEngineSelector)
};
} // namespace velmo::layout

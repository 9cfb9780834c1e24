#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmo::mvc
{
class Manager;
}

namespace velmo::application
{
/** What the switcher needs of a window's native peer. */
class RenderEnginePeer
{
public:
    virtual ~RenderEnginePeer() = default;
    virtual juce::StringArray getAvailableRenderingEngines() = 0;
    virtual int getCurrentRenderingEngine() const = 0;
    virtual void setCurrentRenderingEngine (int index) = 0;
    /** Tells peers apart; for a real peer its address. */
    virtual const void* getIdentity() const = 0;
};

/** Reads the rendering engines of the main window's native peer and switches between them. */
class RenderEngineSwitcher
{
public:
    /** Finds the peer of a top-level component; null when it has none. */
    using PeerLookup = std::function<std::shared_ptr<RenderEnginePeer> (juce::Component& topLevel)>;

    static constexpr const char* openGLRenderer = "OpenGL Renderer";

    RenderEngineSwitcher (velmo::mvc::Manager& manager, juce::Component* windowComponent, PeerLookup lookup = {});

    /** Reads the engine list once per peer; gives the current engine when this call read it. */
    std::optional<juce::String> initializeRenderingEngines();
    juce::Result setRenderingEngine (const juce::String& name);
    juce::Result attachPeerEngine (const juce::String& name);

    const juce::String& getCurrentEngine() const noexcept { return currentEngine; }
    const juce::StringArray& getEngines() const noexcept { return engines; }

    /** The real lookup: the component's juce::ComponentPeer. */
    static std::shared_ptr<RenderEnginePeer> findComponentPeer (juce::Component& topLevel);

private:
    std::shared_ptr<RenderEnginePeer> findPeer (juce::Component*& top) const;

    velmo::mvc::Manager& manager;
    juce::Component* windowComponent;
    juce::StringArray engines;
    juce::String currentEngine;
    const void* lastPeer = nullptr;
    PeerLookup peerLookup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenderEngineSwitcher)
};
} // namespace velmo::application

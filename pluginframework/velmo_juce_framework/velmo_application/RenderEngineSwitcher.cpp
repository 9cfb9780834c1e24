/*
 * Lists the rendering engines a window's peer offers and switches the peer between them by name.
 * The peer is reached through a lookup function, by default one that wraps the JUCE peer of the
 * top-level component. initializeRenderingEngines has to fill the list before setRenderingEngine
 * can find a name, because a name's position in that list is the index handed to the peer.
 * Problems come back as nullopt or a failed Result.
 */
#include "velmo_application/RenderEngineSwitcher.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::application
{
namespace
{
class ComponentPeerEngines final : public RenderEnginePeer
{
public:
    explicit ComponentPeerEngines (juce::ComponentPeer& p) : peer (p) {}
    juce::StringArray getAvailableRenderingEngines() override { return peer.getAvailableRenderingEngines(); }
    int getCurrentRenderingEngine() const override { return peer.getCurrentRenderingEngine(); }
    void setCurrentRenderingEngine (int index) override { peer.setCurrentRenderingEngine (index); }
    // The address of the wrapped peer, not of this adapter: findComponentPeer makes a new adapter
    // per call, so adapter addresses could not show that the peer is the same.
    const void* getIdentity() const override { return &peer; }

private:
    // Not owned, so an adapter must not be kept beyond the life of its peer.
    juce::ComponentPeer& peer;
};
} // namespace

std::shared_ptr<RenderEnginePeer> RenderEngineSwitcher::findComponentPeer (juce::Component& topLevel)
{
    if (auto* peer = topLevel.getPeer())
        return std::make_shared<ComponentPeerEngines> (*peer);
    return {};
}

RenderEngineSwitcher::RenderEngineSwitcher (velmo::mvc::Manager& m, juce::Component* component, PeerLookup lookup)
    : manager (m), windowComponent (component), peerLookup (lookup ? std::move (lookup) : PeerLookup (findComponentPeer))
{
}

// Sets top as well as returning the peer. The result can be null with top set, since a component
// that is not on the desktop has no peer.
std::shared_ptr<RenderEnginePeer> RenderEngineSwitcher::findPeer (juce::Component*& top) const
{
    top = windowComponent != nullptr ? windowComponent->getTopLevelComponent() : nullptr;
    return top != nullptr ? peerLookup (*top) : nullptr;
}

std::optional<juce::String> RenderEngineSwitcher::initializeRenderingEngines()
{
    if (windowComponent == nullptr)
    {
        VELMO_LOG_INFO ("No windowComponent...skipping");
        return std::nullopt;
    }

    juce::Component* top = nullptr;
    const auto peer = findPeer (top);
    if (peer == nullptr)
    {
        VELMO_LOG_INFO ("Current top level component has no currentPeer...skipping");
        return std::nullopt;
    }

    if (! engines.isEmpty() || peer->getIdentity() == lastPeer)
    {
        VELMO_LOG_INFO ("Render engines already initialized, clearing list...");
        return std::nullopt;
    }

    VELMO_LOG_INFO ("Updating render engine list using currentPeer for component: " << top->getName());
    engines = peer->getAvailableRenderingEngines();
    // StringArray returns an empty string for an index out of range, so a bad index from the peer
    // leaves the name empty.
    currentEngine = engines[peer->getCurrentRenderingEngine()];
    VELMO_LOG_INFO ("initializeRenderingEngines() - render engines Initialized: " << engines.joinIntoString (",")
                                                                                 << " ...current juce engine: "
                                                                                 << currentEngine);
    lastPeer = peer->getIdentity();
    return currentEngine;
}

juce::Result RenderEngineSwitcher::setRenderingEngine (const juce::String& name)
{
    VELMO_LOG_INFO ("Setting Rendering engine to: " << name);

    if (windowComponent == nullptr)
    {
        const juce::String message ("Setting Rendering engine on null windowComponent.");
        VELMO_LOG_ERROR (message);
        return juce::Result::fail (message);
    }

    // The OpenGL name is turned down before the list is consulted, so it fails even if the peer
    // offers it.
    auto result = name == openGLRenderer
                      ? juce::Result::fail ("OpenGL Rendering engine selected, but OpenGL support is disabled in this build.")
                      : attachPeerEngine (name);
    // After a failure the previous name stays current.
    if (result.wasOk())
        currentEngine = name;
    return result;
}

juce::Result RenderEngineSwitcher::attachPeerEngine (const juce::String& name)
{
    // With engines A and B, B gives 1; an unknown name or an unfilled list gives -1.
    const auto index = engines.indexOf (name);
    if (index < 0)
    {
        const auto message = "Rendering engine not found in available engines: " + name;
        VELMO_LOG_ERROR (message);
        return juce::Result::fail (message);
    }

    juce::Component* top = nullptr;
    // Looked up again for each switch, as the window may have lost or replaced its peer since the
    // list was filled.
    if (const auto peer = findPeer (top))
    {
        VELMO_LOG_WARN ("Peer Rendering engine set to " << name);
        peer->setCurrentRenderingEngine (index);
        return juce::Result::ok();
    }

    VELMO_LOG_ERROR ("attachPeerEngine: null ComponentPeer.");
    return juce::Result::fail ("Setting new engine failed, because of a null ComponentPeer.");
}
} // namespace velmo::application

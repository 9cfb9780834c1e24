/*
 * Checks how the list of render engines is read from a window's peer and how a change of engine
 * reaches that peer. The dock gets its peer from a function supplied by the fixture, so a test can
 * remove or exchange the peer at any time by setting one member. Attaching the dock creates the
 * switcher, which reads the engines once a peer is found; the selector then passes engine names to
 * it and reports failures as results with a message. Each test that attaches the dock detaches it
 * before the host component is destroyed.
 */
#include "ShellTestSupport.h"
#include "support/LogCapture.h"
#include "velmo_application/WindowComponent.h"
#include "velmo_application/WindowDock.h"

#include <gtest/gtest.h>

using velmo::application::RenderEnginePeer;
using velmo::application::RenderEngineSwitcher;
using velmo::application::WindowDock;

namespace
{
class FakePeer : public RenderEnginePeer
{
public:
    FakePeer (juce::StringArray list, int index) : engines (std::move (list)), current (index) {}
    juce::StringArray getAvailableRenderingEngines() override { return engines; }
    int getCurrentRenderingEngine() const override { return current; }
    // Each call is recorded, even one that sets the index already in use, so tests can tell a
    // repeated request from none. The index is not checked against the list.
    void setCurrentRenderingEngine (int index) override { setCalls.push_back (current = index); }
    // The object's own address serves as identity, so a newly made fake counts as a different
    // peer.
    const void* getIdentity() const override { return this; }

    juce::StringArray engines;
    int current;
    std::vector<int> setCalls;
};

struct SwitcherFixture : ::testing::Test
{
    malvor::test::ShippedConfiguration configuration;

    velmo::mvc::Manager manager;
    std::shared_ptr<FakePeer> peer;
    // The function reads the member at each call, not at construction, so a later assignment takes
    // effect at the next lookup and an empty pointer means that there is no peer. The manager and
    // the peer must be declared before the dock, which refers to both.
    WindowDock dock { manager, [this] (juce::Component&) { return std::shared_ptr<RenderEnginePeer> (peer); } };
    // Listening starts before any test attaches the dock, so a notification sent during the attach
    // would be counted.
    malvor::test::NotificationCounter notifications { manager, { WindowDock::renderEnginesInitializedNotification } };
    juce::Component host, outer, outermost;
};
} // namespace

TEST_F (SwitcherFixture, EnginesAreReadOnceFromTheFirstPeer)
{
    malvor::test::LogCapture log;
    dock.attachToWindow (host); // no peer yet
    EXPECT_GE (log.count ("Current top level component has no currentPeer...skipping"), 1);
    ASSERT_NE (dock.getRenderEngineSwitcher(), nullptr);
    EXPECT_EQ (notifications.count (WindowDock::renderEnginesInitializedNotification), 0);
    EXPECT_EQ (dock.getRenderEngineSelector().getEngine(), "");

    // The current index is 1, so the second name must become the selected engine.
    peer = std::make_shared<FakePeer> (juce::StringArray { "Software Renderer", "CoreGraphics Renderer" }, 1);
    outer.addChildComponent (host); // the window component's hierarchy changes and now finds a peer
    EXPECT_EQ (notifications.count (WindowDock::renderEnginesInitializedNotification), 1);
    EXPECT_EQ (dock.getRenderEngineSwitcher()->getEngines(),
               juce::StringArray ({ "Software Renderer", "CoreGraphics Renderer" }));
    EXPECT_EQ (dock.getRenderEngineSelector().getEngine(), "CoreGraphics Renderer");
    EXPECT_EQ (log.count ("initializeRenderingEngines() - render engines Initialized: Software Renderer,"
                          "CoreGraphics Renderer ...current juce engine: CoreGraphics Renderer"),
               1);

    peer = std::make_shared<FakePeer> (juce::StringArray { "Software Renderer" }, 0);
    outermost.addChildComponent (outer); // later changes, even with another peer, read nothing
    EXPECT_EQ (notifications.count (WindowDock::renderEnginesInitializedNotification), 1);
    // The new peer offers one engine, so two entries prove that the list still comes from the
    // first peer.
    EXPECT_EQ (dock.getRenderEngineSwitcher()->getEngines().size(), 2);
    EXPECT_EQ (log.count ("Render engines already initialized, clearing list..."), 1);

    outermost.removeChildComponent (&outer);
    outer.removeChildComponent (&host);
    dock.detachFromWindow (host);
}

TEST_F (SwitcherFixture, SwitchingEnginesAndItsFailures)
{
    peer = std::make_shared<FakePeer> (
        juce::StringArray { "Software Renderer", "CoreGraphics Renderer", "OpenGL Renderer" }, 1);
    dock.attachToWindow (host);
    auto& selector = dock.getRenderEngineSelector();
    ASSERT_EQ (selector.getEngine(), "CoreGraphics Renderer");

    // This engine is in the peer's list, so the refusal comes from the build and not from the
    // lookup. The expected message holds only for a build without OpenGL support.
    auto result = selector.setEngine ("OpenGL Renderer");
    EXPECT_EQ (result.getErrorMessage(), "OpenGL Rendering engine selected, but OpenGL support is disabled in this build.");
    malvor::test::LogCapture log;
    result = selector.setEngine ("Metal");
    EXPECT_EQ (result.getErrorMessage(), "Rendering engine not found in available engines: Metal");
    EXPECT_EQ (log.count ("Rendering engine not found in available engines: Metal"), 1);
    result = selector.setEngine ("software renderer"); // names match exactly
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (selector.getEngine(), "CoreGraphics Renderer");
    // None of the three refused names got as far as the peer, and the selected engine stayed as it
    // was.
    EXPECT_TRUE (peer->setCalls.empty());

    EXPECT_TRUE (selector.setEngine ("CoreGraphics Renderer").wasOk()); // the current one again: the peer is asked again
    // The name is turned into its position in the engine list, here 1, before it is passed on.
    EXPECT_EQ (peer->setCalls, std::vector<int> { 1 });
    EXPECT_TRUE (selector.setEngine ("Software Renderer").wasOk());
    EXPECT_EQ (selector.getEngine(), "Software Renderer");
    EXPECT_EQ (peer->current, 0);

    // The engine list is still filled, so the name is found and the failure comes from the missing
    // peer. The selector goes on reporting the last engine that was set successfully.
    peer.reset();
    result = selector.setEngine ("CoreGraphics Renderer");
    EXPECT_EQ (result.getErrorMessage(), "Setting new engine failed, because of a null ComponentPeer.");
    EXPECT_EQ (selector.getEngine(), "Software Renderer");

    dock.detachFromWindow (host);
}

TEST_F (SwitcherFixture, WithoutSwitcherOrWindowComponent)
{
    auto& selector = dock.getRenderEngineSelector(); // not attached: no switcher yet
    EXPECT_EQ (selector.getEngine(), "");
    EXPECT_EQ (selector.setEngine ("Software Renderer").getErrorMessage(), "RenderEngineSwitcher not available.");

    // A switcher without a window component has read no engines, yet the message is not the one
    // for an unknown name. The component is therefore checked before the name is looked up.
    RenderEngineSwitcher orphan (manager, nullptr);
    EXPECT_FALSE (orphan.initializeRenderingEngines().has_value());
    EXPECT_EQ (orphan.setRenderingEngine ("Software Renderer").getErrorMessage(),
               "Setting Rendering engine on null windowComponent.");
}

#pragma once

// The panel graphics widgets laid out from a document with the shipped skin, their layout
// actions recorded as the root target receives them, the layout clock in the test's hand,
// and helpers for mouse events and pictures. Any ERROR line while a test runs (a missing
// style, component or colour) fails it.
#include "Product/Resources/ApplicationResources.h"
#include "support/LayoutStepClock.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace malvor::test
{
struct PanelGraphicsFixture : ::testing::Test
{
    /** One action the root target received: its id (the event's name in the documents
        below), the firing component's name and the value. */
    struct Fired
    {
        juce::String id;
        juce::String source;
        juce::var value;
    };

    /** Sets the interface clock before the factory is made, and back after it is gone. */
    struct ClockSetter
    {
        explicit ClockSetter (LayoutStepClock& clock) { velmo::layout::LayoutClock::setInterfaceClock (&clock); }
        ~ClockSetter() { velmo::layout::LayoutClock::setInterfaceClock (nullptr); }
    };

    PanelGraphicsFixture()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 800, 300);
        factory.getSkinManager().loadSkins (
            juce::ValueTree::fromXml (sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        factory.getActionManager().registerTarget ("/", [this] (const juce::Identifier& id, const auto& arguments) {
            fired.push_back ({ id.toString(), arguments.source != nullptr ? arguments.source->getName() : juce::String(), arguments.value });
        });
    }

    ~PanelGraphicsFixture() override { tree.reset(); }

    void TearDown() override
    {
        const auto errors = log.linesWith ("[ERROR]");
        EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
    }

    /** Lays the elements out under a transparent root of the parent's size; the load's log
        is kept in loadLog. */
    void load (const juce::String& subviews)
    {
        log.clear();
        tree = loadTreeInto (parent, "panelGraphics.xml", factory, nullptr,
                             juce::ValueTree::fromXml (R"(<layout><view name="root" styleName="transparentView" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)"
                                                       + subviews + "</subviews></view></layout>"));
        loadLog = log.lines().joinIntoString ("\n");
    }

    template <typename W>
    std::shared_ptr<W> get (const char* name) const
    {
        return tree != nullptr ? tree->getComponent<W> (name) : nullptr;
    }

    /** An "actions" element with one action per event, named after the event. */
    static juce::String actionsFor (const juce::StringArray& events)
    {
        juce::String xml ("<actions>");
        for (const auto& e : events)
            xml << "<action id=\"" << e << "\" event=\"" << e << "\"/>";
        return xml + "</actions>";
    }

    /** The ids of the actions fired so far, and forgets them. */
    juce::StringArray takeFired()
    {
        juce::StringArray ids;
        for (const auto& f : fired)
            ids.add (f.id);
        fired.clear();
        return ids;
    }

    static juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at, juce::Point<float> downAt,
                                   juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, downAt, now, clicks, at != downAt);
    }

    static juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at) { return mouse (component, at, at); }

    /** A press at from, a drag to to, and the release there. */
    static void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to)
    {
        component.mouseDown (mouse (component, from));
        component.mouseDrag (mouse (component, to, from));
        component.mouseUp (mouse (component, to, from));
    }

    /** The component alone, as its painter draws it, on a transparent image. */
    static juce::Image draw (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    /** The colour a skin colour name stands for. */
    juce::Colour paletteColour (const juce::String& name) const
    {
        auto skin = const_cast<velmo::layout::Factory&> (factory).getSkinManager().getSkin();
        return skin != nullptr ? skin->getColourPalette().getColour (name) : juce::Colour();
    }

    LogCapture log;
    LayoutStepClock clock;
    ClockSetter clockSetter { clock };
    LayoutTypes types;
    juce::Component parent, rootView;
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;
    juce::String loadLog;
    std::vector<Fired> fired;
};
} // namespace malvor::test

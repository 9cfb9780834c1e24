#pragma once

// The gig view's widgets as the program makes them: built by the layout factory from the
// shipped styles under a drag container that records the drags started instead of running
// them, on a manual layout clock (the double-click wait, the fades and the slides), with
// mouse events made by hand and pictures painted by the software renderer.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/gigview/Editor.h"
#include "app/ui/layout/gigview/EmptySlot.h"
#include "app/ui/layout/gigview/ModeEditor.h"
#include "app/ui/layout/gigview/ModeSelector.h"
#include "framework/layout_animation/ManualClock.h"
#include "gui/shell/WindowPictures.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/SamePixels.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace juce
{
/** Lists in failure messages as their texts. */
inline void PrintTo (const StringArray& texts, std::ostream* out)
{
    *out << "[" << texts.joinIntoString (", ") << "]";
}
} // namespace juce

namespace malvor::test
{
using namespace velmo::malvor::common::layout::gigview;
using GigviewMode = velmo::malvor::common::IGigViewModeStateController::Mode;

/** Records the drags it is asked to start. */
struct RecordingDragContainer : juce::Component, velmo::VelmoDragAndDropContainer
{
    std::vector<DragRequest> started;
    void startDragging (const DragRequest& request) override { started.push_back (request); }
};

/** A mouse event on the component at `at`, pressed at `downAt`, with the modifiers given. */
inline juce::MouseEvent mouseOn (juce::Component& component, juce::Point<float> at, juce::Point<float> downAt = {},
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
                             downAt, now, clicks, at != downAt);
}

/** The whole component painted into a new image. */
inline juce::Image paintedImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

/** The number of pixels of the area that satisfy the test. */
template <typename Test>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Test test)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;
    return count;
}

/** Whether the colour is within a few steps of the reference on every channel. */
inline bool near (juce::Colour colour, juce::Colour reference, int tolerance = 6)
{
    return std::abs (colour.getRed() - reference.getRed()) <= tolerance && std::abs (colour.getGreen() - reference.getGreen()) <= tolerance
           && std::abs (colour.getBlue() - reference.getBlue()) <= tolerance && std::abs (colour.getAlpha() - reference.getAlpha()) <= tolerance;
}

struct GigviewFixture : ::testing::Test
{
    GigviewFixture()
    {
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        factory = std::make_unique<velmo::layout::Factory> (rootView);
        factory->getSkinManager().loadSkins (juce::ValueTree::fromXml (
            sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        rootView.setBounds (0, 0, 800, 400); // the layout's viewport
        container.setBounds (0, 0, 800, 400);
    }

    ~GigviewFixture() override
    {
        tree.reset();
        standalone.clear();
        layer.reset();
        factory.reset();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    /** Loads the elements into a root view that fills the container; the log of the load
        (a missing style, component or picture shows there) goes to loadLog. */
    void load (const juce::String& elements)
    {
        LogCapture log;
        tree = loadTreeInto (container, "gigviewTest.xml", *factory, nullptr,
                             juce::ValueTree::fromXml ("<layout><view name=\"root\" styleName=\"transparentView\" "
                                                       "bounds=\"rx:0px, ry:0px, w:800px, h:400px\"><subviews>"
                                                       + elements + "</subviews></view></layout>"));
        if (tree != nullptr && tree->isLoaded())
            tree->getRootComponent()->setBounds (container.getLocalBounds());
        loadLog = log.lines();
    }

    template <typename Widget>
    std::shared_ptr<Widget> widget (const juce::String& name)
    {
        return tree != nullptr ? tree->getComponent<Widget> (name) : nullptr;
    }

    /** The animation layer of the slots made outside any editor (on the fixture's clock). */
    velmo::layout::AnimationLayer& slotLayer()
    {
        if (layer == nullptr)
            layer = std::make_unique<velmo::layout::AnimationLayer> (factory->getAnimationManager());
        return *layer;
    }

    /** A slot of that class put into the container at the bounds. */
    template <typename SlotType>
    SlotType& makeSlot (unsigned long id, juce::Rectangle<int> bounds)
    {
        auto slot = std::make_unique<SlotType> (id, slotLayer());
        auto& made = *slot;
        container.addAndMakeVisible (made);
        made.setBounds (bounds);
        standalone.push_back (std::move (slot));
        return made;
    }

    /** The lines of the load and the errors among them that a screen must not have. */
    juce::StringArray loadLog;
    bool loadedCleanly() const
    {
        for (const auto& line : loadLog)
            if (line.contains ("Cannot find style") || line.contains ("cannot find component") || line.contains ("[ERROR]"))
                return false;
        return true;
    }

    ManualClock clock;
    LayoutTypes types;
    juce::Component rootView;
    std::unique_ptr<velmo::layout::Factory> factory;
    RecordingDragContainer container;
    std::unique_ptr<velmo::layout::Tree> tree;
    std::unique_ptr<velmo::layout::AnimationLayer> layer;
    std::vector<std::unique_ptr<juce::Component>> standalone;
};
} // namespace malvor::test

#pragma once
// The panel graphics widgets built one at a time from a node element, styled from the shipped
// skin, drawn into images; a target records the actions they raise, and mouse events are made
// by hand. Nothing goes on the desktop but where a test needs real mouse events. With
// MALVOR_SCREENSHOT_DIR set, the pictures the tests check are kept there.

#include "Product/Resources/ApplicationResources.h"
#include "framework/layout_animation/ManualClock.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace malvor::test
{
struct PanelWidgetsFixture : ::testing::Test
{
    LayoutTypes types;
    ManualClock clock;
    velmo::layout::AnimationManager animations { clock };
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    velmo::layout::ActionManager actions;
    /** "event" or "event:value" (a double with two decimals), in the order the widgets raised them. */
    juce::StringArray received;
    juce::Component parent;
    velmo::layout::SkinManager skins;
    /** What loading the shipped skin and styling the widgets logged. */
    LogCapture log;

    PanelWidgetsFixture()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        skins.loadSkins (juce::ValueTree::fromXml (sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        actions.registerTarget ("/", [this] (const juce::Identifier& id, const auto& arguments) {
            const auto& value = arguments.value;
            if (value.isVoid())
                received.add (id.toString());
            else
                received.add (id.toString() + ":" + (value.isDouble() ? juce::String ((double) value, 2) : value.toString()));
        });
        parent.setBounds (0, 0, 1000, 800);
    }

    ~PanelWidgetsFixture() override { parent.removeAllChildren(); }

    /** The shipped style of that type and name; a failure when the skin lacks it. */
    std::shared_ptr<velmo::layout::Style> shippedStyle (const char* type, const char* name)
    {
        auto found = skins.getDefaultSkin()->getStyle (type, name);
        EXPECT_NE (found, nullptr) << type << " " << name;
        return found;
    }

    /** The widget set up from the element with one action per event (named after it), under
        the parent at the bounds, with the shipped style when one is named. */
    template <typename Widget>
    std::shared_ptr<Widget> make (const juce::String& element, juce::Rectangle<int> bounds, const char* styleType = nullptr,
                                  const char* styleName = nullptr, const juce::StringArray& events = {})
    {
        auto widget = std::make_shared<Widget> (args);
        juce::ValueTree actionsTree ("actions");
        for (const auto& event : events)
            actionsTree.appendChild (juce::ValueTree ("action", { { "id", event }, { "event", event } }), nullptr);
        widget->setupFromNode (juce::ValueTree::fromXml (element), actions, "/", actionsTree, nullptr);
        parent.addAndMakeVisible (static_cast<juce::Component&> (*widget));
        widget->setBounds (bounds);
        if (styleType != nullptr)
            if (auto style = shippedStyle (styleType, styleName))
                widget->setStyle (*style);
        return widget;
    }

    /** The component and its children drawn into an image of its size on transparent black. */
    static juce::Image draw (juce::Component& c)
    {
        juce::Image picture (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (picture);
        c.paintEntireComponent (g, true);
        return picture;
    }

    /** With MALVOR_SCREENSHOT_DIR set, the picture is kept there as the name + ".png". */
    static void keep (const juce::Image& picture, const juce::String& name)
    {
        const auto folder = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {});
        if (folder.isEmpty())
            return;
        const auto file = juce::File (folder).getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }

    /** A left-button event on the target at a point of the target, pressed at downAt. */
    static juce::MouseEvent mouse (juce::Component& target, juce::Point<float> at, juce::Point<float> downAt,
                                   juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target,
                                 now, downAt, now, clicks, at != downAt);
    }

    static juce::MouseEvent mouse (juce::Component& target, juce::Point<float> at) { return mouse (target, at, at); }

    /** Channel distance, alpha included. */
    static int distance (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue())
               + std::abs (a.getAlpha() - b.getAlpha());
    }
};

/** True when the pixel is within a small distance of the colour. */
#define EXPECT_PANEL_PIXEL(picture, x, y, colour)                                                                             \
    EXPECT_LT (malvor::test::PanelWidgetsFixture::distance ((picture).getPixelAt (x, y), juce::Colour (colour)), 12)          \
        << "pixel (" << (x) << ", " << (y) << ") is " << (picture).getPixelAt (x, y).toDisplayString (true) << ", wanted "     \
        << juce::Colour (colour).toDisplayString (true)
} // namespace malvor::test

#pragma once

// The container and special view types registered by the program's type table, hand-made
// SVG icons served as layout resources, a skin with the styles the tests name, and a fixture
// that loads layout documents into a tree under a 400 x 300 parent. Synthetic mouse events go
// straight to the components' handlers.
#include "support/LayoutTrees.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AutoView.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/DragAndDropView.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/GridPanel.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/Mask.h"
#include "velmo_layout/PlaceHolder.h"
#include "velmo_layout/ScrollView.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StatefulView.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

#include <cstring>

namespace malvor::test
{
namespace containers
{
using namespace velmo::layout;
inline const bool layoutTypesRegistered = (registerFrameworkLayoutTypes(), true);

/** Icons: a 10 x 10 drag handle drawn in ff112233 and a 10 x 10 tick in ff00ff00. */
inline const char* iconResource (const char* key, int& size)
{
    static const char* handle = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect x="0" y="0" width="10" height="10" fill="#112233"/></svg>)";
    static const char* tick = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";
    const char* found = std::strcmp (key, "dragHandle_svg") == 0 ? handle : std::strcmp (key, "tick_svg") == 0 ? tick : nullptr;
    size = found != nullptr ? static_cast<int> (std::strlen (found)) : 0;
    return found;
}

inline juce::ValueTree fixtureSkins (const juce::String& styles)
{
    return juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
        <colourPalette><colours red="ffff0000" green="ff00ff00" blue="ff0000ff"/><defaultColours/></colourPalette>
        <styles><view name="plain"/><flexContainer name="plain"/><scrollView name="plain"/><autoView name="plain"/>
                <statefulView name="plain"/><gridPanel name="plain"/><mask name="plain"/><placeHolder name="plain"/>
                <dragAndDropView name="plain"/><dragAndDropFileTarget name="plain"/><webView name="plain"/>)"
                                     + styles + "</styles></skin></skins>");
}
} // namespace containers

struct ContainersFixture : ::testing::Test
{
    juce::Component rootView;
    juce::Component parent;
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;
    juce::Array<juce::var> actions; // "id:value" of every action the root target received

    ContainersFixture()
    {
        static const bool iconsAdded = [] {
            velmo::data::Resources::getInstance()->addNamedResourceFunction (&containers::iconResource);
            return true;
        }();
        juce::ignoreUnused (iconsAdded);
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 400, 300);
        factory.getActionManager().registerTarget ("/", [this] (const juce::Identifier& id, const auto& args) {
            actions.add (args.value.isVoid() ? juce::var (id.toString()) : juce::var (id.toString() + ":" + args.value.toString()));
            if (onAction)
                onAction (id);
        });
    }

    ~ContainersFixture() override { tree.reset(); }

    std::function<void (const juce::Identifier&)> onAction;

    /** Loads the elements as the subviews of a full-size root view, with extra styles. */
    velmo::layout::Tree& load (const juce::String& subviews, const juce::String& styles = {})
    {
        factory.getSkinManager().loadSkins (containers::fixtureSkins (styles));
        tree.reset(); // the old tree goes before the new one loads
        tree = loadTreeInto (parent, "fixture.xml", factory, nullptr,
                             juce::ValueTree::fromXml (R"(<layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)"
                                                       + subviews + "</subviews></view></layout>"));
        EXPECT_TRUE (tree->isLoaded());
        return *tree;
    }

    template <typename T>
    std::shared_ptr<T> get (const juce::String& name)
    {
        auto found = tree->getComponent<T> (juce::Identifier (name));
        EXPECT_NE (found, nullptr) << name;
        return found;
    }

    juce::Rectangle<int> boundsOf (const juce::String& name) const
    {
        auto found = tree->findComponent (juce::Identifier (name));
        return found != nullptr ? found->getBounds() : juce::Rectangle<int> (-1, -1, -1, -1);
    }

    /** A synthetic event at the point of the component (its coordinates), with the modifiers. */
    static juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> at, juce::ModifierKeys mods = {},
                                     juce::Component* originator = nullptr)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        return juce::MouseEvent (source, at, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 originator != nullptr ? originator : &component, juce::Time(), at, juce::Time(), 1, false);
    }

    static juce::Image render (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }
};
} // namespace malvor::test

#pragma once

// The layout types, style types and skin the tests of this folder use, registered the way
// the program's type table registers its own, and a fixture that loads layout documents
// into a tree under a 785 x 513 parent.
#include "support/LayoutTrees.h"
#include "support/LogCapture.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/IFlexContainer.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** A view that reports a preferred size and records the events it triggers. */
class ProbeView : public velmo::layout::View
{
public:
    using View::View;

    std::int64_t getPreferredSize() override { return preferred; }
    bool triggerAction (int eventId) override
    {
        events.add (eventId);
        return View::triggerAction (eventId);
    }
    void parseAnchor (const juce::Identifier& name) override
    {
        parsedAnchors.add (name.toString());
        View::parseAnchor (name);
    }

    std::int64_t preferred = -1;
    juce::Array<int> events;
    juce::StringArray parsedAnchors;
};

/** A class without subclasses: its setup wants exactly this class. */
class ExactView final : public velmo::layout::View
{
public:
    using View::View;
};

/** A container that lays its children out as flex items in a column. */
class ColumnBox : public velmo::mvc::TreeComponent<juce::Component>,
                  public velmo::layout::IFlexContainer
{
public:
    using TreeComponent::TreeComponent;

    void clearItems() override { box.items.clear(); }
    void addItem (const juce::FlexItem& item) override { box.items.add (item); }
    int getDirection() const override { return static_cast<int> (box.flexDirection); }
    void updateLayout() override { resized(); }
    void setItemSizeLimits (juce::Component*, int, int) override {}
    void resized() override { box.performLayout (getLocalBounds()); }

    juce::FlexBox box { juce::FlexBox::Direction::column, juce::FlexBox::Wrap::noWrap, juce::FlexBox::AlignContent::stretch,
                        juce::FlexBox::AlignItems::stretch, juce::FlexBox::JustifyContent::flexStart };
};

// The framework's table ("view", "baseView" ...) and the test types.
inline const bool layoutTypesRegistered = (velmo::layout::registerFrameworkLayoutTypes(), true);
inline velmo::layout::LayoutComponentRegistration<ProbeView> probeType { "probe" };
inline velmo::layout::LayoutComponentRegistration<ExactView> exactType { "exact" };
inline velmo::layout::LayoutComponentRegistration<ColumnBox> columnType { "column" };
inline velmo::layout::StyleFactory::Initializer probeStyleType { "probe" };
inline velmo::layout::StyleFactory::Initializer exactStyleType { "exact" };
inline velmo::layout::StyleFactory::Initializer columnStyleType { "column" };

/** One skin, "Default", with a style "plain" for each test type. */
inline juce::ValueTree fixtureSkins()
{
    return juce::ValueTree::fromXml (R"(
        <skins name="Skins">
          <skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette>
            <styles>
              <view name="plain"/><baseView name="plain"/><probe name="plain"/><exact name="plain"/><column name="plain"/>
            </styles>
          </skin>
        </skins>)");
}

struct LayoutTreeFixture : ::testing::Test
{
    juce::Component rootView; // the application's root view: the "vw" and "vh" reference
    juce::Component parent;   // the tree's container
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;

    LayoutTreeFixture()
    {
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 785, 513);
        factory.getSkinManager().loadSkins (fixtureSkins());
    }

    ~LayoutTreeFixture() override { tree.reset(); }

    /** Loads the document (its first child is the root node), puts the root under the
        parent, applies the skin and lays out. */
    velmo::layout::Tree& load (const juce::String& xml)
    {
        tree.reset(); // the old tree goes before the new one loads
        tree = loadTreeInto (parent, "fixture.xml", factory, nullptr, juce::ValueTree::fromXml (xml));
        return *tree;
    }

    /** The root view full size with the given elements as its subviews. */
    velmo::layout::Tree& loadChildren (const juce::String& subviews)
    {
        return load (R"(<layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)"
                     + subviews + "</subviews></view></layout>");
    }

    juce::Rectangle<int> boundsOf (const juce::String& name) const
    {
        auto found = tree->findComponent (juce::Identifier (name));
        return found != nullptr ? found->getBounds() : juce::Rectangle<int> (-1, -1, -1, -1);
    }
};
} // namespace malvor::test

#pragma once

// A layout tree with a VLang environment of its own, so that its components get anchors and
// solvers, laid out under a 1064 x 758 parent (the main window's size).
#include "support/LayoutTrees.h"
#include "support/LogCapture.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AutoView.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/ComponentAnchors.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

#include <gtest/gtest.h>

namespace malvor::test::anchors
{
/** A view with a preferred size of the test's choosing (none by default). */
class SizedView : public velmo::layout::View
{
public:
    using View::View;
    std::int64_t getPreferredSize() override { return preferred; }
    std::int64_t preferred = -1;
};

/** A view that knows its preferred size, 40 x 12, before its first layout pass. */
class MeasuredView : public velmo::layout::View
{
public:
    using View::View;
    std::int64_t getPreferredSize() override { return packPreferredSize (40, 12); }
};

inline velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
inline velmo::layout::LayoutComponentRegistration<SizedView> sizedType { "sized" };
inline velmo::layout::LayoutComponentRegistration<MeasuredView> measuredType { "measured" };
inline velmo::layout::LayoutComponentRegistration<velmo::layout::AutoView> autoType { "autoView" };
inline velmo::layout::StyleFactory::Initializer viewStyles { "view" }, sizedStyles { "sized" }, measuredStyles { "measured" },
    autoStyles { "autoView" };

inline juce::ValueTree anchorSkins()
{
    return juce::ValueTree::fromXml (R"(
        <skins name="Skins">
          <skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette>
            <styles><view name="plain"/><sized name="plain"/><measured name="plain"/><autoView name="plain"/></styles>
          </skin>
        </skins>)");
}

struct AnchorsFixture : ::testing::Test
{
    juce::Component rootView;
    juce::Component parent;
    velmo::layout::Factory factory { rootView };
    velmo::mvc::vlang::MVCVarEnvironment environment { nullptr };
    velmo::mvc::vlang::MVCVarASTInterpreter interpreter { &environment };
    std::unique_ptr<velmo::layout::Tree> tree;
    LogCapture log;

    AnchorsFixture()
    {
        rootView.setBounds (0, 0, 1064, 758);
        parent.setBounds (0, 0, 1064, 758);
        factory.getSkinManager().loadSkins (anchorSkins());
    }

    ~AnchorsFixture() override { tree.reset(); }

    /** A root view "root" with the given bounds text holding the subviews, laid out once. */
    velmo::layout::Tree& load (const juce::String& subviews, const juce::String& rootBounds = "rx:0px, ry:0px, w:100%, h:100%")
    {
        tree.reset();
        const auto xml = R"(<layout><view name="root" styleName="plain" bounds=")" + rootBounds + R"("><subviews>)" + subviews
                         + "</subviews></view></layout>";
        tree = loadTreeInto (parent, "anchors.xml", factory, &interpreter, juce::ValueTree::fromXml (xml));
        return *tree;
    }

    juce::Component& component (const juce::String& name) const
    {
        auto found = tree->findComponent (juce::Identifier (name));
        if (found == nullptr)
            throw std::runtime_error ("no component " + name.toStdString());
        return *found;
    }

    juce::Rectangle<int> boundsOf (const juce::String& name) const { return component (name).getBounds(); }

    /** Writes an anchor property of the component's view model, as a binding or a
        controller would. */
    void setAnchor (const juce::String& name, const juce::String& anchor, const juce::String& text) const
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&component (name));
        ASSERT_NE (node, nullptr);
        ASSERT_NE (node->getViewModel(), nullptr);
        juce::var value (text);
        node->getViewModel()->set (anchor, value);
    }

    std::shared_ptr<velmo::mvc::ComponentAnchors> anchorsOf (const juce::String& name) const
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&component (name));
        return node != nullptr ? node->getComponentAnchors() : nullptr;
    }
};
} // namespace malvor::test::anchors

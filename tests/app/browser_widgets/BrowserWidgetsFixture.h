#pragma once

// The browsers' widgets laid out from documents of the test under a skin of its own (the
// palette's N30, N40 and N100), or from the shipped documents under the shipped skin, and
// painted into images: no window is needed.
#include "app/library_widgets/LibraryWidgetsFixture.h"
#include "support/LayoutTrees.h"
#include "velmo_layout/ColourPalette.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/StylePainterFactory.h"

namespace malvor::test
{
struct BrowserWidgetsFixture : LibraryWidgetsFixture
{
    juce::Component parent;
    std::unique_ptr<velmo::layout::Tree> tree;

    BrowserWidgetsFixture() { parent.setBounds (0, 0, 600, 600); }

    /** The subviews under a root view, styled by the given style elements. */
    void load (const juce::String& styles, const juce::String& subviews)
    {
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (
            R"(<skins name="S"><skin name="Default" defaultSkin="true"><colourPalette><colours N30="ff1e1e1e" N40="ff2e2e2e" N100="ffffffff"
               T0="00000000"/><defaultColours/></colourPalette><styles><view name="plain"/>)"
            + styles + "</styles></skin></skins>"));
        tree = loadTreeInto (parent, "browserWidgets.xml", factory, nullptr,
                             juce::ValueTree::fromXml (R"(<layout><view name="root" styleName="plain" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>)"
                                                       + subviews + "</subviews></view></layout>"));
    }

    /** The shipped skin, for the shipped documents. */
    void useShippedSkin()
    {
        factory.getSkinManager().loadSkins (
            juce::ValueTree::fromXml (sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
    }

    velmo::layout::ColourPalette palette;
    velmo::layout::StylePainterFactory painters;
    std::vector<std::unique_ptr<velmo::layout::Style>> styles;

    /** A style of the type read from its element (attributes and colours), kept by the fixture. */
    velmo::layout::Style& makeStyle (const juce::String& type, const juce::String& element)
    {
        styles.push_back (std::make_unique<velmo::layout::Style> (type, painters, palette));
        styles.back()->loadFromData (juce::ValueTree::fromXml (element));
        return *styles.back();
    }

    template <typename Widget>
    std::shared_ptr<Widget> widget (const char* name) const
    {
        return tree != nullptr ? tree->getComponent<Widget> (name) : nullptr;
    }
};
} // namespace malvor::test

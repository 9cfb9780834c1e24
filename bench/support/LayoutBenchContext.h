#pragma once
// What the layout benches build their trees in: the JUCE runtime, a component factory over a
// 785 x 513 root view with a one-skin set, and a parent the trees' roots are added to.

#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <memory>

namespace malvor::bench
{
struct LayoutBenchContext
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component rootView, parent;
    std::unique_ptr<velmo::layout::Factory> factory;

    /** `styles` is the inside of the default skin's <styles> element. */
    explicit LayoutBenchContext (const juce::String& styles)
    {
        velmo::mvc::registerFrameworkTypes();
        rootView.setBounds (0, 0, 785, 513);
        parent.setBounds (0, 0, 785, 513);
        factory = std::make_unique<velmo::layout::Factory> (rootView);
        factory->getSkinManager().loadSkins (juce::ValueTree::fromXml (
            R"(<skins name="Skins"><skin name="Default" defaultSkin="true">)"
            R"(<colourPalette><colours/><defaultColours/></colourPalette>)"
            "<styles>" + styles + "</styles></skin></skins>"));
    }

    /** A tree of the document, loaded, on the parent, skinned and laid out. */
    std::unique_ptr<velmo::layout::Tree> load (const juce::ValueTree& document)
    {
        auto tree = std::make_unique<velmo::layout::Tree> ("bench.xml", *factory, juce::Identifier ("/"), nullptr, document);
        tree->load();
        parent.addAndMakeVisible (*tree->getRootComponent());
        tree->applySkin();
        tree->updateLayout();
        return tree;
    }
};
} // namespace malvor::bench

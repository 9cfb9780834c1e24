#pragma once
// A layout document of the benches drawn with the shipped skin: the framework's and the
// application's layout types, the embedded documents, a factory over a root view, and the
// document's tree loaded on a parent of the given size, skinned and laid out.

#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/LayoutTypes.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"

#include <memory>

namespace malvor::bench
{
struct ShippedSkinLayout
{
    juce::Component rootView, parent;
    std::unique_ptr<velmo::layout::Factory> factory;
    std::unique_ptr<velmo::layout::Tree> tree;

    /** `subviews` go under a transparent root filling the parent; the tree stays null when the
        document does not load. */
    ShippedSkinLayout (const juce::String& fileName, int width, int height, const juce::String& subviews)
    {
        velmo::layout::registerFrameworkLayoutTypes();
        velmo::malvor::common::layout::registerApplicationLayoutTypes();
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        factory = std::make_unique<velmo::layout::Factory> (rootView);
        factory->getSkinManager().loadSkins (juce::ValueTree::fromXml (resources->getResource ("styles.xml").toString()));
        parent.setBounds (0, 0, width, height);
        tree = std::make_unique<velmo::layout::Tree> (fileName, *factory, juce::Identifier ("/"), nullptr, juce::ValueTree::fromXml (
            R"(<layout><view name="root" styleName="transparentView" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)" + subviews
            + "</subviews></view></layout>"));
        tree->load();
        if (! tree->isLoaded())
        {
            tree.reset();
            return;
        }
        parent.addAndMakeVisible (*tree->getRootComponent());
        tree->applySkin();
        tree->updateLayout();
        tree->getRootComponent()->setBounds (parent.getLocalBounds());
    }

    template <typename W>
    std::shared_ptr<W> get (const char* name) const
    {
        return tree != nullptr ? tree->getComponent<W> (name) : nullptr;
    }
};
} // namespace malvor::bench

#pragma once

#include "velmo_layout/Tree.h"

#include <memory>

namespace malvor::test
{
/** A tree of the document from the factory, loaded; once it has loaded, its root is put under
    the parent, takes the skin and is laid out. */
inline std::unique_ptr<velmo::layout::Tree> loadTreeInto (juce::Component& parent, const juce::String& fileName, velmo::layout::Factory& factory,
                                                          velmo::mvc::vlang::MVCVarASTInterpreter* interpreter, const juce::ValueTree& document)
{
    auto tree = std::make_unique<velmo::layout::Tree> (fileName, factory, juce::Identifier ("/"), interpreter, document);
    tree->load();
    if (tree->isLoaded())
    {
        parent.addAndMakeVisible (*tree->getRootComponent());
        tree->applySkin();
        tree->updateLayout();
    }
    return tree;
}
} // namespace malvor::test

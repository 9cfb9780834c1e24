/*
 * Keeps one loaded layout tree and moves its root component into and out of a row. Being attached
 * is not stored but read from the root's parent each time, so attaching, detaching, updating and
 * skinning rest on the same live condition. Without a tree they return at once, so load comes
 * first.
 */
#include "app/ui/layout/ListCellLayout.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common::layout
{
ListCellLayout::~ListCellLayout()
{
    detach();
}

void ListCellLayout::load (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                           velmo::mvc::vlang::MVCVarASTInterpreter* interpreter, const char* errorPrefix)
{
    // The old root leaves its cell while its tree still exists. A failed load therefore leaves the
    // row without its former content.
    detach();
    tree.reset();
    auto loaded = std::make_unique<velmo::layout::Tree> (layoutFileName, layoutContext, ownerPath, interpreter, juce::ValueTree());
    loaded->load();
    if (! loaded->isLoaded())
    {
        VELMO_LOG_ERROR (errorPrefix << layoutFileName);
        return;
    }
    // The new tree starts unattached even when the old one was shown, so attachTo has to be called
    // again.
    tree = std::move (loaded);
}

bool ListCellLayout::isAttached() const
{
    if (tree == nullptr)
        return false;
    const auto root = tree->getRootComponent();
    return root != nullptr && root->getParentComponent() != nullptr;
}

void ListCellLayout::attachTo (juce::Component& cell)
{
    if (tree == nullptr || isAttached())
        return;
    if (const auto root = tree->getRootComponent())
    {
        cell.addAndMakeVisible (*root);
        tree->restartTimer();
    }
}

void ListCellLayout::detach()
{
    if (! isAttached())
        return;
    tree->stopTimer();
    const auto root = tree->getRootComponent();
    root->getParentComponent()->removeChildComponent (root.get());
}

void ListCellLayout::update()
{
    if (isAttached())
        tree->updateLayout();
}

void ListCellLayout::applySkin()
{
    if (isAttached())
        tree->applySkin();
}
} // namespace velmo::malvor::common::layout

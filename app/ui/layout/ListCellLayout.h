#pragma once

#include "velmo_layout/Tree.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The layout view of a list row whose content is a layout file: the loaded tree, which the
    row attaches (its root becomes the row's child, the tree's timer runs) only when it is
    shown. A file that does not load leaves no tree, with an error line; everything else
    then does nothing. Message thread. */
class ListCellLayout
{
public:
    ListCellLayout() = default;
    ~ListCellLayout();

    /** Drops the previous tree, then builds and loads the named file (parsed from the
        resources, as no layout data is given). When it does not load, logs errorPrefix
        followed by the file name and keeps no tree. */
    void load (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
               velmo::mvc::vlang::MVCVarASTInterpreter* interpreter, const char* errorPrefix);

    velmo::layout::Tree* getTree() const noexcept { return tree.get(); }
    bool isLoaded() const noexcept { return tree != nullptr; }
    /** Loaded, and its root has a parent. */
    bool isAttached() const;

    /** When loaded and not attached: adds the root to the cell, visible, and restarts the
        tree's timer. */
    void attachTo (juce::Component& cell);
    /** When attached: stops the tree's timer and takes the root off its parent. */
    void detach();
    /** When attached: the tree's layout pass and its skins again. */
    void update();
    void applySkin();

private:
    std::unique_ptr<velmo::layout::Tree> tree;

    JUCE_DECLARE_NON_COPYABLE (ListCellLayout)
};
} // namespace velmo::malvor::common::layout

#pragma once

#include "app/ui/layout/DirectoryCellBase.h"
#include "app/ui/layout/ListCellLayout.h"

#include <functional>
#include <set>

namespace velmo::malvor::common::layout
{
/** One row of a library section, of the search, recents and favourites lists and of the
    grid preset window. Its content is a layout file loaded when the row is made and attached
    only when the row is first shown; the row itself paints the rounded background (fill
    FF1E1E1E, hovered FF2E2E2E, selected FF121212, inset by (6, 1)) and, when asked, the
    selection outline, and shows its hover components only while the mouse is over it. A
    change of the multi-selection mark repaints the row and tells its state again. Message
    thread. */
class DirectoryCell final : public DirectoryCellBase<DirectoryCell>
{
public:
    DirectoryCell (const velmo::IndexPath& indexPath, int width, int height, velmo::layout::AnimationLayer& animationLayer);
    ~DirectoryCell() override;

    /** Told the display state whenever the row's state changes; stopping a notify animation
        when the row is no longer selected goes with it. */
    std::function<void (const DirectoryCell&, State)> onStateChanged;
    /** Shown while the mouse is over the row; not owned. Controllers insert and erase
        components and then call setHoverComponentsVisible. */
    std::set<juce::Component*> hoverComponents;

    /** Replaces the row's layout with the named file. A file that does not load leaves the
        row empty, with the error line "CANNOT LOAD DIR LIST ITEM VIEW LAYOUT: " and the file
        name. */
    void loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                     velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);
    velmo::layout::Tree* getLayoutTree() const noexcept { return layout.getTree(); }
    bool isLayoutAttached() const { return layout.isAttached(); }
    /** Puts the layout's root into the row and hands the row the mouse events of the
        layout's "container" view and everything in it. */
    void attachLayout();
    void detachLayout();
    void updateLayout() { layout.update(); }
    void applySkin() { layout.applySkin(); }

    void setHoverComponentsVisible (bool shouldBeVisible);

    bool supportsMarking() const override { return true; }
    void markedChanged() override { stateChanged(); }
    void stateChanged() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    juce::Component* findContainer() const;

    ListCellLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryCell)
};
} // namespace velmo::malvor::common::layout

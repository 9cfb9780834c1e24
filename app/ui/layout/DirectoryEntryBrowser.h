#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "directoryEntryBrowser" layout widget: the entry list of a library section, of the
    preset windows and of the impulse-response browsers. It owns one top-level
    velmo::layout::NavigationList, its only child, which the view controller of its screen
    fills through getList; several rows can be selected, each on its click. Its element takes
    "minWidth", "maxWidth" and "collapsable". A press on the browser or on the list's own
    area runs the node's "mousePopupMenu" actions for a popup click, its "mouseDown" actions
    otherwise (the library sections open their context menu so). */
class DirectoryEntryBrowser final : public ListBrowser<DirectoryEntryBrowser, velmo::layout::NavigationList>
{
public:
    explicit DirectoryEntryBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DirectoryEntryBrowser() override;

    void mouseDown (const juce::MouseEvent& e) override;

    /** The row a drag of the list started on ((-1, -1) for none); set by the screen. */
    void setDragSourceIndexPath (const velmo::IndexPath& path) noexcept { dragSourceIndexPath = path; }
    const velmo::IndexPath& getDragSourceIndexPath() const noexcept { return dragSourceIndexPath; }
    /** Ends the drag state: no drag source. */
    void resetDragState() noexcept { dragSourceIndexPath = { -1, -1 }; }
    /** The rows under a drag changed: the list is painted again. */
    void refreshDropIndicator() { getList().repaint(); }

private:
    velmo::IndexPath dragSourceIndexPath { -1, -1 };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryEntryBrowser)
};
} // namespace velmo::malvor::common::layout

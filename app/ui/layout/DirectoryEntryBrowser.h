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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryEntryBrowser)
};
} // namespace velmo::malvor::common::layout

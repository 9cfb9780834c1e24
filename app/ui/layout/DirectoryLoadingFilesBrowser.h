#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "directoryLoadingFilesBrowser" layout widget: the file list of the impulse-response
    loading window and of the plug-in preset converter window. It owns one top-level
    velmo::layout::NavigationList, its only child, which the view controller of its screen
    fills through getList; one row at a time is selected. Its element takes "minWidth",
    "maxWidth" and "collapsable". A press on the browser or on the list's own area runs the
    node's "mousePopupMenu" actions for a popup click, its "mouseDown" actions otherwise. */
class DirectoryLoadingFilesBrowser final : public ListBrowser<DirectoryLoadingFilesBrowser, velmo::layout::NavigationList>
{
public:
    explicit DirectoryLoadingFilesBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DirectoryLoadingFilesBrowser() override;

    void mouseDown (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryLoadingFilesBrowser)
};
} // namespace velmo::malvor::common::layout

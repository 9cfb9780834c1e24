#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "directoryBrowser" layout widget: the sidebar of the library window. It owns one
    top-level velmo::layout::NavigationList, its only child, which the view controller of its
    screen fills through getList. Its element takes "minWidth", "maxWidth" and
    "collapsable". */
class DirectoryBrowser final : public ListBrowser<DirectoryBrowser, velmo::layout::NavigationList>
{
public:
    explicit DirectoryBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DirectoryBrowser() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBrowser)
};
} // namespace velmo::malvor::common::layout

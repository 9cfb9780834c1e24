#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "directoryBankBrowser" layout widget: the bank strip of the library's presets section.
    It owns one top-level velmo::layout::NavigationList, its only child, which the view
    controller of its screen fills through getList. Its element takes "minWidth", "maxWidth"
    and "collapsable". */
class DirectoryBankBrowser final : public ListBrowser<DirectoryBankBrowser, velmo::layout::NavigationList>
{
public:
    explicit DirectoryBankBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DirectoryBankBrowser() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBankBrowser)
};
} // namespace velmo::malvor::common::layout

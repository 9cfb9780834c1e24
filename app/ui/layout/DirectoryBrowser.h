#pragma once

#include "velmo_layout/List.h"
#include "velmo_layout/TreeComponent.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The "directoryBrowser" layout widget: the sidebar of the library window. It owns one top-level
    velmo::layout::NavigationList, its child, which the view controller of its screen fills through
    getList. */
class DirectoryBrowser final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit DirectoryBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DirectoryBrowser() override;

    velmo::layout::NavigationList& getList() noexcept { return *list; }

private:
    std::unique_ptr<velmo::layout::NavigationList> list;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBrowser)
};
} // namespace velmo::malvor::common::layout

#pragma once

#include "velmo_layout/List.h"
#include "velmo_layout/TreeComponent.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The "directoryBankBrowser" layout widget: the bank strip of the library's presets section. It owns one top-level
    velmo::layout::NavigationList, its child, which the view controller of its screen fills through
    getList. */
class DirectoryBankBrowser final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit DirectoryBankBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DirectoryBankBrowser() override;

    velmo::layout::NavigationList& getList() noexcept { return *list; }

private:
    std::unique_ptr<velmo::layout::NavigationList> list;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBankBrowser)
};
} // namespace velmo::malvor::common::layout

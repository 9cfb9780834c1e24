#pragma once

#include "velmo_layout/List.h"
#include "velmo_layout/TreeComponent.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The "backupBrowser" layout widget: the cloud and local backup sections of the device settings' backups page. It owns one top-level
    velmo::layout::MultiList, its child, which the view controller of its screen fills through
    getList. */
class BackupBrowser final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit BackupBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~BackupBrowser() override;

    velmo::layout::MultiList& getList() noexcept { return *list; }

private:
    std::unique_ptr<velmo::layout::MultiList> list;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackupBrowser)
};
} // namespace velmo::malvor::common::layout

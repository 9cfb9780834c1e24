#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "backupBrowser" layout widget: the cloud and local backup sections of the device
    settings' backups page. It owns one top-level velmo::layout::MultiList, its only child,
    which the view controller of its screen fills through getList. Its element takes no
    properties of its own. */
class BackupBrowser final : public ListBrowser<BackupBrowser, velmo::layout::MultiList>
{
public:
    explicit BackupBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~BackupBrowser() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackupBrowser)
};
} // namespace velmo::malvor::common::layout

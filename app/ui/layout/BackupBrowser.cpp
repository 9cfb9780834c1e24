/*
 * Passes the factory's arguments straight to the ListBrowser base and adds no behaviour here.
 */
#include "app/ui/layout/BackupBrowser.h"

namespace velmo::malvor::common::layout
{
BackupBrowser::BackupBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : ListBrowser (args)
{
}

BackupBrowser::~BackupBrowser() = default;
} // namespace velmo::malvor::common::layout

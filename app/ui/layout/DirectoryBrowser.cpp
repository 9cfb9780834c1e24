/*
 * Passes the builder's arguments on to ListBrowser and adds no behaviour of its own.
 */
#include "app/ui/layout/DirectoryBrowser.h"

namespace velmo::malvor::common::layout
{
DirectoryBrowser::DirectoryBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : ListBrowser (args)
{
}

DirectoryBrowser::~DirectoryBrowser() = default;
} // namespace velmo::malvor::common::layout

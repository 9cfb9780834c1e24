/*
 * Passes the builder's arguments on to ListBrowser and adds no behaviour of its own.
 */
#include "app/ui/layout/DirectoryBankBrowser.h"

namespace velmo::malvor::common::layout
{
DirectoryBankBrowser::DirectoryBankBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : ListBrowser (args)
{
}

DirectoryBankBrowser::~DirectoryBankBrowser() = default;
} // namespace velmo::malvor::common::layout

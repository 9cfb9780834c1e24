#include "app/ui/layout/IOBrowser.h"

namespace velmo::malvor::common::layout
{
IOBrowser::IOBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args) : ListBrowser (args)
{
}

IOBrowser::~IOBrowser() = default;
} // namespace velmo::malvor::common::layout

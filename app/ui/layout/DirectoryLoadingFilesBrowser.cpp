/*
 * Routes presses on its list into the same press actions as presses on itself, by listening to the
 * list from construction until the destructor removes the listener.
 */
#include "app/ui/layout/DirectoryLoadingFilesBrowser.h"

namespace velmo::malvor::common::layout
{
DirectoryLoadingFilesBrowser::DirectoryLoadingFilesBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : ListBrowser (args)
{
    getList().addMouseListener (this, false);
}

DirectoryLoadingFilesBrowser::~DirectoryLoadingFilesBrowser()
{
    getList().removeMouseListener (this);
}

void DirectoryLoadingFilesBrowser::mouseDown (const juce::MouseEvent& e)
{
    triggerPressActions (e);
}
} // namespace velmo::malvor::common::layout

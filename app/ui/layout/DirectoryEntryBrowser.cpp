/*
 * Hooks itself to its list's mouse events so that a press on either one runs the same actions, and
 * unhooks in the destructor while the list still exists.
 */
#include "app/ui/layout/DirectoryEntryBrowser.h"

namespace velmo::malvor::common::layout
{
DirectoryEntryBrowser::DirectoryEntryBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : ListBrowser (args)
{
    getList().setSelectOnMouseDown (false);
    getList().setMultipleSelectionEnabled (true);
    getList().addMouseListener (this, false);
}

DirectoryEntryBrowser::~DirectoryEntryBrowser()
{
    getList().removeMouseListener (this);
}

void DirectoryEntryBrowser::mouseDown (const juce::MouseEvent& e)
{
    triggerPressActions (e);
}
} // namespace velmo::malvor::common::layout

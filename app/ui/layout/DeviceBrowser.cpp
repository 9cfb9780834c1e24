#include "app/ui/layout/DeviceBrowser.h"

namespace velmo::malvor::common::layout
{
DeviceBrowser::DeviceBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args) : ListBrowser (args)
{
    // Moves over any cell of the list reach the browser too.
    getList().addMouseListener (this, true);
}

DeviceBrowser::~DeviceBrowser()
{
    getList().removeMouseListener (this);
}

void DeviceBrowser::mouseMove (const juce::MouseEvent& e)
{
    if (stateSource == nullptr)
        return;
    const auto x = e.getEventRelativeTo (this).getPosition().x;
    if (x > getWidth() - 20)
        stateSource->pointerEnteredEdge (*this);
    else
        stateSource->pointerLeftEdge (*this);
}
} // namespace velmo::malvor::common::layout

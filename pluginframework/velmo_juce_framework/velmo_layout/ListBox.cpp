#include "velmo_layout/ListBox.h"

namespace velmo::layout
{
ListBox::ListBox (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::ListBox> (args)
{
    setModel (this);
}

ListBox::~ListBox()
{
    juce::Component::setLookAndFeel (nullptr);
    setModel (nullptr);
}
} // namespace velmo::layout

#include "velmo_layout/TextLabel.h"

namespace velmo::layout
{
TextLabel::TextLabel (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Label> (args)
{
    setInterceptsMouseClicks (false, false);
    setEditable (false, false, false);
    getProperties().set ("LayoutComponentId", "TextLabel");
}

TextLabel::~TextLabel() = default;

AutoTextLabel::AutoTextLabel (const Factory::BuilderCallbackArgs& args) : TextLabel (args) {}

AutoTextLabel::~AutoTextLabel() = default;
} // namespace velmo::layout

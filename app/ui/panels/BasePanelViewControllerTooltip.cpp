// The tooltip image of a parameter and its styled text.

#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Parameter.h"
#include "velmo_core/utils/TextUtilities.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
// Leaves the header untouched when the parameter has no tooltip text or expression assignment is
// selected.
void BasePanelViewController::setParameterTooltip (const modelRepo::Parameter& parameter, const juce::String& imageId)
{
    const auto text = parameter.get ("tooltip").toString();
    auto* grid = gridState();
    if (text.isEmpty() || (grid != nullptr && grid->isExpAssignmentSelected()))
        return;
    auto* image = dynamic_cast<velmo::layout::DrawableImage*> (headerComponent (imageId));
    if (image == nullptr)
        return;
    image->setVisible (true);

    auto* label = dynamic_cast<velmo::layout::MultiTextLabel*> (headerComponent ("multiTextTooltip"));
    if (label == nullptr)
    {
        // Layouts without the multi-text label get the raw text as the image's ordinary tooltip,
        // with no styling applied.
        image->setTooltip (text);
        return;
    }
    std::vector<velmo::layout::MultiTextLabel::TextItem> items;
    for (const auto& run : velmo::parseHtmlText (text))
    {
        velmo::layout::MultiTextLabel::TextItem item;
        // The bullet is spelled as UTF-8 bytes and must go through CharPointer_UTF8, since
        // juce::String reads a plain char pointer as ASCII. A bullet run's own text is not used.
        item.text = run.bullet ? juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa2 ")) : run.text;
        if (item.text.isEmpty())
            continue;
        item.fontStyle = (std::int16_t) (run.bold ? 3 : 1);
        items.push_back (item);
    }
    label->setTextItems (items);
}
} // namespace velmo::malvor::common

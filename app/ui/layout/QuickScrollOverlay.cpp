/*
 * Paints one large view of a label, in a form chosen by the sort key. setContent stores the label
 * and turns the key into a category, and the repaint it asks for leads to paintOverlay. The
 * painter reads the same string differently for each category: as an image name, a whole number, a
 * time in milliseconds or plain text. Key and label therefore have to belong together.
 */
#include "app/ui/layout/QuickScrollOverlay.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
QuickScrollOverlay::QuickScrollOverlay (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

QuickScrollOverlay::~QuickScrollOverlay() = default;

void QuickScrollOverlay::setContent (const juce::String& sortKey, const juce::String& newLabel)
{
    // Replaced even when the key is not recognised, in which case the new label is read under the
    // category already set.
    label = newLabel;
    if (sortKey == "date")
        category = date;
    else if (sortKey == "name" || sortKey == "author")
        category = letter;
    else if (sortKey == "gain")
        category = gain;
    else if (sortKey == "instrument" || sortKey == "type")
        category = icon;
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> QuickScrollOverlay::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<QuickScrollOverlay> ([] (juce::Graphics& g, QuickScrollOverlay& overlay) { overlay.paintOverlay (g); });
}

void QuickScrollOverlay::paintOverlay (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto bounds = getLocalBounds();
    const auto font = [style] (float height) {
        return velmo::font::FontResources::getInstance()->getFont (velmo::layout::styleText (style, "fontName")).withHeight (height);
    };
    // Leaves the text colour set on return, so the text drawn after it needs no colour of its own.
    // Pictures do not call it and are drawn without a background.
    const auto fillBackground = [&] {
        g.setColour (velmo::layout::styleColour (style, "backgroundColour"));
        g.fillRoundedRectangle (bounds.toFloat(), 16.0f);
        g.setColour (velmo::layout::styleColour (style, "textColour"));
    };

    switch (category)
    {
        case icon:
            // Nothing picked yet: no picture to look for.
            if (label.isEmpty())
                break;
            // Drawn within its own bounds, so the picture keeps its own size and position whatever
            // the size of the overlay.
            if (auto picture = velmo::layout::getDrawable (label + "Large.svg"))
                picture->drawWithin (g, picture->getDrawableBounds(),
                                     juce::RectanglePlacement (juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid
                                                               | juce::RectanglePlacement::fillDestination),
                                     1.0f);
            break;
        case gain:
        {
            fillBackground();
            g.setFont (font (37.0f));
            // Centres the number above a 24-pixel strip kept for the bars; the lower limit of 0
            // avoids a negative height in a very small overlay.
            g.drawText (label, bounds.withHeight (juce::jmax (0, bounds.getHeight() - 24)), juce::Justification::centred, true);
            // Takes the whole number at the start of the text: "7.5" counts as 7, and text without
            // a leading number as 0, which lights no bar.
            const int value = label.getIntValue();
            for (int k = 1; k <= 10; ++k)
            {
                // Bar k is lit once the value reaches k: a value of 6 gives bars 1 to 6 the first
                // colour and 7 to 10 the second.
                g.setColour (paletteColour (value >= k ? 23 : 4));
                // Bars are 4 wide and start every 9 pixels, from x = 16 to x = 97. These positions
                // are fixed and do not follow the overlay's size.
                g.fillRoundedRectangle ((float) (16 + 9 * (k - 1)), 66.0f, 4.0f, 12.0f, 1.0f);
            }
            break;
        }
        case date:
        {
            fillBackground();
            g.setFont (font (40.0f));
            // The label must hold milliseconds since 1970 in digits. Year, month and day come out
            // in the local time zone.
            const juce::Time time (label.getLargeIntValue());
            // The two text bands overlap, but their centres do not: in a height of 100 the year is
            // centred at 33, and the month and day, in a band from 45 to 95, at 70.
            g.drawText (juce::String (time.getYear()), bounds.withHeight (juce::jmax (0, (int) (0.66 * bounds.getHeight()))),
                        juce::Justification::centred, false);
            g.drawText (juce::Time::getMonthName (time.getMonth(), true) + " " + juce::String (time.getDayOfMonth()),
                        juce::Rectangle<int> (bounds.getX(), (int) (0.45 * bounds.getHeight()), bounds.getWidth(), juce::jmax (0, bounds.getHeight() / 2)),
                        juce::Justification::centred, false);
            break;
        }
        case letter:
            g.setFont (font (48.0f));
            fillBackground();
            g.drawText (label, bounds, juce::Justification::centred, true);
            break;
        default:
            break;
    }
}
} // namespace velmo::malvor::common::layout

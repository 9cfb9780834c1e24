/*
 * Shows the stomp assignment buttons inside a pop-up menu as a custom item.
 * addMalvorStompsMenuItem creates the component, whose constructor loads a layout tree, fills its
 * buttons from the elements and, if the unit has momentary footswitches, prepares the switch. The
 * tree must exist before either filling step, as both find their components in it by id.
 * Afterwards resized lays the tree out, and the style painter calls paintItem to draw the
 * background that fits the menu item's state. The MomentaryStompData is read during construction
 * only, so later changes to it do not reach the item.
 */
#include "app/ui/layout/MalvorStompsMenuItem.h"

#include "app/ui/layout/MenuItemLayoutTree.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextButton.h"

#include <algorithm>

namespace velmo::malvor::common::layout
{
namespace
{
// A missing property gives an empty string, which the callers pass on as text or, for the icon,
// take to mean that there is no picture.
juce::String textOf (const velmo::mvc::ModelNode& node, const char* property)
{
    const auto value = node.get (property);
    return value.isVoid() ? juce::String() : value.toString();
}
} // namespace

MalvorStompsMenuItem::MalvorStompsMenuItem (const velmo::layout::Style& itemStyle, const juce::String& layoutFile, velmo::layout::Factory& factory,
                                            const juce::Identifier& treeIdentifier, const std::vector<juce::String>& buttonIds,
                                            const MomentaryStompData& data, velmo::mvc::CollectionModelNode& elements,
                                            velmo::mvc::vlang::MVCVarASTInterpreter& interpreter)
    : BaseMalvorMenuItem (itemStyle)
{
    // This has to come first, since fillButtons and setUpSwitch use layoutTree without a null
    // check.
    layoutTree = loadMenuItemLayout (*this, layoutFile, factory, treeIdentifier, &interpreter);
    fillButtons (buttonIds, data, elements);
    if (data.hasMomentaryFootswitches)
        setUpSwitch (data);
    installDefaultStylePainter();
}

MalvorStompsMenuItem::~MalvorStompsMenuItem() = default;

void MalvorStompsMenuItem::fillButtons (const std::vector<juce::String>& buttonIds, const MomentaryStompData& data,
                                        velmo::mvc::CollectionModelNode& elements)
{
    // The shorter of the two: a button without an element, or an element without a button, is left out.
    const int count = std::min ((int) buttonIds.size(), elements.getNumItems());
    // A mismatch is logged but does not stop the work: with 4 buttons and 3 elements, the first 3
    // are filled and the last keeps what the layout gave it.
    if (count < (int) buttonIds.size() || count < elements.getNumItems())
        VELMO_LOG_ERROR ("Stomps menu item: " << (int) buttonIds.size() << " buttons for " << elements.getNumItems() << " stomps");
    for (int i = 0; i < count; ++i)
    {
        auto element = elements.getItemUnchecked (i);
        auto button = layoutTree->getComponent<velmo::layout::TextButton> (buttonIds[(size_t) i]);
        // An id that the layout lacks, or an empty element, skips just this position; the later
        // pairs keep their indices.
        if (element == nullptr || button == nullptr)
            continue;
        // With the default selectedIndex of -1 no position matches, so no button is toggled on.
        const bool selected = i == data.selectedIndex;
        const auto icon = textOf (*element, "icon");
        // The picture is expected to be the button's first child. If there is no icon name, no
        // child, or a first child of another type, the picture is left as the layout set it.
        if (icon.isNotEmpty() && button->getNumChildComponents() > 0)
            if (auto* image = dynamic_cast<velmo::layout::DrawableImage*> (button->getChildComponent (0)))
            {
                if (auto* imageStyle = image->getComponentStyle())
                {
                    // The icon property is a base name without an extension: "fuzz" gives
                    // "fuzzBlack.svg" on the selected button and "fuzz.svg" on the others.
                    imageStyle->setProperty ("backgroundImage", icon + (selected ? "Black.svg" : ".svg"));
                    image->reapplyStyle();
                    image->repaint();
                }
                image->setVisible (true);
            }
        button->setButtonText (textOf (*element, "name"));
        if (auto* buttonStyle = button->getComponentStyle())
        {
            buttonStyle->setProperty ("justification", textOf (*element, "textJustification"));
            buttonStyle->setProperty ("textIndentation", textOf (*element, "textIndentation"));
            button->reapplyStyle();
            button->repaint();
        }
        // The toggle only displays the selection, so it is set without telling the button's
        // listeners.
        button->setToggleState (selected, juce::dontSendNotification);
    }
}

// For the switch, state true stands for latching and false for momentary, hence the negated
// isMomentary throughout.
void MalvorStompsMenuItem::setUpSwitch (const MomentaryStompData& data)
{
    auto sw = layoutTree->getComponent<velmo::layout::Switch> ("momentaryLatchingSwitch");
    auto overlay = layoutTree->findComponent ("stompSwitchDisabledOverlay");
    // Without a selected stomp the switch still shows the given mode, but the overlay covers it
    // and the early return leaves it without a press handler from here.
    if (data.selectedIndex < 0)
    {
        if (sw != nullptr)
            sw->setState (! data.isMomentary);
        if (overlay != nullptr)
            overlay->setVisible (true);
        return;
    }
    auto latching = layoutTree->getComponent<velmo::layout::TextButton> ("switchValueLatching");
    auto momentary = layoutTree->getComponent<velmo::layout::TextButton> ("switchValueMomentary");
    if (sw != nullptr)
    {
        // The handler is stored in the switch itself, so it reaches the switch by a raw pointer; a
        // shared pointer would make the switch keep itself alive. The two labels are held weakly
        // and are skipped if they are gone.
        std::weak_ptr<velmo::layout::TextButton> weakLatching = latching, weakMomentary = momentary;
        velmo::layout::Switch* raw = sw.get();
        const bool isMomentary = data.isMomentary;
        // The press shows the opposite of the mode captured at setup. If that was latching
        // (isMomentary false), the latching label goes off, the momentary label goes on and the
        // switch state becomes false. The handler changes only these components and writes nothing
        // to the model.
        sw->onMousePress = [weakLatching, weakMomentary, raw, isMomentary] {
            if (auto l = weakLatching.lock())
                l->setToggleState (isMomentary, juce::dontSendNotification);
            if (auto m = weakMomentary.lock())
                m->setToggleState (! isMomentary, juce::dontSendNotification);
            raw->setState (isMomentary);
        };
        sw->setState (! data.isMomentary);
    }
    if (latching != nullptr)
        latching->setToggleState (! data.isMomentary, juce::dontSendNotification);
    if (momentary != nullptr)
        momentary->setToggleState (data.isMomentary, juce::dontSendNotification);
    // With a stomp selected, the overlay follows switchEnabled, so the mode stays readable even
    // when it cannot be changed.
    if (overlay != nullptr)
        overlay->setVisible (! data.switchEnabled);
}

void MalvorStompsMenuItem::resized()
{
    layOutMenuItemTree (*this, layoutTree.get());
}

std::shared_ptr<velmo::layout::StylePainter> MalvorStompsMenuItem::createDefaultStylePainter()
{
    // The painter receives a plain component, so the cast finds the item; a component of another
    // type gets no background.
    return std::make_shared<velmo::layout::StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        if (auto* item = dynamic_cast<MalvorStompsMenuItem*> (&component))
            item->paintItem (g);
    });
}

void MalvorStompsMenuItem::paintItem (juce::Graphics& g)
{
    const auto& s = *style;
    const auto* menuItem = getItem();
    // While the component belongs to no menu item, it is drawn as enabled and not ticked.
    const bool enabled = menuItem == nullptr || menuItem->isEnabled;
    const bool ticked = menuItem != nullptr && menuItem->isTicked;
    // The state picks the style colour by name: a ticked item under the mouse uses
    // "itemTickedHighlightedColour". Disabled wins over both ticked and highlighted.
    const juce::String column = ! enabled ? "Disabled" : ticked ? (isItemHighlighted() ? "TickedHighlighted" : "Ticked")
                                                               : (isItemHighlighted() ? "Highlighted" : "Normal");
    g.setColour (s.getColour ("item" + column + "Colour"));

    const auto number = [&s] (const char* name) { return (float) s.getProperties().getDoubleValue (name, 0.0); };
    const auto w = (float) getWidth();
    const auto lineWidth = number ("lineWidth");
    // A line width insets the background on all sides. With lineWidth 2 and a width of 200, it
    // starts at x 2 and y 1 and measures 196 by 101. The jmax calls stop a very narrow item from
    // getting a negative size.
    const auto r = lineWidth > 0.0f ? juce::Rectangle<float> (lineWidth, lineWidth / 2.0f, juce::jmax (w - 2.0f * lineWidth, 0.0f),
                                                              juce::jmax (backgroundHeight - lineWidth, 0.0f))
                                    : juce::Rectangle<float> (0.0f, 0.0f, w, backgroundHeight);
    const auto cornerSize = number ("cornerSize");
    const auto flag = [&s] (const char* name) { return s.getProperties().getBoolValue (name, false); };
    const bool tl = flag ("roundTopLeft"), tr = flag ("roundTopRight"), bl = flag ("roundBottomLeft"), br = flag ("roundBottomRight");
    // Setting no corner flag means that all four corners are rounded; as soon as one is set, only
    // the flagged corners are.
    if (cornerSize > 0.0f && ! (tl || tr || bl || br))
        g.fillRoundedRectangle (r, cornerSize - lineWidth);
    else if (cornerSize > 0.0f)
    {
        juce::Path path;
        path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerSize, cornerSize, tl, tr, bl, br);
        g.fillPath (path);
    }
    else
        g.fillRect (r);
    // The pointer is null until the constructor has finished loading the layout.
    if (layoutTree != nullptr)
        layoutTree->repaintAll();
}

void addMalvorStompsMenuItem (juce::PopupMenu& menu, const velmo::layout::Style& style, const juce::String& layoutFile,
                              velmo::layout::Factory& factory, const juce::Identifier& treeIdentifier, const std::vector<juce::String>& buttonIds,
                              const MalvorStompsMenuItem::MomentaryStompData& data, velmo::mvc::CollectionModelNode& elements,
                              velmo::mvc::vlang::MVCVarASTInterpreter& interpreter)
{
    juce::PopupMenu::Item entry;
    // JUCE reports 0 when a menu is dismissed without a choice, so the id starts at 1; in a menu
    // that already has 3 items it is 4.
    entry.itemID = menu.getNumItems() + 1;
    // The entry's customComponent is a reference-counted pointer, so it takes charge of the new
    // component and no delete is needed here.
    entry.customComponent = new MalvorStompsMenuItem (style, layoutFile, factory, treeIdentifier, buttonIds, data, elements, interpreter);
    menu.addItem (std::move (entry));
}
} // namespace velmo::malvor::common::layout

/*
 * Shows a block's category and model name as two labels, with a tooltip and a preset icon that
 * react to hovering and to the active virtual device preset. Texts arrive through
 * setCategoryAndModelName, which keeps the name and suffix so that updatePresetDisplay can later
 * swap the label between model name and preset name. Changes of hover state or of the observed
 * presets lead to updatePresetDisplay, which acts only once bindModel has supplied a model that
 * has presets. Text changes are followed by measuring the labels and then fitting the view beside
 * the area given to fitLeftOf, in that order, as the widths depend on the texts.
 */
#include "app/ui/panels/CategoryAndModelNameViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/shell/ModelObservation.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    velmo::layout::MultiTextLabel::TextItem textItem (const juce::String& text, juce::Colour colour, int style)
    {
        velmo::layout::MultiTextLabel::TextItem item;
        item.text = text;
        item.colour = colour;
        item.fontStyle = (std::int16_t) style;
        return item;
    }

    // Null while there is no main state controller, so callers check the result before use.
    SpecialPresetController* specialPresetController()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getSpecialPresetController() : nullptr;
    }
} // namespace

CategoryAndModelNameViewController::~CategoryAndModelNameViewController() = default;

int CategoryAndModelNameViewController::getWidthForLayoutMode (int mode)
{
    switch (mode)
    {
        case 1: return 255;
        case 2: return 220;
        default: return 285;
    }
}

// The hover flag is stored before the refresh because updatePresetDisplay reads it to choose the
// text, icon width and background.
void CategoryAndModelNameViewController::registerActions()
{
    registerAction ("hoverStart", [this] (const ActionArguments&) {
        hovered = true;
        updatePresetDisplay();
    });
    registerAction ("hoverEnd", [this] (const ActionArguments&) {
        hovered = false;
        updatePresetDisplay();
    });
}

// A change to any of the three properties runs the same refresh, though the name shown comes from
// activeVirtualDevicePreset alone. Without a "specialPresets" node nothing is observed and the
// display changes on hover or new texts only.
void CategoryAndModelNameViewController::connectToModel()
{
    if (auto presets = getCurrentMainModelNode ("specialPresets"))
        registerPropertyObserver (ModelObservation::ofProperties (
            *presets, { "activeVirtualDevicePreset", "activeIOSettingsPreset", "activeGlobalEQPreset" }, [this] { updatePresetDisplay(); }));
}

void CategoryAndModelNameViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    auto* main = getMainStateController();
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    auto* presets = specialPresetController();
    if (grid == nullptr || presets == nullptr)
        return;
    // A pair of -1 and -1 means that no slot is selected; a pair with just one -1 still counts as
    // a slot.
    const auto selected = grid->getSelectedSlot();
    if (selected.first == -1 && selected.second == -1)
        return;
    // The slot is remembered so that viewWillDisappear can unsubscribe without asking the grid,
    // whose selection may have moved on by then.
    slot = { selected.first, selected.second };
    presets->subscribeVirtualDevicePresets (selected);
}

void CategoryAndModelNameViewController::viewWillDisappear()
{
    if (auto* presets = specialPresetController(); presets != nullptr && ! (slot.first == -1 && slot.second == -1))
        presets->unsubscribeVirtualDevicePresets ({ slot.first, slot.second });
    BaseMalvorViewController::viewWillDisappear();
}

//==============================================================================
void CategoryAndModelNameViewController::bindModel (const modelRepo::Model* repositoryModel, juce::int64 chain, juce::int64 column)
{
    model = repositoryModel;
    // Passing -1 for both chain and column binds the model but keeps the slot known so far.
    if (! (chain == -1 && column == -1))
        slot = { chain, column };
    auto* sub = model != nullptr ? model->getSubCategory() : nullptr;
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (sub == nullptr || ! sub->isCab() || tree == nullptr)
        return;
    // Cabinet models get a font height of 13 in both labels. The style is reapplied after the
    // property is set so that the label takes up the new height.
    for (const char* id : { "category", "modelName" })
        if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> (id); label != nullptr && label->getComponentStyle() != nullptr)
        {
            label->getComponentStyle()->setProperty ("fontHeight", 13);
            label->reapplyStyle();
        }
}

void CategoryAndModelNameViewController::setCategoryAndModelName (const juce::String& category, const juce::String& name, juce::Colour colour,
                                                                  bool bypassed, const juce::String& newSuffix)
{
    // An empty name leaves the labels, the tooltip and the stored values as they were.
    if (name.isEmpty())
        return;
    // Stored before the view is looked up, so the values survive a call made without a view, and
    // updateTooltip below already reads the new modelName.
    modelName = name;
    suffix = newSuffix;
    globallyBypassed = bypassed;
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> ("category"))
        label->setTextItems ({ textItem (category, layout::paletteColour (10), 1) });
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> ("modelName"))
        label->setTextItems ({ textItem (name, colour, 1) });
    if (auto icon = tree->getComponent<velmo::layout::DrawableImage> ("presetIcon"))
        if (auto* drawable = icon->getDrawable())
            drawable->replaceColour (juce::Colour (0xff959595), colour);
    updateTooltip (bypassed, suffix);
    // Runs after the labels have their new texts, since the widths are measured from them.
    fitLabelWidths();
    fitToReference();
}

void CategoryAndModelNameViewController::setGloballyBypassed (bool bypassed) { updateBypassedMark (bypassed); }

void CategoryAndModelNameViewController::fitLeftOf (juce::Rectangle<int> area, juce::Component* referenceComponent)
{
    // The area is in the reference component's coordinates and only its left edge is used. Both
    // values are kept so that later text or width changes can fit the view again.
    avoidArea = area;
    reference = referenceComponent;
    fitToReference();
}

void CategoryAndModelNameViewController::setWidthForLayoutMode (int mode)
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto root = tree != nullptr ? tree->getRootComponent() : nullptr;
    if (root == nullptr)
        return;
    const auto rootId = root->getName().isNotEmpty() ? root->getName() : juce::String ("categoryAndModelNameView");
    // The width goes into the tree's stored bounds as well as the live component, so the two
    // agree. Where a reference contains the view, the fit below then replaces the component's
    // width with the room up to the avoided area.
    if (tree->hasComponent (rootId))
        tree->setNodeBounds (rootId, tree->getNodeBounds (rootId).withWidth (getWidthForLayoutMode (mode)).toString());
    root->setSize (getWidthForLayoutMode (mode), root->getHeight());
    fitToReference();
}

//==============================================================================
bool CategoryAndModelNameViewController::modelHasPresets() const { return model != nullptr && model->hasVirtualDevicePresets(); }

// Empty without a bound model, a presets node or an active preset. It does not ask whether the
// model has presets; callers that care check modelHasPresets themselves.
juce::String CategoryAndModelNameViewController::activePresetName() const
{
    auto presets = getCurrentMainModelNode ("specialPresets");
    if (model == nullptr || presets == nullptr)
        return {};
    auto active = velmo::mvc::PropertyTypeModel::getNode (presets->get ("activeVirtualDevicePreset"));
    return active != nullptr ? active->get ("name").toString() : juce::String();
}

juce::String CategoryAndModelNameViewController::getLabelText (const juce::String& labelId) const
{
    auto view = getView();
    auto label = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<velmo::layout::MultiTextLabel> (labelId) : nullptr;
    return label != nullptr && ! label->getTextItems().empty() ? label->getTextItems().front().text : juce::String();
}

// Joins the texts of the tooltip's items; the preset item brings its own line break, so name and
// preset come out on two lines.
juce::String CategoryAndModelNameViewController::getTooltipText() const
{
    auto view = getView();
    auto label = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<velmo::layout::MultiTextLabel> ("multiTextTooltip") : nullptr;
    juce::String text;
    if (label != nullptr)
        for (const auto& item : label->getTextItems())
            text << item.text;
    return text;
}

// Redraws the name for the current hover state. Hovered, the label shows the active preset's name,
// or "Virtual Device Presets" when none is active; otherwise the model name returns. Models
// without presets are left alone, so hovering has no effect on them.
void CategoryAndModelNameViewController::updatePresetDisplay()
{
    if (model == nullptr || ! modelHasPresets())
        return;
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    const auto presetName = activePresetName();
    if (tree->hasComponent ("presetIcon"))
    {
        auto bounds = tree->getNodeBounds ("presetIcon");
        bounds.items[0].number = hovered ? 4 : 0;
        bounds.withWidth (hovered ? 16 : 0);
        tree->setNodeBounds ("presetIcon", bounds.toString());
    }
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> ("modelName"))
    {
        // The existing items are edited rather than rebuilt because the colour given to
        // setCategoryAndModelName is kept only in them; palette colour 14 stands in while the
        // label is still empty.
        auto items = label->getTextItems();
        const auto colour = items.empty() ? layout::paletteColour (14) : items.front().colour;
        const auto text = hovered ? (presetName.isNotEmpty() ? presetName : juce::String ("Virtual Device Presets")) : modelName;
        if (items.empty())
            items.push_back (textItem (text, colour, 1));
        else
        {
            items.front().text = text;
            items.front().fontStyle = 1;
        }
        label->setTextItems (items);
        if (auto* style = label->getComponentStyle())
            style->setColour ("normalBackgroundColour", hovered ? layout::paletteColour (2) : juce::Colours::transparentBlack);
        label->repaint();
    }
    fitLabelWidths();
    // The tooltip is built from modelName, not from the label, so it keeps naming the model while
    // the label shows a preset.
    updateTooltip (globallyBypassed, suffix);
    fitToReference();
    tree->updateLayout();
}

// Rebuilds the tooltip from nothing, so the bypassed mark has to be put back last. With name "A",
// suffix " L" and active preset "P", the items are "A L" and a second line "Virtual Device Preset:
// P"; the mark then joins the first item.
void CategoryAndModelNameViewController::updateTooltip (bool bypassed, const juce::String& tooltipSuffix)
{
    auto view = getView();
    auto label = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<velmo::layout::MultiTextLabel> ("multiTextTooltip") : nullptr;
    if (label == nullptr)
        return;
    std::vector<velmo::layout::MultiTextLabel::TextItem> items;
    const auto white = juce::Colours::white;
    if (tooltipSuffix.isNotEmpty())
        items.push_back (textItem (modelName + tooltipSuffix, white, 3));
    else if (modelName.isNotEmpty())
        items.push_back (textItem (modelName, white, 3));
    const auto presetName = activePresetName();
    if (presetName.isNotEmpty() && modelHasPresets())
        items.push_back (textItem ("\nVirtual Device Preset: " + presetName, white, 1));
    label->setTextItems (items);
    updateBypassedMark (bypassed);
}

// Adds or removes the mark in the first tooltip item only. Repeated calls with the same state
// change nothing in the text: the mark is added only when absent, and removing it also trims the
// space that was put before it. An empty text becomes the mark alone.
void CategoryAndModelNameViewController::updateBypassedMark (bool bypassed)
{
    auto view = getView();
    auto label = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<velmo::layout::MultiTextLabel> ("multiTextTooltip") : nullptr;
    if (label == nullptr)
        return;
    auto items = label->getTextItems();
    auto text = items.empty() ? juce::String() : items.front().text;
    if (bypassed && ! text.contains (bypassedMark))
        text = text.isNotEmpty() ? text + " " + bypassedMark : juce::String (bypassedMark);
    else if (! bypassed && text.contains (bypassedMark))
        text = text.replace (bypassedMark, "").trim();
    const auto item = textItem (text, juce::Colours::white, 1);
    if (items.empty())
        items.push_back (item);
    else
        items.front() = item;
    label->setTextItems (items);
}

// Must run after each text change, as the width follows the current text. A label without items
// gets width 0.
void CategoryAndModelNameViewController::fitLabelWidths()
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    for (const char* id : { "category", "modelName" })
    {
        auto label = tree->getComponent<velmo::layout::MultiTextLabel> (id);
        if (label == nullptr)
            continue;
        // As wide as the label draws its text, in the fonts it draws with.
        const int width = label->getTextItems().empty() ? 0 : velmo::layout::NodeComponent::preferredWidth (label->getPreferredSize());
        tree->setNodeBounds (id, tree->getNodeBounds (id).withWidth (width).toString());
    }
}

// Makes the view end at the left edge of the avoided area. Does nothing until fitLeftOf has given
// a reference that is an ancestor of the view, since the coordinates could not be related
// otherwise.
void CategoryAndModelNameViewController::fitToReference()
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto root = tree != nullptr ? tree->getRootComponent() : nullptr;
    if (reference == nullptr || root == nullptr || ! reference->isParentOf (root.get()))
        return;
    // The view's bounds are relative to its parent, so they are converted to the reference's
    // coordinates, in which the avoided area is given, and converted back before being applied.
    const auto r = reference->getLocalArea (root->getParentComponent(), root->getBounds());
    const int left = avoidArea.getX();
    // With the avoided area starting at 300, a view at x 100 keeps its x and becomes 200 wide,
    // whatever its width was; a view at 350 moves to 300 with width 0, never a negative one.
    const juce::Rectangle<int> fitted (std::min (r.getX(), left), r.getY(), std::max (0, left - r.getX()), r.getHeight());
    const auto inParent = root->getParentComponent() != nullptr ? root->getParentComponent()->getLocalArea (reference.getComponent(), fitted) : fitted;
    root->setBounds (inParent);
    // The name label takes the rest of the fitted width: at x 40 in a view 200 wide it becomes 160
    // wide, and 0 when it starts beyond the right edge.
    if (auto name = tree->findComponent ("modelName"))
        name->setSize (std::max (0, root->getWidth() - name->getX()), name->getHeight());
}
} // namespace velmo::malvor::common

/*
 * Keeps a menu row in step with two model nodes: a preset and the holder of the active preset. The
 * constructor loads the layout tree and then observes both nodes; a notification runs refresh,
 * which locks the weak references and lets updateView write the name, the colours and the default
 * label into the tree. The active flag cached there also decides whether a click reaches the
 * callback. The row does not own the nodes, so either may vanish before it does.
 */
#include "app/ui/layout/MalvorModelPresetMenuItem.h"

#include "app/ui/layout/MenuItemLayoutTree.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common::layout
{
namespace
{
const juce::Colour activeNameColour { 0xff45f862 };
const juce::Colour nameColour { 0xffffffff };
const juce::Colour activeBackground { 0xff121212 };
// These identifiers have to match the ones in the layout file. updateView skips a component that
// it can't find under its identifier.
const juce::Identifier nameLabelId ("modelPresetNameLabel");
const juce::Identifier itemViewId ("modelPresetMenuItem");
const juce::Identifier defaultLabelId ("defaultPresetLabel");
} // namespace

// The constructor, updateView and the add function all decide "active" through this look-up,
// comparing node identity and not names, so two presets of the same name stay distinct.
std::shared_ptr<velmo::mvc::ModelNode> MalvorModelPresetMenuItem::activePreset (const velmo::mvc::ModelNode* holder)
{
    return holder != nullptr ? velmo::mvc::PropertyTypeModel::getNode (holder->get ("activeVirtualDevicePreset")) : nullptr;
}

MalvorModelPresetMenuItem::MalvorModelPresetMenuItem (const velmo::layout::Style& itemStyle, velmo::mvc::ViewController& controller,
                                                      velmo::layout::Factory& factory, const std::shared_ptr<velmo::mvc::ModelNode>& presetNode,
                                                      const std::shared_ptr<velmo::mvc::ModelNode>& holder, OnSelect select,
                                                      const juce::Identifier& treeIdentifier)
    : MalvorMenuItem (itemStyle), preset (presetNode), specialPresets (holder), onSelect (std::move (select))
{
    // The tree has to be loaded before the observers are added and refresh runs, because
    // updateView uses layoutTree without a null check.
    layoutTree = loadMenuItemLayout (*this, layoutFile, factory, treeIdentifier, controller.getInterpreter());
    installDefaultStylePainter();

    if (holder != nullptr)
    {
        // The callback captures this, which is why the destructor has to remove the observer. The
        // ID is kept together with a flag, since the initial ID of 0 alone does not tell whether a
        // registration took place.
        specialPresetsObserverId = holder->addObserver (
            velmo::mvc::ModelObserverSpec ("activeVirtualDevicePreset", velmo::mvc::ModelObserverSpec::didChangeLate, [this] { refresh(); }));
        specialPresetsObserverRegistered = true;
    }
    if (presetNode != nullptr)
    {
        presetObserverId = presetNode->addObserver (velmo::mvc::ModelObserverSpec (juce::StringArray { "name", "isDefault" },
                                                                                   velmo::mvc::ModelObserverSpec::didChangeLate, [this] { refresh(); }));
        presetObserverRegistered = true;
    }
    setInterceptsMouseClicks (true, true);
    // Sets the starting state for the comparison in updateView. A preset named "Lead" differs from
    // the still empty shownName, so the first refresh writes the label and the background even
    // though the active state already agrees. Without a holder the row counts as not active.
    isActive = presetNode != nullptr && activePreset (holder.get()) == presetNode;
    refresh();
}

MalvorModelPresetMenuItem::~MalvorModelPresetMenuItem()
{
    // A node that is already gone cannot be locked and needs no removal; one that outlives the row
    // would otherwise keep a callback to a destroyed object.
    if (auto node = specialPresets.lock(); node != nullptr && specialPresetsObserverRegistered)
        node->removeObserver (specialPresetsObserverId);
    if (auto node = preset.lock(); node != nullptr && presetObserverRegistered)
        node->removeObserver (presetObserverId);
}

void MalvorModelPresetMenuItem::resized()
{
    layOutMenuItemTree (*this, layoutTree.get());
}

void MalvorModelPresetMenuItem::mouseUp (const juce::MouseEvent& event)
{
    MalvorMenuItem::mouseUp (event);
    // The cached flag is tested here, not the model. The callback receives null when the row was
    // built without a preset or the preset no longer exists, so it has to accept that.
    if (! isActive && onSelect)
        onSelect (preset.lock());
}

void MalvorModelPresetMenuItem::refresh()
{
    auto holder = specialPresets.lock();
    auto node = preset.lock();
    if (holder != nullptr && node != nullptr)
        updateView (*holder, *node);
}

void MalvorModelPresetMenuItem::updateView (velmo::mvc::ModelNode& holder, velmo::mvc::ModelNode& node)
{
    const bool active = activePreset (&holder).get() == &node;
    const auto nameValue = node.get ("name");
    const auto name = nameValue.isVoid() ? juce::String() : nameValue.toString();

    // The label and the background are rewritten only when the name or the active state changed.
    // The default mark below is handled outside this test, because "isDefault" can change while
    // both stay the same.
    if (name != shownName || active != isActive)
    {
        isActive = active;
        shownName = name;
        if (auto label = layoutTree->getComponent<velmo::layout::MultiTextLabel> (nameLabelId))
        {
            velmo::layout::MultiTextLabel::TextItem item;
            item.text = name;
            item.colour = active ? activeNameColour : nameColour;
            label->setTextItems ({ item });
        }
        // The background is changed only if the component found is a NodeComponent with a style;
        // otherwise the row keeps its look and only the name changes colour.
        if (auto view = layoutTree->findComponent (itemViewId))
            if (auto* styled = dynamic_cast<velmo::layout::NodeComponent*> (view.get()); styled != nullptr && styled->getComponentStyle() != nullptr)
            {
                styled->getComponentStyle()->setColour ("normalBackgroundColour", active ? activeBackground : juce::Colours::transparentBlack);
                view->repaint();
            }
    }

    const auto defaultValue = node.get ("isDefault");
    const bool isDefault = ! defaultValue.isVoid() && static_cast<bool> (defaultValue);
    if (auto label = layoutTree->findComponent (defaultLabelId))
        label->setVisible (isDefault);
    // Only the width changes; position and height come from the current bounds. The name gives up
    // 23 units, 182 down to 159, while the default label is visible.
    auto bounds = layoutTree->getNodeBounds (nameLabelId);
    layoutTree->setNodeBounds (nameLabelId, bounds.withWidth (isDefault ? nameWidthWithDefault : nameWidth).toString());
}

void addMalvorModelPresetMenuItem (juce::PopupMenu& menu, velmo::mvc::ViewController& controller, const velmo::layout::Style& style,
                                   velmo::layout::Factory& factory, const std::shared_ptr<velmo::mvc::ModelNode>& preset,
                                   const std::shared_ptr<velmo::mvc::ModelNode>& specialPresets, MalvorModelPresetMenuItem::OnSelect onSelect,
                                   const juce::Identifier& treeIdentifier)
{
    auto* item = new MalvorModelPresetMenuItem (style, controller, factory, preset, specialPresets, std::move (onSelect), treeIdentifier);
    // A null preset leaves the component enabled; without this test it would equal the null active
    // preset of an absent holder and be disabled.
    item->setEnabled (preset == nullptr || MalvorModelPresetMenuItem::activePreset (specialPresets.get()) != preset);
    juce::PopupMenu::Item entry;
    entry.itemID = menu.getNumItems() + 1;
    // The entry's reference-counted pointer takes ownership here and passes to the menu with the
    // move, so the raw pointer remains usable after addItem.
    entry.customComponent = item;
    menu.addItem (std::move (entry));
    item->setInterceptsMouseClicks (true, true);
}
} // namespace velmo::malvor::common::layout

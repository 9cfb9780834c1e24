/*
 * Shows a stepped parameter as a combo box and keeps its items and selection in line with the
 * model. Items come either from the repository parameter's fixed step names or, for a dynamic
 * parameter, from a list of steps that is observed and can change while the view is open.
 * Rebuilding empties the box, so each rebuild is followed by a new selection computed from the
 * normalised value. Both steps run without notifications and look the box up by id, doing nothing
 * while it is missing.
 */
#include "app/ui/panels/parameters/ComboBoxViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // The item overrides below take the addresses of these keys, so the keys need a lifetime
    // longer than the function that builds the items.
    const juce::Identifier leftIconsKey { "leftIcons" };
    const juce::Identifier additionalTextKey { "additionalText" };
    const juce::Identifier textJustificationKey { "textJustification" };
    const juce::Identifier textTopMarginKey { "textTopMargin" };
    const juce::Identifier preferredHeightKey { "preferredHeight" };
    const juce::Identifier multilineTextKey { "multilineText" };
} // namespace

ComboBoxViewController::ComboBoxViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

ComboBoxViewController::~ComboBoxViewController() = default;

// Hands the base class its callbacks. They find the box anew on each call instead of keeping a
// pointer, so they can be set before the view exists.
void ComboBoxViewController::setupController()
{
    parameterRefreshCallback = [this] (unsigned long, bool) { selectCurrentItem(); };
    controlRefreshCallback = [this]
    {
        showExpressionOn (findComponent<velmo::layout::ComboBox> (comboBoxId).get());
        updateSceneModeState();
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::ComboBox> (comboBoxId)); };
}

bool ComboBoxViewController::isDynamic() const { return repositoryParameter != nullptr && repositoryParameter->get<bool> ("dynamic"); }

// The program parameter's list takes precedence. When there is a program parameter without such a
// list, the repository's list is not tried as a substitute.
std::shared_ptr<velmo::mvc::ListModelNode> ComboBoxViewController::getDynamicStepsList() const
{
    if (programParameter != nullptr)
        return programParameter->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps");
    return repositoryParameter != nullptr ? repositoryParameter->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps") : nullptr;
}

// Fixed step names need no observer, so only a dynamic parameter goes on past the base class's
// connection.
void ComboBoxViewController::connectToModel()
{
    ParameterViewController::connectToModel();
    if (! isDynamic())
        return;
    if (auto steps = getDynamicStepsList())
    {
        // The order matters: rebuilding clears the box, and the selection can only be set once the
        // new items are in it.
        const auto changed = [this]
        {
            rebuildItems();
            selectCurrentItem();
        };
        // The same full rebuild answers all three callbacks, so no item is patched in place and
        // the ids stay consecutive.
        observeModelNode (steps.get(), Observation (Observation::didChangeLate, [changed] (int) { changed(); }, [changed] (int) { changed(); }, changed), 0);
    }
}

void ComboBoxViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    setComponentVisible (containerId, true);
    rebuildItems();
    selectCurrentItem();
}

void ComboBoxViewController::updateSceneModeIndicator (bool shown) { setComponentVisible (sceneIconId, shown); }

// "icons/amp.png" becomes "ampMenuItem.svg". A name without "/" is kept whole before the ending is
// replaced, and an empty icon stays empty.
juce::String ComboBoxViewController::getMenuItemIconFile (const juce::String& icon)
{
    return icon.fromLastOccurrenceOf ("/", false, false).replace (".png", "MenuItem.svg");
}

void ComboBoxViewController::rebuildItems()
{
    auto box = findComponent<velmo::layout::ComboBox> (comboBoxId);
    if (box == nullptr)
        return;
    // Cleared before the model is checked, so a box without a repository parameter or step list
    // ends up empty instead of showing old items.
    box->clear (juce::dontSendNotification);
    if (repositoryParameter == nullptr)
        return;
    if (! isDynamic())
    {
        // Ids start at 1 because a JUCE combo box reserves 0 for no selection.
        box->addItemList (repositoryParameter->getStepNames(), 1);
        return;
    }

    auto steps = getDynamicStepsList();
    if (steps == nullptr)
        return;
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // Without a layout factory, skin or style the pointer is null, and the loop then falls back to
    // plain text items.
    const auto style = skin != nullptr ? skin->getStyle ("malvorMenuItem", richItemStyle) : nullptr;

    // Counts only the items added, not the list positions: the names "A", "", "B" get the ids 1
    // and 2. selectCurrentItem relies on the same skipping of unnamed entries.
    int id = 1;
    for (int i = 0; i < steps->getNumItems(); ++i)
    {
        auto entry = steps->getListItem (i);
        const auto name = entry != nullptr ? entry->get ("name").toString() : juce::String();
        // A null entry also has an empty name here, so the reads of "icon" and "metadata" below
        // have a valid entry.
        if (name.isEmpty())
            continue;
        const auto icon = entry->get ("icon").toString();
        const auto metadata = entry->get ("metadata").toString();
        if ((icon.isEmpty() && metadata.isEmpty()) || style == nullptr)
        {
            box->addItem (name, id++);
            continue;
        }

        const bool withMetadata = metadata.isNotEmpty();
        const bool longName = name.length() >= multilineNameLength;
        // Metadata moves the name to the top left to make room for the second text. Only a long
        // name together with metadata gets several lines and the height 60; a long name alone
        // keeps 42 and one line. Spaces are removed from the metadata, so "4 x 12" is shown as
        // "4x12".
        const layout::MalvorMenuItem::Overrides overrides {
            { &leftIconsKey, getMenuItemIconFile (icon) },
            { &additionalTextKey, withMetadata ? metadata.removeCharacters (" ") : juce::String() },
            { &textJustificationKey, withMetadata ? "topLeft" : "left" },
            { &textTopMarginKey, withMetadata ? "20" : "0" },
            { &preferredHeightKey, withMetadata && longName ? "60" : "42" },
            { &multilineTextKey, withMetadata && longName ? "true" : "false" },
        };
        // Goes straight into the root menu but uses the same running id as the plain items. The
        // name is passed as well, since the custom component alone gives the box no text for the
        // chosen item.
        box->getRootMenu()->addCustomItem (id++, std::make_unique<layout::MalvorMenuItem> (*style, overrides), nullptr, name);
    }
}

void ComboBoxViewController::selectCurrentItem()
{
    auto box = findComponent<velmo::layout::ComboBox> (comboBoxId);
    if (box == nullptr || repositoryParameter == nullptr || parameterValues.empty())
        return;
    const auto steps = isDynamic() ? getDynamicStepsList() : nullptr;
    // For a dynamic parameter the count includes unnamed entries, because the normalised value is
    // spread over the whole list.
    const int count = isDynamic() ? (steps != nullptr ? steps->getNumItems() : 0) : repositoryParameter->get<int> ("steps");
    if (count < 1)
        return;
    const auto position = static_cast<float> ((double) getParameterNormalisedValue (0));
    // Maps 0 to 1 onto 0 to count - 1: with 5 steps, 0.5 gives 2. A single step always has index
    // 0. A value that is not finite is replaced by 0 before the conversion to int, which would
    // otherwise be undefined.
    const float scaled = position * (float) (count - 1);
    int index = (int) std::round (std::isfinite (scaled) ? scaled : 0.0f);

    if (steps != nullptr)
    {
        // The position counts every entry of the unit's list, the box only the named ones:
        // the entry's own item is chosen, and an unnamed entry (which has none) changes nothing.
        const auto nameAt = [&steps] (int i)
        {
            auto entry = steps->getListItem (i);
            return entry != nullptr ? entry->get ("name").toString() : juce::String();
        };
        if (nameAt (index).isEmpty())
            return;
        // Turns the list position into a box position by counting the named entries before it. For
        // "A", "", "B" and a value of 1, index 2 has one named entry before it, so item 1, "B", is
        // selected.
        int item = 0;
        for (int i = 0; i < index; ++i)
            if (nameAt (i).isNotEmpty())
                ++item;
        index = item;
    }
    // No notification is sent, so showing a value from the model is not taken for a choice by the
    // user.
    box->setSelectedItemIndex (index, juce::dontSendNotification);
}
} // namespace velmo::malvor::common

// The panel's pages of parameter views, the section buttons that choose the page, and the
// header items laid out right to left from the bypass control.
#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/parameters/ComboBoxViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/MeterViewController.h"
#include "app/ui/panels/parameters/TextButtonViewController.h"
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"

#include <optional>

namespace velmo::malvor::common
{
namespace
{
    // The repository's kinds of parameter, by the position of their word in the catalogue.
    constexpr int switchKind = 2;
    constexpr int meterKind = 7;
    constexpr int textButtonKind = 10;
    constexpr int comboBoxKind = 11;

    constexpr int sectionButtonWidth = 32;
    // Highest number of section buttons a header layout is searched for. Loops run to this bound
    // rather than to the page count, so that the buttons past the last page get hidden too.
    constexpr int maxPages = 3;
    constexpr int gigviewButtonGap = 8;
    constexpr int topBarButtonGap = 8;

    /** How far the section buttons move left per header layout mode. */
    constexpr int layoutModeOffsets[3] = { 0, 36, 69 };
    // Replaces the table above when the view is rooted at cabsimPanelView. Both are read with the
    // same layout mode, so they must keep the same number of entries.
    constexpr int cabinetLayoutModeOffsets[3] = { 1, 38, 75 };

    // Builds a header component id: 1 and "Button" give "section1Button".
    juce::String sectionPart (int i, const char* suffix) { return "section" + juce::String (i) + suffix; }
} // namespace

int BasePanelViewController::getSelectedPanelSection() const
{
    return gridSlotModel != nullptr ? gridSlotModel->get<int> ("selectedPanelSection") : 0;
}

void BasePanelViewController::setParameterComponentVisible (unsigned long n, bool visible)
{
    if (auto* container = headerComponent (getParameterViewId (n)))
        container->setVisible (visible);
    // Two places end here without touching a divider: place 4 and the last place of the page. With
    // 10 parameters per page, the last is n = 9, as 9 + 1 == 10.
    if (n == 4 || n + 1 == getParametersPerPage())
        return;
    if (auto* divider = headerComponent (getParameterViewId (n) + "VerticalLine"))
        divider->setVisible (visible);
}

// n is the place on the page and picks the container and the child's id; the parameter's own
// "index" tells the control which value it is bound to. The two differ on later pages, so they
// must not be swapped.
std::shared_ptr<velmo::mvc::ViewController> BasePanelViewController::createParameterViewController (unsigned long n,
                                                                                                   const modelRepo::Parameter& parameter)
{
    setParameterComponentVisible (n, true);
    // A negative index is raised to 0 before the cast, because -1 as unsigned long would become a
    // huge index.
    const auto index = (unsigned long) std::max (0, parameter.get<int> ("index"));
    const juce::Identifier id (getParameterViewControllerId (n));
    const auto file = getParameterViewFileName();
    auto& manager = getManager();

    std::shared_ptr<velmo::mvc::ViewController> made;
    switch (parameter.get<int> ("type"))
    {
        case textButtonKind: made = std::make_shared<TextButtonViewController> (SlotModel, index, manager, this, id, file); break;
        case switchKind:
            // Exactly two steps give the two-way switch; any other count gives the three-way one.
            if (parameter.get<int> ("steps") == 2)
                made = std::make_shared<TwoWaySwitchViewController> (SlotModel, index, manager, this, id, file);
            else
                made = std::make_shared<ThreeWaySwitchViewController> (SlotModel, index, manager, this, id, file);
            break;
        case meterKind:
            // A meter has its own layout file instead of the panel's, and takes its display range
            // from the parameter's min and max.
            made = std::make_shared<MeterViewController> (SlotModel, index, manager, this, id, "grMeterView.xml",
                                                          std::pair<float, float> ((float) parameter.get<double> ("min"),
                                                                                   (float) parameter.get<double> ("max")));
            break;
        case comboBoxKind: made = std::make_shared<ComboBoxViewController> (SlotModel, index, manager, this, id, file); break;
        default: made = std::make_shared<KnobViewController> (SlotModel, index, manager, this, id, file); break;
    }
    // The container is set before the child is added and shown, so its place is known by then.
    made->setContainer (getParameterViewId (n));
    addAndShowChild (made, {});
    return made;
}

void BasePanelViewController::removeParameterViewControllers()
{
    // The list is copied, so removing a child does not disturb the loop over it. Children that are
    // not panels of this base class stay.
    const auto children = getChildren();
    for (const auto& child : children)
        if (std::dynamic_pointer_cast<BasePanelViewController> (child) != nullptr)
            removeChild (child);
}

void BasePanelViewController::updateSectionButtons()
{
    // Reset before the early return, so a panel with a single page is left on page 0 whatever the
    // model has stored.
    selectedSection = 0;
    const auto pages = getNumberOfPages();
    if (pages < 2)
        return;
    selectedSection = (unsigned long) std::max (0, getSelectedPanelSection());
    for (unsigned long i = 0; i < pages; ++i)
    {
        const bool selected = i == selectedSection;
        // No notification is sent: this mirrors the model's selection and must not act like a
        // press of the button.
        if (auto* button = dynamic_cast<juce::Button*> (headerComponent (sectionPart ((int) i, "Button"))))
            button->setToggleState (selected, juce::dontSendNotification);
        for (const char* line : { "ButtonTopHorizontalLine", "ButtonBottomHorizontalLine" })
            if (auto* frame = headerComponent (sectionPart ((int) i, line)))
                frame->setVisible (selected);
    }
}

// Packs the section buttons against the bypass divider, last page rightmost, then hands the
// leftmost one to layoutHeaderControls, which continues leftwards from it. With one page, the
// bypass control itself is that starting point.
void BasePanelViewController::layoutBypassAndSectionControls (int mode)
{
    const auto pages = getNumberOfPages();
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto root = tree != nullptr ? tree->getRootComponent() : nullptr;

    if (pages < 2)
    {
        // One page shows no section buttons, and so none of their dividers: the layouts keep
        // them shown for the panels of more pages.
        for (int i = 0; i < maxPages; ++i)
            for (const char* part : { "Button", "ButtonVerticalLine" })
                if (auto* shown = headerComponent (sectionPart (i, part)))
                    shown->setVisible (false);
        auto* grid = gridState();
        // While expression assignment is selected and the bypass parameter has an expression
        // assigned, the combo box is the control to lay out from, not the bypass button.
        const bool pedalOnBypass = bypassParameter != nullptr && bypassParameter->getExpression() >= 1 && grid != nullptr
                                   && grid->isExpAssignmentSelected();
        layoutHeaderControls (headerComponent (pedalOnBypass ? "expressionBypassComboBox" : "bypassButton"));
        return;
    }

    // The table has one entry per layout mode; any other mode lays out as the normal one.
    const int tableMode = mode >= 0 && mode < 3 ? mode : 0;
    sectionLayoutMode = tableMode;
    const auto* offsets = isViewRootedAt ("cabsimPanelView") ? cabinetLayoutModeOffsets : layoutModeOffsets;
    auto* line = headerComponent ("bypassVerticalLine");
    // The right edge the buttons are packed against: the bypass divider, or the full width of the
    // view when the layout has no such divider.
    const int base = line != nullptr ? line->getX() : root != nullptr ? root->getWidth() : 0;

    for (int i = 0; i < maxPages; ++i)
    {
        auto* button = headerComponent (sectionPart (i, "Button"));
        if (button != nullptr)
            button->setVisible (i < (int) pages);
        if (i >= (int) pages)
            continue;

        int w = sectionButtonWidth;
        // Equal widths: with base 400 and three pages the buttons start at 304, 336 and 368.
        int x = base - ((int) pages - i) * sectionButtonWidth;
        if (! sections.empty())
        {
            // Sections with their own widths replace the equal ones. The list is indexed by page,
            // so when it is not empty it needs an entry for each page laid out here.
            w = sections[(size_t) i].buttonWidth;
            x = base;
            // Subtracts this width and those of the sections to its right: widths 40, 50 and 60
            // with base 400 give 250, 290 and 340.
            for (size_t k = (size_t) i; k < sections.size(); ++k)
                x -= sections[k].buttonWidth;
        }
        // Shifts left by the panel's own offset and the mode's, and by one more button width when
        // no bypass control is shown. In mode 1 outside the cabinet panel, 304 becomes 268, or 236
        // without the bypass control, given a panel offset of 0.
        x -= getSectionButtonsOffset() + offsets[tableMode] + (showsBypassControls() ? 0 : w);

        const int width = std::max (w, 0);
        // The button starts one pixel after x because the previous divider sits at x itself: with
        // 32 pixel buttons at 304 and 336, the first divider is at 336 and the second button
        // starts at 337.
        if (button != nullptr)
            button->setBounds (x + 1, button->getY(), width, button->getHeight());
        if (auto* divider = headerComponent (sectionPart (i, "ButtonVerticalLine")))
            divider->setTopLeftPosition (x + w, divider->getY());
        for (const char* frameId : { "ButtonTopHorizontalLine", "ButtonBottomHorizontalLine" })
            if (auto* frame = headerComponent (sectionPart (i, frameId)))
                frame->setBounds (x + 1, frame->getY(), width, frame->getHeight());
        if (! sections.empty())
            if (auto* textButton = dynamic_cast<velmo::layout::TextButton*> (button))
                textButton->setButtonText (sections[(size_t) i].title);
        // Runs only after the first button has its final bounds, since the header items are placed
        // from its position.
        if (i == 0)
            layoutHeaderControls (button);
    }
}

// Works as a chain: each visible item is placed left of the reference and then becomes the
// reference for the next, so the order of the blocks is the order on screen from right to left.
void BasePanelViewController::layoutHeaderControls (juce::Component* reference)
{
    if (! hasHeaderLayout (reference))
        return;
    // Each item's x is taken in its own parent's coordinates.
    const auto leftOf = [] (juce::Component* ref, juce::Component& item)
    {
        auto* parent = item.getParentComponent();
        // Without a reference this is the item's own right edge, so taking the item's width off
        // again gives its current x.
        if (ref == nullptr)
            return item.getX() + item.getWidth();
        auto* refParent = ref->getParentComponent();
        return parent != nullptr && refParent != nullptr ? parent->getLocalPoint (refParent, ref->getPosition()).x : ref->getX();
    };

    if (auto* icon = headerComponent ("topBarInfoIcon"); icon != nullptr && icon->isVisible())
    {
        icon->setTopLeftPosition (leftOf (reference, *icon) - icon->getWidth(), icon->getY());
        reference = icon;
    }
    if (auto* toggle = headerComponent ("toggleParamEditorGigviewButton"))
    {
        auto* grid = gridState();
        const bool gigview = grid != nullptr && grid->isGigviewSelected();
        toggle->setVisible (gigview);
        if (gigview)
        {
            // With the reference at 300 and a toggle 24 wide, x is 300 - 24 - 8 = 268.
            toggle->setTopLeftPosition (leftOf (reference, *toggle) - toggle->getWidth() - gigviewButtonGap, toggle->getY());
            reference = toggle;
        }
    }

    auto child = std::dynamic_pointer_cast<CategoryAndModelNameViewController> (
        getChildPanelController (CategoryAndModelNameViewController::defaultChildType));
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto root = tree != nullptr ? tree->getRootComponent() : nullptr;
    if (child == nullptr || reference == nullptr || root == nullptr || ! placesCategoryAndModelName())
        return;
    // The reference may sit in a nested parent, so its bounds are converted to the root's
    // coordinates before the name view is fitted beside it.
    child->fitLeftOf (root->getLocalArea (reference->getParentComponent(), reference->getBounds()), root.get());
}

bool BasePanelViewController::shouldUpdateIrLoaderLayout() const
{
    // Keeps a missing property apart from a stored false; the uses below read missing as false.
    const auto flag = [] (const velmo::mvc::ModelNode* node, const char* name) {
        const auto value = node != nullptr ? node->get (name) : juce::var();
        return value.isVoid() ? std::optional<bool>() : std::optional<bool> (static_cast<bool> (value));
    };
    if (flag (gridModel.get(), "irLoaderListVisible").value_or (false))
        return true;
    auto* parent = getParent();
    auto host = parent != nullptr && parent->isViewLoaded() ? parent->getView() : nullptr;
    auto* tree = host != nullptr ? host->getTree() : nullptr;
    if (tree != nullptr && tree->hasComponent ("gridModelParametersView"))
        if (auto parameters = tree->findComponent ("gridModelParametersView"); parameters != nullptr && parameters->getBounds() == fullParametersViewBounds)
            return true;
    // Outside the gig view the answer is yes, so the parameter editor setting below decides only
    // within it.
    if (! flag (mainModel(), "gigviewSelected").value_or (false))
        return true;
    return flag (gridModel.get(), "parameterEditorVisibleSetting").value_or (false);
}

void BasePanelViewController::layoutTopBar (const juce::String& buttonId)
{
    auto* button = headerComponent (buttonId);
    if (button == nullptr)
        return;
    // The leftmost header control the button stays clear of: the pedal combo box or button
    // while they show, else the bypass control.
    juce::Component* reference = getBypassComponent();
    for (const char* id : { "expressionBypassButton", "expressionBypassComboBox" })
        if (auto* shown = headerComponent (id); shown != nullptr && shown->isVisible() && (reference == nullptr || shown->getX() < reference->getX()))
            reference = shown;
    // The two x values are comparable only under the same parent; otherwise the button keeps its
    // place. With the reference at 300 and a button 40 wide, x is 300 - 8 - 40 = 252.
    if (reference != nullptr && reference->getParentComponent() == button->getParentComponent())
        button->setTopLeftPosition (reference->getX() - topBarButtonGap - button->getWidth(), button->getY());
    layoutHeaderControls (button);
}

void BasePanelViewController::updateHeaderPosition()
{
    auto* bypass = getBypassComponent();
    // An offset of 0 or less leaves the bypass control where the layout put it.
    if (bypass != nullptr && expressionLayoutActive && headerOffset > 0)
        bypass->setTopLeftPosition (headerOffset, bypass->getY());
}
} // namespace velmo::malvor::common

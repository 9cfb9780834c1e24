#pragma once

#include "app/state/IGigViewModeStateController.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <vector>

namespace velmo::malvor::common
{
namespace layout::gigview
{
    class ModeSelector;
}

/** The gig view: the 785 × 209 strip under the grid while "gigviewSelected" is on. On the left
    its menu (the modes configuration, linking the gig view to the unit), the title, the mode
    selector (with the page buttons on a unit of two pages) and the "Parameter Editor" button;
    on the right the slot panels of the selected mode: one in "gigviewModeContainerView" for a
    single mode, a top and a bottom one for a hybrid mode.

    The unit owns the modes: a choice in the selector is sent to the unit and the panels change
    only when its answer changes "selectedMode", "gigviewSelectedPage" or "availableModes"; the
    same mode or page again sends nothing. Every change of "availableModes" or "selectedMode"
    makes the slot panels anew.

    The slot panel of a part is the child "gigview" + part + "PanelViewController" made from its
    definition of that name + ".xml"; a part whose panel class is not in the program leaves its
    container empty, with a WARN line. Message thread. */
class GigviewPanelViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using Mode = IGigViewModeStateController::Mode;

    static constexpr const char* defaultChildType = "gigviewPanelViewController";
    static constexpr const char* defaultChildDefinition = "gigviewPanelViewController.xml";

    GigviewPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                const juce::String& viewFile);
    GigviewPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GigviewPanelViewController() override;

    /** "showMenu", "toggleEditorVisibility", "highlightEditorButton", "unhighlightEditorButton". */
    void registerActions() override;
    /** The selector's callbacks: a choice other than the unit's is sent to it. */
    void viewDidLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** The identifier of the slot panel of a part: "gigview" + "Preset", "Scene" or "Stomp" +
        "PanelViewController". */
    static juce::String panelIdentifierOf (Mode part);

    layout::gigview::ModeSelector* getModeSelector() const;
    /** The selector's buttons for the unit's modes, then the panels and the page. */
    void refreshModeSelector();
    /** The selected mode on the selector and its panels in their containers, made anew. */
    void updateModeContainers();
    void updateEditorButton();
    /** Exactly one of the four editor pictures: show or hide by the editor's setting, On while
        highlighted. */
    void updateEditorIcons (bool highlighted);
    /** The menu's items as it opens: "Modes Configuration", a separator, then linking the
        gig view to the unit or unlinking it. */
    void fillMenu (juce::PopupMenu& menu);

private:
    template <typename T>
    std::shared_ptr<T> find (const juce::String& name) const;
    void showMenu (juce::Component* source);
    void createPanel (Mode part, const char* container);

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewPanelViewController)
};
} // namespace velmo::malvor::common

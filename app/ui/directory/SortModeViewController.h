#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The "Sort by: " selector of a list header: a combo box over the list's sort-mode property
    and, except for "Banks", a direction button over "sortModeIsDescending" beside it. Which
    property it edits comes from its definition; every selector over one property shows the
    same choice. Message thread. */
class SortModeViewController : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    SortModeViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                            const juce::String& viewFile);
    SortModeViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                            const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);

    bool isBound() const noexcept { return node != nullptr; }
    const juce::String& getPropertyName() const noexcept { return propertyName; }
    juce::String getValue() const;

    void updateComboBoxes();
    void updateMultiLabelHilight();

protected:
    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

private:
    void bind (const juce::String& reference);

    std::shared_ptr<velmo::mvc::ModelNode> node;
    juce::String propertyName;
};
} // namespace velmo::malvor::common

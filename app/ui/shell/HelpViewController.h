#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include <memory>


namespace velmo::malvor::common
{
/** The help dialog: the help sections in a tree on the left and the selected section's page
    on the right. The section lives in the help model ("help" "selectedHelpSection"), so the
    dialog reopens on the last one shown. Message thread. */
class HelpViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    static constexpr const char* defaultChildType = "helpViewController";
    static constexpr const char* defaultChildDefinition = "helpViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~HelpViewController() override;

    void viewDidAppear() override;
    void viewWillUnload() override;
    void connectToModel() override;

    /** Shows the page of the help model's section and selects its row in the tree. */
    void showSelectedSection();

    /** The shortcut sheet's style for the unit type: "shortcuts" + this platform + the type. */
    static juce::String shortcutsStyleName (const juce::String& deviceType);

private:
    std::shared_ptr<velmo::mvc::ModelNode> helpModel() const;
    juce::String deviceType() const;
    /** Takes the root item off the view's tree, while the view has it, and deletes it. */
    void releaseRootItem();

    std::unique_ptr<velmo::layout::LambdaTreeViewItem> rootItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpViewController)
};
} // namespace velmo::malvor::common

#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

namespace velmo::malvor::common
{
/** The cloud section: while the user is signed in ("cloud" "loggedIn"), the page the cloud
    model's "selectedScreen" names (its one page is the cloud library); while signed out, the
    gear outline with the sign-in prompt over it instead. Message thread. */
class CloudViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    static constexpr const char* defaultChildType = "cloudViewController";
    static constexpr const char* defaultChildDefinition = "cloudViewController.xml";
    static constexpr const char* promptName = "cloudNeedToLoginViewController";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~CloudViewController() override;

    void viewDidLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

private:
    std::shared_ptr<velmo::mvc::ModelNode> cloudModel() const;
    bool isLoggedIn() const;
    void showScreens();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudViewController)
};
} // namespace velmo::malvor::common

/*
 * Keeps the cloud section in step with the sign-in state. Loading, appearing and changes of the
 * two observed model properties all end in showScreens, which reads the state afresh and loads or
 * unloads the current page and the prompt to match. It can therefore run repeatedly: a view that
 * is already loaded is not loaded and attached a second time.
 */
#include "app/ui/cloud/CloudViewController.h"

#include "app/state/MainStateController.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
CloudViewController::~CloudViewController() = default;

std::shared_ptr<velmo::mvc::ModelNode> CloudViewController::cloudModel() const
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    return model != nullptr ? model->getSubModel ("cloud") : nullptr;
}

// Anything but a boolean true, including a missing model or property, counts as signed out.
bool CloudViewController::isLoggedIn() const
{
    const auto cloud = cloudModel();
    const auto value = cloud != nullptr ? cloud->get ("loggedIn") : juce::var();
    return value.isBool() && static_cast<bool> (value);
}

void CloudViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    showScreens();
}

void CloudViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Appearing attaches every child, the prompt and the page included: undo what is not shown.
    showScreens();
}

void CloudViewController::connectToModel()
{
    if (const auto cloud = cloudModel())
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "selectedScreen", "loggedIn" }, [this] { showScreens(); }));
}

void CloudViewController::showScreens()
{
    if (! isViewLoaded())
        return;

    const bool signedIn = isLoggedIn();
    if (auto* tree = getView()->getTree())
        if (auto gear = tree->findComponent ("gearBackgroundview"))
            gear->setVisible (! signedIn);

    // The page is made, and opened, only for a signed-in user; signing out takes it off the
    // screen (its web view lives on).
    if (signedIn)
    {
        const auto cloud = cloudModel();
        const auto screen = cloud != nullptr ? cloud->get ("selectedScreen") : juce::var();
        // A missing selection means page 0, while a negative one leaves the selected page as it
        // is.
        const int index = screen.isVoid() ? 0 : static_cast<int> (screen);
        if (index >= 0)
            setSelectedIndex ((size_t) index);
        // Selecting comes first because getCurrentChild then gives the page that has to be loaded.
        if (auto page = getCurrentChild(); page != nullptr && ! page->isViewLoaded())
        {
            page->loadViewIfNeeded();
            page->attachView (false);
        }
    }
    else if (auto page = getCurrentChild())
    {
        page->unloadView();
    }

    if (auto prompt = findChild (promptName))
    {
        if (signedIn)
        {
            prompt->unloadView();
        }
        else if (! prompt->isViewLoaded())
        {
            prompt->loadViewIfNeeded();
            prompt->attachView (false);
        }
    }
}
} // namespace velmo::malvor::common

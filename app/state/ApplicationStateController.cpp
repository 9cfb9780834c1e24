/*
 * Holds the root state: it creates the connection controller, keeps the window size names and ties
 * one shortcut to each size entry. Settings and shortcuts are reached through their current
 * services, so both must be published before construction, and the shortcuts service must still be
 * current at destruction. Quit requests are judged from the main model's flags, and both refusals
 * and size changes are announced as notifications.
 */
#include "app/state/ApplicationStateController.h"

#include "app/core/NotificationService.h"
#include "app/core/SettingsService.h"
#include "app/core/ShortcutsService.h"
#include "app/core/constants/ShortcutDefinitions.h"
#include "app/program/ModelService.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"

namespace velmo::malvor::common
{
namespace
{
    ApplicationStateController* currentApplicationStateController = nullptr;

    ApplicationSettings* applicationSettings()
    {
        auto* settings = SettingsService::getCurrent();
        return settings != nullptr ? settings->getApplicationSettings() : nullptr;
    }

    // A missing node, or a property that is not strictly a boolean, counts as false.
    bool isTrue (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->get (property).isBool() && (bool) node->get (property);
    }
} // namespace

ApplicationStateController* ApplicationStateController::getCurrent() noexcept { return currentApplicationStateController; }
void ApplicationStateController::setCurrent (ApplicationStateController* controller) noexcept { currentApplicationStateController = controller; }

ApplicationStateController::ApplicationStateController()
    : connectionStateController (ConnectionStateController::create())
{
    // The names are copied once here, and getWindowSizeList answers from this copy.
    if (auto* settings = applicationSettings())
        for (const auto& size : settings->getWindowSizes())
            windowSizeNames.push_back (size.name);
    registerShortcuts();
}

ApplicationStateController::~ApplicationStateController()
{
    // The registered actions capture this object, so they must be gone before it is.
    if (auto* shortcuts = ShortcutsService::getCurrent())
        shortcuts->unregisterShortcuts (*this);
    connectionStateController.reset();
}

void ApplicationStateController::registerShortcuts()
{
    auto* shortcuts = ShortcutsService::getCurrent();
    if (shortcuts == nullptr)
        return;

    std::vector<velmo::mvc::KeyboardShortcut> list;
    for (int entry = shortcuts::smallWindowSize; entry <= shortcuts::xxlargeWindowSize; ++entry)
    {
        // The shortcut entries must be consecutive and in the order of the configured sizes: the
        // entry smallWindowSize gives index 0, the next one index 1.
        const auto index = (size_t) (entry - shortcuts::smallWindowSize);
        list.push_back (ShortcutsService::getShortcut (entry).setAction ([this, index] { return setWindowSize (index); }));
    }
    shortcuts->registerShortcuts (*this, list);
}

bool ApplicationStateController::requestQuit()
{
    bool refuse = false;
    {
        // The lock covers the device lookup and the reading of the flags. It is released before
        // the notification below, so observers do not run under it.
        const juce::ScopedLock sl (connectionStateController->getMutex());
        // Without a current device that has a main state controller, nothing can refuse the quit.
        if (auto device = connectionStateController->getCurrentDevice(); device != nullptr && device->getMainStateController() != nullptr)
        {
            auto* models = ModelService::getCurrent();
            auto* main = models != nullptr ? models->getMainModel() : nullptr;
            refuse = isTrue (main, "applicationSuspended") || isTrue (main, "isBulkOpRunning");
        }
    }
    if (! refuse)
        return true;

    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->sendNotification (velmo::mvc::Notification().setName ("applicationQuitRequestedNotification").setAsync (true));
    return false;
}

bool ApplicationStateController::isWindowSizeSelected (size_t index) const
{
    auto* settings = applicationSettings();
    return settings != nullptr && settings->isWindowSizeSelected (index);
}

bool ApplicationStateController::setWindowSize (size_t index)
{
    auto* settings = applicationSettings();
    // A refused index returns before the name lookup below, which uses the same index unchecked.
    if (settings == nullptr || ! settings->selectWindowSize (index))
        return false;

    velmo::mvc::ToastMessageBuilder toast;
    // A size named "Large" gives "Size set to Large."
    toast.withTitle ("ResizeAppWindow").withMessage (juce::String ("Size set to %p1.").replace ("%p1", settings->getWindowSizes()[index].name));
    const ToastMessageData::Ptr data (new ToastMessageData (toast));
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->sendNotification (velmo::mvc::Notification().setName ("showToastMessageNotification").setData (juce::var (data.get())));
    return true;
}
} // namespace velmo::malvor::common

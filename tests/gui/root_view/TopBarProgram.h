/*
 * Boots one simulated unit in the running program and reads the top bar back through its
 * controllers, its models and the frames the unit received. bootToTopBar comes first: it starts
 * the program, plugs the unit in and waits for the bar, and the helpers that read widgets or
 * volume frames rely on that. Controllers and models are looked up again on each call. Toast
 * counting is separate, and its observer stays registered from countToasts until TearDown.
 */
#pragma once
// The top bar in the program over a booted simulated unit: the bar looked up in the main view,
// its widgets' places in the window, the unit's frames of one type, and the toasts shown.

#include "ProgramScreenshot.h"

#include "app/services/StateProvider.h"
#include "app/state/CloudStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/TopBarViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <ProductionAutomation.pb.h>

#include "app/core/NotificationService.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/ToastViewController.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using namespace velmo::malvor::common;

/** The item of that text of the top bar's main menu, chosen as the user chooses it. */
inline void chooseFromMainMenu (TopBarViewController& bar, const juce::String& text)
{
    // The menu is filled but never shown. The iterator stays on the top level, and a text that
    // matches no item with an action does nothing.
    juce::PopupMenu menu;
    bar.fillMainMenu (menu, true);
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().action)
            it.getItem().action();
}

struct TopBarProgram : ProgramScreenshot
{
    // Null when the bar has not loaded in time. The limit counts from start, so about 25 of the 30
    // seconds remain after the first 4600 ms.
    std::shared_ptr<TopBarViewController> bootToTopBar()
    {
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        if (stepUntil ([&] { return topBar() != nullptr && topBar()->isViewLoaded(); }, 30000) < 0.0)
            return nullptr;
        // stepTo takes a time since start, so the elapsed time is added: a bar loaded at 6000 is
        // given until 6200.
        stepTo (clock.now - start + 200.0);
        return topBar();
    }

    std::shared_ptr<TopBarViewController> topBar() const
    {
        auto main = screenOf<MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<TopBarViewController> (main->findChild ("topBarViewController")) : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) const
    {
        auto* main = getMainStateController();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        return model != nullptr ? model->getSubModel (name) : nullptr;
    }

    // A component's bounds are relative to its parent, hence the conversion from the parent to the
    // window. An unknown name gives an empty rectangle.
    juce::Rectangle<int> boundsOf (const char* name) const
    {
        auto component = topBar()->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    }

    // Reads the component's own flag, which says nothing about a hidden parent.
    bool visible (const char* name) const
    {
        auto component = topBar()->getComponent (name);
        return component != nullptr && component->isVisible();
    }

    juce::String volumeText() const
    {
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (topBar()->getComponent ("masterVolumeLabel"));
        // The placeholder tells a missing label from one with empty text.
        return label != nullptr ? label->getText() : juce::String ("(no label)");
    }

    // Holds the messages since the unit was plugged in, so a test notes the size first: with 2
    // before, three new ones are at 2 to 4.
    std::vector<pb::MasterVolumeMessage> volumeMessages() const
    {
        std::vector<pb::MasterVolumeMessage> result;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::MasterVolume))
            result.push_back (frame.frame.parsed<pb::MasterVolumeMessage>());
        return result;
    }

    std::shared_ptr<layout::MalvorNameTextEditor> nameEditor() const
    {
        return std::dynamic_pointer_cast<layout::MalvorNameTextEditor> (topBar()->getComponent ("usbDeviceNameEditor"));
    }

    std::shared_ptr<IDeviceStateController> currentUnit() const
    {
        // Asking this way does not create a provider as a side effect.
        auto* provider = velmo::malvor::StateProvider::getInstanceWithoutCreating();
        return provider != nullptr ? provider->getConnectionStateController().getCurrentDevice() : nullptr;
    }

    /** Counts the toasts queued from now on, and lets their texts be read as they show. */
    void countToasts()
    {
        toastObserver.ownerIdentifier = "TopBarProgramToasts";
        toastObserver.notificationNames = { "newToastMessageAvailableNotification" };
        // The callback captures this, so the observer must be removed before the fixture goes.
        toastObserver.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var&) { ++toastsQueued; };
        velmo::malvor::NotificationService::getInstance()->addObserver (toastObserver);
    }

    /** The text of the toast on screen, once the toast layer has taken it. */
    juce::String shownToast()
    {
        auto root = program.getRoot();
        auto toasts = root != nullptr ? std::dynamic_pointer_cast<ToastViewController> (root->findChild ("toastViewController")) : nullptr;
        // Waits up to 2000 ms from now. A toast already showing ends the wait at once and is the
        // one returned; none gives an empty string.
        stepUntil ([&] { return toasts != nullptr && toasts->getCurrentToast() != nullptr; }, clock.now - start + 2000.0);
        return toasts != nullptr && toasts->getCurrentToast() != nullptr ? toasts->getCurrentToast()->getMessage() : juce::String();
    }

    void TearDown() override
    {
        // The callback is set only by countToasts, so an empty one means there is nothing to
        // remove.
        if (toastObserver.callback)
            velmo::malvor::NotificationService::getInstance()->removeObserver (toastObserver);
    }

    // Null until bootToTopBar has plugged the unit in.
    std::shared_ptr<SimulatedUnit> unit;
    velmo::mvc::NotificationObserver toastObserver;
    int toastsQueued = 0;
};
} // namespace malvor::test

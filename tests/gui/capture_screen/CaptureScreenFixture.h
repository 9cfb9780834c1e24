/*
 * Steers the booted program from outside: a test writes to the models, lets time pass and reads
 * what the controllers show. bootToCapture() comes first; host() and picker() then look their
 * controllers up afresh at each call and give null while those are not there. Times given to
 * stepTo() and stepUntil() count from start on the fixture's own clock, so "clock.now - start +
 * 1000.0" means 1000 ms from now, and a negative result of stepUntil() means the condition was not
 * met in that time. Observers added by count() stay registered until TearDown() removes them.
 */
#pragma once
// The capture screen in the program over a booted simulated unit with a cloud environment
// whose local stand-in never answers, so the cloud's answers are the test's writes to the
// models. The two capture wizards are plain stand-ins; the toast view is taken away, so the
// toasts stay queued where the tests read them.

#include "gui/cloud/CloudSectionFixture.h"

#include "app/core/MicrophoneSettings.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/capture/CaptureErrorMessageViewController.h"
#include "app/ui/capture/CaptureVersionPickerViewController.h"
#include "app/ui/capture/VelmoCaptureViewController.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

namespace malvor::test
{
struct CaptureScreenProgram : CloudSectionProgram
{
    CaptureScreenProgram()
    {
        // Runs before SetUp() and so before any boot. For "1" the document is
        // velmoCaptureVersion1ViewController.xml and its controller is named version1Controller,
        // the name by which tests look for the wizard under the host.
        for (const juce::String version : { "1", "2" })
            documents.add ("velmoCaptureVersion" + version + "ViewController.xml",
                           "<velmoCaptureVersion" + version + "ViewController name=\"version" + version
                               + "Controller\" layout=\"wizardStandInView.xml\"/>");
        documents.add ("wizardStandInView.xml", R"(<layout><view name="wizardStandInView" styleName="transparentView"
                                                      bounds="rx:0px, ry:48px, w:100%, h:200px"/></layout>)");
    }

    void SetUp() override
    {
        CloudSectionProgram::SetUp();
        server.setScript ([] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::silence(); });
    }

    void TearDown() override
    {
        // The service is a singleton that outlives the fixture, and the callbacks hold this; one
        // left registered would write into a destroyed object at the next such notification.
        for (auto& observer : observers)
            velmo::malvor::NotificationService::getInstance()->removeObserver (observer);
        // The source is set for the whole process. Clearing it here also covers a test that a
        // failed ASSERT ended before its own reset.
        velmo::malvor::MicrophoneSettings::setRecordPermissionSource (nullptr);
        CloudSectionProgram::TearDown();
    }

    /** Boots, takes the toast view away and opens the capture screen at the picker. */
    bool bootToCapture()
    {
        if (! boot())
            return false;
        auto root = program.getRoot();
        if (auto view = root->findChild ("toastViewController"))
            root->removeChild (view);
        return open();
    }

    // Usable again after the screen was closed. Setting the flag only asks for the screen, so the
    // wait covers both the host's appearance and the loading of its view, at most 3000 ms; false
    // means it did not come in time.
    bool open()
    {
        main().set ("velmoCaptureSelected", true);
        return stepUntil ([&] { return host() != nullptr && host()->isViewLoaded(); }, clock.now - start + 3000.0) >= 0.0;
    }

    velmo::mvc::ModelNode& main() const { return *velmo::malvor::common::getMainStateController()->getMainModel(); }
    std::shared_ptr<velmo::mvc::ModelNode> capture() const { return subModel ("velmoCapture"); }
    // Follows capture() without a null check, so the velmoCapture model has to exist, which means
    // after a successful boot.
    std::shared_ptr<velmo::mvc::ModelNode> capture2() const { return capture()->getSubModel ("capture2Model"); }

    std::shared_ptr<velmo::malvor::common::VelmoCaptureViewController> host() const
    {
        // Null while the screen is closed, and this is how tests notice that closing has finished.
        // A pointer kept from before a close does not lead to the host of the next open().
        return std::dynamic_pointer_cast<velmo::malvor::common::VelmoCaptureViewController> (program.getRoot()->findChild ("velmoCaptureViewController"));
    }

    std::shared_ptr<velmo::malvor::common::CaptureVersionPickerViewController> picker() const
    {
        // Null for two reasons: there is no host, or the host shows a version's wizard instead of
        // the picker.
        auto screen = host();
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::CaptureVersionPickerViewController> (
                                       screen->findChild ("captureVersionPicker"))
                                 : nullptr;
    }

    static juce::String textOf (velmo::mvc::ViewController& screen, const char* name)
    {
        // The cast of a missing component is null too, so both attempts fail for it and the result
        // is, for instance, "(no okButton)", which names the missing part in the failed
        // comparison.
        if (auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (screen.getComponent (name)))
            return label->getText();
        if (auto button = std::dynamic_pointer_cast<juce::Button> (screen.getComponent (name)))
            return button->getButtonText();
        return "(no " + juce::String (name) + ")";
    }

    static bool isVisible (velmo::mvc::ViewController& screen, const char* name)
    {
        // A missing component counts as hidden, so expecting false here does not prove that the
        // component exists. Only the component's own flag is read, not whether its parents are
        // visible.
        auto component = screen.getComponent (name);
        return component != nullptr && component->isVisible();
    }

    static juce::Colour textColourOf (velmo::mvc::ViewController& screen, const char* name)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (screen.getComponent (name).get());
        auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        // Without a component or style the result is the default colour, transparent black,
        // instead of a crash.
        return style != nullptr ? style->getColour ("normalTextColour") : juce::Colour();
    }

    juce::Colour paletteColour (const char* name) const
    {
        auto skin = program.getManager().getLayoutFactory()->getSkinManager().getSkin();
        return skin->getColourPalette().getColour (name);
    }

    /** A press and release of the left button at the component's centre, through the window. */
    void click (juce::Component& component)
    {
        auto* peer = program.getWindow()->getPeer();
        // ASSERT leaves only click(), not the test that called it, and needs this method to return
        // void.
        ASSERT_NE (peer, nullptr);
        const auto at = program.getWindow()->getLocalPoint (&component, component.getLocalBounds().getCentre()).toFloat();
        // The hit may be a child of the component, such as a label on a button. Anything else in
        // front is reported by name, but the events are still sent, since EXPECT does not return.
        auto* hit = program.getWindow()->getComponentAt (at.roundToInt());
        EXPECT_TRUE (hit == &component || component.isParentOf (hit))
            << component.getName() << " is covered by " << (hit != nullptr ? hit->getName() : juce::String ("nothing"));
        auto time = juce::Time::currentTimeMillis();
        // No button first, which moves the pointer onto the spot, then the left button down, then
        // up again. Each event is stamped 1 ms after the one before, so their order is clear.
        for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time++);
        // Gives the program 30 ms on the fixture's clock to act on the click before the caller
        // checks anything.
        stepTo (clock.now - start + 30.0);
    }

    /** Takes the global spinner away, as the unit's answer to a capture request does. */
    bool stopSpinner()
    {
        velmo::mvc::Notification notification;
        notification.setName ("stopSpinnerWithIdNotification").setData ("captureLoadingSpinner");
        velmo::malvor::NotificationService::getInstance()->sendNotification (notification);
        auto* root = dynamic_cast<velmo::malvor::common::ApplicationViewController*> (program.getRoot().get());
        // Sending the notification is not enough: the spinner may take a while to go, so this
        // waits up to 1000 ms and returns false if it is still there.
        return root != nullptr && stepUntil ([&] { return ! root->hasSpinnerView(); }, clock.now - start + 1000.0) >= 0.0;
    }

    /** Counts the notifications of that name from now on; the payloads are kept. */
    int& count (const juce::String& name)
    {
        // The first use of a name creates its counter at 0. The returned reference stays valid
        // while other names are added, because a std::map does not move its elements. Asking again
        // for a name does not reset it.
        auto& counter = counts[name];
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "CaptureScreenTest" + name;
        observer.notificationNames = { name };
        // The name is captured by value because the callback outlives this call.
        observer.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
            ++counts[name];
            payloads[name] = payload;
        };
        velmo::malvor::NotificationService::getInstance()->addObserver (observer);
        observers.push_back (observer);
        return counter;
    }

    /** The queued toasts as "title: message [action]", oldest first, emptying the queue. */
    juce::StringArray takeToasts()
    {
        juce::StringArray texts;
        auto* toasts = program.getManager().getToastMessageManager();
        while (toasts != nullptr && toasts->getNumToastMessages() > 0)
        {
            auto toast = toasts->takeNextToastMessage();
            texts.add (toast->getIdentifier() + ": " + toast->getMessage()
                       + (toast->getFirstActionLabel().isNotEmpty() ? " [" + toast->getFirstActionLabel() + "]" : juce::String()));
            // Only a toast with an action replaces lastAction, so after a toast without one it
            // still holds an earlier action. lastLevel follows the last toast taken. An empty
            // queue changes neither.
            if (toast->getFirstActionCallback().has_value())
                lastAction = *toast->getFirstActionCallback();
            lastLevel = (int) toast->getLevel();
        }
        return texts;
    }

    // Parses the recorded frames of one type. The caller has to pair Message with the matching
    // type number; nothing here checks that they belong together.
    template <typename Message>
    std::vector<Message> framesOf (int type) const
    {
        std::vector<Message> result;
        for (const auto& frame : unit->framesOfType (type))
            result.push_back (frame.frame.template parsed<Message>());
        return result;
    }

    std::map<juce::String, int> counts;
    // Holds only the latest payload for each name; the juce::var also keeps an object payload
    // alive for the test to look into.
    std::map<juce::String, juce::var> payloads;
    std::vector<velmo::mvc::NotificationObserver> observers;
    std::function<void()> lastAction;
    // -1 until a first toast has been taken.
    int lastLevel = -1;
};
} // namespace malvor::test

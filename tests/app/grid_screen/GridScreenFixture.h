/*
 * Adds to the simulated unit's catalogue and preset the blocks the grid tests need, then opens the
 * grid section over them and drives it. A test calls openScreen() first: it opens the preset if no
 * editor is open yet, makes the section and keeps it in the shared screen pointer that host() and
 * shownPanel() look through. select() and postNotification() flush before they return, so a test
 * can check the outcome on its next line. TearDown() takes the section off the root before the
 * base fixture goes.
 */
#pragma once
// The grid section over a connected simulated unit, opened on the root view: the port panels'
// preset and catalogue with, on chain 2, the 6025 delay (13 parameters), a 1139 amplifier, the
// dual IR loader, a cabinet and the looper.

#include "app/port_panels/PortPanelsFixture.h"

#include "app/state/GlobalSpinnerOptions.h"
#include "app/ui/grid/GridModelPanelViewController.h"
#include "app/ui/grid/GridViewController.h"

namespace malvor::test
{
class GridScreenFixture : public PortPanelsFixture
{
protected:
    using Screen = velmo::malvor::common::GridViewController;
    using Host = velmo::malvor::common::GridModelPanelViewController;

    // Slots are chain first, then column. The catalogue and screenPreset() must name the same
    // models for the blocks on chain 2.
    static constexpr velmo::IndexPath kindsSlot { 0, kindsColumn };
    static constexpr velmo::IndexPath delaySlot { 2, 0 };
    static constexpr velmo::IndexPath odrinsSlot { 2, 1 };
    static constexpr velmo::IndexPath dualIrSlot { 2, 2 };
    static constexpr velmo::IndexPath cabinetSlot { 2, 3 };
    static constexpr velmo::IndexPath looperSlot { 2, 4 };
    // SYNC is parameter 0 and the loop in unitCatalogue() adds D1 to D12, which makes 13.
    static constexpr int numDelayParameters = 13;

    juce::String unitCatalogue() const override
    {
        // The models are spliced into the base catalogue as text, so both search strings must
        // occur there: replace() returns the text unchanged when it finds nothing, and the models
        // would be missing without an error.
        juce::String delay = "<Model id=\"6025\" name=\"Falko Delay\" blob=\"d\">"
                             "<Parameter name=\"SYNC\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
        // Starting at 1 keeps each name equal to its parameter index: D10 is parameter 10, the one
        // integer among them, which the tests use as the division.
        for (int i = 1; i < numDelayParameters; ++i)
            delay << "<Parameter name=\"D" << i << "\" type=\"" << (i == 10 ? "int" : "float") << "\" min=\"0\" max=\"4\"/>";
        delay << "</Model>\n<Model id=\"27000\" name=\"Looper\" blob=\"l\"><Parameter name=\"REC\" type=\"float\" min=\"0\" max=\"1\"/></Model>\n"
                 "<Model id=\"1139\" name=\"Odrins\" blob=\"a\"><Parameter name=\"GAIN\" type=\"float\" min=\"0\" max=\"10\"/></Model>\n";
        return PortPanelsFixture::unitCatalogue()
            .replace ("<Model id=\"13000\"", delay + "<Model id=\"13000\"")
            .replace ("</Models>", "<Category id=\"12\" name=\"Cabsim Guitar (M)\"><Model id=\"2001\" name=\"Cab\" blob=\"c\">"
                                   "<Parameter name=\"MIC\" type=\"float\" min=\"0\" max=\"1\"/></Model></Category>\n</Models>");
    }

    static ::BinaryPreset screenPreset()
    {
        auto made = portPreset();
        // A reference, so the changes land in the returned preset. mutable_models() needs an index
        // that already exists, so the base preset must fill this chain up to the looper's column.
        auto& chain = *made.mutable_chains ((int) delaySlot.first);
        *chain.mutable_models ((int) delaySlot.second) = modelMessage (6025, numDelayParameters + 2, 8);
        *chain.mutable_models ((int) odrinsSlot.second) = modelMessage (1139, 3, 8);
        *chain.mutable_models ((int) dualIrSlot.second) = modelMessage (29003, 13, 8);
        *chain.mutable_models ((int) cabinetSlot.second) = modelMessage (2001, 3, 8);
        *chain.mutable_models ((int) looperSlot.second) = modelMessage (27000, 3, 8);
        return made;
    }

    void TearDown() override
    {
        // The root holds the section too, so resetting the pointer alone would leave it alive
        // while the base fixture is torn down.
        if (screen != nullptr)
            if (auto root = manager.getRootViewController())
                root->removeChild (screen);
        screen.reset();
        PortPanelsFixture::TearDown();
    }

    /** The section made from its definition on the root view, over the unit's preset. */
    std::shared_ptr<Screen> openScreen()
    {
        // A test that has already opened an editor keeps its own preset; screenPreset() is used
        // only when there is no grid controller.
        if (gridController == nullptr && openEditor (screenPreset()) == nullptr)
            return nullptr;
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("gridViewController.xml").attachedToRoot());
        screen = std::dynamic_pointer_cast<Screen> (made);
        flush();
        // A missing panel host fails the test here, yet the loaded section is still returned, so
        // the caller's null check alone does not tell of it.
        if (screen == nullptr || ! screen->isViewLoaded() || host() == nullptr)
            ADD_FAILURE() << "the grid section did not load";
        return screen != nullptr && screen->isViewLoaded() ? screen : nullptr;
    }

    std::shared_ptr<Host> host() const
    {
        return screen != nullptr ? std::dynamic_pointer_cast<Host> (screen->findChild (Screen::panelHostName)) : nullptr;
    }

    /** The identifier of the panel the host shows; empty when it shows none. */
    juce::String shownPanel() const
    {
        auto shown = host() != nullptr ? host()->getPanel() : nullptr;
        return shown != nullptr ? shown->getIdentifier().toString() : juce::String();
    }

    void select (velmo::IndexPath slot)
    {
        // The ports are cleared because a selected port wins over a slot, and the slot's panel
        // would not show.
        gridController->setSelectedInputPort (-1);
        gridController->setSelectedOutputPort (-1);
        gridController->setSelectedSlot (slot);
        flush();
    }

    void postNotification (const char* name, const juce::var& payload = {})
    {
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
        flush();
    }

    /** The delays of the spinners asked for while the body runs. */
    std::vector<int> spinnerDelays (const std::function<void()>& body)
    {
        // The observer's callback writes to this local vector by reference, so the observer has to
        // be removed before the function returns. The flush comes before the removal so that
        // requests put off by the body are still counted.
        std::vector<int> delays;
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "GridScreenSpinners";
        observer.notificationNames = { "showSpinnerNotification" };
        observer.callback = [&delays] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
            if (auto* options = dynamic_cast<velmo::malvor::common::GlobalSpinnerOptions*> (payload.getObject()))
                delays.push_back (options->delayMs);
        };
        manager.getNotificationManager()->addObserver (observer);
        body();
        flush();
        manager.getNotificationManager()->removeObserver (observer);
        return delays;
    }

    // Null until openScreen() succeeds in making the section.
    std::shared_ptr<Screen> screen;
};
} // namespace malvor::test

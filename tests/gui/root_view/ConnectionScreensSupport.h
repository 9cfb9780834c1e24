#pragma once
// What the tests of the connection screens share: the program over simulated units on a
// stepped clock, the screens looked up by their identifiers, and clicks given to the window's
// peer at points of the window's content.

#include "ScreenPictures.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/BootingStateViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/DisconnectedStateViewController.h"
#include "app/ui/shell/VersionMismatchViewController.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace malvor::test
{
inline const juce::String pathA ("/dev/hidraw-a"), pathB ("/dev/hidraw-b");

struct ConnectionScreensProgram : ::testing::Test
{
    void startProgram()
    {
        program.start();
        program.getWindow()->toFront (false);
        start = clock.now;
    }

    /** Moves the clock to that time after the start, 10 ms at a time, letting the message loop
        deliver what each step posts. */
    void stepTo (double ms)
    {
        while (clock.now < start + ms)
        {
            clock.advance (juce::jmin (10.0, start + ms - clock.now));
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
    }

    /** Steps until the condition holds; the time after the start when it did, or -1.

        The simulated unit answers on its own thread: on a loaded machine its answers can come
        later than the stepped clock's limit, so past the limit the clock stands still while the
        message loop runs on in real time, long enough for a machine running many tests at once. */
    double stepUntil (const std::function<bool()>& condition, double limitMs)
    {
        std::optional<juce::uint32> overSince;
        while (! condition())
        {
            if (clock.now - start <= limitMs)
            {
                stepTo (clock.now - start + 10.0);
                continue;
            }
            const auto now = juce::Time::getMillisecondCounter();
            if (! overSince.has_value())
                overSince = now;
            else if (now - *overSince > realGraceMs)
                return -1.0;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        return clock.now - start;
    }
    static constexpr juce::uint32 realGraceMs = 15000;

    std::shared_ptr<velmo::malvor::common::ConnectionStateViewController> connectionScreen() const { return program.getConnectionScreen(); }

    template <typename Screen>
    std::shared_ptr<Screen> screenOf (const char* identifier) const
    {
        auto screen = connectionScreen();
        return screen != nullptr ? std::dynamic_pointer_cast<Screen> (screen->findChild (identifier)) : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::BootingStateViewController> booting() const
    {
        return screenOf<velmo::malvor::common::BootingStateViewController> ("bootingStateViewController");
    }
    std::shared_ptr<velmo::malvor::common::DisconnectedStateViewController> disconnected() const
    {
        return screenOf<velmo::malvor::common::DisconnectedStateViewController> ("disconnectedStateViewController");
    }

    /** The open mismatch dialog, inside its modal wrapper on the root. */
    std::shared_ptr<velmo::malvor::common::VersionMismatchViewController> mismatch() const
    {
        auto root = program.getRoot();
        if (root == nullptr)
            return nullptr;
        for (const auto& wrapper : root->getModalStack())
        {
            if (auto dialog = std::dynamic_pointer_cast<velmo::malvor::common::VersionMismatchViewController> (wrapper))
                return dialog;
            if (auto dialog = std::dynamic_pointer_cast<velmo::malvor::common::VersionMismatchViewController> (
                    wrapper->findChild ("versionMismatchViewController")))
                return dialog;
        }
        return nullptr;
    }

    static juce::Rectangle<int> clipOf (velmo::malvor::common::BootingStateViewController& screen)
    {
        auto* tree = screen.isViewLoaded() ? screen.getView()->getTree() : nullptr;
        auto icons = tree != nullptr ? tree->getComponent<velmo::layout::DrawableImage> ("iconsSaturated") : nullptr;
        return icons != nullptr ? icons->getClipRectangle() : juce::Rectangle<int> (-1, -1, -1, -1);
    }
    static juce::String bootingText (velmo::malvor::common::BootingStateViewController& screen)
    {
        auto* tree = screen.isViewLoaded() ? screen.getView()->getTree() : nullptr;
        auto label = tree != nullptr ? tree->getComponent<velmo::layout::TextLabel> ("bootingLabel") : nullptr;
        return label != nullptr ? label->getText() : juce::String ("(no label)");
    }

    /** A unit whose versions the check refuses, reporting that operating-system version. */
    static UnitConnection refused (const std::string& systemVersion)
    {
        auto script = UnitConnection::bootable();
        script.versionValid = false;
        script.systemVersion = systemVersion;
        return script;
    }

    /** The point's place in the window's content (the root view's coordinates). */
    juce::Point<int> centreOf (juce::Component& component) const
    {
        return program.getWindow()->getLocalPoint (&component, component.getLocalBounds().getCentre());
    }

    /** A press and a release of the left button at the point of the window. */
    void clickAt (juce::Point<int> point) const
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = point.toFloat();
        auto time = juce::Time::currentTimeMillis();
        const auto send = [&] (juce::ModifierKeys buttons) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time++);
        };
        send ({});
        send (juce::ModifierKeys::leftButtonModifier);
        send ({});
        drainMessageQueue();
    }

    /** The pointer moved, no button held, to the point of the window. */
    void moveTo (juce::Point<int> point) const
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        drainMessageQueue();
    }

    ManualClock clock;
    InProcessProgram program { &clock };
    double start = 0.0;
};
} // namespace malvor::test

#pragma once
// The shipped root view over its embedded documents, off the desktop, on a stepped interface
// clock that the tests move.
#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "app/shell/ShellTestSupport.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/IntroScreenViewController.h"
#include "app/ui/shell/ToastViewController.h"
#include "framework/layout_animation/ManualClock.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** The application's types and its embedded documents, once per process, before any fixture of
    this folder reads a document (the configuration is read once, on first use). */
inline void useApplicationTypesAndResources()
{
    static const bool registered = [] {
        velmo::malvor::registerApplicationTypes();
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        return true;
    }();
    (void) registered;
}

struct RootView : ::testing::Test
{
    RootView()
    {
        useApplicationTypesAndResources();
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        content.setSize (1064, 758);
        manager.loadUserInterface (&sizes, nullptr, content);
        start = clock.now;
    }

    ~RootView() override
    {
        manager.unloadUserInterface();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    /** Moves the clock to that time after the start, in steps of 10 ms, letting the message
        loop deliver what each step posted. */
    void stepTo (double ms)
    {
        while (clock.now < start + ms)
        {
            clock.advance (juce::jmin (10.0, start + ms - clock.now));
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
    }

    std::shared_ptr<velmo::malvor::common::ApplicationViewController> root() const
    {
        return std::dynamic_pointer_cast<velmo::malvor::common::ApplicationViewController> (manager.getRootViewController());
    }
    std::shared_ptr<velmo::malvor::common::ConnectionStateViewController> connectionScreen() const
    {
        auto r = root();
        return r != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::ConnectionStateViewController> (r->findChild ("connectionStateViewController"))
                            : nullptr;
    }
    std::shared_ptr<velmo::malvor::common::IntroScreenViewController> intro() const
    {
        auto screen = connectionScreen();
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::IntroScreenViewController> (screen->findChild ("introScreenViewController"))
                                 : nullptr;
    }
    float logoAlpha() const
    {
        auto screen = intro();
        auto logo = screen != nullptr ? screen->getComponent ("velmoLogo") : nullptr;
        return logo != nullptr ? logo->getAlpha() : -1.0f;
    }

    ShippedConfiguration configuration;
    ManualClock clock;
    velmo::layout::SizeSelector sizes;
    velmo::mvc::Manager manager;
    juce::Component content;
    double start = 0.0;


    /** The intro over: the window on the desktop and 4600 ms on. */
    void passIntro()
    {
        manager.windowAddedToDesktop();
        start = clock.now;
        stepTo (4600);
        start = clock.now;
    }

    std::shared_ptr<velmo::malvor::common::ToastViewController> toasts() const
    {
        auto r = root();
        return r != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::ToastViewController> (r->findChild ("toastViewController"))
                            : nullptr;
    }
};
} // namespace malvor::test

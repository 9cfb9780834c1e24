// The factories are made on first use from whichever thread asks first (the model factory
// also on the model repository's builder thread). Threads that ask together all get the one
// factory, with every registration in place; none gets nothing and none makes a second one.
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace velmo::mvc;

/** Starts the threads, lets them all ask at once and returns what each one got. */
std::vector<void*> askTogether (int numThreads, const std::function<void*()>& ask)
{
    std::mutex lock;
    std::condition_variable signal;
    int ready = 0;
    bool go = false;
    std::vector<void*> results (static_cast<size_t> (numThreads), nullptr);
    std::vector<std::thread> threads;

    for (int i = 0; i < numThreads; ++i)
        threads.emplace_back ([&, i] {
            {
                std::unique_lock<std::mutex> guard (lock);
                ++ready;
                signal.notify_all();
                signal.wait (guard, [&] { return go; });
            }
            results[static_cast<size_t> (i)] = ask();
        });

    {
        std::unique_lock<std::mutex> guard (lock);
        signal.wait (guard, [&] { return ready == numThreads; });
        go = true;
    }
    signal.notify_all();

    for (auto& thread : threads)
        thread.join();
    return results;
}

struct FactoryCase
{
    const char* name;
    std::function<void()> deleteFactory;
    std::function<void*()> getFactory;
    std::function<bool()> hasItsRegistrations;
};

TEST (FactoryFirstUse, ThreadsAskingTogetherGetOneFactoryWithEveryRegistration)
{
    const FactoryCase cases[] = {
        { "model factory", [] { delete ModelFactory::getInstance(); }, [] { return static_cast<void*> (ModelFactory::getInstance()); },
          [] { return ModelFactory::getInstance()->isRegistered ("listModel") && ModelFactory::getInstance()->isRegistered ("arrayModel"); } },
        { "control factory", [] { delete ControlFactory::getInstance(); }, [] { return static_cast<void*> (ControlFactory::getInstance()); },
          [] { return ControlFactory::getInstance()->createDefinition ("sliderControl", {}) != nullptr; } },
        { "view-controller factory", [] { delete ViewControllerFactory::getInstance(); },
          [] { return static_cast<void*> (ViewControllerFactory::getInstance()); },
          [] { return ViewControllerFactory::getInstance()->makeDefinition ("multiplexerViewController") != nullptr; } },
    };

    for (const auto& factoryCase : cases)
    {
        SCOPED_TRACE (factoryCase.name);
        for (int round = 0; round < 10; ++round)
        {
            factoryCase.deleteFactory(); // as before start-up: no factory yet
            const auto results = askTogether (6, factoryCase.getFactory);
            for (auto* result : results)
            {
                ASSERT_NE (result, nullptr);
                EXPECT_EQ (result, results.front());
            }
            EXPECT_EQ (factoryCase.getFactory(), results.front());
            EXPECT_TRUE (factoryCase.hasItsRegistrations());
        }
    }
}
} // namespace

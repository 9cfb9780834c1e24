// The remembered component casts answer what dynamic_cast answers, for every layout of
// bases: the target first or later among the bases, behind a virtual base, reached from
// either juce::Component base of a class that has two, and no target at all.
#include "velmo_layout/ComponentCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
using velmo::layout::ComponentCast;

struct Target
{
    virtual ~Target() = default;
    int mark = 1;
};
struct Other
{
    virtual ~Other() = default;
    double filler[3] {};
};

struct TargetFirst : Target, juce::Component
{
};
struct TargetLater : Other, juce::Component, Target
{
};
struct VirtualTarget : juce::Component, virtual Target
{
};
struct BehindVirtual : Other, VirtualTarget
{
};
struct SecondComponent : juce::Component
{
};
struct TwoComponents : TargetLater, SecondComponent
{
};
struct NoTarget : Other, juce::Component
{
};

TEST (ComponentCastTest, AnswersAsDynamicCastForEveryLayoutOfBases)
{
    TargetFirst first;
    TargetLater later;
    VirtualTarget virtualTarget;
    BehindVirtual behindVirtual;
    TwoComponents two;
    NoTarget none;
    juce::Component plain;

    const std::vector<juce::Component*> components { &first,
                                                      &later,
                                                      &virtualTarget,
                                                      &behindVirtual,
                                                      static_cast<juce::Component*> (static_cast<TargetLater*> (&two)),
                                                      static_cast<juce::Component*> (static_cast<SecondComponent*> (&two)),
                                                      &none,
                                                      &plain };

    // Twice over: the first round fills what is remembered, the second answers from it.
    for (int round = 0; round < 2; ++round)
        for (auto* component : components)
        {
            auto* expected = dynamic_cast<Target*> (component);
            EXPECT_EQ (ComponentCast<Target>::from (component), expected) << "round " << round;
            EXPECT_EQ (ComponentCast<Target>::is (component), expected != nullptr) << "round " << round;
        }

    EXPECT_EQ (ComponentCast<Target>::from (nullptr), nullptr);
    EXPECT_FALSE (ComponentCast<Target>::is (nullptr));
}

TEST (ComponentCastTest, ObjectsOfOneTypeEachGetTheirOwnPart)
{
    std::vector<std::unique_ptr<TargetLater>> made;
    for (int i = 0; i < 4; ++i)
        made.push_back (std::make_unique<TargetLater>());
    for (auto& object : made)
        EXPECT_EQ (ComponentCast<Target>::from (object.get()), static_cast<Target*> (object.get()));
}
/** Casts, when the thread that owns it ends, what it was given: made before the thread's first
    remembered cast, it is destroyed after what the casts remember (as a program's exit
    handlers run after the main thread's thread-local objects are gone). */
struct CastAtThreadEnd
{
    ~CastAtThreadEnd()
    {
        for (auto* component : components)
            answers.push_back ({ ComponentCast<Target>::from (component), ComponentCast<Target>::is (component) });
        if (done != nullptr)
            *done = answers;
    }
    std::vector<juce::Component*> components;
    std::vector<std::pair<Target*, bool>> answers;
    std::vector<std::pair<Target*, bool>>* done = nullptr;
};

TEST (ComponentCastTest, CastsStillAnswerWhileTheThreadEnds)
{
    TargetLater later;
    NoTarget none;
    VirtualTarget virtualTarget;
    const std::vector<juce::Component*> components { &later, &none, &virtualTarget };
    std::vector<std::pair<Target*, bool>> answers;
    std::thread ([&] {
        thread_local CastAtThreadEnd atEnd;
        atEnd.components = components;
        atEnd.done = &answers;
        for (auto* component : components)
            ComponentCast<Target>::from (component);
    }).join();

    ASSERT_EQ (answers.size(), components.size());
    for (size_t i = 0; i < components.size(); ++i)
    {
        auto* expected = dynamic_cast<Target*> (components[i]);
        EXPECT_EQ (answers[i].first, expected) << i;
        EXPECT_EQ (answers[i].second, expected != nullptr) << i;
    }
}
} // namespace

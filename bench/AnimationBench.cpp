// The cost of one animation-manager tick against the easing it cannot avoid.
//
//   BM_TickOf1000Animations: one tick (AnimationManager::timerCallback) over 1,000
//       running float animations, each eased with easeInOutCubic and delivering its
//       value to a callback; the clock moves 20 ms per tick, the animations repeat so
//       that the list stays the same.
//   BM_1000EasingCalls: 1,000 bare easeInOutCubic calls at the same kind of inputs.
//
// The ratio of the two times is what the manager's bookkeeping (lock, list snapshot,
// state checks, progress, value step, callbacks) costs on top of the curves.
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Easing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace velmo::layout;

constexpr int numAnimations = 1000;

/** Time moves only when the benchmark moves it; ticks are called by hand. */
class BenchClock final : public LayoutClock
{
public:
    double now = 0.0;

    double getMillisecondCounterHiRes() const override { return now; }

    std::unique_ptr<TickDriver> createTickDriver (std::function<void()>) override { return std::make_unique<Driver>(); }

private:
    struct Driver final : TickDriver
    {
        void startTicking (int) override { ticking = true; }
        void stopTicking() override { ticking = false; }
        bool isTicking() const override { return ticking; }
        bool ticking = false;
    };
};

void BM_TickOf1000Animations (benchmark::State& state)
{
    BenchClock clock;
    AnimationManager manager (clock);
    float sink = 0.0f;
    std::vector<std::shared_ptr<VariantAnimation<float>>> animations;
    for (int i = 0; i < numAnimations; ++i)
    {
        // Durations spread over 1 to 2 s so that the inputs of the curve differ.
        auto animation = std::make_shared<VariantAnimation<float>> (
            "bench", juce::Range<float> (0.0f, 1.0f), 1000.0 + i, Animation::easeInOutCubic,
            [&sink] (float v) { sink += v; }, nullptr);
        animation->setRepeat (true);
        manager.addAnimation (animation);
        animations.push_back (std::move (animation));
    }

    for (auto _ : state)
    {
        clock.now += 20.0;
        manager.timerCallback();
        benchmark::DoNotOptimize (sink);
    }
    state.SetItemsProcessed (state.iterations() * numAnimations);
}
BENCHMARK (BM_TickOf1000Animations);

void BM_1000EasingCalls (benchmark::State& state)
{
    // The progress the animations above see in 64 consecutive ticks, made up front.
    constexpr int rounds = 64;
    std::vector<double> inputs;
    for (int round = 1; round <= rounds; ++round)
        for (int i = 0; i < numAnimations; ++i)
        {
            const double duration = 1000.0 + i;
            inputs.push_back (std::fmod (20.0 * round, duration) / duration);
        }

    size_t offset = 0;
    for (auto _ : state)
    {
        double sum = 0.0;
        const double* t = inputs.data() + offset;
        for (int i = 0; i < numAnimations; ++i)
            sum += easeInOutCubic (t[i]);
        benchmark::DoNotOptimize (sum);
        offset = (offset + numAnimations) % inputs.size();
    }
    state.SetItemsProcessed (state.iterations() * numAnimations);
}
BENCHMARK (BM_1000EasingCalls);
} // namespace

/*
 * Turns the notifications of model nodes into one flat list of texts, so that a test can check
 * what was heard and in which order. The observe methods attach callbacks to a node, and each
 * callback appends to the same list, which the test reads joined and clears between steps. The
 * callbacks hold a pointer to the log, so the log must stay at its address for as long as they can
 * be called.
 */
#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace malvor::test
{
/** Records what observers hear as short texts, in the order they arrive. The observe
    methods write "1:changed", "1:+2" (item 2 inserted, phase 1), "4:-0", "2:+name"
    (sub-model added), "begin", "end". */
struct CallLog
{
    juce::StringArray calls;

    // For callbacks without arguments; the text is copied into the function, so the caller's
    // string may go.
    std::function<void()> record (const juce::String& text)
    {
        return [this, text] { calls.add (text); };
    }

    // With "begin", "1:+2" and "end" logged this gives "begin 1:+2 end", so one comparison covers
    // content and order.
    juce::String joined() const { return calls.joinIntoString (" "); }
    void clear() { calls.clear(); }

    void observeCollection (velmo::mvc::ModelNode& node, std::initializer_list<int> phases)
    {
        for (auto phase : phases)
        {
            // Copied into the callbacks, which run after this loop variable has gone.
            const auto p = juce::String (phase) + ":";
            node.addObserver (velmo::mvc::ModelObserverSpec ((std::uint8_t) phase,
                                                             [this, p] (int i) { calls.add (p + "+" + juce::String (i)); },
                                                             [this, p] (int i) { calls.add (p + "-" + juce::String (i)); },
                                                             [this, p] { calls.add (p + "changed"); }));
        }
    }

    void observeSubModels (velmo::mvc::ModelNode& node, std::initializer_list<int> phases)
    {
        for (auto phase : phases)
        {
            const auto p = juce::String (phase) + ":";
            node.addObserver (velmo::mvc::ModelObserverSpec::forSubModels (
                (std::uint8_t) phase,
                [this, p] (const juce::String& n) { calls.add (p + "+" + n); },
                [this, p] (const juce::String& n) { calls.add (p + "-" + n); }));
        }
    }

    void observeProperty (velmo::mvc::ModelNode& node, const juce::String& property, const juce::String& label, std::initializer_list<int> phases)
    {
        // The label is logged in place of the property's name: phase 2 with label "gain" writes
        // "2:gain".
        for (auto phase : phases)
            node.addObserver (velmo::mvc::ModelObserverSpec (property, (std::uint8_t) phase,
                                                             [this, phase, label] { calls.add (juce::String (phase) + ":" + label); }));
    }

    void observeTransactions (velmo::mvc::ModelNode& node)
    {
        auto observer = std::make_shared<velmo::mvc::ModelNode::TransactionObserver>();
        observer->onBegin = [this] { calls.add ("begin"); };
        observer->onEnd = [this] { calls.add ("end"); };
        node.addTransactionObserver (observer);
    }
};
} // namespace malvor::test

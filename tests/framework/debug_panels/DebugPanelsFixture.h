/*
 * Supplies the debug panel tests with one model definition and one observer check. A test
 * registers the definition text under a document name, creates nodes from it, and can then ask
 * whether an editor has left an observer behind on a property.
 */
#pragma once

#include "support/LogCapture.h"
#include "support/ModelDocuments.h"
#include "support/TestSupport.h"

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** A node of every property kind the debug editors tell apart. */
inline const char* const debugNodeDefinition = R"(<modelDefinition class="model"><properties>
    <intProperty id="bounded" default="3" min="0" max="10"/>
    <intProperty id="lowOnly" default="3" min="0"/>
    <doubleProperty id="gain" default="0.5" min="0" max="1"/>
    <doubleProperty id="highOnly" default="0.5" max="1"/>
    <intProperty id="port" default="2" min="1" max="4"><textConversion id="customDecimals" textAtMin="OFF"/></intProperty>
    <enumProperty id="mode" type="intProperty" default="0"><enumValues>
        <enumValue value="0" name="Off"/><enumValue value="1" name="On"/></enumValues></enumProperty>
    <indexPathProperty id="path" default="undefined,undefined"/>
    <boolProperty id="flag" default="false"/>
    <stringProperty id="name" default="x"/>
    <doubleProperty id="cpuLoad" default="0"/>
  </properties></modelDefinition>)";

/** Whether the node still has an observer of the property at any event. */
inline bool isObserved (velmo::mvc::ModelNode& node, const juce::String& property)
{
    // A node without an observable counts as unobserved. The null test has to come first, because
    // the pointer is dereferenced right after it.
    auto* observable = node.observable.getIfMade();
    return observable != nullptr && observable->hasPropertyObservers (property, 0, 5);
}
} // namespace malvor::test

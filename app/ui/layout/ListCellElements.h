#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>

namespace velmo::malvor::common::layout
{
/** An owned part of a list row built in code (a drawable, a button) with the rectangle the
    row places it at. */
template <typename Part>
struct PlacedElement
{
    std::unique_ptr<Part> component;
    juce::Rectangle<int> bounds;
};

/** A row's elements of one kind by key. */
template <typename Element>
using ElementTable = std::unordered_map<juce::Identifier, Element, velmo::vlang::IdentifierHash>;
} // namespace velmo::malvor::common::layout

#pragma once
// A chain's splitter is one model, the combined splitter (10004), whose parameter 0 selects
// its type. The older preset form stores it as one of three models (10000 to 10002), each
// with its own short parameter list; these two classes convert between the forms.

#include "app/program/ProgramNodes.h"

#include "Preset.pb.h"

#include <utility>
#include <vector>

namespace velmo::malvor::program
{
namespace legacySplitter
{
    /** The legacy model id of a splitter type; 0 for a type without one. */
    int getLegacyId (int splitterType);
    /** The splitter type of a legacy model id; -1 for any other id. */
    int getSplitterType (int legacyId);
    /** (parameter index in the combined splitter, parameter index in the legacy model), in
        increasing legacy order; none for a type without a row. */
    const std::vector<std::pair<int, int>>& getParameterPairs (int splitterType);
} // namespace legacySplitter

class LegacySplitterDeserializer
{
public:
    explicit LegacySplitterDeserializer (Model* splitterToFill) : splitter (splitterToFill) {}
    /** Makes the model a combined splitter from a legacy splitter message. */
    bool deserialize (const ::Model& message);

private:
    bool read (const ::Model& message);

    Model* splitter;
    JUCE_LEAK_DETECTOR (LegacySplitterDeserializer)
};

class LegacySplitterSerializer
{
public:
    explicit LegacySplitterSerializer (const Model* splitterToRead) : splitter (splitterToRead) {}
    /** Writes the combined splitter in the legacy form: its legacy id and the parameters of its type. */
    void serialize (::Model& message);

private:
    const Model* splitter;
    JUCE_LEAK_DETECTOR (LegacySplitterSerializer)
};
} // namespace velmo::malvor::program

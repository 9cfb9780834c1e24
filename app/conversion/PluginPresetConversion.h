#pragma once
// The conversion of one desktop plug-in preset into a ConvertedPreset through a mapping
// document: the document and layout template chosen, the dynamic modules' models, the grid filled
// from the catalogue map, the parameter values, tempo, gains, name, author and tags. Free
// functions without state; they run on the conversion job's thread and touch only their
// arguments (the document is edited by the dynamic modules: each conversion gets its own copy).

#include "app/conversion/ConvertedPreset.h"
#include "app/directory/ModelParameterMap.h"

#include <utility>

namespace velmo::malvor::common
{
/** The fixed catalogue ids of the models every converted preset carries. */
namespace convertedModelIds
{
inline constexpr int splitter = 10000;
inline constexpr int mixer = 11000;
inline constexpr int outputControl = 23000;
inline constexpr int tempo = 25000;
inline constexpr int inputControl = 28000;
} // namespace convertedModelIds

/** Converts the preset into the converted preset. Returns empty text on success, else an
    error text naming what is missing (no fitting document in a folder, a device off the grid, a
    model, parameter or fixed model the catalogue lacks); the converted preset then holds
    nothing to write. An empty author may be taken from the preset file's folder. */
juce::String convertPluginPreset (const juce::ValueTree& preset, const juce::ValueTree& mapping, const ModelParameterMap& index,
                                  const juce::String& author, ConvertedPreset& converted, bool authorFromFolder);

/** The "mapping" child of the folder that serves the preset's plug-in and version (the one of
    the highest version not above the preset's, compared as text; among equal ones the last), or
    an invalid tree. */
juce::ValueTree findMappingInFolder (const juce::ValueTree& preset, const juce::ValueTree& folder);

/** The document's template for the preset (the only one, else the first whose select value
    matches the preset, else the first after a line on standard error) with its "devices". */
ConvertedPreset::Layout selectLayoutTemplate (const juce::ValueTree& preset, const juce::ValueTree& document);

/** The setting at the source path ("a/b/property", or a flat preset's child of that "id"); void
    when absent. */
juce::var readPluginValue (const juce::ValueTree& preset, const juce::String& path);

/** Gives the layout's devices the models and variant tags the document's dynamic modules choose. */
void applyDynamicModules (const ConvertedPreset::Layout& layout, const juce::ValueTree& preset, const juce::ValueTree& document);

/** Places the layout's devices and the fixed control models, and records the stomp assignments. */
void buildConvertedGrid (ConvertedPreset& converted, const ConvertedPreset::Layout& layout, const ModelParameterMap& index);

/** The stomp indexes of every placed device with a footswitch, by position; a letter past H
    gives no index and is logged. */
ConvertedPreset::StompAssignments buildStompAssignments (const ConvertedPreset::Layout& layout);

/** The stomp index of a letter A to H (either case); -1 for empty text, and for anything
    else, logged. */
int stompIndexOf (const juce::String& letter);

/** Sets the model's hash and makes its parameters, each holding its default. */
void fillModelFromCatalogue (ConvertedModel& model, const ModelParameterInfo& entry);

/** Stores the value: a float parameter's scaled into 0..1 by its catalogue range and skew (a
    missing min or max reads 0 or 1, an empty range stores 0), any other unchanged. */
void setNormalisedValue (ConvertedParameter& parameter, const juce::var& value);

/** The output port of the template's row (16 to 19; 0 for none, another row, or an unknown
    destination, which is logged). */
int outputPortForRow (const juce::ValueTree& layoutTemplate, int row);

/** Writes the parameter values of the document's parameter mapping, the tempo and the rows'
    input and output gains. */
void applyParameterMapping (const ConvertedPreset::Layout& layout, const juce::ValueTree& preset, const juce::ValueTree& document,
                            ConvertedPreset& converted);

/** The value after the param element's transforms, with whether it is still to be scaled
    (the element's "unnormalised", cleared by the thresholds). */
std::pair<bool, juce::var> transformParameterValue (const juce::var& start, const juce::ValueTree& param, const juce::ValueTree& preset);

/** Stores the tempo, in beats per minute, into the tempo model's "TEMPO". */
void setConvertedTempo (ConvertedPreset& converted, int tempo);

/** The preset's own name ("presetNameProp" of a flat preset, else "name", else "fileName",
    else "Invalid Name"). */
juce::String presetNameOf (const juce::ValueTree& preset);

/** Appends one "tag" per text, in order. */
void addConvertedTags (ConvertedPreset& converted, const juce::StringArray& tags);
} // namespace velmo::malvor::common

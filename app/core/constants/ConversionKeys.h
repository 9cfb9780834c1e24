/*
 * Creates each name once for the whole program as an inline juce::Identifier, split into four
 * namespaces so that the same word can be declared in several vocabularies. JUCE pools identifier
 * text and compares identifiers by the pooled pointer, so comparison is cheap and names of equal
 * text from different groups compare equal: the group is a matter of C++ scope, not of identity.
 * Inline variables that follow each other in one header are initialised in that order, so within a
 * group the names come first and the array that copies them comes last. Upper and lower case count
 * as different text.
 */
#pragma once
// Element and attribute names of plug-in preset files, mapping files, the
// converted preset description and the unit's model catalogue. Each group is
// its own set of names; `all` lists a group's names in creation order
// (repeats included).

#include <juce_core/juce_core.h>

namespace velmo::malvor::conversionKeys
{

// Plug-in preset files
namespace pluginPreset
{
// The same text is declared again as mapping::plugin, and the two identifiers compare equal.
// Changing the text here alone would leave the preset and mapping vocabularies with different
// words for it.
inline const juce::Identifier plugin { "plugin" };
inline const juce::Identifier fileName { "fileName" };
inline const juce::Identifier version { "version" };
// The text holds a dot, which a C++ name cannot, so the constant is spelled with an underscore. A
// lookup for "plugin_preset" would not match it.
inline const juce::Identifier plugin_preset { "plugin.preset" };
inline const juce::Identifier presetNameProp { "presetNameProp" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier presetVersionProp { "presetVersionProp" };
// Upper case is part of the name: this identifier does not equal convertedPreset::param or
// mapping::param, whose text is "param".
inline const juce::Identifier PARAM { "PARAM" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier value { "value" };
inline const juce::Identifier pm { "pm" };
// Eleven entries for eleven names, without repeats, unlike the arrays of the other three groups. A
// name added above does not appear here by itself; it needs its own entry.
inline const juce::Array<juce::Identifier> all {
    plugin, fileName, version, plugin_preset,
    presetNameProp, name, presetVersionProp, PARAM,
    id, value, pm,
};
} // namespace pluginPreset

// The description of a converted preset
namespace convertedPreset
{
inline const juce::Identifier presets { "presets" };
// Singular and plural are separate names, here as with tag and tags or chain and chains, so a
// lookup with the wrong one finds nothing rather than a near match.
inline const juce::Identifier preset { "preset" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier date { "date" };
inline const juce::Identifier default_scene { "default_scene" };
inline const juce::Identifier author_name { "author_name" };
inline const juce::Identifier tempo { "tempo" };
inline const juce::Identifier instrument_type { "instrument_type" };
inline const juce::Identifier tags { "tags" };
inline const juce::Identifier path { "path" };
inline const juce::Identifier tag { "tag" };
inline const juce::Identifier chains { "chains" };
inline const juce::Identifier chain { "chain" };
inline const juce::Identifier in_portid { "in_portid" };
inline const juce::Identifier out_portid { "out_portid" };
inline const juce::Identifier row { "row" };
inline const juce::Identifier model { "model" };
inline const juce::Identifier hash { "hash" };
inline const juce::Identifier col { "col" };
inline const juce::Identifier sidechain_source { "sidechain_source" };
inline const juce::Identifier sidechain_sink { "sidechain_sink" };
inline const juce::Identifier param { "param" };
inline const juce::Identifier value { "value" };
inline const juce::Identifier index { "index" };
inline const juce::Identifier type { "type" };
inline const juce::Identifier expression { "expression" };
// Holds 30 entries for 26 names: name stands in it four times and tags twice. Its size is
// therefore not a count of distinct names, and a name can have several positions. Array::indexOf
// gives the first of them, so for name it returns 2.
inline const juce::Array<juce::Identifier> all {
    presets, preset, name, date,
    default_scene, author_name, tempo, instrument_type,
    tags, path, tags, tag,
    name, chains, chain, in_portid,
    out_portid, row, model, hash,
    name, col, sidechain_source, sidechain_sink,
    param, name, value, index,
    type, expression,
};
} // namespace convertedPreset

// Mapping files
namespace mapping
{
inline const juce::Identifier mapping_folder { "mapping_folder" };
inline const juce::Identifier mapping { "mapping" };
inline const juce::Identifier plugin { "plugin" };
inline const juce::Identifier plugin_version { "plugin_version" };
inline const juce::Identifier prefix { "prefix" };
inline const juce::Identifier layout_templates { "layout_templates" };
// The word template is a C++ keyword, so the constant takes a trailing underscore; the text to
// match stays "template".
inline const juce::Identifier template_ { "template" };
inline const juce::Identifier name { "name" };
// The outputs, their gains and their gain offsets are numbered 1 to 4, with the number directly
// after "out". Composing "out", 3 and "_gain_offset" gives "out3_gain_offset".
inline const juce::Identifier out1 { "out1" };
inline const juce::Identifier out2 { "out2" };
inline const juce::Identifier out3 { "out3" };
inline const juce::Identifier out4 { "out4" };
inline const juce::Identifier out1_gain { "out1_gain" };
inline const juce::Identifier out2_gain { "out2_gain" };
inline const juce::Identifier out3_gain { "out3_gain" };
inline const juce::Identifier out4_gain { "out4_gain" };
inline const juce::Identifier out1_gain_offset { "out1_gain_offset" };
inline const juce::Identifier out2_gain_offset { "out2_gain_offset" };
inline const juce::Identifier out3_gain_offset { "out3_gain_offset" };
inline const juce::Identifier out4_gain_offset { "out4_gain_offset" };
// The inputs have gain and gain offset names, but no plain in1 to in4 to correspond to out1 to
// out4.
inline const juce::Identifier in1_gain { "in1_gain" };
inline const juce::Identifier in2_gain { "in2_gain" };
inline const juce::Identifier in3_gain { "in3_gain" };
inline const juce::Identifier in4_gain { "in4_gain" };
inline const juce::Identifier in1_gain_offset { "in1_gain_offset" };
inline const juce::Identifier in2_gain_offset { "in2_gain_offset" };
inline const juce::Identifier in3_gain_offset { "in3_gain_offset" };
inline const juce::Identifier in4_gain_offset { "in4_gain_offset" };
inline const juce::Identifier select_param { "select_param" };
inline const juce::Identifier select_value { "select_value" };
// Splits and mixes are numbered 1 and 3. A loop over 1 to 4, which fits the outputs, would here
// produce names that this group does not have.
inline const juce::Identifier split1 { "split1" };
inline const juce::Identifier split3 { "split3" };
inline const juce::Identifier mix1 { "mix1" };
inline const juce::Identifier mix3 { "mix3" };
inline const juce::Identifier tempo_param { "tempo_param" };
inline const juce::Identifier instrument_type { "instrument_type" };
inline const juce::Identifier tags { "tags" };
inline const juce::Identifier momentary_stomps { "momentary_stomps" };
inline const juce::Identifier stomp_names { "stomp_names" };
inline const juce::Identifier expression_bypass_delay { "expression_bypass_delay" };
inline const juce::Identifier devices { "devices" };
inline const juce::Identifier device { "device" };
inline const juce::Identifier row { "row" };
inline const juce::Identifier col { "col" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier model { "model" };
inline const juce::Identifier stomp { "stomp" };
inline const juce::Identifier secondary_stomp { "secondary_stomp" };
inline const juce::Identifier option { "option" };
inline const juce::Identifier sidechain_source { "sidechain_source" };
inline const juce::Identifier sidechain_sink { "sidechain_sink" };
inline const juce::Identifier dynamic_modules { "dynamic_modules" };
inline const juce::Identifier plugin_param { "plugin_param" };
// This name and the next two are in camel case, while if_plugin_param after them uses underscores.
// Matching is by exact text, so "force_value" or "if_param" would not be found.
inline const juce::Identifier forceValue { "forceValue" };
inline const juce::Identifier ifParam { "ifParam" };
inline const juce::Identifier ifInvert { "ifInvert" };
inline const juce::Identifier if_plugin_param { "if_plugin_param" };
inline const juce::Identifier value { "value" };
inline const juce::Identifier value_gt { "value_gt" };
inline const juce::Identifier parameter_mapping { "parameter_mapping" };
inline const juce::Identifier param { "param" };
inline const juce::Identifier dest { "dest" };
inline const juce::Identifier source { "source" };
inline const juce::Identifier overwrite_source { "overwrite_source" };
inline const juce::Identifier invert { "invert" };
inline const juce::Identifier set_if_le { "set_if_le" };
inline const juce::Identifier zero_if_source { "zero_if_source" };
inline const juce::Identifier zero_if_not_source { "zero_if_not_source" };
inline const juce::Identifier unnormalised { "unnormalised" };
inline const juce::Identifier lookup_table { "lookup_table" };
inline const juce::Identifier lin_scale { "lin_scale" };
inline const juce::Identifier lin_offset { "lin_offset" };
inline const juce::Identifier low_th { "low_th" };
inline const juce::Identifier high_th { "high_th" };
// The suffix 2 separates source2 and invert2 from source and invert above. shift2 has the suffix
// too, though the group has no unnumbered shift.
inline const juce::Identifier source2 { "source2" };
inline const juce::Identifier invert2 { "invert2" };
inline const juce::Identifier shift2 { "shift2" };
inline const juce::Identifier expression { "expression" };
// Holds 90 entries for 78 names. option stands in it four times, device, id and model three times
// each, and select_param, select_value and value twice, which makes the 12 extra entries. Code
// that wants distinct names has to drop the repeats itself.
inline const juce::Array<juce::Identifier> all {
    mapping_folder, mapping, plugin, plugin_version,
    prefix, layout_templates, template_, name,
    out1, out2, out3, out4,
    out1_gain, out2_gain, out3_gain, out4_gain,
    out1_gain_offset, out2_gain_offset, out3_gain_offset, out4_gain_offset,
    in1_gain, in2_gain, in3_gain, in4_gain,
    in1_gain_offset, in2_gain_offset, in3_gain_offset, in4_gain_offset,
    select_param, select_value, split1, split3,
    mix1, mix3, tempo_param, instrument_type,
    tags, momentary_stomps, stomp_names, expression_bypass_delay,
    devices, device, row, col,
    id, model, stomp, secondary_stomp,
    option, sidechain_source, sidechain_sink, dynamic_modules,
    device, id, plugin_param, forceValue,
    ifParam, ifInvert, if_plugin_param, option,
    value, value_gt, model, option,
    parameter_mapping, device, id, model,
    option, param, dest, source,
    overwrite_source, invert, select_param, select_value,
    set_if_le, zero_if_source, zero_if_not_source, unnormalised,
    lookup_table, lin_scale, lin_offset, low_th,
    high_th, value, source2, invert2,
    shift2, expression,
};
} // namespace mapping

// The unit's model catalogue: categories, models, parameters
namespace modelCatalogue
{
// The capitalised names of this group differ from lower-case ones elsewhere: Model here does not
// equal mapping::model or convertedPreset::model.
inline const juce::Identifier Models { "Models" };
inline const juce::Identifier Category { "Category" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier name { "name" };
inline const juce::Identifier Model { "Model" };
inline const juce::Identifier clones { "clones" };
inline const juce::Identifier Parameter { "Parameter" };
inline const juce::Identifier type { "type" };
// This attribute can hold a symbolic name such as "MIN_EQ_DB" in place of a number, so it is to be
// read through resolveCatalogueValue; the same goes for max, skew and defaultValue.
inline const juce::Identifier min { "min" };
inline const juce::Identifier max { "max" };
inline const juce::Identifier defaultValue { "defaultValue" };
// resolveCatalogueValue compares its attribute with this identifier to choose the fallback: an
// absent skew gives 1.0f, another absent attribute a void var.
inline const juce::Identifier skew { "skew" };
inline const juce::Identifier replaces { "replaces" };
inline const juce::Identifier index { "index" };
// Holds 17 entries for 14 names: name stands in it three times and id twice.
inline const juce::Array<juce::Identifier> all {
    Models, Category, id, name,
    Model, id, name, clones,
    Parameter, name, type, min,
    max, defaultValue, skew, replaces,
    index,
};
} // namespace modelCatalogue
} // namespace velmo::malvor::conversionKeys

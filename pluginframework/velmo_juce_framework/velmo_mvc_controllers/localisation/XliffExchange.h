#pragma once

#include "velmo_mvc_controllers/localisation/LocalisationModel.h"

#include <unordered_map>
#include <vector>

// Exchange of locale files as XLIFF 2 documents: export of the reference texts, with their code
// blocks as placeholders a translator leaves alone, and import of translated documents as
// locale files beside the reference files. Message thread only.
namespace velmo::mvc
{
/** One XLIFF document per offered locale other than the reference locale, written into folder. */
void exportXliffFiles (std::shared_ptr<ModelNode> localisationModel, const juce::File& folder);

void writeXliffFile (const std::vector<juce::File>& referenceFiles, const juce::String& sourceLocale,
                     const juce::String& targetLocale, const juce::File& output);

/** Appends one unit per translation of the reference file; false when it is no locale file. */
bool addXliffUnits (const juce::File& referenceFile, juce::XmlElement& fileElement);

void importXliffFile (std::shared_ptr<ModelNode> localisationModel, const juce::File& xliffFile,
                      const juce::String& targetLocale, const juce::File& folder);

/** Writes the locale file of one "file" element. Its id must name, inside the common folder,
    one of the reference files; any other element is skipped with an ERROR line. */
void importXliffFileElement (const LocalisationModelDefinition& definition, const juce::String& targetLocale,
                             const juce::File& commonFolder, const std::vector<juce::File>& referenceFiles,
                             const juce::XmlElement& fileElement);

/** Adds the translation of one unit. Translated runs are taken as text (braces escaped), and
    each placeholder is restored from the reference text's block of the same number. */
void importXliffUnit (const std::unordered_map<juce::String, juce::String>& referenceTexts, juce::ValueTree& localeTree,
                      const juce::XmlElement& unit);

/** The locale's file of that prefix, then its includes depth first, each file once. */
std::vector<juce::File> collectReferenceFiles (const juce::String& filePrefix, const juce::String& locale);

juce::File findCommonFolder (const std::vector<juce::File>& files);

/** A text cut into literal runs and code blocks (the block's source text, braces included);
    one literal piece for a text without blocks. */
struct LocaleTextPiece
{
    bool isBlock = false;
    juce::String text;
};
std::vector<LocaleTextPiece> splitLocaleText (const juce::String& text);
} // namespace velmo::mvc

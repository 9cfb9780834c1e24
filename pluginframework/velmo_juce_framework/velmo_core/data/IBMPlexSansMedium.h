#pragma once

#include "velmo_core/data/FontResources.h"

namespace velmo::font::ibmplexsans
{
/** The compiled-in default face, built from the embedded IBMPlexSans-Medium.ttf. */
class Medium : public FontResources::Descriptor
{
public:
    ~Medium() override;

    JUCE_DECLARE_SINGLETON (Medium, false)

private:
    Medium();
};
} // namespace velmo::font::ibmplexsans

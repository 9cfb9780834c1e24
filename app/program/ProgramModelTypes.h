#pragma once

namespace velmo::malvor
{
/** Makes the model factory with the program's and the model repository's node classes
    registered. Their registrations are static objects of one file, which a static library
    leaves out unless something refers to it: the start-up registration calls this once,
    before any model is built and before any builder thread runs. Safe to call more than once. */
void registerProgramModelTypes();
} // namespace velmo::malvor

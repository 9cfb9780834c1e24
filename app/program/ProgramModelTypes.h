#pragma once

namespace velmo::malvor
{
/** Makes sure the model factory knows the program and model-repository node classes. Their
    registrations are static objects of one file, which a static library leaves out unless
    something refers to it: the program and the tests call this once, before building models.
    Safe to call more than once, before or after the factory exists. */
void registerProgramModelTypes();
} // namespace velmo::malvor

#pragma once

namespace velmo::mvc::vlang
{
/** Connects the model layer to VLang: every model node gets an environment (derived from the
    default environment, attached to the node), environments with a node resolve references
    through it, and the behaviours of a node's definition run as VLangBehaviours.
    Installed during static initialisation of this file; idempotent, so start-up code and
    tests may call it to be sure it is linked in. */
void installModelVLangBinding();
} // namespace velmo::mvc::vlang

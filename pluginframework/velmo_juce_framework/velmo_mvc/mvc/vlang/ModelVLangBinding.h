#pragma once

namespace velmo::mvc::vlang
{
/** Connects the model layer to VLang: every model node gets an environment (derived from the
    default environment, attached to the node), environments with a node resolve references
    through it, and the behaviours of a node's definition run as VLangBehaviours.
    Installed by registerFrameworkTypes() at start-up, before the first node is made (nodes
    made earlier get neither); installing again puts the same hooks back. */
void installModelVLangBinding();
} // namespace velmo::mvc::vlang

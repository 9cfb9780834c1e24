#pragma once

namespace velmo::mvc
{
/** Makes every framework factory and hook ready: the property, enumeration,
    text-conversion, curve and model factories with their registered creators,
    and the VLang binding of model nodes (environments, references, behaviours).
    Registrations that static initialisers make are dropped by the linker when
    nothing refers to their file, and the model hooks are installed only here, so
    the application calls this once at start-up, before the first model node is
    made (a node made earlier logs an ERROR and has no environment). Safe to call
    more than once. */
void registerFrameworkTypes();
} // namespace velmo::mvc

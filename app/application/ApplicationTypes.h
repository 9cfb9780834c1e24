#pragma once

namespace velmo::malvor
{
/** The start-up registration of every type table: the program's and the model repository's
    model classes, the framework's factories with their rows, the framework's and the
    application's layout types, and the application's control and view-controller tables. Each table's rows are static objects
    that a static library would leave out unless something refers to their file; this call
    refers to each, and makes each factory on the calling thread, before any builder thread
    can be the first to ask for one. Safe to call more than once. */
void registerApplicationTypes();
} // namespace velmo::malvor

// Anchor of the application library until its first real sources land.
namespace velmo::malvor
{
const char* applicationLibraryName() { return "malvor_app"; }
} // namespace velmo::malvor

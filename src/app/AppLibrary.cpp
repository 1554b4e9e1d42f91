// The app library always has at least this translation unit, so it links even before its parts exist.
namespace AppLibrary
{
}

#include "platform/core/SharedLibrary.h"

#include <SDL.h>

namespace Platform
{

bool SharedLibrary::Open(const char* label, std::initializer_list<const char*> names, std::string& problem)
{
    _label = label;
    for (const char* name : names)
    {
        _object = SDL_LoadObject(name);
        if (_object != nullptr)
        {
            return true;
        }
    }
    problem = _label + " cannot be loaded: " + SDL_GetError();
    return false;
}

void* SharedLibrary::Address(const char* name) const
{
    return _object != nullptr ? SDL_LoadFunction(_object, name) : nullptr;
}

} // namespace Platform

#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace Platform
{

bool SharedLibrary::Open(const char* label, std::initializer_list<std::string> names, std::string& problem)
{
    _label = label;
    std::string reason = "not found";
    for (const std::string& name : names)
    {
        // Bound lazily: the library's own calls into the libraries it brings are resolved as they are first made,
        // not all at load. The mixer brings some seventy, most for formats the game never plays, and a lazy load
        // takes a third less time. The functions the game calls are each looked up, so one missing is still said.
        _object = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (_object != nullptr)
        {
            return true;
        }
        if (const char* error = dlerror())
        {
            reason = error;
        }
    }
    problem = _label + " cannot be loaded: " + reason;
    return false;
}

bool SharedLibrary::OpenSdlCompanion(const char* label, const std::string& name, std::string& problem)
{
    return Open(label, {"lib" + name + "-2.0.so.0", "lib" + name + ".so", "lib" + name + "-2.0.0.dylib"}, problem);
}

void* SharedLibrary::Address(const char* name) const
{
    return _object != nullptr ? dlsym(_object, name) : nullptr;
}

} // namespace Platform

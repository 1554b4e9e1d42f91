#pragma once

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <string>

namespace Platform
{

// A library opened by name while the game runs, and its functions looked up by name: the libraries a start does not
// need (the mixer, the picture decoders, the HTTP client) are not linked, so a start does not pay for loading them
// and the libraries they bring. It stays open for the rest of the run. Engine internal.
class SharedLibrary
{
public:
    // Opens the first of `names` the system has (the names differ between systems); false, with the reason in
    // *problem, when none opens. `label` names the library in that reason.
    bool Open(const char* label, std::initializer_list<std::string> names, std::string& problem);
    // Opens one of SDL's companion libraries by the names the systems give it: `name` is "SDL2_image" for the
    // library that Linux's runtime package calls libSDL2_image-2.0.so.0 and Android libSDL2_image.so.
    bool OpenSdlCompanion(const char* label, const std::string& name, std::string& problem);
    // Sets `function` to the library's function `name`; false, with the reason in *problem unless one is there
    // already, when the library lacks it.
    template <class F> bool Find(const char* name, F& function, std::string& problem) const
    {
        function = reinterpret_cast<F>(Address(name));
        if (function == nullptr && problem.empty())
        {
            problem = _label + " has no " + name;
        }
        return function != nullptr;
    }

private:
    void* Address(const char* name) const;

    void* _object = nullptr;
    std::string _label;
};

// The functions of a library, loaded on first use, once, from whichever thread asks first (the others wait for it).
// `load` opens the library and fills the functions; false, with the reason, when it cannot.
template <class Functions> class LoadedOnce
{
public:
    using Loader = bool (*)(Functions& functions, std::string& problem);

    explicit LoadedOnce(Loader load) : _load(load) {}

    const Functions* Get(std::string* problem = nullptr)
    {
        std::call_once(_once, [this] { _ready = _load(_functions, _problem); });
        if (!_ready && problem != nullptr)
        {
            *problem = _problem;
        }
        return _ready ? &_functions : nullptr;
    }
    // The functions when they were loaded already; never loads them.
    const Functions* Loaded() const { return _ready ? &_functions : nullptr; }

private:
    Loader _load;
    std::once_flag _once;
    std::atomic<bool> _ready = false;
    std::string _problem;
    Functions _functions;
};

} // namespace Platform

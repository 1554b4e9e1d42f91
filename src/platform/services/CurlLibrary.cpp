#include "platform/services/CurlLibrary.h"

#include <SDL.h>

#include <mutex>

namespace Platform
{

namespace
{

struct LoadState
{
    std::once_flag Once;
    bool Ready = false;
    std::string Problem;
    CurlLibrary Library;
};

LoadState& State()
{
    static LoadState state;
    return state;
}

#ifdef __ANDROID__
// Linked into the app: each function is the linked one.
template <class F> bool Bind(F& function, F linked)
{
    function = linked;
    return true;
}
#define SOLITAIRE_CURL_FUNCTION(field, name) Bind(l.field, &name)
#else
// The runtime package's library: the OpenSSL build the game was compiled against.
constexpr const char* LIBRARY = "libcurl.so.4";

void* s_object = nullptr;

template <class F> bool Resolve(F& function, const char* name, std::string& problem)
{
    function = reinterpret_cast<F>(SDL_LoadFunction(s_object, name));
    if (function == nullptr && problem.empty())
    {
        problem = std::string("libcurl has no ") + name;
    }
    return function != nullptr;
}
#define SOLITAIRE_CURL_FUNCTION(field, name) Resolve(l.field, #name, s.Problem)
#endif

void Load(LoadState& s)
{
#ifndef __ANDROID__
    s_object = SDL_LoadObject(LIBRARY);
    if (s_object == nullptr)
    {
        s.Problem = std::string("libcurl cannot be loaded: ") + SDL_GetError();
        return;
    }
#endif
    // The library stays loaded for the rest of the run.
    CurlLibrary& l = s.Library;
    s.Ready =
        SOLITAIRE_CURL_FUNCTION(GlobalInit, curl_global_init) & SOLITAIRE_CURL_FUNCTION(EasyInit, curl_easy_init) &
        SOLITAIRE_CURL_FUNCTION(EasySetopt, curl_easy_setopt) &
        SOLITAIRE_CURL_FUNCTION(EasyGetinfo, curl_easy_getinfo) &
        SOLITAIRE_CURL_FUNCTION(EasyStrerror, curl_easy_strerror) &
        SOLITAIRE_CURL_FUNCTION(EasyCleanup, curl_easy_cleanup) & SOLITAIRE_CURL_FUNCTION(MultiInit, curl_multi_init) &
        SOLITAIRE_CURL_FUNCTION(MultiAddHandle, curl_multi_add_handle) &
        SOLITAIRE_CURL_FUNCTION(MultiRemoveHandle, curl_multi_remove_handle) &
        SOLITAIRE_CURL_FUNCTION(MultiPerform, curl_multi_perform) &
        SOLITAIRE_CURL_FUNCTION(MultiInfoRead, curl_multi_info_read) &
        SOLITAIRE_CURL_FUNCTION(MultiPoll, curl_multi_poll) & SOLITAIRE_CURL_FUNCTION(MultiWakeup, curl_multi_wakeup) &
        SOLITAIRE_CURL_FUNCTION(MultiCleanup, curl_multi_cleanup) &
        SOLITAIRE_CURL_FUNCTION(SlistAppend, curl_slist_append) &
        SOLITAIRE_CURL_FUNCTION(SlistFreeAll, curl_slist_free_all) & SOLITAIRE_CURL_FUNCTION(Url, curl_url) &
        SOLITAIRE_CURL_FUNCTION(UrlSet, curl_url_set) & SOLITAIRE_CURL_FUNCTION(UrlGet, curl_url_get) &
        SOLITAIRE_CURL_FUNCTION(UrlCleanup, curl_url_cleanup) & SOLITAIRE_CURL_FUNCTION(Free, curl_free);
    if (s.Ready && l.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    {
        s.Problem = "libcurl cannot be initialised";
        s.Ready = false;
    }
}

#undef SOLITAIRE_CURL_FUNCTION

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string* problem)
{
    LoadState& s = State();
    std::call_once(s.Once, [&s] { Load(s); });
    if (!s.Ready && problem != nullptr)
    {
        *problem = s.Problem;
    }
    return s.Ready ? &s.Library : nullptr;
}

} // namespace Platform

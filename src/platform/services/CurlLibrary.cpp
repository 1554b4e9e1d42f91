/*
 * Fills the table of libcurl function pointers once and hands out a pointer to it, so callers
 * reach libcurl through its fields. On Android the linked functions are copied in; elsewhere the
 * shared library is opened and each function is looked up by name. Load then initialises libcurl,
 * and Get returns what the static loader holds.
 */
#include "platform/services/CurlLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace Platform
{

namespace
{

#ifdef __ANDROID__
// Linked into the app: each function is the linked one.
struct Linked
{
    template <class F> bool Find(const char* /*name*/, F& function, F linked, std::string& /*problem*/) const
    {
        function = linked;
        return true;
    }
};
// On Android the pair EasyInit, curl_easy_init becomes library.Find("curl_easy_init", l.EasyInit,
// &curl_easy_init, problem). The other form drops the linked address, so that build refers to no
// libcurl symbol.
#define SOLITAIRE_CURL_FUNCTION(field, name) library.Find(#name, l.field, &name, problem)
#else
#define SOLITAIRE_CURL_FUNCTION(field, name) library.Find(#name, l.field, problem)
#endif

bool Load(CurlLibrary& l, std::string& problem)
{
#ifdef __ANDROID__
    const Linked library;
#else
    SharedLibrary library;
    // The runtime package's library: the OpenSSL build the game was compiled against.
    if (!library.Open("libcurl", {"libcurl.so.4"}, problem))
    {
        return false;
    }
#endif
    // The single & runs every lookup even after one has failed; && would stop at the first failure
    // and leave the later fields null.
    const bool found =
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
    // GlobalInit may be called only when the lookups succeeded, since its pointer could still be
    // null otherwise.
    if (found && l.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    {
        problem = "libcurl cannot be initialised";
        return false;
    }
    return found;
}

#undef SOLITAIRE_CURL_FUNCTION

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string* problem)
{
    static LoadedOnce<CurlLibrary> library(&Load);
    return library.Get(problem);
}

} // namespace Platform

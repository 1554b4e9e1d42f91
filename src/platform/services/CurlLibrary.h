#pragma once

#include <curl/curl.h>

#include <string>

namespace Platform
{

// libcurl, loaded by the first request's worker: a start does not link it and the thirty libraries it brings (TLS,
// HTTP/2, Kerberos, LDAP, IDN and theirs), which cost a desktop start milliseconds of linking and the resident memory
// of their relocations, and the load itself stays off the main thread. Android links it into the app: there the
// functions are the linked ones. Engine internal (the services room).
struct CurlLibrary
{
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
    decltype(&curl_multi_wakeup) MultiWakeup = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
    decltype(&curl_url) Url = nullptr;
    decltype(&curl_url_set) UrlSet = nullptr;
    decltype(&curl_url_get) UrlGet = nullptr;
    decltype(&curl_url_cleanup) UrlCleanup = nullptr;
    decltype(&curl_free) Free = nullptr;

    // Loads the library and initialises it once, from any thread; null, with the reason in *problem, when the
    // library or one of its functions is not there.
    static const CurlLibrary* Get(std::string* problem = nullptr);
};

} // namespace Platform

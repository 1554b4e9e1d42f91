/*
 * Both shortcuts fill an HttpRequest in its field order, Method, Url, Body, Headers, and hand it
 * to the implementation's Send.
 */
#include "platform/services/HttpClient.h"

namespace Platform
{

void HttpClient::Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
                      Completion onDone)
{
    Send({"POST", std::move(url), std::move(body), std::move(headers)}, std::move(onDone));
}

void HttpClient::Get(std::string url, Completion onDone)
{
    Send({"GET", std::move(url), {}, {}}, std::move(onDone));
}

} // namespace Platform

#pragma once

#include "platform/core/Application.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

struct HttpRequest
{
    std::string Method = "POST"; // "POST" or "GET"
    std::string Url;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
};

struct HttpResponse
{
    bool Success = false; // an answer came, with a status below 400
    long Status = 0;      // 0 when no answer came at all
    std::string Text;     // the answer's body, also for an unsuccessful status
    std::string Error;    // what went wrong, when not Success
};

// One request as the automation dump shows it: never a body or a header value.
struct HttpRequestRecord
{
    std::string Url;
    bool Pending = true;
    bool Success = false;
    long Status = 0;
};

// Outside web requests. They run off the main thread; the completion runs on the main thread (through
// MainThreadQueue), never inside the call that sent it. Several can be in flight at once.
class HttpClient
{
public:
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    virtual void Send(HttpRequest request, Completion onDone) = 0;
    void Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
              Completion onDone);
    void Get(std::string url, Completion onDone);

    virtual NetworkReachability Reachability() const { return Application::InternetReachability(); }
    virtual int InFlight() const = 0;     // sent, and the completion has not run yet
    virtual int Transferring() const = 0; // sent, and the answer has not come yet

    // Requests finished since the last call, then the ones still in flight (Pending; listed again once done).
    virtual std::vector<HttpRequestRecord> TakeRecentRequests() = 0;

    // Abandons what is in flight (no completion runs) and stops the worker; the app's exit never waits for a server.
    virtual void Shutdown() = 0;
};

} // namespace Platform

#pragma once

#include "platform/services/HttpClient.h"

#include <memory>
#include <string>

namespace Platform
{

// HttpClient on libcurl: one worker thread drives every transfer of the client at once. Only https is spoken and
// the server's certificate and name are always checked, against the system's authorities and, when given, the
// certificates of `caFile` (a private server's own authority). No request has a time limit; Shutdown abandons
// whatever is still in flight, so quitting never waits for a server.
class CurlHttpClient : public HttpClient
{
public:
    explicit CurlHttpClient(std::string caFile = {});
    ~CurlHttpClient() override;

    void Send(HttpRequest request, Completion onDone) override;
    int InFlight() const override;
    int Transferring() const override;
    std::vector<HttpRequestRecord> TakeRecentRequests() override;
    void Shutdown() override;

    static constexpr std::size_t MAX_ANSWER_BYTES = std::size_t{4} * 1024 * 1024;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace Platform

#pragma once

#include "support/TestKeys.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport
{

// A real HTTPS server on 127.0.0.1 for the tests, on a free port, serving the trusted test certificate (or the
// stranger). Every request is recorded; the answer comes from `Answer`, by default 200 with "{}".
class HttpsTestServer
{
public:
    struct Received
    {
        std::string Method;
        std::string Path;
        std::string Body;
        std::map<std::string, std::string> Headers;
    };
    struct Reply
    {
        int Status = 200;
        std::string Body = "{}";
        std::string ContentType = "application/json";
    };
    using Responder = std::function<Reply(const Received&)>;

    explicit HttpsTestServer(bool trusted = true)
        : _server((trusted ? TestKeys::Get().TrustedCert : TestKeys::Get().StrangerCert).c_str(),
                  (trusted ? TestKeys::Get().TrustedKey : TestKeys::Get().StrangerKey).c_str())
    {
        auto handler = [this](const httplib::Request& request, httplib::Response& response)
        {
            Received received{request.method, request.path, request.body, {}};
            for (const auto& [name, value] : request.headers)
            {
                received.Headers[name] = value;
            }
            Responder responder;
            {
                const std::lock_guard lock(_lock);
                _received.push_back(received);
                responder = _responder;
            }
            const Reply reply = responder ? responder(received) : Reply{};
            response.status = reply.Status;
            response.set_content(reply.Body, reply.ContentType.c_str());
        };
        // One request per connection: a kept-alive connection would hold the server's stop for seconds.
        _server.set_keep_alive_max_count(1);
        _server.Post(".*", handler);
        _server.Get(".*", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread(
            [this]
            {
                _server.listen_after_bind();
                _listenEnded = true;
            });
    }
    ~HttpsTestServer()
    {
        // A stop before the listener runs is lost, and the listener would then wait for a connection for ever.
        while (!_server.is_running() && !_listenEnded)
        {
            std::this_thread::yield();
        }
        _server.stop();
        _thread.join();
    }
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    std::string Url(const std::string& path = "") const { return "https://localhost:" + std::to_string(_port) + path; }
    void Answer(Responder responder)
    {
        const std::lock_guard lock(_lock);
        _responder = std::move(responder);
    }
    std::vector<Received> Requests() const
    {
        const std::lock_guard lock(_lock);
        return _received;
    }

private:
    httplib::SSLServer _server;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _listenEnded = false;
    mutable std::mutex _lock;
    std::vector<Received> _received;
    Responder _responder;
};

} // namespace TestSupport

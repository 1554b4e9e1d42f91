/*
 * Runs CurlHttpClient against local HTTPS servers whose handlers decide each reply. A post returns
 * at once; the transfer goes on beside the test, and the callback is run while PumpUntil plays
 * frames. The tests therefore start a request, pump until a flag or a count changes, and only then
 * compare the answer with what the server received. They also cover parallel requests, failures,
 * the list of recent requests and shutdown.
 */
#include "platform/EngineTestSupport.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/CurlHttpClient.h"
#include "support/HttpsTestServer.h"
#include "support/PumpFrames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <optional>

using Platform::CurlHttpClient;
using Platform::HttpResponse;
using TestSupport::HttpsTestServer;
using TestSupport::PumpUntil;
using TestSupport::TestKeys;

namespace
{

class HttpClientTest : public EngineTest
{
protected:
    CurlHttpClient client{TestKeys::Get().TrustedCert.string()};

    HttpResponse PostAndWait(const std::string& url, std::string body = "{}")
    {
        // Empty until the callback has run, which tells "no answer yet" from an answer that
        // failed. If pumping gives up, the expectation below fails and a blank response is
        // returned, so the caller's checks still run.
        std::optional<HttpResponse> answer;
        client.Post(url, std::move(body), {{"Content-Type", "application/json"}},
                    [&](const HttpResponse& response) { answer = response; });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }
};

TEST_F(HttpClientTest, PostCarriesBodyAndHeadersAndCompletesOnTheMainThreadInAFrame)
{
    HttpsTestServer server;
    server.Answer([](const HttpsTestServer::Received&) { return HttpsTestServer::Reply{201, "created"}; });
    bool done = false;
    HttpResponse answer;
    client.Post(server.Url("/path"), "{\"a\":1}", {{"Content-Type", "application/json"}, {"x-test", "value"}},
                [&](const HttpResponse& response)
                {
                    EXPECT_TRUE(Platform::Engine::InFrame());
                    answer = response;
                    done = true;
                });
    // However quickly the server answers, the callback waits for a frame, and none has been played
    // since the post.
    EXPECT_FALSE(done);
    EXPECT_EQ(client.InFlight(), 1);
    ASSERT_TRUE(PumpUntil([&] { return done; }));

    EXPECT_TRUE(answer.Success);
    EXPECT_EQ(answer.Status, 201);
    EXPECT_EQ(answer.Text, "created");
    EXPECT_EQ(client.InFlight(), 0);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/path");
    EXPECT_EQ(requests[0].Body, "{\"a\":1}");
    EXPECT_EQ(requests[0].Headers.at("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Headers.at("x-test"), "value");
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnce)
{
    // Each answer waits until all three requests have reached the server: one at a time would never finish.
    HttpsTestServer server;
    std::mutex lock;
    std::condition_variable arrived;
    int count = 0;
    server.Answer(
        [&](const HttpsTestServer::Received& request)
        {
            // The handlers share the count, so it is guarded. Waiting gives the lock up, which
            // lets the next handler in to raise the count; the third arrival makes it 3 and wakes
            // the others. The ten second limit keeps a client that sends one at a time from
            // blocking the server for good.
            std::unique_lock guard(lock);
            ++count;
            arrived.notify_all();
            arrived.wait_for(guard, std::chrono::seconds(10), [&] { return count == 3; });
            return HttpsTestServer::Reply{200, request.Body};
        });
    std::vector<std::string> answers;
    for (const char* body : {"1", "2", "3"})
    {
        client.Post(server.Url(), body, {}, [&](const HttpResponse& response) { answers.push_back(response.Text); });
    }
    EXPECT_EQ(client.InFlight(), 3);
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 3; }));
    // The three replies may finish in any order, so only the set of texts is compared.
    EXPECT_THAT(answers, ::testing::UnorderedElementsAre("1", "2", "3"));
}

TEST_F(HttpClientTest, AnswersAndFailuresAsTheCallerSeesThem)
{
    HttpsTestServer server;
    server.Answer(
        [](const HttpsTestServer::Received& request) {
            return HttpsTestServer::Reply{request.Path == "/fail" ? 500 : 200, "text of " + request.Path};
        });
    HttpsTestServer stranger(false);

    struct Case
    {
        std::string Url;
        bool Success;
        long Status;
        std::string Text;
        // Text that the error must contain. The empty one in the successful case is found in any
        // string and so demands nothing.
        std::string ErrorPart;
    };
    const std::vector<Case> cases{
        {server.Url("/ok"), true, 200, "text of /ok", ""},
        {server.Url("/fail"), false, 500, "text of /fail", "HTTP 500"},
        // Nothing reaches a server whose certificate the client does not trust.
        {stranger.Url("/any"), false, 0, "", "certificate"},
        // Plain http is refused before anything is sent.
        {"http://localhost:1/", false, 0, "", "http"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Url);
        const HttpResponse answer = PostAndWait(c.Url);
        EXPECT_EQ(answer.Success, c.Success);
        EXPECT_EQ(answer.Status, c.Status);
        EXPECT_EQ(answer.Text, c.Text);
        EXPECT_THAT(answer.Error, ::testing::HasSubstr(c.ErrorPart));
        // Error texts must leave the host out; the plain http case has it in its address.
        EXPECT_THAT(answer.Error, ::testing::Not(::testing::HasSubstr("localhost")));
    }
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(HttpClientTest, TheDumpSeesAddressesAndStatusesOnce)
{
    HttpsTestServer server;
    PostAndWait(server.Url("/a"));
    const auto first = client.TakeRecentRequests();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Url, server.Url("/a"));
    EXPECT_FALSE(first[0].Pending);
    EXPECT_EQ(first[0].Status, 200);
    // Taking the list also empties it, so a finished request is reported in one dump and not in
    // the next.
    EXPECT_TRUE(client.TakeRecentRequests().empty());
}

TEST_F(HttpClientTest, ShutdownAbandonsARequestThatIsNeverAnswered)
{
    HttpsTestServer server;
    std::mutex lock;
    std::condition_variable release;
    bool released = false;
    server.Answer(
        [&](const HttpsTestServer::Received&)
        {
            std::unique_lock guard(lock);
            // No time limit here: the handler stays blocked until the end of the test sets the
            // flag, so shutdown cannot be helped along by a late reply.
            release.wait(guard, [&] { return released; });
            return HttpsTestServer::Reply{};
        });
    bool called = false;
    client.Post(server.Url(), "{}", {}, [&](const HttpResponse&) { called = true; });
    // Shutdown must meet a request that the server already holds, not one still waiting to be
    // sent.
    ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty(); }));

    client.Shutdown(); // returns although the server never answers
    EXPECT_EQ(client.InFlight(), 0);
    // Gives a callback that was queued in spite of the shutdown the frames it would need to show
    // itself.
    Frames(2);
    EXPECT_FALSE(called);
    {
        // The flag is changed under the lock the handler waits with, so the handler cannot miss
        // the wake-up between testing the flag and going to sleep.
        const std::lock_guard guard(lock);
        released = true;
    }
    release.notify_all();
}

} // namespace

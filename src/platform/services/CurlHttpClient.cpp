/*
 * Sends HTTPS requests through one libcurl multi handle on a worker thread and hands the answers
 * back on the main thread. Send queues a job under the lock, starts the worker if needed and wakes
 * it. Loop takes the queued jobs, Begin turns each into a transfer, and Finish builds the
 * response, which Deliver posts to the main thread queue for the caller's completion. Shutdown
 * stops and joins the worker before it frees the multi handle, and completions that have not run
 * by then are dropped.
 */
#include "platform/services/CurlHttpClient.h"

#include "platform/services/CurlLibrary.h"

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/storage/Debug.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>

namespace Platform
{

namespace
{

constexpr int MAX_POLL_MS = 60 * 1000; // the wake-up call ends the wait sooner
#ifdef __ANDROID__
constexpr const char* SYSTEM_CA_FOLDER = "/system/etc/security/cacerts";
#else
constexpr const char* SYSTEM_CA_FOLDER = "/etc/ssl/certs";
#endif

std::size_t AppendAnswer(char* data, std::size_t size, std::size_t count, void* target)
{
    auto* answer = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    // Checked before appending, so the stored answer stays within the limit; one that fills it
    // exactly is still accepted.
    if (answer->size() + bytes > CurlHttpClient::MAX_ANSWER_BYTES)
    {
        return 0; // ends the transfer with a write error
    }
    answer->append(data, bytes);
    return bytes;
}

// Server addresses are operator settings and stay out of the log: curl's messages name the host.
std::string WithoutHost(const CurlLibrary& curl, std::string text, const std::string& url)
{
    CURLU* parsed = curl.Url();
    char* host = nullptr;
    if (curl.UrlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl.UrlGet(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr && *host != '\0')
    {
        const std::string name = host;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
        {
            text.replace(at, name.size(), "<server>");
        }
    }
    // The host string was allocated by curl and must go back through curl's own free, which
    // accepts null when no host was found.
    curl.Free(host);
    curl.UrlCleanup(parsed);
    return text;
}

} // namespace

struct CurlHttpClient::Impl
{
    // One request from Send to its answer. Curl keeps raw pointers to the body, Answer and
    // ErrorText while the transfer runs, so a job stays at one address on the heap and only its
    // unique_ptr moves.
    struct Job
    {
        unsigned long Id = 0;
        HttpRequest Request;
        Completion OnDone;
        CURL* Easy = nullptr;
        curl_slist* Headers = nullptr;
        std::string Answer;
        char ErrorText[CURL_ERROR_SIZE] = {};
    };

    std::string CaFile;
    std::atomic<CURLM*> Multi = nullptr; // made by the worker, with the library; freed by Shutdown
    std::thread Worker;
    std::atomic<bool> Stopping = false;
    std::atomic<bool> Stopped = false;
    // Falls when the main thread handles the answer, just before the completion runs.
    std::atomic<int> InFlight = 0;
    // Falls on the worker as soon as the answer is posted, so it can reach 0 while InFlight still
    // counts answers waiting for the main thread.
    std::atomic<int> Transferring = 0;

    std::mutex Lock; // guards Incoming, Records, NextId, Unavailable
    std::vector<std::unique_ptr<Job>> Incoming;
    std::string Unavailable; // why the library could not be loaded; then every request fails at once
    std::list<std::pair<unsigned long, HttpRequestRecord>> Records;
    unsigned long NextId = 0;

    // Set by the worker before it makes Multi: whoever sees Multi may use it.
    const CurlLibrary* Curl = nullptr;
    // Worker thread only.
    std::vector<std::unique_ptr<Job>> Running;

    // The worker starts with the first request: a game that sends none runs without it.
    void StartWorker()
    {
        // The thread stays joinable after Loop returns, so a worker that could not load the
        // library is not started again. Worker is not guarded by Lock: Send and Shutdown must be
        // called from the same thread.
        if (Worker.joinable())
        {
            return;
        }
        // The thread holds its own reference, so Impl outlives Loop.
        std::shared_ptr<Impl> self = Self.lock();
        Worker = std::thread([self] { self->Loop(); });
    }

    void Loop()
    {
        std::string problem;
        Curl = CurlLibrary::Get(&problem);
        CURLM* multi = Curl != nullptr ? Curl->MultiInit() : nullptr;
        if (multi == nullptr)
        {
            // The problem text is empty when the library loaded but gave no multi handle.
            FailAll(problem.empty() ? "libcurl cannot make a transfer" : problem);
            return;
        }
        Multi = multi;
        while (!Stopping)
        {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                const std::lock_guard lock(Lock);
                // Swapping empties the queue in one step, so the lock is not held during curl's
                // work and Send does not wait for it.
                fresh.swap(Incoming);
            }
            for (auto& job : fresh)
            {
                Begin(std::move(job));
            }
            int running = 0;
            Curl->MultiPerform(multi, &running);
            int left = 0;
            while (CURLMsg* message = Curl->MultiInfoRead(multi, &left))
            {
                if (message->msg == CURLMSG_DONE)
                {
                    // Finish removes the handle, which invalidates the message; both values are
                    // read from it before the call.
                    Finish(message->easy_handle, message->data.result);
                }
            }
            if (!Stopping)
            {
                // Sleeps until a socket is ready, a curl timer is due or MultiWakeup is called. A
                // wake-up sent before the wait begins is kept and ends it at once, so a job queued
                // just after the swap is not left waiting.
                Curl->MultiPoll(multi, nullptr, 0, MAX_POLL_MS, nullptr);
            }
        }
        // Only reached on shutdown: transfers still running are cut off and their completions are
        // not called. Each handle leaves the multi handle before it is cleaned up.
        for (auto& job : Running)
        {
            Curl->MultiRemoveHandle(multi, job->Easy);
            Release(*job);
        }
        Running.clear();
        // The handle stays until Shutdown has joined this thread: the main thread may still be waking it.
    }

    // Without the library no request can go: each fails with the reason, now and from here on.
    void FailAll(const std::string& problem)
    {
        Debug::LogError("HTTP: " + problem + "; nothing can be sent");
        std::vector<std::unique_ptr<Job>> failed;
        {
            const std::lock_guard lock(Lock);
            Unavailable = problem;
            failed.swap(Incoming);
        }
        for (auto& job : failed)
        {
            Fail(std::move(job), problem);
        }
    }

    // For jobs that have not reached Begin, so there is no curl handle or header list to release.
    void Fail(std::unique_ptr<Job> job, const std::string& problem)
    {
        HttpResponse response;
        response.Error = problem;
        Deliver(job->Id, std::move(job->OnDone), std::move(response));
        --Transferring;
    }

    // Runs on the worker. Curl copies the string options such as the URL and user agent, but not
    // the body, the header list or the buffers, which therefore live in the job.
    void Begin(std::unique_ptr<Job> job)
    {
        const CurlLibrary& curl = *Curl;
        CURL* easy = curl.EasyInit();
        job->Easy = easy;
        const HttpRequest& request = job->Request;
        curl.EasySetopt(easy, CURLOPT_URL, request.Url.c_str());
        curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects are not followed: a 302 comes back as it is, and Finish counts it as a success
        // because it is below 400.
        curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for timeouts, which is not safe in a program with several
        // threads.
        curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!CaFile.empty())
        {
            // Our authority file, and the system's authorities beside it.
            curl.EasySetopt(easy, CURLOPT_CAINFO, CaFile.c_str());
            // With the error code, a folder that cannot be examined counts as absent instead of
            // throwing on the worker.
            std::error_code error;
            if (std::filesystem::is_directory(SYSTEM_CA_FOLDER, error))
            {
                curl.EasySetopt(easy, CURLOPT_CAPATH, SYSTEM_CA_FOLDER);
            }
        }
        const std::string agent = "solitaire/" + Application::Version();
        curl.EasySetopt(easy, CURLOPT_USERAGENT, agent.c_str());
        if (request.Method == "GET")
        {
            curl.EasySetopt(easy, CURLOPT_HTTPGET, 1L);
        }
        else
        {
            curl.EasySetopt(easy, CURLOPT_POST, 1L);
            // The size is given explicitly because the body may contain zero bytes, at which curl
            // would otherwise stop.
            curl.EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
            curl.EasySetopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
        }
        for (const auto& [name, value] : request.Headers)
        {
            job->Headers = curl.SlistAppend(job->Headers, (name + ": " + value).c_str());
        }
        // The whole body goes at once; no round trip to ask the server first.
        job->Headers = curl.SlistAppend(job->Headers, "Expect:");
        curl.EasySetopt(easy, CURLOPT_HTTPHEADER, job->Headers);
        curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &AppendAnswer);
        curl.EasySetopt(easy, CURLOPT_WRITEDATA, &job->Answer);
        curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, job->ErrorText);
        curl.EasySetopt(easy, CURLOPT_PRIVATE, job.get());
        curl.MultiAddHandle(Multi.load(), easy);
        // Moved last, since the lines above still use the job; from here Running owns it until
        // Finish or the end of Loop.
        Running.push_back(std::move(job));
    }

    void Finish(CURL* easy, CURLcode result)
    {
        auto it = std::find_if(Running.begin(), Running.end(), [easy](const auto& job) { return job->Easy == easy; });
        if (it == Running.end())
        {
            return;
        }
        std::unique_ptr<Job> job = std::move(*it);
        Running.erase(it);
        // The handle must leave the multi handle before Release cleans it up.
        Curl->MultiRemoveHandle(Multi.load(), easy);

        HttpResponse response;
        Curl->EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.Status);
        response.Text = std::move(job->Answer);
        if (result != CURLE_OK)
        {
            const std::string detail = job->ErrorText[0] != '\0' ? job->ErrorText : Curl->EasyStrerror(result);
            response.Error = WithoutHost(*Curl, detail, job->Request.Url);
            // A transfer can fail after a status has arrived, for example a 200 whose body exceeds
            // the limit. Status is cleared so that 0 means no complete answer.
            response.Status = 0;
        }
        else if (response.Status >= 400)
        {
            response.Error = "HTTP " + std::to_string(response.Status);
        }
        // Success covers 1 to 399: a 204 succeeds, while a 404 fails with "HTTP 404" but keeps the
        // server's text.
        response.Success = result == CURLE_OK && response.Status > 0 && response.Status < 400;
        Release(*job);
        Deliver(job->Id, std::move(job->OnDone), std::move(response));
        // Lowered after Deliver, so once the count shows 0 the answers are already in the main
        // thread queue.
        --Transferring;
    }

    void Release(Job& job)
    {
        // The easy handle goes first because it still refers to the header list.
        Curl->EasyCleanup(job.Easy);
        job.Easy = nullptr;
        Curl->SlistFreeAll(job.Headers);
        job.Headers = nullptr;
    }

    // Runs on the main thread at the start of the next frame, unless the client was shut down meanwhile.
    void Deliver(unsigned long id, Completion onDone, HttpResponse response)
    {
        // A weak reference, so an answer waiting in the queue does not keep a destroyed client
        // alive.
        std::weak_ptr<Impl> weak = Self;
        MainThreadQueue::Post(
            [weak, id, onDone = std::move(onDone), response = std::move(response)]()
            {
                auto self = weak.lock();
                // Returns before touching InFlight, which Shutdown has already set to 0.
                if (!self || self->Stopped)
                {
                    return;
                }
                {
                    const std::lock_guard lock(self->Lock);
                    for (auto& [recordId, record] : self->Records)
                    {
                        if (recordId == id)
                        {
                            record.Pending = false;
                            record.Success = response.Success;
                            record.Status = response.Status;
                        }
                    }
                }
                // The lock is released and the count lowered before the completion runs, so it can
                // call Send, which takes the same lock, and does not count its own request.
                --self->InFlight;
                if (onDone)
                {
                    onDone(response);
                }
            });
    }

    std::weak_ptr<Impl> Self;
};

CurlHttpClient::CurlHttpClient(std::string caFile) : _impl(std::make_shared<Impl>())
{
    _impl->CaFile = std::move(caFile);
    // Set here because a weak reference to Impl exists only once make_shared has finished;
    // StartWorker and Deliver depend on it.
    _impl->Self = _impl;
}

CurlHttpClient::~CurlHttpClient()
{
    Shutdown();
}

// Queues the request and returns without waiting. After Shutdown it is dropped with a warning and
// the completion is not called.
void CurlHttpClient::Send(HttpRequest request, Completion onDone)
{
    if (_impl->Stopping)
    {
        Debug::LogWarning("HTTP: the client is shut down; request dropped");
        return;
    }
    auto job = std::make_unique<Impl::Job>();
    {
        const std::lock_guard lock(_impl->Lock);
        job->Id = ++_impl->NextId;
        // The URL is recorded before the request is moved into the job.
        _impl->Records.push_back({job->Id, HttpRequestRecord{request.Url}});
    }
    job->Request = std::move(request);
    job->OnDone = std::move(onDone);
    // Both counts rise before the worker can see the job, so a quick finish cannot lower them
    // first.
    ++_impl->InFlight;
    ++_impl->Transferring;
    {
        const std::lock_guard lock(_impl->Lock);
        // Checked under the same lock as the push. FailAll sets the reason and empties the queue
        // in one locked step, so a job is either taken there or fails here; none is left behind.
        // The failure still arrives through the main thread queue, not inside this call.
        if (!_impl->Unavailable.empty())
        {
            _impl->Fail(std::move(job), _impl->Unavailable);
            return;
        }
        _impl->Incoming.push_back(std::move(job));
    }
    _impl->StartWorker();
    // Until the worker has its transfer handle, it has not looked at the queue yet.
    if (CURLM* multi = _impl->Multi.load())
    {
        _impl->Curl->MultiWakeup(multi);
    }
}

int CurlHttpClient::InFlight() const
{
    return _impl->InFlight;
}

int CurlHttpClient::Transferring() const
{
    return _impl->Transferring;
}

// Finished records are handed out once and forgotten. Pending ones follow them in the result and
// stay stored, so they appear again in later calls until they finish.
std::vector<HttpRequestRecord> CurlHttpClient::TakeRecentRequests()
{
    const std::lock_guard lock(_impl->Lock);
    std::vector<HttpRequestRecord> taken;
    for (auto it = _impl->Records.begin(); it != _impl->Records.end();)
    {
        if (!it->second.Pending)
        {
            taken.push_back(it->second);
            it = _impl->Records.erase(it);
            continue;
        }
        ++it;
    }
    for (const auto& [id, record] : _impl->Records)
    {
        taken.push_back(record);
    }
    return taken;
}

// Safe to repeat: the exchange lets only the first call through. Setting Stopped first also
// silences the answers already posted to the main thread.
void CurlHttpClient::Shutdown()
{
    if (_impl->Stopped.exchange(true))
    {
        return;
    }
    _impl->Stopping = true;
    if (CURLM* multi = _impl->Multi.load())
    {
        _impl->Curl->MultiWakeup(multi);
    }
    if (_impl->Worker.joinable())
    {
        _impl->Worker.join();
    }
    // Taken after the join, so a handle the worker made after the wake-up check above is freed
    // too, and nothing uses it any more.
    if (CURLM* multi = _impl->Multi.exchange(nullptr))
    {
        _impl->Curl->MultiCleanup(multi);
    }
    const std::lock_guard lock(_impl->Lock);
    // Jobs the worker had not picked up are discarded without calling their completions.
    _impl->Incoming.clear();
    _impl->InFlight = 0;
    _impl->Transferring = 0;
}

} // namespace Platform

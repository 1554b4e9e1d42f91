#include "platform/services/CurlHttpClient.h"

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/storage/Debug.h"

#include <curl/curl.h>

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

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t AppendAnswer(char* data, std::size_t size, std::size_t count, void* target)
{
    auto* answer = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    if (answer->size() + bytes > CurlHttpClient::MAX_ANSWER_BYTES)
    {
        return 0; // ends the transfer with a write error
    }
    answer->append(data, bytes);
    return bytes;
}

// Server addresses are operator settings and stay out of the log: curl's messages name the host.
std::string WithoutHost(std::string text, const std::string& url)
{
    CURLU* parsed = curl_url();
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr && *host != '\0')
    {
        const std::string name = host;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
        {
            text.replace(at, name.size(), "<server>");
        }
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return text;
}

} // namespace

struct CurlHttpClient::Impl
{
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
    CURLM* Multi = nullptr;
    std::thread Worker;
    std::atomic<bool> Stopping = false;
    std::atomic<bool> Stopped = false;
    std::atomic<int> InFlight = 0;
    std::atomic<int> Transferring = 0;

    std::mutex Lock; // guards Incoming, Records, NextId
    std::vector<std::unique_ptr<Job>> Incoming;
    std::list<std::pair<unsigned long, HttpRequestRecord>> Records;
    unsigned long NextId = 0;

    // Worker thread only.
    std::vector<std::unique_ptr<Job>> Running;

    void Start(std::shared_ptr<Impl> self)
    {
        InitCurlOnce();
        Multi = curl_multi_init();
        Worker = std::thread([self] { self->Loop(); });
    }

    void Loop()
    {
        while (!Stopping)
        {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                const std::lock_guard lock(Lock);
                fresh.swap(Incoming);
            }
            for (auto& job : fresh)
            {
                Begin(std::move(job));
            }
            int running = 0;
            curl_multi_perform(Multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(Multi, &left))
            {
                if (message->msg == CURLMSG_DONE)
                {
                    Finish(message->easy_handle, message->data.result);
                }
            }
            if (!Stopping)
            {
                curl_multi_poll(Multi, nullptr, 0, MAX_POLL_MS, nullptr);
            }
        }
        for (auto& job : Running)
        {
            curl_multi_remove_handle(Multi, job->Easy);
            Release(*job);
        }
        Running.clear();
    }

    void Begin(std::unique_ptr<Job> job)
    {
        CURL* easy = curl_easy_init();
        job->Easy = easy;
        const HttpRequest& request = job->Request;
        curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!CaFile.empty())
        {
            // Our authority file, and the system's authorities beside it.
            curl_easy_setopt(easy, CURLOPT_CAINFO, CaFile.c_str());
            std::error_code error;
            if (std::filesystem::is_directory(SYSTEM_CA_FOLDER, error))
            {
                curl_easy_setopt(easy, CURLOPT_CAPATH, SYSTEM_CA_FOLDER);
            }
        }
        const std::string agent = "solitaire/" + Application::Version();
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
        if (request.Method == "GET")
        {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        else
        {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
        }
        for (const auto& [name, value] : request.Headers)
        {
            job->Headers = curl_slist_append(job->Headers, (name + ": " + value).c_str());
        }
        // The whole body goes at once; no round trip to ask the server first.
        job->Headers = curl_slist_append(job->Headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->Headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendAnswer);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job->Answer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->ErrorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        curl_multi_add_handle(Multi, easy);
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
        curl_multi_remove_handle(Multi, easy);

        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.Status);
        response.Text = std::move(job->Answer);
        if (result != CURLE_OK)
        {
            const std::string detail = job->ErrorText[0] != '\0' ? job->ErrorText : curl_easy_strerror(result);
            response.Error = WithoutHost(detail, job->Request.Url);
            response.Status = 0;
        }
        else if (response.Status >= 400)
        {
            response.Error = "HTTP " + std::to_string(response.Status);
        }
        response.Success = result == CURLE_OK && response.Status > 0 && response.Status < 400;
        Release(*job);
        Deliver(job->Id, std::move(job->OnDone), std::move(response));
        --Transferring;
    }

    void Release(Job& job)
    {
        curl_easy_cleanup(job.Easy);
        job.Easy = nullptr;
        curl_slist_free_all(job.Headers);
        job.Headers = nullptr;
    }

    // Runs on the main thread at the start of the next frame, unless the client was shut down meanwhile.
    void Deliver(unsigned long id, Completion onDone, HttpResponse response)
    {
        std::weak_ptr<Impl> weak = Self;
        MainThreadQueue::Post(
            [weak, id, onDone = std::move(onDone), response = std::move(response)]()
            {
                auto self = weak.lock();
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
    _impl->Self = _impl;
    _impl->Start(_impl);
}

CurlHttpClient::~CurlHttpClient()
{
    Shutdown();
}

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
        _impl->Records.push_back({job->Id, HttpRequestRecord{request.Url}});
    }
    job->Request = std::move(request);
    job->OnDone = std::move(onDone);
    ++_impl->InFlight;
    ++_impl->Transferring;
    {
        const std::lock_guard lock(_impl->Lock);
        _impl->Incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(_impl->Multi);
}

int CurlHttpClient::InFlight() const
{
    return _impl->InFlight;
}

int CurlHttpClient::Transferring() const
{
    return _impl->Transferring;
}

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

void CurlHttpClient::Shutdown()
{
    if (_impl->Stopped.exchange(true))
    {
        return;
    }
    _impl->Stopping = true;
    curl_multi_wakeup(_impl->Multi);
    if (_impl->Worker.joinable())
    {
        _impl->Worker.join();
    }
    curl_multi_cleanup(_impl->Multi);
    _impl->Multi = nullptr;
    const std::lock_guard lock(_impl->Lock);
    _impl->Incoming.clear();
    _impl->InFlight = 0;
    _impl->Transferring = 0;
}

} // namespace Platform

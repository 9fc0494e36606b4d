/*
 * Tests in the background whether a web address answers. Start creates one State shared by the
 * worker thread and the returned probe; the worker writes the outcome there, and IsDone and
 * Succeeded poll it without blocking. An address with another scheme yields a probe that is
 * already done and failed, with no thread started.
 */
#include "host/net/ConnectionProbe.h"

#ifdef BRICKRUN_HAS_CURL
#include <curl/curl.h>
#endif

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "host/core/Log.h"

namespace host {

// Shared ownership keeps this alive for the worker even after the last probe object is gone.
struct ConnectionProbe::State {
    std::atomic<bool> done{false};
    std::atomic<bool> succeeded{false};
};

namespace {

std::string& DefaultUrlSetting() {
    static std::string url = "https://www.wikipedia.org/";
    return url;
}

#ifdef BRICKRUN_HAS_CURL
// libcurl's global set-up is not thread-safe; it runs once, on the thread that starts a probe.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SendHead(const std::string& url, int timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(std::max(timeoutSeconds, 0)));
    // Keeps libcurl from using signals for its timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Start checks only the first address, so redirects need their own scheme limit.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The code tested below is that of the final response: a 301 leading to a 200 succeeds, while
    // more than ten redirects make the transfer fail.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    long code = 0;
    bool ok = curl_easy_perform(curl) == CURLE_OK &&
              curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code == 200;
    curl_easy_cleanup(curl);
    return ok;
}
#else
// Built without libcurl: there is no network to ask, so every probe fails.
void InitCurlOnce() {}
bool SendHead(const std::string&, int) {
    return false;
}
#endif

}  // namespace

const std::string& ConnectionProbe::DefaultUrl() {
    return DefaultUrlSetting();
}

void ConnectionProbe::SetDefaultUrl(std::string url) {
    DefaultUrlSetting() = std::move(url);
}

ConnectionProbe ConnectionProbe::Start(const std::string& url, int timeoutSeconds) {
    auto state = std::make_shared<State>();
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Log::Warning("Connection probe: '" + url +
                     "' is not an http:// or https:// address (see --probe-url and "
                     "$BRICKRUN_PROBE_URL); no request sent, the probe fails");
        state->done = true;
        return ConnectionProbe(state);
    }
    InitCurlOnce();
    // Detached: a probe whose routine was stopped finishes (within its timeout) on its own.
    std::thread([state, url, timeoutSeconds] {
        state->succeeded = SendHead(url, timeoutSeconds);
        // Set last, so a reader that sees done also sees the final result.
        state->done = true;
    }).detach();
    return ConnectionProbe(state);
}

bool ConnectionProbe::IsDone() const {
    return _state->done;
}

bool ConnectionProbe::Succeeded() const {
    // False while the request is running as well as after a failure; IsDone tells the two apart.
    return _state->done && _state->succeeded;
}

}  // namespace host

// The connectivity probe against a tiny HTTP server on 127.0.0.1 that the test runs itself.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "game/support/CoroutineTemplate.h"
#include "host/core/Log.h"
#include "tests/game/support/RoutineFixture.h"

namespace {

/// A socket bound to an ephemeral port of 127.0.0.1; returns the descriptor and fills `port`.
int BindLoopback(int& port) {
    // Port 0 lets the system pick a free port, so parallel runs don't collide. The chosen number
    // is known only after bind, which is why getsockname reads it back into the same struct.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Waits at most the given time and returns false when it runs out. On the listening socket, true
// means a connection is waiting; on a client socket it can also mean the peer has closed, which
// recv then reports as 0.
bool Readable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) > 0;
}

/// Answers one connection at a time with a fixed status line, or never answers.
class TinyHttpServer {
public:
    enum class Reply { Ok, NotFound, Silent };

    // The socket listens before the thread starts, so a client that connects right after
    // construction is queued until Serve accepts it.
    explicit TinyHttpServer(Reply reply) : _reply(reply) {
        _listener = BindLoopback(_port);
        listen(_listener, 4);
        _thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends Serve's loops, join waits for the thread to leave them, and
    // only then is the listener closed, so the thread never polls a closed descriptor.
    ~TinyHttpServer() {
        _stop = true;
        _thread.join();
        close(_listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    void Serve() {
        while (!_stop) {
            // Waiting in 20 ms slices instead of blocking in accept lets the loop notice _stop
            // soon after it is set.
            if (!Readable(_listener, 20)) continue;
            int client = accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            ReadRequest(client);
            if (_reply == Reply::Silent) {
                while (!_stop) Readable(client, 20);  // hold the connection open, say nothing
            } else {
                std::string status = _reply == Reply::Ok ? "200 OK" : "404 Not Found";
                std::string response =
                    "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                // Without MSG_NOSIGNAL, writing to a client that has already hung up could raise
                // SIGPIPE and end the whole test process.
                send(client, response.data(), response.size(), MSG_NOSIGNAL);
            }
            close(client);
        }
    }
    // Reads up to the blank line that ends the request headers. Pieces are gathered in one string
    // because the terminator may be split between two recv calls. A closed connection, an error or
    // 2 s of silence also ends the reading.
    static void ReadRequest(int client) {
        std::string request;
        char buffer[512];
        while (request.find("\r\n\r\n") == std::string::npos && Readable(client, 2000)) {
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }

    Reply _reply;
    int _listener = -1;
    int _port = 0;
    // Set by the test's thread and read by the server's thread, hence atomic.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace

class CheckInternetConnectionTest : public RoutineFixture {
protected:
    /// Runs frames until the probe answers (at most about `seconds` of real time).
    std::optional<bool> Probe(const std::string& url, int timeout, double seconds = 5.0) {
        std::optional<bool> result;
        CoroutineTemplate::CheckInternetConnection(
            *owner, [&](bool ok) { result = ok; }, timeout, url);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Real time bounds the loop because the answer comes over a real socket. If none arrives,
        // the result stays empty, which equals neither true nor false, so the callers' EXPECT_EQ
        // fails.
        while (!result && std::chrono::steady_clock::now() < deadline) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return result;
    }
};

TEST_F(CheckInternetConnectionTest, TrueOnlyForAnAnswerOf200) {
    TinyHttpServer ok(TinyHttpServer::Reply::Ok);
    TinyHttpServer missing(TinyHttpServer::Reply::NotFound);
    EXPECT_EQ(Probe(ok.Url(), 5), true);
    EXPECT_EQ(Probe(missing.Url(), 5), false);
}

TEST_F(CheckInternetConnectionTest, FalseWhenRefused) {
    int port = 0;
    // Binding and closing at once yields a port number that was free a moment ago, so the
    // connection is refused rather than left waiting.
    close(BindLoopback(port));  // nothing listens there any more
    EXPECT_EQ(Probe("http://127.0.0.1:" + std::to_string(port) + "/", 5), false);
}

TEST_F(CheckInternetConnectionTest, FalseAfterTheTimeoutWithoutBlockingFrames) {
    TinyHttpServer silent(TinyHttpServer::Reply::Silent);
    std::optional<bool> result;
    auto before = std::chrono::steady_clock::now();
    CoroutineTemplate::CheckInternetConnection(
        *owner, [&](bool ok) { result = ok; }, 1, silent.Url());
    // Three frames must pass within 500 ms with no answer yet; a probe that waited for the server
    // inside the call or a frame would break this.
    Step(3);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_FALSE(result.has_value());
    auto deadline = before + std::chrono::seconds(5);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(result, false);
}

TEST_F(CheckInternetConnectionTest, DefaultAddressIsTheSetting) {
    TinyHttpServer ok(TinyHttpServer::Reply::Ok);
    std::string saved = host::ConnectionProbe::DefaultUrl();
    host::ConnectionProbe::SetDefaultUrl(ok.Url());
    std::optional<bool> result;
    CoroutineTemplate::CheckInternetConnection(*owner, [&](bool answer) { result = answer; });
    // The setting is restored before any frame runs, so the test relies on the address being taken
    // during the call itself.
    host::ConnectionProbe::SetDefaultUrl(saved);
    // At least 5 s of sleeping in total: 1000 rounds of 5 ms.
    for (int i = 0; i < 1000 && !result; ++i) {
        Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(result, true);
}

TEST_F(CheckInternetConnectionTest, OnlyWebAddressesAreProbed) {
    // The capture must exist before the probe runs, since the rejection is logged along the way.
    host::LogCapture log;
    EXPECT_EQ(Probe("file:///etc/hostname", 1), false);
    EXPECT_TRUE(log.Contains("'file:///etc/hostname' is not an http:// or https:// address"));
}

#pragma once
// A header-only (HEAD) web request that tells whether an address answers with 200, sent on a
// worker thread so that the frame loop never waits for the network.
#include <memory>
#include <string>

namespace host {

class ConnectionProbe {
public:
    /// The address probed when a caller gives none (set from the program's options).
    static const std::string& DefaultUrl();
    static void SetDefaultUrl(std::string url);

    /// Sends the request to an http or https `url`; the whole request is bounded by
    /// `timeoutSeconds` (0: no bound).  Any other address fails at once, with a warning.
    static ConnectionProbe Start(const std::string& url, int timeoutSeconds);

    bool IsDone() const;
    /// True once done if the request completed without a connection or protocol error and the
    /// response code was 200.
    bool Succeeded() const;

private:
    struct State;
    explicit ConnectionProbe(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

}  // namespace host

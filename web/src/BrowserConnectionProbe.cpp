// The connection probe in the browser: the page has no sockets of its own and no threads, so the
// answer is the browser's own view of the network (navigator.onLine), known at once.  The
// address is kept for callers that read it but is not asked.
#include <emscripten.h>

#include "host/net/ConnectionProbe.h"

namespace host {

struct ConnectionProbe::State {
    bool succeeded = false;
};

namespace {

std::string& DefaultUrlSetting() {
    static std::string url = "https://www.wikipedia.org/";
    return url;
}

}  // namespace

const std::string& ConnectionProbe::DefaultUrl() {
    return DefaultUrlSetting();
}

void ConnectionProbe::SetDefaultUrl(std::string url) {
    DefaultUrlSetting() = std::move(url);
}

ConnectionProbe ConnectionProbe::Start(const std::string&, int) {
    auto state = std::make_shared<State>();
    state->succeeded = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    return ConnectionProbe(state);
}

bool ConnectionProbe::IsDone() const {
    return true;
}

bool ConnectionProbe::Succeeded() const {
    return _state->succeeded;
}

}  // namespace host

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/ProcessRun.h"

namespace {

int RunBrickrun(const std::string& arguments, const std::string& environment = "") {
    return Brickrun(arguments, environment).exitCode;
}

}  // namespace

// The option is checked as it is read; the environment's address only when the probe is used
// (a run that never probes must not fail on it).
TEST(ProbeUrlOption, AcceptsWebAddressesOnly) {
    EXPECT_EQ(RunBrickrun("--probe-url https://example.org/ --help"), 0);
    EXPECT_EQ(RunBrickrun("--probe-url http://127.0.0.1:8080/ --help"), 0);
    EXPECT_EQ(RunBrickrun("--probe-url file:///etc/passwd --help"), 2);
    EXPECT_EQ(RunBrickrun("--help", "BRICKRUN_PROBE_URL=ftp://example.org/"), 0);
    EXPECT_EQ(RunBrickrun("--help", "BRICKRUN_PROBE_URL=https://example.org/"), 0);
}

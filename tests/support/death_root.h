// A platform root for death tests. A death test's child runs the test again
// from its start and ends without cleaning up; here it works in the
// parent's root (named in the environment before the child starts) and
// gives back its own at once, so the parent can read what the child wrote
// and nothing is left behind.
#pragma once

#include <string>

#include "support/platform_root_fixture.h"

namespace kwbtest {

class DeathTestRootTest : public PlatformRootTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The parent's root, in the parent and in its children alike.
    const std::string& shared() const { return shared_; }

private:
    std::string shared_;
};

} // namespace kwbtest

// A device test that can make links; they are removed, as links, before the
// device is emptied.
#pragma once

#include "tests/fileops/host_links.h"
#include "tests/harness/device_test.h"

namespace fileops_test {

class LinkTest : public harness::DeviceTest {
protected:
    void TearDown() override
    {
        links.removeAll();
        harness::DeviceTest::TearDown();
    }

    // A link at a device path of the test drive to another one.
    void link(const std::wstring& path, const std::wstring& target)
    {
        const std::wstring drive = harness::deviceDrive();
        ASSERT_TRUE(links.make(drive + path, drive + target)) << "the host made no link";
    }

    host::Links links;
};

} // namespace fileops_test

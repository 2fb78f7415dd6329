// The port list over a made-up /sys/class/tty and /dev: which devices it
// offers, under which COM numbers, which of those are only proposed, and the
// names of USB adapters.
#include "link/port_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ini_file.h"
#include "support/fake_serial_devices.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

struct Row {
  int number;
  std::string name;  // under the fake /dev
  bool mapped;
  std::string description;
};

class PortMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_.Uart("ttyS0");
    fake_.Uart("ttyS1", false);  // an empty legacy slot
    fake_.Usb("ttyUSB0", "FT232R USB UART", "FTDI");
    fake_.Usb("ttyACM0", "Fiscal Printer CDC", "", false);
    fake_.Console("tty1");
    map_.SetSystemDirs(fake_.sys_tty(), fake_.dev());
  }
  void Map(int n, const std::string& path) {
    ASSERT_TRUE(base::IniFile(config_).Write("Ports", "COM" + std::to_string(n), path));
  }
  void ExpectRows(const std::vector<Row>& rows) {
    std::vector<link::PortEntry> got = map_.List();
    ASSERT_EQ(got.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].name);
      EXPECT_EQ(got[i].number, rows[i].number);
      EXPECT_EQ(got[i].path, fake_.Device(rows[i].name));
      EXPECT_EQ(got[i].mapped, rows[i].mapped);
      EXPECT_EQ(got[i].description, rows[i].description);
      // A mapped number leads to its device; a proposed one does not yet.
      EXPECT_EQ(map_.Resolve(got[i].number) == got[i].path, rows[i].mapped);
    }
  }

  test::TempDir dir_;
  test::FakeSerialDevices fake_{dir_.path()};
  std::string config_ = dir_.File("k720.ini");
  link::PortMap map_{config_};
};

TEST_F(PortMapTest, DevicesWithoutAMappingGetTheLowestFreeNumbersProposed) {
  // In order of their names; ttyS0 is no /dev/ttyS0 here, so its default
  // number would not lead to it.
  ExpectRows({{1, "ttyACM0", false, "Fiscal Printer CDC"},
              {2, "ttyS0", false, ""},
              {3, "ttyUSB0", false, "FTDI FT232R USB UART"}});
}

TEST_F(PortMapTest, MappedDevicesKeepTheirNumbersAndAConfiguredNumberIsNeverProposed) {
  Map(2, fake_.Device("ttyACM0"));
  Map(1, fake_.Device("ttyS0"));
  Map(3, dir_.File("unplugged"));  // no device now: not listed, and 3 stays its own
  ExpectRows({{1, "ttyS0", true, ""},
              {2, "ttyACM0", true, "Fiscal Printer CDC"},
              {4, "ttyUSB0", false, "FTDI FT232R USB UART"}});
}

TEST_F(PortMapTest, AMappingForTheRunTakesItsNumber) {
  map_.Set(1, fake_.Device("ttyUSB0"));
  ExpectRows({{1, "ttyUSB0", true, "FTDI FT232R USB UART"},
              {2, "ttyACM0", false, "Fiscal Printer CDC"},
              {3, "ttyS0", false, ""}});
}

TEST(PortMapSystem, ATtySDeviceOutsideDevHasNoDefaultNumber) {
  test::TempDir dir;
  test::FakeSerialDevices fake(dir.path());
  fake.Uart("ttyS3");
  link::PortMap map;
  map.SetSystemDirs(fake.sys_tty(), fake.dev());
  std::vector<link::PortEntry> got = map.List();
  ASSERT_EQ(got.size(), 1u);
  // Its COM4 is /dev/ttyS3 of the real system, which the fake folder is not.
  EXPECT_EQ(got[0].number, 1);
  EXPECT_FALSE(got[0].mapped);
}

TEST(PortMapSystem, DescribeNamesTheAdapterOnlyWhereTheSystemDoes) {
  test::TempDir dir;
  test::FakeSerialDevices fake(dir.path());
  fake.Usb("ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs");
  fake.Usb("ttyUSB1", "", "");
  fake.Usb("ttyACM0", "Acme Fiscal", "Acme", false);
  fake.Uart("ttyS0");
  link::PortMap map;
  map.SetSystemDirs(fake.sys_tty(), fake.dev());
  EXPECT_EQ(map.Describe(fake.Device("ttyUSB0")),
            "Silicon Labs CP2102 USB to UART Bridge Controller");
  EXPECT_EQ(map.Describe(fake.Device("ttyUSB1")), "");
  EXPECT_EQ(map.Describe(fake.Device("ttyACM0")), "Acme Fiscal") << "the maker is in the name";
  EXPECT_EQ(map.Describe(fake.Device("ttyS0")), "");
  EXPECT_EQ(map.Describe(dir.File("nothing")), "");
}

}  // namespace
}  // namespace k720

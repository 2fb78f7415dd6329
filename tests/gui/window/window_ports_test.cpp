// The connection group as a new user meets it: the line settings proposed
// where the configuration has none, and the port list by device, whose
// devices without a COM number are mapped in "Ports" when they are used.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "app/modal_box.h"
#include "base/file_util.h"
#include "base/ini_file.h"
#include "sim/virtual_register.h"
#include "support/fake_serial_devices.h"
#include "support/window_fixture.h"

namespace k720::test {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

std::string Key(WindowHarness& h, const char* section, const char* key) {
  return base::IniFile(h.Config()).Read(section, key);
}

void ChooseRow(WindowHarness& h, int row) {
  auto* cb = h.Find<QComboBox>("cb_ecrtyp");
  cb->setCurrentIndex(row);
  emit cb->activated(row);
}

// The proposal stands until the user saves: choosing a model writes the model
// alone, and the next start proposes the same again.
TEST(WindowFirstStart, TheProposedLineSettingsAreWrittenOnlyWhenSaved) {
  WindowHarness h;
  FakeSerialDevices fake(h.dir());
  fake.Usb("ttyUSB0", "FT232R USB UART", "FTDI");
  auto prepare = [&](app::MainWindow& w) { w.ports().SetSystemDirs(fake.sys_tty(), fake.dev()); };
  {
    h.Open(prepare);
    ASSERT_EQ(app::ModalBox::shown().size(), 1);  // "… - Файл не знайдено"
    ChooseRow(h, 8);
    EXPECT_EQ(Key(h, "Ecr", "Model"), "ORBI-K53.01   5301-2");
    EXPECT_EQ(Key(h, "Options", "ibaudrate"), base::IniFile::kMissing);
    EXPECT_EQ(h.Find<QComboBox>("cbBaudRate")->currentText(), U("115200"));
    h.CloseWindow();
  }
  app::ModalBox::clearShown();
  app::MainWindow& w = h.Open(prepare);
  EXPECT_TRUE(app::ModalBox::shown().isEmpty()) << "the file exists now";
  EXPECT_EQ(w.link().ModelType, 10);
  EXPECT_EQ(h.Find<QComboBox>("cbBaudRate")->currentText(), U("115200"));
  EXPECT_EQ(h.Find<QComboBox>("cbByteSize")->currentText(), U("8"));
  EXPECT_TRUE(h.Find<QCheckBox>("chDtr")->isChecked());
  EXPECT_TRUE(h.Find<QCheckBox>("chRts")->isChecked());
  EXPECT_EQ(h.Find<QComboBox>("cbPort")->currentIndex(), -1) << "the port is the user's choice";

  auto* port = h.Find<QComboBox>("cbPort");
  ASSERT_EQ(port->count(), 1);
  port->setCurrentIndex(0);
  h.Find<QPushButton>("bt_savesettings")->click();
  const std::pair<const char*, const char*> keys[] = {
      {"Port", "1"}, {"ibaudrate", "16"}, {"iparity", "0"}, {"ibytesize", "3"}, {"istopbits", "0"},
      {"Hw", "F"},   {"Sw", "F"},         {"Dtr", "T"},     {"Rts", "T"}};
  for (const auto& [key, value] : keys) EXPECT_EQ(Key(h, "Options", key), value) << key;
  EXPECT_EQ(Key(h, "Ports", "COM1"), fake.Device("ttyUSB0"));
}

// The virtual register behind a USB-like name that has no COM number yet:
// the list proposes one, connecting maps it and talks through it.
TEST(WindowPorts, ADeviceWithoutANumberIsMappedAndConnected) {
  WindowHarness h;
  sim::SimOptions o;
  o.model_type = 10;
  sim::VirtualRegister sim(o);
  ASSERT_TRUE(sim.Start());
  FakeSerialDevices fake(h.dir());
  fake.Uart("ttyS1", false);  // an empty slot is not offered
  fake.Console("tty2");
  h.StandardConfig(10);
  h.WriteKey("Ports", "COM1", h.dir() + "/unplugged");  // 1 belongs to another device
  h.WriteKey("Options", "Port", "2");
  fake.Usb("ttyUSB3", "FT232R USB UART", "FTDI", true, sim.DevicePath());
  app::MainWindow& w =
      h.Open([&](app::MainWindow& win) { win.ports().SetSystemDirs(fake.sys_tty(), fake.dev()); });

  auto* port = h.Find<QComboBox>("cbPort");
  ASSERT_EQ(port->count(), 1);
  const QString row =
      U("COM2 — ") + QString::fromStdString(fake.Device("ttyUSB3")) + U(" (FTDI FT232R USB UART)");
  EXPECT_EQ(port->itemText(0), row);
  EXPECT_EQ(port->currentIndex(), 0) << "the configured number";
  EXPECT_TRUE(port->itemData(0, Qt::ToolTipRole).toString().contains(U("[Ports]")));
  EXPECT_EQ(Key(h, "Ports", "COM2"), base::IniFile::kMissing);

  h.Connect();
  ASSERT_TRUE(w.link().PortOpen);
  EXPECT_EQ(w.link().ModelType, 10);
  EXPECT_EQ(Key(h, "Ports", "COM2"), fake.Device("ttyUSB3"));
  EXPECT_EQ(Key(h, "Options", "Port"), "2");
  EXPECT_EQ(w.windowTitle(), U("K720  -- COM2,115200,None,8,1"));

  // Listed again, the device has its number for good.
  h.Find<QPushButton>("bt_disconnect")->click();
  h.Find<QWidget>("BitBtn1")->setEnabled(true);
  w.connection().RefreshPortList();
  ASSERT_EQ(port->count(), 1);
  EXPECT_EQ(port->itemText(0), row);
  EXPECT_FALSE(port->itemData(0, Qt::ToolTipRole).toString().contains(U("[Ports]")));
}

}  // namespace
}  // namespace k720::test

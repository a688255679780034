// The names Windows keeps for its devices: CON, PRN, AUX, NUL, COM1 to COM9
// and LPT1 to LPT9, in any case and with any extension ("aux.png" and
// "Com1.txt" are the devices), in any folder. No file can have one, and a
// path that has one names the device (a serial port, a printer): the
// Windows program refuses them where a file is meant, and takes NUL as the
// null device. Plain text, so that every system's tests check it.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The device (in capitals, "AUX") that a part of `path` names on Windows;
// empty when none does. Both slashes separate the parts.
std::string windowsDeviceName(std::string_view path);

// "AUX is a device's name on Windows, not a file's".
std::string deviceNameReason(const std::string& device);

}  // namespace host

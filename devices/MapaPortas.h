#pragma once
// Station port names on this platform. A station's configuration names its
// ports the way the plant always has ("COM3"); the installation maps such a
// name to a device path with the setting "portas/<NAME>" (for example
// portas/COM3=/dev/ttyUSB0). Without a setting COMn is /dev/ttyS(n-1). A name
// that already is a device path (it starts with "/") is used as it stands,
// so a station may name /dev/ttyUSB0 or a pseudo-terminal directly. Any
// other name is taken as a device under /dev.

#include <QString>

namespace vorta {

QString caminhoDispositivo(const QString& nomePorta);
bool ehCaminhoDispositivo(const QString& nomePorta);
// Port names are kept upper-cased ("com3" and "COM3" are one port); a device
// path keeps its case, since the file system tells /dev/ttyUSB0 from
// /DEV/TTYUSB0.
QString normalizarNomePorta(const QString& nomePorta);

} // namespace vorta

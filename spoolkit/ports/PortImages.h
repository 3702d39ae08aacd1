#pragma once
// ImageList1 of the port chooser: image 0 for a port, image 1 for the chosen one.

#include <QIcon>

namespace kavex::spoolkit {

QIcon portImage(int index);

}  // namespace kavex::spoolkit

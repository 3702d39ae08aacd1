#pragma once

#include <QString>

namespace kavex::ui {

// A caption as it reads, without its mnemonic marks: "&Adapter:" reads
// "Adapter:", "A && B" reads "A & B".
QString withoutMnemonics(const QString& caption);

}  // namespace kavex::ui

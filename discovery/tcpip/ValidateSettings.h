#pragma once
// The whole-form check that OK runs before anything is written.

#include "discovery/tcpip/TcpipFields.h"

#include <QString>

#include <optional>

namespace kavex::discovery {

struct ValidationFailure
{
    enum class Focus { Stay, Field, Host };

    QString message;
    Focus focus = Focus::Stay;
    int field = -1;           // with Focus::Field
    bool selectText = false;  // select the focused field's whole text
};

// Checks the fields in a fixed order and stops at the first failure; last,
// every field of an address that OK writes must hold a number in its range.
// Fills
// the empty trailing octets of a gateway or DNS address with "0" and moves a
// lone alternate DNS server up to preferred; those corrections stay made even
// when a later step fails.
std::optional<ValidationFailure> ValidateSettings(TcpipFields& fields, bool ntStyle);

}  // namespace kavex::discovery

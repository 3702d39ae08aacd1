#pragma once
// The keyboard and range rules of the one-octet address fields, without the
// fields themselves: the dialog asks these and acts on the answers.

#include "discovery/tcpip/TcpipFields.h"

#include <QChar>
#include <QString>

#include <optional>

namespace kavex::discovery {

inline constexpr QChar kBackspace = u'\b';

struct KeyDecision
{
    bool accept = false;   // the character goes into the field
    bool advance = false;  // the focus moves on to the next field first
};

// field: 0 for Memo1 .. 23 for Memo24. length and selectionLength are the
// field's before the key takes effect.
KeyDecision filterKey(int field, QChar key, int length, int selectionLength);

// The number Memo1 stands for when it advances: its text, with the typed
// digit appended when a digit made it advance.
int advancingValue(const QString& text, QChar key);

// The mask the address class of a first octet suggests; none from 224 on.
std::optional<Octets> defaultMask(int firstOctet);

struct FieldRange
{
    int lowest;
    int highest;
};

// The first field of an address holds 1~223 (the mask's 0~255), every other 0~255.
FieldRange rangeOf(int field);

struct RangeCorrection
{
    QString message;
    QString text;  // what the field holds afterwards
};

// The check after every change of a field's text. Empty text and text that
// is no number pass; the character check on leaving reports the latter.
std::optional<RangeCorrection> checkRange(int field, const QString& text);

// The check when the focus leaves a field: digits only (empty passes).
bool holdsOnlyDigits(const QString& text);

inline constexpr char kInvalidCharactersMessage[] = "Invalid characters! Please enter only digit characters.";

}  // namespace kavex::discovery

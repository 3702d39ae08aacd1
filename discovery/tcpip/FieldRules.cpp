/*
 * Holds the stateless rules for the address octet fields, which are numbered 0 to 23: key
 * filtering, the class-based default mask, range checks and the digit check on leaving a field.
 */
#include "discovery/tcpip/FieldRules.h"

namespace kavex::discovery {

namespace {
constexpr char kFirstFieldRange[] = "Illegal input, please input value between 1~223.";
constexpr char kOtherFieldRange[] = "Illegal input, please input value between 0~255.";

bool isDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}
}  // namespace

KeyDecision filterKey(int field, QChar key, int length, int selectionLength)
{
    // Backspace is always accepted and never moves the focus.
    if (key == kBackspace)
        return {true, false};
    // The last field takes digits only and never advances.
    if (isLastField(field))
        return {isDigit(key), false};
    // A space or dot is never inserted. It moves to the next field only when this one already has
    // text.
    if (key == u' ' || key == u'.')
        return {false, length > 0};
    if (isDigit(key))
        return {true, (length > 2 && selectionLength == 1) || (length >= 2 && selectionLength == 0)};
    // Every other character is rejected.
    return {};
}

int advancingValue(const QString& text, QChar key)
{
    // For example, "19" with '2' gives 192, while "19" with '.' gives 19. Text that is no number
    // gives 0.
    const QString number = isDigit(key) ? text + key : text;
    return number.toInt();
}

std::optional<Octets> defaultMask(int firstOctet)
{
    if (firstOctet < 127)
        return Octets{"255", "0", "0", "0"};
    if (firstOctet <= 191)
        return Octets{"255", "255", "0", "0"};
    if (firstOctet <= 223)
        return Octets{"255", "255", "255", "0"};
    return std::nullopt;
}

FieldRange rangeOf(int field)
{
    // The mask's first octet may be anything; every address starts at 1~223.
    if (isFirstField(field) && field != kSubnetMaskField)
        return {1, 223};
    return {0, 255};
}

std::optional<RangeCorrection> checkRange(int field, const QString& text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (text.isEmpty() || !isNumber)
        return std::nullopt;
    const FieldRange range = rangeOf(field);
    if (value >= range.lowest && value <= range.highest)
        return std::nullopt;
    // The message follows the range. The text is clamped to the nearer bound, so "300" becomes
    // "255" and "0" in an address's first field becomes "1".
    return RangeCorrection{range.lowest == 1 ? kFirstFieldRange : kOtherFieldRange,
                           QString::number(value < range.lowest ? range.lowest : range.highest)};
}

bool holdsOnlyDigits(const QString& text)
{
    for (const QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

}  // namespace kavex::discovery

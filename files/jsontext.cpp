// SPDX-License-Identifier: MIT
#include "jsontext.h"

#include <QLocale>

#include <charconv>
#include <cmath>

// Appends JSON tokens to one buffer, with a single flag that says whether the next token needs a
// comma before it. Keys, values and opening brackets write that comma; a key or an opening bracket
// then clears the flag, and a value or a closing bracket sets it. Nesting is not tracked, so the
// caller must balance the brackets and follow each key with one value.
JsonText &JsonText::key(std::string_view name)
{
    separate();
    text += '"';
    text.append(name.data(), qsizetype(name.size()));
    text += "\":";
    comma = false;
    return *this;
}

JsonText &JsonText::open(char c)
{
    separate();
    text += c;
    comma = false;
    return *this;
}

// Writes no comma first, so none ends up before the bracket.
JsonText &JsonText::close(char c)
{
    text += c;
    comma = true;
    return *this;
}

JsonText &JsonText::value(std::int64_t number)
{
    separate();
    // The longest 64-bit number takes 20 characters with its sign, so to_chars() has room enough.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, qsizetype(end - digits));
    comma = true;
    return *this;
}

JsonText &JsonText::value(double number)
{
    // Qt writes a double that is a whole number within 2^53 as an integer.
    constexpr double wholeLimit = 9007199254740992.0;
    // So 3.0 becomes 3, while 2.5 goes on below. The other overload writes the comma itself, hence
    // the return before separate().
    if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < wholeLimit)
        return value(std::int64_t(number));
    separate();
    // JSON has no form for infinity or NaN, so they become null.
    text += std::isfinite(number) ? QByteArray::number(number, 'g', QLocale::FloatingPointShortest)
                                  : QByteArray("null");
    comma = true;
    return *this;
}

JsonText &JsonText::value(std::string_view plain)
{
    separate();
    text += '"';
    text.append(plain.data(), qsizetype(plain.size()));
    text += '"';
    comma = true;
    return *this;
}

JsonText &JsonText::null()
{
    separate();
    text += "null";
    comma = true;
    return *this;
}

JsonText &JsonText::pair(std::int64_t a, std::int64_t b)
{
    beginArray();
    value(a);
    value(b);
    return endArray();
}

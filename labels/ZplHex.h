#pragma once
// The value of one hexadecimal digit as ZPL writes it (^FH escapes, graphic
// data); -1 for anything else.

namespace vorta::zpl {

inline int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace vorta::zpl
